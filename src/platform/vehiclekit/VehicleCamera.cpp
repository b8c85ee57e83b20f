#include "platform/vehiclekit/VehicleCamera.h"

#include <cmath>

#include "platform/cameras/VirtualCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Input.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/VehicleSceneManager.h"
#include "platform/vehiclekit/Wheel.h"

namespace platform {

namespace {
// Share of the way towards a goal covered in dt at `rate` per second,
// the same whatever the frame rate.
float Approach(float rate, float dt) {
    return rate <= 0.0f ? 1.0f : 1.0f - std::exp(-rate * dt);
}
// Keeps the camera this far in front of what blocks it.
constexpr float kOcclusionMargin = 0.2f;
}  // namespace

void VehicleCamera::Awake() {
    vcam_ = GetComponent<VirtualCamera>();
    if (!vcam_) {
        VirtualCamera* v = gameObject()->AddComponent<VirtualCamera>();
        v->Priority = priority;
        vcam_ = v;
    }
}

void VehicleCamera::OnEnable() {
    snap_ = true;
}

CarController* VehicleCamera::target() const {
    return playerCar.get();
}

void VehicleCamera::SetTarget(CarController* car) {
    playerCar = car;
    followActive_ = car == nullptr || car == VehicleSceneManager::activePlayerVehicle.get();
    seenRegistrations_ = VehicleSceneManager::registrations();
    snap_ = true;
}

void VehicleCamera::SetTarget(GameObject* vehicle) {
    SetTarget(vehicle ? vehicle->GetComponentInChildren<CarController>(true) : nullptr);
}

void VehicleCamera::RemoveTarget() {
    playerCar = nullptr;
    followActive_ = false;
    seenRegistrations_ = VehicleSceneManager::registrations();
}

void VehicleCamera::ChangeCamera() {
    VehicleCameraMode next = cameraMode;
    for (int i = 0; i < 4; ++i) {
        next = static_cast<VehicleCameraMode>((static_cast<int>(next) + 1) % 4);
        if (next == VehicleCameraMode::Chase ||
            (next == VehicleCameraMode::TopDown && useTopDownCamera) ||
            (next == VehicleCameraMode::Wheel && useWheelCamera) ||
            (next == VehicleCameraMode::Fixed && useFixedCamera))
            break;
    }
    ChangeCamera(next);
}

void VehicleCamera::ChangeCamera(VehicleCameraMode mode) {
    cameraMode = mode;
    fixedPlaced_ = false;
    snap_ = true;
}

float VehicleCamera::AutoDistance(const CarController* car) const {
    if (chaseDistance > 0.0f) return chaseDistance;
    const float wheelbase = car->wheels().empty() ? 2.5f : car->wheelBase();
    return 2.2f * wheelbase + 1.0f;
}

void VehicleCamera::SetLens(float fieldOfView) {
    if (VirtualCamera* v = vcam_.get()) v->lens.fieldOfView = fieldOfView;
    if (Camera* cam = GetComponent<Camera>()) cam->fieldOfView = fieldOfView;
}

Vector3 VehicleCamera::Occlude(CarController* car, Vector3 from, Vector3 to) {
    occluded_ = false;
    if (!useOcclusion) return to;
    const Vector3 d = to - from;
    const float length = d.magnitude();
    if (length < 1e-4f) return to;
    const Vector3 dir = d / length;
    const Rigidbody* own = car->rigid();
    for (const RaycastHit& hit : Physics::RaycastAll(from, dir, length, occlusionLayerMask,
                                                     QueryTriggerInteraction::Ignore)) {
        if (!hit.collider) continue;
        if ((own && hit.collider->attachedRigidbody() == own) ||
            hit.collider->transform()->IsChildOf(car->transform()))
            continue;
        occluded_ = true;
        return from + dir * std::max(hit.distance - kOcclusionMargin, 0.0f);
    }
    return to;
}

void VehicleCamera::Update() {
    if (Input::GetKeyDown(KeyCode::C)) ChangeCamera();
    // A newly registered player vehicle takes the camera over.
    CarController* active = VehicleSceneManager::activePlayerVehicle.get();
    if (VehicleSceneManager::registrations() != seenRegistrations_) {
        seenRegistrations_ = VehicleSceneManager::registrations();
        if (active) {
            playerCar = active;
            followActive_ = true;
            snap_ = true;
        }
    }
    if (!playerCar && followActive_ && active) playerCar = active;
    if (VirtualCamera* v = vcam_.get()) v->Priority = priority;
    CarController* car = playerCar.get();
    if (!car) return;
    Follow(car, Time::deltaTime);
    snap_ = false;
}

void VehicleCamera::Follow(CarController* car, float dt) {
    const Transform* t = car->transform();
    const Vector3 tp = t->position();
    const Quaternion rot = t->rotation();
    const float heading = rot.eulerAngles().y;
    Vector3 pos;
    Quaternion look;
    switch (cameraMode) {
        case VehicleCameraMode::Chase: {
            if (snap_) {
                yaw_ = heading;
                height_ = tp.y + chaseHeight;
            }
            yaw_ = Mathf::LerpAngle(yaw_, heading, Approach(chaseRotationDamping, dt));
            height_ = Mathf::Lerp(height_, tp.y + chaseHeight, Approach(chaseHeightDamping, dt));
            const Vector3 back = Quaternion::Euler(0.0f, yaw_, 0.0f) * Vector3::back();
            const Vector3 aim = tp + Vector3::up() * chaseLookHeight;
            pos = tp + back * AutoDistance(car);
            pos.y = height_;
            pos = Occlude(car, aim, pos);
            look = Quaternion::LookRotation(aim - pos);
            SetLens(chaseFieldOfView);
            break;
        }
        case VehicleCameraMode::TopDown:
            occluded_ = false;
            pos = tp + Vector3::up() * topDownHeight;
            look = Quaternion::Euler(90.0f, topDownFollowsHeading ? heading : 0.0f, 0.0f);
            SetLens(topDownFieldOfView);
            break;
        case VehicleCameraMode::Wheel: {
            occluded_ = false;
            // Beside the front wheel on the left; the leftmost front wheel when there are several.
            const Wheel* best = nullptr;
            Vector3 bestLocal;
            for (const Wheel* w : car->wheels()) {
                if (!w->isFront()) continue;
                const Vector3 l = t->InverseTransformPoint(w->transform()->position());
                if (!best || l.x < bestLocal.x) {
                    best = w;
                    bestLocal = l;
                }
            }
            const Vector3 base = best ? bestLocal : Vector3(-0.8f, 0.5f, 1.2f);
            pos = t->TransformPoint(base + wheelCameraOffset);
            look = rot;
            SetLens(wheelFieldOfView);
            break;
        }
        case VehicleCameraMode::Fixed: {
            if (!fixedPlaced_ || Vector3::Distance(fixedSpot_, tp) > fixedMaxDistance) {
                // Ahead of the car and off to its side, so that it drives past.
                Vector3 ahead = rot * Vector3::forward();
                ahead.y = 0.0f;
                ahead = ahead.sqrMagnitude() > 1e-6f ? ahead.normalized() : Vector3::forward();
                const Vector3 side = Vector3::Cross(Vector3::up(), ahead);
                fixedSpot_ = tp + ahead * (fixedMaxDistance * 0.5f) + side * 4.0f +
                             Vector3::up() * fixedHeight;
                fixedPlaced_ = true;
            }
            const Vector3 aim = tp + Vector3::up() * 0.5f;
            pos = Occlude(car, aim, fixedSpot_);
            look = Quaternion::LookRotation(aim - pos);
            SetLens(fixedFieldOfView);
            break;
        }
    }
    transform()->SetPositionAndRotation(pos, look);
}

void VehicleCamera::Reflect(ComponentBuilder<VehicleCamera>& r) {
    r.FIELD(cameraMode);
    r.FIELD(playerCar);
    r.FIELD(priority);
    r.FIELD(useTopDownCamera);
    r.FIELD(useWheelCamera);
    r.FIELD(useFixedCamera);
    r.FIELD(useOcclusion);
    r.FIELD(occlusionLayerMask);
    r.FIELD(chaseDistance);
    r.FIELD(chaseHeight);
    r.FIELD(chaseLookHeight);
    r.FIELD(chaseRotationDamping);
    r.FIELD(chaseHeightDamping);
    r.FIELD(chaseFieldOfView);
    r.FIELD(topDownHeight);
    r.FIELD(topDownFollowsHeading);
    r.FIELD(topDownFieldOfView);
    r.FIELD(wheelCameraOffset);
    r.FIELD(wheelFieldOfView);
    r.FIELD(fixedMaxDistance);
    r.FIELD(fixedHeight);
    r.FIELD(fixedFieldOfView);
    r.Method("ChangeCamera", static_cast<void (ReflectSelf::*)()>(&ReflectSelf::ChangeCamera));
    r.METHOD(RemoveTarget);
    r.METHOD(ResetView);
}

}  // namespace platform
