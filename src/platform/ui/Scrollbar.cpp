/*
 * Turns a 0..1 value and a handle size into the handle's anchors, and pointer input back into the
 * value. Presses beside the handle and drags both end in Set, which stores the raw value, redraws
 * through UpdateVisuals and then fires onValueChanged. OnBeginDrag has to run before OnDrag,
 * because it records in offset_ where the handle was gripped and UpdateDrag subtracts that.
 */
#include "platform/ui/Scrollbar.h"

#include "platform/core/Reflection.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransformUtility.h"

namespace platform {
namespace {

float& At(Vector2& v, int i) {
    return i == 0 ? v.x : v.y;
}

// A null handle gives null, so testing the result also covers an unset handleRect.
RectTransform* ParentRect(const RectTransform* rt) {
    return rt ? ComponentCast<RectTransform>(rt->parent()) : nullptr;
}

}  // namespace

// Snaps on reading and leaves value_ raw. With 5 steps, 0.3 becomes round(1.2) / 4 = 0.25. Asking
// for more than 1 step also keeps the divisor above zero.
float Scrollbar::value() const {
    float v = Mathf::Clamp01(value_);
    if (numberOfSteps_ > 1)
        v = Mathf::Round(v * static_cast<float>(numberOfSteps_ - 1)) /
            static_cast<float>(numberOfSteps_ - 1);
    return v;
}

void Scrollbar::Set(float v, bool sendCallback) {
    // Both readings are snapped, so a move inside one step neither redraws nor notifies: with 5
    // steps, 0.3 and 0.35 both read 0.25.
    const float before = value();
    value_ = Mathf::Clamp01(v);
    if (before == value()) return;
    UpdateVisuals();
    if (sendCallback) onValueChanged.Invoke(value());
}

void Scrollbar::SetSize(float s) {
    size_ = Mathf::Clamp01(s);
    UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int n) {
    numberOfSteps_ = n;
    Set(value_, true);
    UpdateVisuals();
}

bool Scrollbar::MayDrag(const PointerEventData& eventData) const {
    return IsInteractable() && eventData.button == PointerEventData::InputButton::Left;
}

void Scrollbar::UpdateDrag(const PointerEventData& eventData) {
    RectTransform* handle = handleRect.get();
    RectTransform* container = ParentRect(handle);
    if (!container) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(
            container, eventData.position, eventData.pressEventCamera(), local))
        return;
    const Rect r = container->rect();
    const Rect hr = handle->rect();
    const Vector2 centreFromCorner = local - offset_ - Vector2(r.x, r.y);
    // The handle's own size beyond its anchors' span.
    const Vector2 extra = (Vector2(hr.width, hr.height) - handle->sizeDelta()) * 0.5f;
    // Goes from the handle's centre to its low edge. On a 200 wide bar with size 0.2 and zero
    // sizeDelta the handle is 40 wide; a centre at 100 puts the edge at 80, and 80 / 160 gives
    // 0.5.
    const Vector2 corner = centreFromCorner - extra;
    const float span = (axis() == 0 ? r.width : r.height) * (1.0f - size());
    // A handle as long as the bar has nowhere to travel, and its zero span must not become a
    // divisor.
    if (span <= 0.0f) return;
    Vector2 c = corner;
    const float t = At(c, axis()) / span;
    SetValue(reversed() ? 1.0f - t : t);
}

void Scrollbar::OnPointerDown(PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    Selectable::OnPointerDown(eventData);
    RectTransform* handle = handleRect.get();
    if (!ParentRect(handle)) return;
    Camera* cam = eventData.pressEventCamera();
    if (RectTransformUtility::RectangleContainsScreenPoint(handle, eventData.position, cam)) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, eventData.position, cam,
                                                                  local))
        return;
    const Rect hr = handle->rect();
    const float beside = At(local, axis()) - (axis() == 0 ? hr.center().x : hr.center().y);
    // A press to the right of or above the handle raises the value, or lowers it when reversed.
    // With steps the move is one step, 0.25 for 5 steps, whatever the size.
    const float step = (beside > 0.0f) != reversed() ? size() : -size();
    SetValue(value() + (numberOfSteps_ > 1
                            ? Mathf::Sign(step) / static_cast<float>(numberOfSteps_ - 1)
                            : step));
}

void Scrollbar::OnBeginDrag(PointerEventData& eventData) {
    if (!MayDrag(eventData) || !ParentRect(handleRect.get())) return;
    // Stays zero when the press was outside the handle, so the handle then centres on the pointer.
    offset_ = Vector2::zero();
    RectTransform* handle = handleRect.get();
    Camera* cam = eventData.pressEventCamera();
    const Vector2 press = eventData.pointerPressRaycast.screenPosition;
    Vector2 local;
    if (RectTransformUtility::RectangleContainsScreenPoint(handle, press, cam) &&
        RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, press, cam, local))
        offset_ = local - handle->rect().center();
}

void Scrollbar::OnDrag(PointerEventData& eventData) {
    if (MayDrag(eventData)) UpdateDrag(eventData);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect.get();
    if (!ParentRect(handle)) return;
    const int a = axis();
    Vector2 min = Vector2::zero(), max = Vector2::one();
    // The handle travels only the part of the bar it does not cover. Value 0.25 with size 0.2
    // gives movement 0.2, so anchors 0.2 to 0.4, or 0.6 to 0.8 reversed.
    const float movement = value() * (1.0f - size());
    if (reversed()) {
        At(min, a) = 1.0f - movement - size();
        At(max, a) = 1.0f - movement;
    } else {
        At(min, a) = movement;
        At(max, a) = movement + size();
    }
    if (handle->anchorMin() != min) handle->SetAnchorMin(min);
    if (handle->anchorMax() != max) handle->SetAnchorMax(max);
}

void Scrollbar::Reflect(ComponentBuilder<Scrollbar>& r) {
    platform::EnumNames<Direction>("LeftToRight RightToLeft BottomToTop TopToBottom");
    r.Base<Selectable>();
    r.FIELD(handleRect);
    r.FIELD(direction);
    r.FIELD_AS("value", value_);
    r.FIELD_AS("size", size_);
    r.FIELD_AS("numberOfSteps", numberOfSteps_);
    r.FIELD(onValueChanged);
    r.METHOD(SetValue);
    r.METHOD(SetSize);
}

}  // namespace platform
