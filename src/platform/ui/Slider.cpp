/*
 * Keeps a number in a range and mirrors it in the anchors of a fill and a handle. UpdateDrag turns
 * pointer input into a 0..1 fraction of the track, SetNormalizedValue scales it to the range, and
 * Set clamps it, stores it, redraws and then notifies. The range and rounding setters pass the
 * stored value through Set again, so a correction is reported like any other change. OnPointerDown
 * decides whether a press grabs the handle or jumps to the pointer.
 */
#include "platform/ui/Slider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransformUtility.h"

namespace platform {
namespace {

float& At(Vector2& v, int i) {
    return i == 0 ? v.x : v.y;
}

RectTransform* ParentRect(const RectTransform* rt) {
    return rt ? ComponentCast<RectTransform>(rt->parent()) : nullptr;
}

void SetAnchors(RectTransform* rt, Vector2 min, Vector2 max) {
    if (rt->anchorMin() != min) rt->SetAnchorMin(min);
    if (rt->anchorMax() != max) rt->SetAnchorMax(max);
}

}  // namespace

float Slider::ClampValue(float v) const {
    // With a range of 0..10 and whole numbers on, 12.7 is clamped to 10 and 2.7 rounds to 3.
    float c = Mathf::Clamp(v, minValue_, maxValue_);
    if (wholeNumbers_) c = Mathf::Round(c);
    return c;
}

void Slider::Set(float v, bool sendCallback) {
    const float nv = ClampValue(v);
    // Compares the clamped number, so pushing further past an end sends no repeated events.
    if (value_ == nv) return;
    value_ = nv;
    UpdateVisuals();
    if (sendCallback) onValueChanged.Invoke(nv);
}

void Slider::SetMinValue(float v) {
    if (minValue_ == v) return;
    minValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    if (maxValue_ == v) return;
    maxValue_ = v;
    Set(value_, true);
    // Set returns early when the value itself did not change, yet its place on the track did: 5 in
    // 0..10 sits at 0.5, and at 0.25 once the maximum is 20.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    if (wholeNumbers_ == on) return;
    wholeNumbers_ = on;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // A range with no width has no fraction; reporting 0 avoids dividing by zero.
    if (Mathf::Approximately(minValue_, maxValue_)) return 0.0f;
    return Mathf::InverseLerp(minValue_, maxValue_, value());
}

void Slider::SetNormalizedValue(float v) {
    SetValue(Mathf::Lerp(minValue_, maxValue_, v));
}

bool Slider::MayDrag(const PointerEventData& eventData) const {
    return IsInteractable() && eventData.button == PointerEventData::InputButton::Left;
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    RectTransform* clickRect = ParentRect(handleRect.get());
    // Without a usable handle the fill's parent serves as the track, so a slider with only a fill
    // can still be pressed.
    if (!clickRect) clickRect = ParentRect(fillRect.get());
    if (!clickRect) return;
    const Rect r = clickRect->rect();
    const float span = axis() == 0 ? r.width : r.height;
    if (span <= 0.0f) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(
            clickRect, eventData.position - offset_, eventData.pressEventCamera(), local))
        return;
    local -= Vector2(r.x, r.y);
    // A point 50 into a 200 long track gives 0.25, or 0.75 when reversed; beyond the ends the
    // fraction stays at 0 or 1.
    const float t = Mathf::Clamp01(At(local, axis()) / span);
    SetNormalizedValue(reversed() ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    // Returns before the base call, so a press that is refused neither selects the control nor
    // marks it pressed.
    if (!MayDrag(eventData)) return;
    Selectable::OnPointerDown(eventData);
    offset_ = Vector2::zero();
    RectTransform* handle = handleRect.get();
    const Vector2 press = eventData.pointerPressRaycast.screenPosition;
    Camera* cam = eventData.pressEventCamera();
    if (ParentRect(handle) &&
        RectTransformUtility::RectangleContainsScreenPoint(handle, press, cam)) {
        // Grabbing the handle keeps it where it was grabbed instead of jumping.
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, press, cam, local))
            offset_ = local;
    } else {
        UpdateDrag(eventData);
    }
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (MayDrag(eventData)) UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings a stored value outside the range into it without an event. Set may return early, so
    // the visuals are refreshed separately.
    Set(value_, false);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float nv = normalizedValue();
    const int a = axis();
    if (RectTransform* fill = fillRect.get(); fill && ParentRect(fill)) {
        Vector2 min = Vector2::zero(), max = Vector2::one();
        auto* img = dynamic_cast<Image*>(fill->graphic());
        // A filled image keeps its full rectangle and shows the value by fill amount. Other fills
        // shrink: a fraction of 0.25 spans 0 to 0.25, or 0.75 to 1 reversed.
        if (img && img->type == Image::Type::Filled) {
            img->SetFillAmount(nv);
        } else if (reversed()) {
            At(min, a) = 1.0f - nv;
        } else {
            At(max, a) = nv;
        }
        SetAnchors(fill, min, max);
    }
    if (RectTransform* handle = handleRect.get(); handle && ParentRect(handle)) {
        Vector2 min = Vector2::zero(), max = Vector2::one();
        // Both anchors meet at one point along the axis, so the value moves the handle without
        // stretching it.
        At(min, a) = At(max, a) = reversed() ? 1.0f - nv : nv;
        SetAnchors(handle, min, max);
    }
}

void Slider::Reflect(ComponentBuilder<Slider>& r) {
    platform::EnumNames<Direction>("LeftToRight RightToLeft BottomToTop TopToBottom");
    r.Base<Selectable>();
    r.FIELD(fillRect);
    r.FIELD(handleRect);
    r.FIELD(direction);
    r.FIELD_AS("minValue", minValue_);
    r.FIELD_AS("maxValue", maxValue_);
    r.FIELD_AS("wholeNumbers", wholeNumbers_);
    r.FIELD_AS("value", value_);
    r.FIELD(onValueChanged);
    r.METHOD(SetValue);
    r.METHOD(SetNormalizedValue);
}

}  // namespace platform
