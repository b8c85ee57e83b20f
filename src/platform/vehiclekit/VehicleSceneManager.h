// Which car the player drives, spawning a car as the player's, and the
// event raised when the player's car hits something. A car that is enabled
// becomes the player's on its own (the last one enabled wins) unless it is
// externally controlled or registerLastSpawnedVehicleAsPlayerVehicle is off.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {

class CarController;
class GameObject;
struct Collision;

// Handlers of a player collision: the player's car and what it hit.
class PlayerCollisionEvent {
public:
    using Handler = std::function<void(CarController*, const Collision&)>;
    int AddListener(Handler fn);
    void RemoveListener(int id);
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }
    void Invoke(CarController* vehicle, const Collision& collision);

private:
    std::vector<std::pair<int, Handler>> listeners_;
    int nextId_ = 0;
};

class VehicleSceneManager {
public:
    static inline Ref<CarController> activePlayerVehicle;
    static inline bool registerLastSpawnedVehicleAsPlayerVehicle = true;
    static inline PlayerCollisionEvent OnPlayerCollision;

    // A copy of `prefab` (an object or prefab template carrying a
    // CarController) at the pose; null with a log line when it has none.
    static CarController* SpawnPlayer(const GameObject* prefab, Vector3 position,
                                      Quaternion rotation, bool registerAsPlayerVehicle = true,
                                      bool isControllable = true, bool isEngineRunning = true);
    static CarController* SpawnPlayer(const CarController* prefab, Vector3 position,
                                      Quaternion rotation, bool registerAsPlayerVehicle = true,
                                      bool isControllable = true, bool isEngineRunning = true);
    static void RegisterPlayerVehicle(CarController* vehicle);
    static void RegisterPlayerVehicle(CarController* vehicle, bool isControllable);
    static void RegisterPlayerVehicle(CarController* vehicle, bool isControllable,
                                      bool engineRunning);
    static void DeRegisterPlayerVehicle();
    static CarController* ActivePlayerVehicle() { return activePlayerVehicle.get(); }
    // Counts registrations of a player vehicle (the same car again counts),
    // so that the vehicle camera can turn to each one.
    static uint64_t registrations() { return registrations_; }

    // Called by the cars.
    static void OnVehicleEnabled(CarController* vehicle);
    static void RaisePlayerCollision(CarController* vehicle, const Collision& collision);

    static void Reset();

private:
    static void SetActive(CarController* vehicle);
    static inline uint64_t registrations_ = 0;
};

}  // namespace platform
