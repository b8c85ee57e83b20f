// A value between minValue and maxValue set by dragging a handle or pressing
// along the track. The value always reads inside the range and, with whole
// numbers on, rounded (half to even); every change of it through the setters
// sends onValueChanged, SetValueWithoutNotify excepted. Changing the range
// re-clamps the value. The fill rect and the handle follow the value.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/Reflect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace platform {

struct UiTypes;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    CARPARK_REFLECT(Slider);
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    Event<float> onValueChanged;

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool on);

    float value() const { return ClampValue(value_); }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float v);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

    void OnEnable() override;

protected:
    void UpdateVisuals() override;

private:
    friend struct UiTypes;
    float ClampValue(float v) const;
    void Set(float v, bool sendCallback);
    bool MayDrag(const PointerEventData& eventData) const;
    void UpdateDrag(const PointerEventData& eventData);
    int axis() const {
        return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    }
    bool reversed() const {
        return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    }

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    Vector2 offset_;
};

}  // namespace platform
