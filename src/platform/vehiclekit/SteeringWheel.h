// The on-screen steering wheel: a UI element the player grabs and turns.
// Dragging round its centre turns it (clockwise steers right) up to
// maximumSteeringAngle either way; let go, it turns back to the middle at
// releaseSpeed. Its input is the angle over the maximum, -1..1. The drawn
// wheel (its own rect) is rotated to match.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/EventHandlers.h"

namespace platform {

class SteeringWheel : public Behaviour,
                      public IPointerDownHandler,
                      public IDragHandler,
                      public IPointerUpHandler {
public:
    CARPARK_REFLECT(SteeringWheel);
    ~SteeringWheel() override;

    float maximumSteeringAngle = 270.0f;  // degrees
    float releaseSpeed = 360.0f;          // degrees per second
    // Taps closer than this to the centre, in pixels, do not grab the wheel.
    float deadZoneRadius = 4.0f;

    float input() const {
        return maximumSteeringAngle > 0.0f ? angle_ / maximumSteeringAngle : 0.0f;
    }
    float angle() const { return angle_; }
    bool held() const { return held_; }

    // Pointer positions in screen pixels; the event handlers use these too.
    void PressAt(Vector2 screenPosition);
    void DragTo(Vector2 screenPosition);
    void Release();
    // The wheel's centre on the screen.
    Vector2 ScreenCenter() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ShowAngle();
    float angle_ = 0.0f;
    float lastPointerAngle_ = 0.0f;
    bool held_ = false;
    bool listed_ = false;
};

}  // namespace platform
