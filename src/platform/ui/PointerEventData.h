// What the event system tells handlers: the hit a raycast found, and the
// state of one pointer (a finger, or the mouse as pointer -1).
#pragma once

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {

class BaseRaycaster;
class Camera;
class EventSystem;

struct RaycastResult {
    Ref<GameObject> gameObject;
    BaseRaycaster* module = nullptr;
    float distance = 0.0f;
    int depth = 0;  // draw index within the canvas; higher is on top
    int sortingOrder = 0;
    int sortingLayer = 0;
    Vector3 worldPosition;
    Vector3 worldNormal;
    Vector2 screenPosition;
    int displayIndex = 0;

    bool isValid() const { return module != nullptr && gameObject.get() != nullptr; }
    void Clear() { *this = RaycastResult{}; }
};

class BaseEventData {
public:
    explicit BaseEventData(EventSystem* eventSystem = nullptr) : eventSystem_(eventSystem) {}
    virtual ~BaseEventData() = default;

    // A handler that uses the event tells later handlers it was taken care of.
    void Use() { used_ = true; }
    bool used() const { return used_; }
    void Reset() { used_ = false; }
    EventSystem* eventSystem() const { return eventSystem_; }
    GameObject* selectedObject() const;

private:
    bool used_ = false;
    EventSystem* eventSystem_;
};

class PointerEventData : public BaseEventData {
public:
    enum class InputButton { Left, Right, Middle };

    using BaseEventData::BaseEventData;

    int pointerId = -1;
    Vector2 position;
    Vector2 delta;  // since the last frame
    Vector2 pressPosition;
    Vector2 scrollDelta;
    InputButton button = InputButton::Left;

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    Ref<GameObject> pointerEnter;     // what the pointer is over (the hit object)
    Ref<GameObject> pointerPress;     // what took the press (handler found from the hit)
    Ref<GameObject> rawPointerPress;  // the hit object of the press
    Ref<GameObject> lastPress;        // the previous pointerPress
    Ref<GameObject> pointerDrag;      // what takes drag events
    std::vector<Ref<GameObject>> hovered;

    bool eligibleForClick = false;
    int clickCount = 0;
    float clickTime = 0.0f;  // unscaled time of the last press
    bool useDragThreshold = true;
    bool dragging = false;

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
    bool IsScrolling() const { return scrollDelta.sqrMagnitude() > 0.0f; }
    // The camera of the raycaster that found the current / press hit (null
    // for screen-space UI).
    Camera* enterEventCamera() const;
    Camera* pressEventCamera() const;
};

}  // namespace platform
