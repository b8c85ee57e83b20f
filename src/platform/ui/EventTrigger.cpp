/*
 * Keeps a list of event ids with their callbacks and runs the matching ones when an event arrives.
 */
#include "platform/ui/EventTrigger.h"

#include "platform/core/Reflection.h"

namespace platform {

int EventTrigger::AddListener(EventTriggerType id, std::function<void()> fn) {
    for (Entry& e : triggers)
        if (e.eventID == id) return e.callback.AddListener(std::move(fn));
    triggers.push_back(Entry{id, {}});
    return triggers.back().callback.AddListener(std::move(fn));
}

// Entries sharing an id all run, in list order. The size is read on each pass, so a matching entry
// added by a call runs too.
void EventTrigger::Fire(EventTriggerType id) {
    // By index and through a copy: a call may add entries.
    for (size_t i = 0; i < triggers.size(); ++i) {
        if (triggers[i].eventID != id) continue;
        Event<> callback = triggers[i].callback;
        callback.Invoke();
    }
}

void EventTrigger::Entry::Reflect(RecordBuilder<EventTrigger::Entry>& r) {
    r.FIELD(eventID);
    r.FIELD(callback);
}

void EventTrigger::Reflect(ComponentBuilder<EventTrigger>& r) {
    r.FIELD(triggers);
}

}  // namespace platform
