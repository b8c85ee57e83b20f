#include "level/ParkingSensor.h"

#include "platform/core/Reflection.h"
#include "platform/physics/Physics.h"

using platform::Collider;
using platform::GameObject;

void ParkingSensor::Start() {
    finish = GameObject::FindWithTag("Finish");
    ignoreColl.clear();
    for (GameObject* o : GameObject::FindGameObjectsWithTag("IgnoreColl")) ignoreColl.emplace_back(o);
}

void ParkingSensor::OnTriggerEnter(Collider*) {
    WarningON();
    IgnoreMarkers();
}

void ParkingSensor::OnTriggerExit(Collider*) {
    WarningOFF();
    // Again on the way out: a marker's collider that was switched off and on
    // in between has forgotten the pair.
    IgnoreMarkers();
}

void ParkingSensor::IgnoreMarkers() {
    // Every collider of the sensor: its trigger volume and any solid part.
    const std::vector<Collider*> own = GetComponents<Collider>();
    for (auto& marker : ignoreColl) {
        Collider* c = marker ? marker->GetComponent<Collider>() : nullptr;
        if (!c) continue;
        for (Collider* mine : own) platform::Physics::IgnoreCollision(c, mine, true);
    }
}

void ParkingSensor::WarningON() {
    if (RedIndicatorUI) RedIndicatorUI->SetActive(true);
}

void ParkingSensor::WarningOFF() {
    if (RedIndicatorUI) RedIndicatorUI->SetActive(false);
}

void ParkingSensor::Reflect(platform::ComponentBuilder<ParkingSensor>& r) {
    r.FIELD(RedIndicatorUI);
    r.METHOD(WarningON);
    r.METHOD(WarningOFF);
}
