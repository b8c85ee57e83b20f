/*
 * Keeps track of the player's car in static state shared by the whole run. Spawning, explicit
 * registration and a car's own enabling all lead to SetActive, which stores the car and counts the
 * registration. Collisions reported by cars are passed on to the subscribed handlers, and Reset
 * clears the car, the count and the handlers together.
 */
#include "platform/vehiclekit/VehicleSceneManager.h"

#include <string>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/vehiclekit/CarController.h"

namespace platform {

int PlayerCollisionEvent::AddListener(Handler fn) {
    // Ids start at 1 and are not reused, even after all listeners are removed, so a stale id
    // cannot remove a later handler.
    listeners_.emplace_back(++nextId_, std::move(fn));
    return nextId_;
}

void PlayerCollisionEvent::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void PlayerCollisionEvent::Invoke(CarController* vehicle, const Collision& collision) {
    // A copy: a handler may subscribe or unsubscribe.
    auto calls = listeners_;
    // The copy fixes who is called: a handler removed during this loop still runs once more, and
    // one added waits for the next collision.
    for (auto& [id, fn] : calls) fn(vehicle, collision);
}

CarController* VehicleSceneManager::SpawnPlayer(const GameObject* prefab, Vector3 position,
                                                Quaternion rotation, bool registerAsPlayerVehicle,
                                                bool isControllable, bool isEngineRunning) {
    if (!prefab) {
        Debug::LogError("SpawnPlayer: no vehicle to spawn");
        return nullptr;
    }
    // Enabling the new car may make it the active one through OnVehicleEnabled, so the former car
    // is remembered before the copy is created.
    const Ref<CarController> before = activePlayerVehicle;
    GameObject* go = Engine::Instantiate(prefab, position, rotation);
    CarController* car = go ? go->GetComponentInChildren<CarController>(true) : nullptr;
    if (!car) {
        Debug::LogError("SpawnPlayer: \"" + prefab->name + "\" has no CarController");
        return nullptr;
    }
    car->SetCanControl(isControllable);
    car->SetEngine(isEngineRunning);
    // A spawn that should not register hands the role back if enabling took it. The field is set
    // directly, since SetActive would count the former car as registered again.
    if (registerAsPlayerVehicle)
        SetActive(car);
    else if (activePlayerVehicle.get() == car)
        activePlayerVehicle = before;
    return car;
}

CarController* VehicleSceneManager::SpawnPlayer(const CarController* prefab, Vector3 position,
                                                Quaternion rotation, bool registerAsPlayerVehicle,
                                                bool isControllable, bool isEngineRunning) {
    return SpawnPlayer(prefab ? prefab->gameObject() : nullptr, position, rotation,
                       registerAsPlayerVehicle, isControllable, isEngineRunning);
}

void VehicleSceneManager::SetActive(CarController* vehicle) {
    activePlayerVehicle = vehicle;
    // Clearing with null leaves the count alone, while registering the same car again raises it.
    if (vehicle) ++registrations_;
}

void VehicleSceneManager::RegisterPlayerVehicle(CarController* vehicle) {
    SetActive(vehicle);
}

void VehicleSceneManager::RegisterPlayerVehicle(CarController* vehicle, bool isControllable) {
    SetActive(vehicle);
    if (vehicle) vehicle->SetCanControl(isControllable);
}

void VehicleSceneManager::RegisterPlayerVehicle(CarController* vehicle, bool isControllable,
                                                bool engineRunning) {
    RegisterPlayerVehicle(vehicle, isControllable);
    if (vehicle) vehicle->SetEngine(engineRunning);
}

void VehicleSceneManager::DeRegisterPlayerVehicle() {
    activePlayerVehicle = nullptr;
}

void VehicleSceneManager::OnVehicleEnabled(CarController* vehicle) {
    // Externally controlled cars are skipped here, but an explicit RegisterPlayerVehicle still
    // accepts them.
    if (vehicle && !vehicle->externalController && registerLastSpawnedVehicleAsPlayerVehicle)
        SetActive(vehicle);
}

void VehicleSceneManager::RaisePlayerCollision(CarController* vehicle, const Collision& collision) {
    OnPlayerCollision.Invoke(vehicle, collision);
}

void VehicleSceneManager::Reset() {
    activePlayerVehicle = nullptr;
    registrations_ = 0;
    registerLastSpawnedVehicleAsPlayerVehicle = true;
    OnPlayerCollision.RemoveAllListeners();
}

}  // namespace platform
