// A view onto a content rect larger than it: dragging moves the content
// along the enabled axes, with inertia after release, held inside the view
// (Clamped), pulled back with a rubber band (Elastic) or left free. The
// normalized positions are 0 at the left / bottom end and 1 at the right /
// top end. Scrollbars bound to it follow and drive it.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Reflect.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"

namespace platform {

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    CARPARK_REFLECT(ScrollRect);
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // the rect of this object when unset
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    float scrollSensitivity = 1.0f;
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    Event<Vector2> onValueChanged;

    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = Vector2::zero(); }
    bool dragging() const { return dragging_; }

    Vector2 normalizedPosition() const {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    void SetNormalizedPosition(Vector2 v);
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPositionOnAxis(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPositionOnAxis(v, 1); }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Box {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
        bool operator==(const Box& o) const { return min == o.min && max == o.max; }
    };
    RectTransform* viewRect() const;
    // Content and view boxes in the view's local space; content no smaller
    // than the view.
    void Measure(Box& view, Box& contentBox) const;
    Vector2 CalculateOffset(const Box& view, const Box& contentBox, Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void UpdateScrollbars(const Box& view, const Box& contentBox, Vector2 offset);
    float NormalizedPosition(int axis) const;
    static float NormalizedPosition(const Box& view, const Box& contentBox, int axis);
    void SetNormalizedPositionOnAxis(float v, int axis);
    bool IsLeft(const PointerEventData& eventData) const;
    // Listens to the scrollbars set now (they may be set after enabling);
    // true when that changed.
    bool BindScrollbars();
    void UnbindScrollbars();

    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStartLocalCursor_;
    Vector2 contentStartPosition_;
    Vector2 prevPosition_;
    Box prevView_, prevContent_;
    int hListener_ = 0, vListener_ = 0;
    Ref<Scrollbar> hListening_, vListening_;
};

}  // namespace platform
