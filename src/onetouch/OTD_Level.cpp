/*
 * Switches one level on and off through its obstacle group and two lists of outside objects, and
 * passes its start and its completion on to events.
 */
#include "onetouch/OTD_Level.h"

#include "platform/core/Reflection.h"

using platform::GameObject;
using platform::Ref;

namespace {

void ShowAll(const std::vector<Ref<GameObject>>& list, bool on) {
    for (const Ref<GameObject>& o : list)
        if (o) o->SetActive(on);
}

}  // namespace

void OTD_Level::Close() {
    currentLevel = false;
    if (levelElements) levelElements->SetActive(false);
    ShowAll(toClose, true);
}

void OTD_Level::Open() {
    gameObject()->SetActive(true);
    if (levelElements) levelElements->SetActive(true);
    currentLevel = true;
    ShowAll(toClose, false);
    // Runs after toClose is hidden, so an object in both lists ends up shown.
    ShowAll(toOpen, true);
    // The event comes last, so its listeners find the level already open and currentLevel set.
    toDoOnStartLevel.Invoke();
}

void OTD_Level::Completed() { OnLevelCompleteEvent.Invoke(); }

void OTD_Level::Reset() {
    platform::Transform* t = transform();
    // A missing child gives null, so a level with fewer than three children gets empty references
    // here.
    auto child = [t](int i) { return i < t->childCount() ? t->GetChild(i) : nullptr; };
    instantiationPoint = child(0);
    destinationPoint = child(1);
    levelElements = child(2) ? child(2)->gameObject() : nullptr;
    hitsAllowed = 3;
}

void OTD_Level::Reflect(platform::ComponentBuilder<OTD_Level>& r) {
    r.FIELD(instantiationPoint);
    r.FIELD(destinationPoint);
    r.FIELD(levelElements);
    r.FIELD(toClose);
    r.FIELD(toOpen);
    r.FIELD(toDoOnStartLevel);
    r.FIELD(OnLevelCompleteEvent);
    r.FIELD(currentLevel);
    r.FIELD(hitsAllowed);
    r.METHOD(Open);
    r.METHOD(Completed);
    r.METHOD(Reset);
}
