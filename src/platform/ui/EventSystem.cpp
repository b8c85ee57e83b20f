/*
 * Runs a frame of UI input: Process updates the selected object, ends touches that have vanished,
 * then handles the listed touches or, when there are none, the mouse. Each pointer keeps its state
 * in a slot across frames and goes through a hit test, press and release, enter and exit, and
 * drag, in an order that the handlers depend on. Selection is shared by all pointers, and a guard
 * stops it from being changed from inside its own callbacks.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/Debug.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/ui/BaseRaycaster.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/Input.h"
#include "platform/ui/UiRegistry.h"

namespace platform {
namespace {

// Seconds of unscaled time between one press and the next, not between releases.
constexpr float kDoubleClickTime = 0.3f;

// Gives the nearest object that is an ancestor of both, counting the objects themselves: for a
// parent and its child it is the parent. Null when either is null or they sit in separate trees.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (Transform* ta = a->transform(); ta; ta = ta->parent())
        for (Transform* tb = b->transform(); tb; tb = tb->parent())
            if (ta == tb) return ta->gameObject();
    return nullptr;
}

// Moves the old target into lastPress, which the click count compares with on the next press.
// Setting the same target again returns early, so that lastPress isn't overwritten.
void SetPress(PointerEventData& d, GameObject* go) {
    if (d.pointerPress.get() == go) return;
    d.lastPress = d.pointerPress;
    d.pointerPress = go;
}

// A lower tier comes first; within a tier the raycasters decide between themselves.
bool RaycasterFirst(const BaseRaycaster* a, const BaseRaycaster* b) {
    const auto ta = a->tier(), tb = b->tier();
    if (ta != tb) return ta < tb;
    return a->SortsBefore(*b);
}

}  // namespace

GameObject* BaseEventData::selectedObject() const {
    return eventSystem_ ? eventSystem_->currentSelectedGameObject() : nullptr;
}

Camera* PointerEventData::enterEventCamera() const {
    return pointerCurrentRaycast.module ? pointerCurrentRaycast.module->eventCamera() : nullptr;
}

Camera* PointerEventData::pressEventCamera() const {
    return pointerPressRaycast.module ? pointerPressRaycast.module->eventCamera() : nullptr;
}

EventSystem* EventSystem::current() {
    return UiRegistry::eventSystems.empty() ? nullptr : UiRegistry::eventSystems.front();
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    SetSelectedGameObject(go, baseEventData_);
}

// The old object hears OnDeselect while it is still the current selection, and the new one hears
// OnSelect once it has become it. A call made from either handler is logged and refused, and
// selecting the current object again sends nothing.
void EventSystem::SetSelectedGameObject(GameObject* go, BaseEventData& eventData) {
    if (selecting_) {
        Debug::LogError("Attempting to select " + (go ? go->name : std::string("nothing")) +
                        " while already selecting an object.");
        return;
    }
    if (go == selected_.get()) return;
    selecting_ = true;
    ExecuteEvents::Execute(selected_.get(), eventData, &IDeselectHandler::OnDeselect);
    selected_ = go;
    ExecuteEvents::Execute(go, eventData, &ISelectHandler::OnSelect);
    selecting_ = false;
}

bool EventSystem::IsPointerOverGameObject() const {
    for (const Slot& s : pointers_)
        if (s.used && s.data->pointerEnter.get()) return true;
    return false;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* d = GetPointer(pointerId);
    return d && d->pointerEnter.get();
}

const PointerEventData* EventSystem::GetPointer(int pointerId) const {
    for (const Slot& s : pointers_)
        if (s.used && s.data->pointerId == pointerId) return s.data.get();
    return nullptr;
}

void EventSystem::RaycastAll(const PointerEventData& eventData,
                             std::vector<RaycastResult>& results) {
    results.clear();
    RaycastInto(eventData, results, false);
}

// Appends to results without clearing them, so callers start with an empty list. sorted_ is a
// scratch member being walked during the raycasts, so a raycaster must not call back into this.
void EventSystem::RaycastInto(const PointerEventData& eventData,
                              std::vector<RaycastResult>& results, bool firstOnly) {
    // Insertion sort: a handful of raycasters, stable, and no allocation.
    sorted_.clear();
    for (BaseRaycaster* r : UiRegistry::raycasters) {
        if (!r->isActiveAndEnabled()) continue;
        sorted_.push_back(r);
        for (size_t i = sorted_.size() - 1; i > 0 && RaycasterFirst(sorted_[i], sorted_[i - 1]);
             --i)
            std::swap(sorted_[i], sorted_[i - 1]);
    }
    for (BaseRaycaster* r : sorted_) {
        const size_t before = results.size();
        r->Raycast(eventData, results);
        // Tiers and raycasters come in front-to-back order, so the first one
        // with a hit holds the topmost hit.
        if (firstOnly && results.size() > before) return;
    }
}

// Finds the pointer's slot, or takes a free one, or adds one. created tells the caller that there
// is no earlier position to measure a move from.
PointerEventData& EventSystem::Pointer(int id, bool& created) {
    created = false;
    for (Slot& s : pointers_)
        if (s.used && s.data->pointerId == id) return *s.data;
    created = true;
    for (Slot& s : pointers_)
        if (!s.used) {
            s.used = true;
            std::vector<Ref<GameObject>> hovered;
            hovered.swap(s.data->hovered);  // keep its capacity
            *s.data = PointerEventData(this);
            hovered.clear();
            s.data->hovered.swap(hovered);
            s.data->pointerId = id;
            return *s.data;
        }
    // The data lives on the heap, so references to other pointers' data stay valid when the vector
    // grows.
    pointers_.push_back({std::make_unique<PointerEventData>(this), true});
    pointers_.back().data->pointerId = id;
    return *pointers_.back().data;
}

// Drops the object references and frees the slot without sending any event. Callers that owe an
// object its PointerUp or PointerExit must run ProcessPress first.
void EventSystem::ReleasePointer(int id) {
    for (Slot& s : pointers_)
        if (s.used && s.data->pointerId == id) {
            s.used = false;
            s.data->hovered.clear();
            s.data->pointerEnter = s.data->pointerPress = s.data->rawPointerPress =
                s.data->pointerDrag = nullptr;
            s.data->lastPress = nullptr;
            s.data->pointerCurrentRaycast.Clear();
            s.data->pointerPressRaycast.Clear();
        }
}

// Keeps only the topmost hit. Taking the front relies on each raycaster adding its own hits
// topmost first.
void EventSystem::Hit(PointerEventData& d) {
    results_.clear();
    RaycastInto(d, results_, true);
    if (results_.empty())
        d.pointerCurrentRaycast.Clear();
    else
        d.pointerCurrentRaycast = results_.front();
}

void EventSystem::Process() {
    if (!isActiveAndEnabled()) return;
    if (GameObject* sel = selected_.get()) {
        baseEventData_.Reset();
        ExecuteEvents::Execute(sel, baseEventData_, &IUpdateSelectedHandler::OnUpdateSelected);
    }
    const std::vector<Touch>& touches = Input::touches();
    // A finger that vanished without a release (a touch list replaced by a
    // front end) lets go where it last was.
    for (size_t i = 0; i < pointers_.size(); ++i) {
        // Negative ids are skipped because the mouse, pointer -1, is never in the touch list and
        // would be released on every touch frame.
        if (!pointers_[i].used || pointers_[i].data->pointerId < 0) continue;
        const int id = pointers_[i].data->pointerId;
        bool listed = false;
        for (const Touch& t : touches) listed = listed || t.fingerId == id;
        if (listed) continue;
        PointerEventData& d = *pointers_[i].data;
        d.Reset();
        d.delta = Vector2::zero();
        Hit(d);
        // Release only: the press target gets its PointerUp, a drag ends and the hovered objects
        // get their exits, before the slot is freed.
        ProcessPress(d, false, true, true);
        ReleasePointer(id);
    }
    for (const Touch& t : touches) ProcessTouch(t);
    if (touches.empty() && Input::mousePresent()) ProcessMouse();
}

void EventSystem::ProcessTouch(const Touch& t) {
    bool created = false;
    PointerEventData& d = Pointer(t.fingerId, created);
    const bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    // A finger seen for the first time counts as pressed whatever its phase, so a missed Began
    // still gives a full press.
    const bool pressed = t.phase == TouchPhase::Began || created;
    d.Reset();
    // Makes the delta zero on a press, so a finger landing far from its last place isn't taken for
    // a move.
    if (pressed) d.position = t.position;
    d.delta = t.position - d.position;
    d.position = t.position;
    d.button = PointerEventData::InputButton::Left;
    d.scrollDelta = Vector2::zero();
    Hit(d);
    // A last move fed together with the release is dragged to first.
    if (released && !pressed) ProcessDrag(d);
    ProcessPress(d, pressed, released, true);
    // ProcessPress has already sent the exits, so stopping here keeps a lifted finger from
    // entering objects again.
    if (released) {
        ReleasePointer(t.fingerId);
        return;
    }
    HandlePointerExitAndEnter(d, d.pointerCurrentRaycast.gameObject.get());
    ProcessDrag(d);
}

void EventSystem::ProcessMouse() {
    bool created = false;
    PointerEventData& d = Pointer(-1, created);
    const Vector3 m = Input::mousePosition();
    const Vector2 pos(m.x, m.y);
    // Without this the first frame would report a jump from the default position.
    if (created) d.position = pos;
    d.Reset();
    d.delta = pos - d.position;
    d.position = pos;
    d.button = PointerEventData::InputButton::Left;
    d.scrollDelta = Input::mouseScrollDelta();
    Hit(d);
    ProcessPress(d, Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0), false);
    HandlePointerExitAndEnter(d, d.pointerCurrentRaycast.gameObject.get());
    ProcessDrag(d);
    if (d.IsScrolling())
        ExecuteEvents::ExecuteHierarchy(d.pointerCurrentRaycast.gameObject.get(), d,
                                        &IScrollHandler::OnScroll);
}

// Handles a press, a release, or both in one call when a tap begins and ends within a frame. The
// press half picks the press and drag targets; the release half uses them and then clears them.
void EventSystem::ProcessPress(PointerEventData& d, bool pressed, bool released, bool touch) {
    // Held as a Ref: a handler may destroy what it was sent.
    const Ref<GameObject> over = d.pointerCurrentRaycast.gameObject;
    if (pressed) {
        d.eligibleForClick = true;
        d.delta = Vector2::zero();
        d.dragging = false;
        d.useDragThreshold = true;
        d.pressPosition = d.position;
        d.pointerPressRaycast = d.pointerCurrentRaycast;
        // Comes before PointerDown, so that an object which selects itself on press isn't
        // deselected straight afterwards.
        DeselectIfSelectionChanged(over.get(), d);
        // A finger doesn't hover, so its enter events are sent here, ahead of PointerDown. The
        // mouse gets its own from ProcessMouse.
        if (touch && d.pointerEnter.get() != over.get()) HandlePointerExitAndEnter(d, over.get());
        GameObject* newPressed =
            ExecuteEvents::ExecuteHierarchy(over.get(), d, &IPointerDownHandler::OnPointerDown);
        // With no PointerDown handler, the nearest click handler becomes the target, so an object
        // that only handles clicks can still be clicked.
        if (!newPressed)
            newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over.get());
        // Presses on the same target at 1.0 s and 1.2 s count 1 and 2; another at 1.6 s is 0.4 s
        // later and starts again at 1.
        const float now = Time::unscaledTime;
        if (newPressed && newPressed == d.lastPress.get())
            d.clickCount = now - d.clickTime < kDoubleClickTime ? d.clickCount + 1 : 1;
        else
            d.clickCount = 1;
        d.clickTime = now;
        SetPress(d, newPressed);
        d.rawPointerPress = over.get();
        // Looked up apart from the press target, so the two may differ: a button inside a scroll
        // view takes the press while the view takes the drag.
        d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over.get());
        if (GameObject* drag = d.pointerDrag.get())
            ExecuteEvents::Execute(drag, d,
                                   &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    }
    if (released) {
        ExecuteEvents::Execute(d.pointerPress.get(), d, &IPointerUpHandler::OnPointerUp);
        GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over.get());
        // Click and Drop exclude each other. An object that is both press and drag target stays
        // eligible, so letting go over it after a drag gives a click and no Drop.
        if (d.pointerPress.get() && d.pointerPress.get() == clickHandler && d.eligibleForClick)
            ExecuteEvents::Execute(d.pointerPress.get(), d, &IPointerClickHandler::OnPointerClick);
        else if (d.pointerDrag.get() && d.dragging)
            ExecuteEvents::ExecuteHierarchy(over.get(), d, &IDropHandler::OnDrop);
        d.eligibleForClick = false;
        SetPress(d, nullptr);
        d.rawPointerPress = nullptr;
        // EndDrag follows Drop, and dragging and pointerDrag are cleared only afterwards, so both
        // handlers can still read the drag state.
        if (d.pointerDrag.get() && d.dragging)
            ExecuteEvents::Execute(d.pointerDrag.get(), d, &IEndDragHandler::OnEndDrag);
        d.dragging = false;
        d.pointerDrag = nullptr;
        if (touch) {
            HandlePointerExitAndEnter(d, nullptr);
        } else if (over.get() != d.pointerEnter.get()) {
            HandlePointerExitAndEnter(d, nullptr);
            HandlePointerExitAndEnter(d, over.get());
        }
    }
}

void EventSystem::ProcessDrag(PointerEventData& d) {
    GameObject* drag = d.pointerDrag.get();
    if (!d.IsPointerMoving() || !drag) return;
    if (!d.dragging) {
        const float threshold = static_cast<float>(pixelDragThreshold);
        // Compares squares to avoid a root. With a threshold of 10, a move of (6, 7) gives 85 and
        // waits; (6, 8) gives 100 and starts the drag. Distance is taken from the press point, so
        // slow moves add up.
        if (d.useDragThreshold &&
            (d.pressPosition - d.position).sqrMagnitude() < threshold * threshold)
            return;
        ExecuteEvents::Execute(drag, d, &IBeginDragHandler::OnBeginDrag);
        d.dragging = true;
    }
    // Once a drag starts, a separate press target is let go: it gets its PointerUp now and the
    // coming release can't click it.
    if (d.pointerPress.get() != d.pointerDrag.get()) {
        ExecuteEvents::Execute(d.pointerPress.get(), d, &IPointerUpHandler::OnPointerUp);
        d.eligibleForClick = false;
        SetPress(d, nullptr);
        d.rawPointerPress = nullptr;
    }
    // Reads the target again, since the handlers called above may have destroyed it.
    ExecuteEvents::Execute(d.pointerDrag.get(), d, &IDragHandler::OnDrag);
}

// Sends exits from the old object upwards and enters from the new one upwards, both stopping below
// their common ancestor. Moving between two children of one panel exits the first and enters the
// second, while the panel hears nothing.
void EventSystem::HandlePointerExitAndEnter(PointerEventData& d, GameObject* newEnter) {
    // When the pointer leaves everything, or the object it was over is gone, there is no old
    // branch to climb, so the exits go to the hovered list instead.
    if (!newEnter || !d.pointerEnter.get()) {
        for (size_t i = 0; i < d.hovered.size(); ++i)
            ExecuteEvents::Execute(d.hovered[i].get(), d, &IPointerExitHandler::OnPointerExit);
        d.hovered.clear();
        if (!newEnter) {
            d.pointerEnter = nullptr;
            return;
        }
    }
    if (d.pointerEnter.get() == newEnter) return;
    GameObject* common = FindCommonRoot(d.pointerEnter.get(), newEnter);
    if (GameObject* old = d.pointerEnter.get()) {
        for (Transform* t = old->transform(); t; t = t->parent()) {
            GameObject* go = t->gameObject();
            if (go == common) break;
            ExecuteEvents::Execute(go, d, &IPointerExitHandler::OnPointerExit);
            // Also drops entries whose object has been destroyed.
            std::erase_if(d.hovered,
                          [go](const Ref<GameObject>& h) { return h.get() == go || !h; });
        }
    }
    d.pointerEnter = newEnter;
    for (Transform* t = newEnter->transform(); t; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (go == common) break;
        ExecuteEvents::Execute(go, d, &IPointerEnterHandler::OnPointerEnter);
        d.hovered.emplace_back(go);
    }
}

// Only ever clears. The pressed object is left to select itself, and pressing inside the current
// selection keeps it.
void EventSystem::DeselectIfSelectionChanged(GameObject* over, BaseEventData& d) {
    GameObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(over);
    if (selectHandler != selected_.get()) SetSelectedGameObject(nullptr, d);
}

void EventSystem::Start() {
    if (GameObject* first = firstSelectedGameObject.get()) SetSelectedGameObject(first);
}

void EventSystem::OnEnable() {
    UiRegistry::Add(UiRegistry::eventSystems, this);
}

// Frees the pointers without sending PointerUp, EndDrag or exit events; the selection is left as
// it is.
void EventSystem::OnDisable() {
    UiRegistry::Remove(UiRegistry::eventSystems, this);
    for (Slot& s : pointers_)
        if (s.used) ReleasePointer(s.data->pointerId);
}

void EventSystem::Reflect(ComponentBuilder<EventSystem>& r) {
    r.FIELD(pixelDragThreshold);
    r.FIELD(firstSelectedGameObject);
}

}  // namespace platform
