// Scene-bound calls on pointer and selection events of the object it sits on:
// a list of entries, each an event id and the calls to make. Being a handler
// of every event, it also takes each event for its object, as its parents
// are then not asked (a trigger inside a scroll view stops the scroll drag).
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/EventHandlers.h"

namespace platform {

enum class EventTriggerType {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    Drag,
    Drop,
    Scroll,
    UpdateSelected,
    Select,
    Deselect,
    Move,
    InitializePotentialDrag,
    BeginDrag,
    EndDrag,
    Submit,
    Cancel
};

class EventTrigger : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler,
                     public IUpdateSelectedHandler,
                     public ISelectHandler,
                     public IDeselectHandler {
public:
    CARPARK_REFLECT(EventTrigger);
    struct Entry {
        CARPARK_REFLECT_RECORD(Entry, "EventTriggerEntry");
        EventTriggerType eventID = EventTriggerType::PointerClick;
        Event<> callback;
    };
    std::vector<Entry> triggers;

    // Adds a code listener for one event id (a new entry when none exists).
    int AddListener(EventTriggerType id, std::function<void()> fn);

    void OnPointerEnter(PointerEventData&) override { Fire(EventTriggerType::PointerEnter); }
    void OnPointerExit(PointerEventData&) override { Fire(EventTriggerType::PointerExit); }
    void OnPointerDown(PointerEventData&) override { Fire(EventTriggerType::PointerDown); }
    void OnPointerUp(PointerEventData&) override { Fire(EventTriggerType::PointerUp); }
    void OnPointerClick(PointerEventData&) override { Fire(EventTriggerType::PointerClick); }
    void OnInitializePotentialDrag(PointerEventData&) override {
        Fire(EventTriggerType::InitializePotentialDrag);
    }
    void OnBeginDrag(PointerEventData&) override { Fire(EventTriggerType::BeginDrag); }
    void OnDrag(PointerEventData&) override { Fire(EventTriggerType::Drag); }
    void OnEndDrag(PointerEventData&) override { Fire(EventTriggerType::EndDrag); }
    void OnDrop(PointerEventData&) override { Fire(EventTriggerType::Drop); }
    void OnScroll(PointerEventData&) override { Fire(EventTriggerType::Scroll); }
    void OnUpdateSelected(BaseEventData&) override { Fire(EventTriggerType::UpdateSelected); }
    void OnSelect(BaseEventData&) override { Fire(EventTriggerType::Select); }
    void OnDeselect(BaseEventData&) override { Fire(EventTriggerType::Deselect); }

private:
    void Fire(EventTriggerType id);
};

}  // namespace platform
