// The driving camera: follows the player's car (the active player vehicle;
// SetTarget points it at another car until a new player vehicle is
// registered) in one of its views, cycled by
// ChangeCamera() (and the C key on the desktop):
//   Chase    behind and above the car, swinging round after its heading;
//   TopDown  straight down from above;
//   Wheel    low beside the front wheel, looking ahead;
//   Fixed    a spot by the road that the car drives past, looking at it.
// With useOcclusion rays from the car to the camera (its centre and the
// corners of its near plane) pull the camera in front of whatever blocks the
// view; the car's own colliders and triggers never do. When that would put
// the chase camera inside the car's body (a wall right behind a reversing
// car), it rises over the car instead, and sinks back once the way is free.
// The top-down view frames the car and topDownFrameTarget (the level's bay)
// together. A change of view moves the camera over a short arc around the
// car, never through it.
//
// It moves its own object, which carries a VirtualCamera (added when
// missing) at `priority`; the scene's CameraBrain shows it while no virtual
// camera of higher priority is live (the clear, rewind and manoeuvre
// cameras are raised above it, idle ones sit below it at 0), and blends
// back to it when they drop. Without a brain, a Camera on the same object
// simply sees what the vehicle camera frames. Put it on a rig object of its
// own rather than on the brain's camera.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {

class CarController;
class GameObject;
class Transform;
class VirtualCamera;

enum class VehicleCameraMode { Chase, TopDown, Wheel, Fixed };

class VehicleCamera : public Behaviour {
public:
    CARPARK_REFLECT(VehicleCamera);
    VehicleCameraMode cameraMode = VehicleCameraMode::Chase;
    // The car followed; empty follows the active player vehicle.
    Ref<CarController> playerCar;
    int priority = 5;

    // Which views ChangeCamera() visits besides Chase.
    bool useTopDownCamera = true;
    bool useWheelCamera = true;
    bool useFixedCamera = true;

    bool useOcclusion = true;
    int occlusionLayerMask = ~(1 << 2);

    // Chase: distance behind (0: from the car's wheelbase), height above
    // the car, the point above the car it looks at, and how quickly it
    // swings round and rises after the car (per second).
    float chaseDistance = 0.0f;
    float chaseHeight = 2.2f;
    float chaseLookHeight = 1.0f;
    float chaseRotationDamping = 3.0f;
    float chaseHeightDamping = 5.0f;
    float chaseFieldOfView = 60.0f;
    // TopDown: height over the car; with followHeading the car's nose points up the screen.
    float topDownHeight = 22.0f;
    bool topDownFollowsHeading = false;
    float topDownFieldOfView = 45.0f;
    // Also kept in the top-down picture (its colliders' and renderers'
    // boxes), with topDownMargin around both, up to topDownMaxHeight.
    Ref<Transform> topDownFrameTarget;
    float topDownMargin = 3.0f;
    // Share of the picture's height kept clear at its top and at its bottom
    // (where a HUD puts its title, timer and pedals).
    float topDownInset = 0.1f;
    float topDownMaxHeight = 80.0f;
    // Wheel: offset from the front left wheel's top, in the car's space.
    Vector3 wheelCameraOffset{-0.45f, 0.15f, -0.6f};
    float wheelFieldOfView = 70.0f;
    // Fixed: a new spot is picked once the car is this far away.
    float fixedMaxDistance = 30.0f;
    float fixedHeight = 2.5f;
    float fixedFieldOfView = 50.0f;
    // Seconds a change of view takes (0: a cut).
    float switchTime = 0.45f;

    // Next view (Chase, TopDown, Wheel, Fixed, back to Chase; views switched
    // off are skipped). The view jumps, without damping.
    void ChangeCamera();
    void ChangeCamera(VehicleCameraMode mode);
    void SetTarget(CarController* car);
    void SetTarget(GameObject* vehicle);
    void RemoveTarget();
    // The car framed now (null when there is none).
    CarController* target() const;
    // Jump to the view at the next update instead of swinging towards it.
    void ResetView() { snap_ = true; }
    // True when the last update pulled the camera in because of occlusion.
    bool occluded() const { return occluded_; }
    // True while the chase camera is raised over the car to keep out of it.
    bool lifted() const { return lifted_; }
    // The followed car's box in its own space (renderers and solid colliders).
    Bounds carBox() const { return carBox_; }
    VirtualCamera* virtualCamera() const { return vcam_.get(); }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Follow(CarController* car, float dt);
    Vector3 Occlude(CarController* car, Vector3 from, Vector3 to);
    Vector3 Chase(CarController* car, Vector3 aim, Vector3 wanted, float dt);
    void TopDown(CarController* car, Vector3& pos, float& fieldOfView) const;
    void MeasureCar(CarController* car);
    bool InsideCar(const CarController* car, Vector3 p) const;
    float AutoDistance(const CarController* car) const;
    void SetLens(float fieldOfView);

    Ref<VirtualCamera> vcam_;
    uint64_t seenRegistrations_ = 0;  // player vehicle registrations already followed
    bool followActive_ = true;
    bool snap_ = true;
    bool occluded_ = false;
    bool lifted_ = false;
    // A raised chase camera: metres over its own height, share of its distance kept.
    float liftHeight_ = 0.0f;
    float liftReach_ = 1.0f;
    int measuredCar_ = 0;  // instance id of the car carBox_ is for
    Bounds carBox_;
    // A change of view under way: where it started, and how far it has come.
    bool switching_ = false;
    float switchT_ = 0.0f;
    Vector3 switchFrom_;
    Quaternion switchFromRot_;
    float switchFromFov_ = 60.0f;
    bool fixedPlaced_ = false;
    float yaw_ = 0.0f;
    float height_ = 0.0f;
    Vector3 fixedSpot_;
};

}  // namespace platform
