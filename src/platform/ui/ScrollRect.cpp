/*
 * Moves a content rect behind a view in response to drags, the wheel, scrollbars and its own
 * momentum. The input handlers place the content directly; LateUpdate then adds glide or
 * spring-back, measures the result and, if something changed, updates the bars and notifies
 * listeners. Nearly all decisions rest on two boxes from Measure, both in the view's local space,
 * and on CalculateOffset, which tells how far the content must shift to cover the view again.
 * velocity_ and dragging_ link the handlers to LateUpdate, and the prev fields hold what was last
 * reported.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransformUtility.h"

namespace platform {
namespace {

float& At(Vector2& v, int i) {
    return i == 0 ? v.x : v.y;
}
float Get(Vector2 v, int i) {
    return i == 0 ? v.x : v.y;
}

// Eases an overshoot so that it grows ever more slowly and stays below viewSize. For an overshoot
// of 100 in a view of 200: 100 * 0.55 / 200 = 0.275, 1 - 1 / 1.275 is about 0.216, giving about
// 43. The sign follows the input.
float RubberDelta(float overStretching, float viewSize) {
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           Mathf::Sign(overStretching);
}

}  // namespace

// Null when no viewport is set and this object's transform is not a RectTransform, so callers have
// to check.
RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return ComponentCast<RectTransform>(transform());
}

// Taking the content's world corners into view space accounts for its scale and rotation; a turned
// content is measured by its bounding box. Without a view both boxes stay empty, and without
// content only `box` does.
void ScrollRect::Measure(Box& view, Box& box) const {
    view = box = Box{};
    const RectTransform* vr = viewRect();
    const RectTransform* c = content.get();
    if (!vr) return;
    const Rect r = vr->rect();
    view = {{r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}};
    if (!c) return;
    bool first = true;
    for (const Vector3& w : c->worldCorners()) {
        const Vector3 l = vr->InverseTransformPoint(w);
        if (first) {
            box.min = box.max = {l.x, l.y};
            first = false;
        }
        box.min = {std::min(box.min.x, l.x), std::min(box.min.y, l.y)};
        box.max = {std::max(box.max.x, l.x), std::max(box.max.y, l.y)};
    }
    // Content smaller than the view counts as the view's size, grown about
    // the content's pivot, so that it rests where its pivot puts it.
    const Vector2 pivot = c->pivot();
    for (int a = 0; a < 2; ++a) {
        const float excess = Get(view.size(), a) - Get(box.size(), a);
        if (excess <= 0.0f) continue;
        // For a view of 0..100 and content of 0..40 with pivot 0, excess is 60 and centre is 20 +
        // 30 = 50, so the box becomes 0..100 and the left edge stays put. With pivot 1 it would
        // grow to the left instead.
        const float centre =
            (Get(box.min, a) + Get(box.max, a)) * 0.5f - excess * (Get(pivot, a) - 0.5f);
        At(box.min, a) = centre - Get(view.size(), a) * 0.5f;
        At(box.max, a) = centre + Get(view.size(), a) * 0.5f;
    }
}

// Returns the shift that brings the content, once moved by `delta`, back to covering the view;
// zero on an axis that is disabled or already covered. `box` is the box before the move, which
// lets callers test a position without applying it.
Vector2 ScrollRect::CalculateOffset(const Box& view, const Box& box, Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    for (int a = 0; a < 2; ++a) {
        if (a == 0 ? !horizontal : !vertical) continue;
        const float min = Get(box.min, a) + Get(delta, a);
        const float max = Get(box.max, a) + Get(delta, a);
        const float maxOffset = Get(view.max, a) - max;
        const float minOffset = Get(view.min, a) - min;
        // With a view of 0..100 and a box of 10..210, minOffset is -10 and pulls the content left.
        // Measure keeps the box at least as large as the view, so a gap can open on one side only.
        // The small tolerance ignores rounding noise.
        if (minOffset < -0.001f)
            At(offset, a) = minOffset;
        else if (maxOffset > 0.001f)
            At(offset, a) = maxOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    const Vector2 cur = c->anchoredPosition();
    // A disabled axis keeps its current value, whatever the caller computed for it.
    if (!horizontal) position.x = cur.x;
    if (!vertical) position.y = cur.y;
    // The setter changes the rect's pose version even for an equal value, so it is skipped when
    // nothing moves.
    if (position != cur) c->SetAnchoredPosition(position);
}

float ScrollRect::NormalizedPosition(int a) const {
    Box view, box;
    Measure(view, box);
    return NormalizedPosition(view, box, a);
}

float ScrollRect::NormalizedPosition(const Box& view, const Box& box, int a) {
    const float hidden = Get(box.size(), a) - Get(view.size(), a);
    // Nothing is hidden, so there is no range to divide by; the answer is just one end or the
    // other.
    if (hidden <= 0.001f) return Get(view.min, a) > Get(box.min, a) ? 1.0f : 0.0f;
    // With a view of 0..100 and a box of -50..150, hidden is 100 and the result is 0.5. It leaves
    // 0..1 while the content is overstretched.
    return (Get(view.min, a) - Get(box.min, a)) / hidden;
}

void ScrollRect::SetNormalizedPositionOnAxis(float v, int a) {
    RectTransform* c = content.get();
    if (!c) return;
    Box view, box;
    Measure(view, box);
    const float hidden = Get(box.size(), a) - Get(view.size(), a);
    // For the same view of 0..100 and box of -50..150, v = 0.25 wants the box to start at -25, so
    // the content shifts by +25.
    const float wantMin = Get(view.min, a) - v * hidden;
    const float shift = wantMin - Get(box.min, a);
    if (std::fabs(shift) <= 0.01f) return;
    Vector2 p = c->anchoredPosition();
    At(p, a) += shift;
    c->SetAnchoredPosition(p);
    // Ends any glide on this axis, which would otherwise carry the content away from the position
    // just set.
    At(velocity_, a) = 0.0f;
}

void ScrollRect::SetNormalizedPosition(Vector2 v) {
    SetNormalizedPositionOnAxis(v.x, 0);
    SetNormalizedPositionOnAxis(v.y, 1);
}

bool ScrollRect::IsLeft(const PointerEventData& eventData) const {
    return eventData.button == PointerEventData::InputButton::Left && isActiveAndEnabled() &&
           content.get();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    // Stops a glide before a drag begins, so that its leftover speed is not blended into the
    // drag's velocity.
    if (eventData.button == PointerEventData::InputButton::Left) velocity_ = Vector2::zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (!IsLeft(eventData)) return;
    pointerStartLocalCursor_ = Vector2::zero();
    RectTransformUtility::ScreenPointToLocalPointInRectangle(
        viewRect(), eventData.position, eventData.pressEventCamera(), pointerStartLocalCursor_);
    // IsLeft has already checked that content is set. OnDrag works from these two start values,
    // not from the previous event.
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || !IsLeft(eventData)) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(
            viewRect(), eventData.position, eventData.pressEventCamera(), local))
        return;
    Box view, box;
    Measure(view, box);
    // Measured from the start of the drag, so clamping and rubber banding do not add up over
    // events, and the content meets the pointer again when it returns. The view's space is used
    // because it does not move with the content.
    Vector2 position = contentStartPosition_ + (local - pointerStartLocalCursor_);
    const Vector2 offset = CalculateOffset(view, box, position - content->anchoredPosition());
    // This puts the content exactly at the edge. Elastic then gives back a damped part of the
    // overshoot: an offset of -100 in a view of 200 leaves the content about 43 past the edge.
    position += offset;
    if (movementType == MovementType::Elastic) {
        for (int a = 0; a < 2; ++a)
            if (Get(offset, a) != 0.0f)
                At(position, a) -= RubberDelta(Get(offset, a), Get(view.size(), a));
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    // Tests the button alone, so the drag also ends if the content was cleared meanwhile.
    // velocity_ is kept and becomes the glide.
    if (eventData.button == PointerEventData::InputButton::Left) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !content) return;
    Vector2 delta = eventData.scrollDelta;
    delta.y *= -1.0f;  // wheel up shows what is above
    if (vertical && !horizontal) {
        // With one axis enabled, the stronger wheel direction drives it, so a sideways wheel can
        // scroll a vertical list.
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    Vector2 position = content->anchoredPosition() + delta * scrollSensitivity;
    // Only Clamped is corrected here; an Elastic overshoot is pulled back by LateUpdate.
    if (movementType == MovementType::Clamped) {
        Box view, box;
        Measure(view, box);
        position += CalculateOffset(view, box, position - content->anchoredPosition());
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::UpdateScrollbars(const Box& view, const Box& box, Vector2 offset) {
    if (Scrollbar* h = horizontalScrollbar.get()) {
        // The handle shows the visible fraction and shrinks on overshoot: a view of 100 over a box
        // of 200 gives 0.5, and with an offset of 20 it gives 0.4.
        h->SetSize(box.size().x > 0.0f
                       ? Mathf::Clamp01((view.size().x - std::fabs(offset.x)) / box.size().x)
                       : 1.0f);
        // Notifying would run the listener from BindScrollbars, which would move the content in
        // turn.
        h->SetValueWithoutNotify(NormalizedPosition(view, box, 0));
    }
    if (Scrollbar* v = verticalScrollbar.get()) {
        v->SetSize(box.size().y > 0.0f
                       ? Mathf::Clamp01((view.size().y - std::fabs(offset.y)) / box.size().y)
                       : 1.0f);
        v->SetValueWithoutNotify(NormalizedPosition(view, box, 1));
    }
}

void ScrollRect::LateUpdate() {
    const bool rebound = BindScrollbars();
    RectTransform* c = content.get();
    if (!c) return;
    Box view, box;
    Measure(view, box);
    const float dt = Time::unscaledDeltaTime;
    Vector2 offset = CalculateOffset(view, box, Vector2::zero());
    // The drag velocity below divides by dt, and without elapsed time there is no motion to add.
    if (dt > 0.0f) {
        if (!dragging_ && (offset != Vector2::zero() || velocity_ != Vector2::zero())) {
            const Vector2 start = c->anchoredPosition();
            Vector2 position = start;
            for (int a = 0; a < 2; ++a) {
                if (movementType == MovementType::Elastic && Get(offset, a) != 0.0f) {
                    float speed = Get(velocity_, a);
                    // The target is the edge itself, since offset is measured afresh each frame.
                    // The speed left from the drag goes in and the updated speed is stored for the
                    // next frame.
                    At(position, a) =
                        Mathf::SmoothDamp(Get(start, a), Get(start, a) + Get(offset, a), speed,
                                          elasticity, Mathf::Infinity, dt);
                    if (std::fabs(speed) < 1.0f) speed = 0.0f;
                    At(velocity_, a) = speed;
                } else if (inertia) {
                    // The power makes the decay independent of frame rate: at 0.135, two steps of
                    // 0.5 s each keep about 0.367, which together is 0.135.
                    At(velocity_, a) *= std::pow(decelerationRate, dt);
                    if (std::fabs(Get(velocity_, a)) < 1.0f) At(velocity_, a) = 0.0f;
                    At(position, a) += Get(velocity_, a) * dt;
                } else {
                    At(velocity_, a) = 0.0f;
                }
            }
            // The box was measured at `start`, so the correction is asked for the whole step from
            // there.
            if (movementType == MovementType::Clamped)
                position += CalculateOffset(view, box, position - start);
            SetContentAnchoredPosition(position);
        }
        if (dragging_ && inertia) {
            // prevPosition_ is the position at the end of the last LateUpdate, so this is the
            // speed over one frame. Blending smooths out jitter between frames: at dt = 0.02 the
            // new value weighs 0.2.
            const Vector2 now = (c->anchoredPosition() - prevPosition_) / dt;
            velocity_ = Vector2::Lerp(velocity_, now, dt * 10.0f);
        }
    }
    // The content may have moved above, so the first boxes are out of date.
    Measure(view, box);
    // A newly bound bar needs its size and value even when nothing has moved.
    if (rebound || !(view == prevView_) || !(box == prevContent_) ||
        c->anchoredPosition() != prevPosition_) {
        offset = CalculateOffset(view, box, Vector2::zero());
        // The boxes just measured serve the bars and the listeners: moving a
        // bar's handle changes neither.
        UpdateScrollbars(view, box, offset);
        onValueChanged.Invoke({NormalizedPosition(view, box, 0), NormalizedPosition(view, box, 1)});
        prevView_ = view;
        prevContent_ = box;
        // Read after the listeners ran, so a move made by one of them does not count towards the
        // next drag velocity.
        prevPosition_ = c->anchoredPosition();
    }
}

// Compares the public scrollbar fields with the bars listened to, so assigning a field is enough
// to switch bars. The old listener is removed with its stored id before that id is overwritten.
bool ScrollRect::BindScrollbars() {
    bool changed = false;
    if (horizontalScrollbar.get() != hListening_.get()) {
        changed = true;
        if (Scrollbar* old = hListening_.get()) old->onValueChanged.RemoveListener(hListener_);
        hListening_ = horizontalScrollbar;
        if (Scrollbar* h = hListening_.get())
            hListener_ = h->onValueChanged.AddListener(
                [this](float v) { SetHorizontalNormalizedPosition(v); });
    }
    if (verticalScrollbar.get() != vListening_.get()) {
        changed = true;
        if (Scrollbar* old = vListening_.get()) old->onValueChanged.RemoveListener(vListener_);
        vListening_ = verticalScrollbar;
        if (Scrollbar* v = vListening_.get())
            vListener_ = v->onValueChanged.AddListener(
                [this](float x) { SetVerticalNormalizedPosition(x); });
    }
    return changed;
}

// The listeners capture `this`, so they must not outlive the enabled state. Clearing the
// references makes the next BindScrollbars attach again.
void ScrollRect::UnbindScrollbars() {
    if (Scrollbar* h = hListening_.get()) h->onValueChanged.RemoveListener(hListener_);
    if (Scrollbar* v = vListening_.get()) v->onValueChanged.RemoveListener(vListener_);
    hListening_ = nullptr;
    vListening_ = nullptr;
}

void ScrollRect::OnEnable() {
    BindScrollbars();
}

void ScrollRect::OnDisable() {
    UnbindScrollbars();
    // A drag cut off by disabling must not resume on enabling, nor should an old glide.
    dragging_ = false;
    velocity_ = Vector2::zero();
}

void ScrollRect::Reflect(ComponentBuilder<ScrollRect>& r) {
    // The names follow the order of the enum's declaration; keep the two in step.
    platform::EnumNames<MovementType>("Unrestricted Elastic Clamped");
    r.FIELD(content);
    r.FIELD(viewport);
    r.FIELD(horizontal);
    r.FIELD(vertical);
    r.FIELD(movementType);
    r.FIELD(elasticity);
    r.FIELD(inertia);
    r.FIELD(decelerationRate);
    r.FIELD(scrollSensitivity);
    r.FIELD(horizontalScrollbar);
    r.FIELD(verticalScrollbar);
    r.FIELD(onValueChanged);
    r.METHOD(SetHorizontalNormalizedPosition);
    r.METHOD(SetVerticalNormalizedPosition);
    r.METHOD(StopMovement);
}

}  // namespace platform
