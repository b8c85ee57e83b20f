/*
 * Each frame measures how far every button is from the centre mark, picks the nearest, and moves
 * the panel towards the offset that belongs to it. StartDrag and EndDrag only set a flag: the
 * nearest button is still tracked during a drag, but the panel is left alone.
 */
#include "menu/ScrollRectSnap.h"

#include <cmath>

#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"

namespace {

platform::RectTransform* RectOf(const platform::Ref<platform::Button>& b) {
    return b ? dynamic_cast<platform::RectTransform*>(b->transform()) : nullptr;
}

}  // namespace

// The gap between the first two buttons stands for all gaps, so the row must be evenly spaced. The
// cast drops any fraction of it.
void ScrollRectSnap::Start() {
    distance.assign(bttn.size(), 0.0f);
    if (bttn.size() < 2) return;
    platform::RectTransform* first = RectOf(bttn[0]);
    platform::RectTransform* second = RectOf(bttn[1]);
    if (first && second)
        bttnDistance =
            static_cast<int>(std::fabs(second->anchoredPosition().x - first->anchoredPosition().x));
}

void ScrollRectSnap::Update() {
    if (!center || bttn.empty()) return;
    if (distance.size() != bttn.size()) distance.assign(bttn.size(), 0.0f);
    const float centerX = center->position().x;
    float minDistance = platform::Mathf::Infinity;
    for (size_t i = 0; i < bttn.size(); ++i) {
        // An empty slot counts as infinitely far, so it cannot beat a real button.
        distance[i] = bttn[i] ? std::fabs(centerX - bttn[i]->transform()->position().x)
                              : platform::Mathf::Infinity;
        if (distance[i] < minDistance) minDistance = distance[i];
    }
    // Of equally near buttons the last one wins.
    for (size_t i = 0; i < bttn.size(); ++i)
        if (distance[i] == minDistance) minButtonNum = static_cast<int>(i);
    // Button 0 belongs to panel position 0, and each further one lies a gap to the left: button 2
    // with a gap of 300 gives -600.
    if (!dragging) LerpToBttn(static_cast<float>(-minButtonNum * bttnDistance));
}

void ScrollRectSnap::LerpToBttn(float targetX) {
    if (!panel) return;
    const platform::Vector2 at = panel->anchoredPosition();
    // At speed 10 and a frame of 0.02 s the factor is 0.2, so a panel at 0 heading for -600 moves
    // to -120.
    const float x = platform::Mathf::Lerp(at.x, targetX, snapSpeed * platform::Time::deltaTime);
    panel->SetAnchoredPosition(platform::Vector2(x, at.y));
}

void ScrollRectSnap::StartDrag() {
    dragging = true;
}
void ScrollRectSnap::EndDrag() {
    dragging = false;
}

void ScrollRectSnap::Reflect(platform::ComponentBuilder<ScrollRectSnap>& r) {
    r.FIELD(panel);
    r.FIELD(bttn);
    r.FIELD(center);
    r.FIELD(snapSpeed);
    r.FIELD(distance);
    r.FIELD(dragging);
    r.FIELD(bttnDistance);
    r.FIELD(minButtonNum);
    r.METHOD(StartDrag);
    r.METHOD(EndDrag);
}
