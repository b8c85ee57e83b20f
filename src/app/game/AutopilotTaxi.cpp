/*
 * Turns the objects of the loaded scene into an ordered list of stops, and tells when the level
 * itself has hold of the car. A finish line makes the level a race, otherwise a pick-up point
 * makes it a taxi run, and with neither the list is empty. Nothing is kept between calls.
 */
#include "app/game/AutopilotTaxi.h"

#include <algorithm>

#include "level/HoldTheCar.h"
#include "level/NewCareerFinalDestination.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehiclekit/CarController.h"
#include "race/CheckPointDetectionScript.h"
#include "race/RacingFinish.h"
#include "race/RankingManagerScript.h"

using namespace platform;

namespace carpark {

std::vector<AutopilotStop> AutopilotTaxi::Plan() {
    std::vector<AutopilotStop> plan;
    if (RacingFinish* finish = GameObject::FindObjectOfType<RacingFinish>()) {
        std::vector<CheckPointDetectionScript*> cps = GameObject::FindObjectsOfType<CheckPointDetectionScript>();
        // Checkpoints with equal numbers keep the order in which they were found.
        std::stable_sort(cps.begin(), cps.end(),
                         [](auto* a, auto* b) { return a->checkPointNumber < b->checkPointNumber; });
        for (auto* cp : cps) plan.push_back({cp->transform()->position(), false});
        plan.push_back({finish->transform()->position(), true});
        return plan;
    }
    HoldTheCar* pickUp = HoldTheCar::instance;
    if (!pickUp) return plan;
    plan.push_back({pickUp->transform()->position(), true});
    // The stops show one after the other: the first is the one no other
    // stop leads to.
    std::vector<NewCareerFinalDestination*> stops = GameObject::FindObjectsOfType<NewCareerFinalDestination>(true);
    // A stop that names itself as the next one does not count as led to.
    auto leadsTo = [&](const NewCareerFinalDestination* s) {
        return std::any_of(stops.begin(), stops.end(),
                           [&](auto* o) { return o != s && o->nextDestination.get() == s->gameObject(); });
    };
    auto first = std::find_if(stops.begin(), stops.end(), [&](auto* s) { return !leadsTo(s); });
    // The size test ends a chain that loops back: with three stops the plan grows to four entries
    // at most, the pick-up included. If every stop is led to by another, there is no first and the
    // pick-up stands alone.
    for (NewCareerFinalDestination* s = first == stops.end() ? nullptr : *first; s && plan.size() <= stops.size();) {
        plan.push_back({s->transform()->position(), true});
        GameObject* next = s->nextDestination.get();
        s = next ? next->GetComponent<NewCareerFinalDestination>() : nullptr;
    }
    return plan;
}

bool AutopilotTaxi::Held(const CarController& car) {
    // Only taxi runs and races hold the car this way (other levels make it
    // kinematic for manoeuvres of their own).
    if (!HoldTheCar::instance && !RankingManagerScript::instance) return false;
    const Rigidbody* rb = car.rigid();
    // Either sign is enough: a kinematic body, or the pick-up reporting that it holds the car.
    return (rb && rb->isKinematic) || (HoldTheCar::instance && HoldTheCar::instance->holding());
}

}  // namespace carpark
