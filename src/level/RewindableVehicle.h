// The player's vehicle as the crash rewind sees it: it records its own motion
// (the recorder it is built on) and turns collisions into crashes. A crash
// freezes the vehicle and hands over to the level controller's crash offer;
// with `isDontRewind` a crash costs a health point of the direction checker,
// or fails the level.
#pragma once

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/physics/Collision.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/rewind/RewindRecorder.h"

class GameControllerNEW;
class RewindManager;
class ParkingDirectionChecker;

class RewindableVehicle : public platform::RewindRecorder {
public:
    CARPARK_REFLECT(RewindableVehicle);

    // Found in the scene at start.
    platform::Ref<GameControllerNEW> gameManager;
    platform::Ref<RewindManager> rewindManager;
    platform::Ref<ParkingDirectionChecker> _parkingChecker;
    platform::Ref<platform::Camera> mainCamera;

    bool isDontRewind = false;
    std::shared_ptr<platform::Material> onHitMaterial;
    platform::Ref<platform::GameObject> collisionObject;
    // A crash is pending (reported 1 s after the contact).
    bool OnceCollide = false;

    void Start() override;
    void OnCollisionEnter(const platform::Collision& c) override;

    void CollisionCall();
    void GameOver();
    void RewardCall();
    void MakeAnimatedSequence(platform::GameObject* hitObject, platform::Vector3 contact);

private:
    // True while the cool-down after a rewind is running.
    bool CoolingDown() const;
};
