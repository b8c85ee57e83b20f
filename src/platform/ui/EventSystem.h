// Turns touches and the mouse into UI pointer events, once per frame in the
// input phase. One per scene; `current()` is the first enabled one.
//
// Each pointer is hit-tested through the enabled raycasters (screen-space UI
// topmost first, then world-space UI, 2D colliders, 3D colliders; the first
// hit wins) and then:
//  - press: PointerDown to the hit object or its nearest parent with a
//    handler; that object (or the nearest click handler) becomes the press
//    target. The nearest drag handler gets InitializePotentialDrag.
//  - move: Enter/Exit as the pointer crosses objects (a finger enters on
//    press and exits on release; the mouse hovers). Once the pointer has
//    travelled pixelDragThreshold pixels from the press, BeginDrag, then Drag
//    on every move; a press target other than the drag target gets its
//    PointerUp then and can no longer click.
//  - release: PointerUp to the press target, PointerClick when the release is
//    over the same click handler that took the press, else Drop under the
//    pointer after a drag; EndDrag to the drag target.
// The mouse is pointer -1 and is used only while there are no touches.
// A press on anything but the selected object's select handler clears the
// selection; selectables select themselves on press.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/PointerEventData.h"

namespace platform {

struct Touch;
class BaseRaycaster;

class EventSystem : public Behaviour {
public:
    CARPARK_REFLECT(EventSystem);
    int pixelDragThreshold = 10;
    Ref<GameObject> firstSelectedGameObject;

    static EventSystem* current();

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    bool alreadySelecting() const { return selecting_; }
    void SetSelectedGameObject(GameObject* go);
    void SetSelectedGameObject(GameObject* go, BaseEventData& eventData);

    // True when some pointer (any finger, or the mouse) is over an object a
    // raycaster found, UI or collider.
    bool IsPointerOverGameObject() const;
    bool IsPointerOverGameObject(int pointerId) const;
    // The state of a pointer being tracked, or null.
    const PointerEventData* GetPointer(int pointerId) const;

    // Every hit under the pointer, in order (topmost UI first).
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results);

    // One frame of event processing (the input phase calls it).
    void Process();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Slot {
        std::unique_ptr<PointerEventData> data;
        bool used = false;
    };
    void RaycastInto(const PointerEventData& eventData, std::vector<RaycastResult>& results,
                     bool firstOnly);
    PointerEventData& Pointer(int id, bool& created);
    void ReleasePointer(int id);
    void ProcessTouch(const Touch& t);
    void ProcessMouse();
    void Hit(PointerEventData& d);
    void ProcessPress(PointerEventData& d, bool pressed, bool released, bool touch);
    void ProcessDrag(PointerEventData& d);
    void HandlePointerExitAndEnter(PointerEventData& d, GameObject* newEnter);
    void DeselectIfSelectionChanged(GameObject* over, BaseEventData& d);

    std::vector<Slot> pointers_;
    std::vector<RaycastResult> results_;
    std::vector<BaseRaycaster*> sorted_;
    Ref<GameObject> selected_;
    bool selecting_ = false;
    BaseEventData baseEventData_{this};
};

}  // namespace platform
