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
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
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
// Half the size of the near plane's corners round the camera's centre ray:
// the rays through them keep the near plane itself out of walls.
constexpr float kNearPlaneReach = 0.25f;
// How far below the aim point the lowest occlusion ray runs.
constexpr float kLowRayDrop = 0.9f;
// Room between the camera and the car's body, past the near plane.
constexpr float kBodyClearance = 0.45f;
// Steepest rise of the chase camera over the car, and the steps it tries.
constexpr float kMaxLiftElevation = 80.0f;
constexpr int kLiftSteps = 6;
// A view pulled in to less than this share of its distance is worth rising for.
constexpr float kLiftKeepReach = 0.6f;
// A raised camera keeps at least this share of its distance behind the car.
constexpr float kMinLiftReach = 0.1f;
// How quickly a raised chase camera sinks back (per second).
constexpr float kLiftReturnRate = 2.0f;

Vector3 Corner(const Bounds& b, int i) {
    return b.center + Vector3((i & 1) ? b.extents.x : -b.extents.x, (i & 2) ? b.extents.y : -b.extents.y,
                              (i & 4) ? b.extents.z : -b.extents.z);
}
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
    if (mode != cameraMode && switchTime > 0.0f && playerCar) {
        switching_ = true;
        switchT_ = 0.0f;
        switchFrom_ = transform()->position();
        switchFromRot_ = transform()->rotation();
        switchFromFov_ = vcam_ ? vcam_->lens.fieldOfView : chaseFieldOfView;
    }
    cameraMode = mode;
    fixedPlaced_ = false;
    snap_ = true;
}

float VehicleCamera::AutoDistance(const CarController* car) const {
    if (chaseDistance > 0.0f) return chaseDistance;
    const float wheelbase = car->hasWheels() ? car->wheelBase() : 2.5f;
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
    // The centre ray, four parallel ones through the near plane's corners,
    // and one lower down, so that a camera looking over a wall sees more of
    // the car than its roof.
    Vector3 side = Vector3::Cross(Vector3::up(), dir);
    side = side.sqrMagnitude() > 1e-6f ? side.normalized() : Vector3::right();
    const Vector3 up = Vector3::Cross(dir, side);
    const Vector3 offsets[6] = {Vector3::zero(),
                                (side + up) * kNearPlaneReach,
                                (side - up) * kNearPlaneReach,
                                (up - side) * kNearPlaneReach,
                                (side + up) * -kNearPlaneReach,
                                Vector3::down() * kLowRayDrop};
    const Rigidbody* own = car->rigid();
    float nearest = length;
    for (const Vector3& o : offsets) {
        // The nearest hit past the car's own body; only when that is some
        // other collider under the car are all the hits on the ray needed.
        RaycastHit first;
        if (!Physics::RaycastIgnoring(own, from + o, dir, first, nearest, occlusionLayerMask,
                                      QueryTriggerInteraction::Ignore))
            continue;
        if (first.collider && !first.collider->transform()->IsChildOf(car->transform())) {
            if (first.distance < nearest) {
                nearest = first.distance;
                occluded_ = true;
            }
            continue;
        }
        for (const RaycastHit& hit : Physics::RaycastAll(from + o, dir, nearest, occlusionLayerMask,
                                                         QueryTriggerInteraction::Ignore)) {
            if (!hit.collider) continue;
            if ((own && hit.collider->attachedRigidbody() == own) ||
                hit.collider->transform()->IsChildOf(car->transform()))
                continue;
            if (hit.distance < nearest) {
                nearest = hit.distance;
                occluded_ = true;
            }
            break;
        }
    }
    if (!occluded_) return to;
    return from + dir * std::max(nearest - kOcclusionMargin, 0.0f);
}

void VehicleCamera::MeasureCar(CarController* car) {
    if (car->GetInstanceID() == measuredCar_) return;
    measuredCar_ = car->GetInstanceID();
    const Transform* t = car->transform();
    bool any = false;
    Bounds box;
    const auto add = [&](Vector3 local) {
        if (!any) box = Bounds(local, Vector3::zero());
        else box.Encapsulate(local);
        any = true;
    };
    // Boxes of a car standing straight, taken in its own space (the car may
    // be turned: a world box of a turned body would be too wide).
    for (const Renderer* r : car->gameObject()->GetComponentsInChildren<Renderer>()) {
        const Bounds local = r->localBounds();
        for (int i = 0; i < 8; ++i) add(t->InverseTransformPoint(r->transform()->TransformPoint(Corner(local, i))));
    }
    if (!any)
        for (const Collider* c : car->gameObject()->GetComponentsInChildren<Collider>())
            if (!c->isTrigger)
                for (int i = 0; i < 8; ++i) add(t->InverseTransformPoint(Corner(c->bounds(), i)));
    carBox_ = any ? box : Bounds(Vector3(0, 0.7f, 0), Vector3(1.8f, 1.4f, 4.2f));
}

bool VehicleCamera::InsideCar(const CarController* car, Vector3 p) const {
    const Vector3 l = car->transform()->InverseTransformPoint(p);
    const Vector3 lo = carBox_.min() - Vector3::one() * kBodyClearance;
    const Vector3 hi = carBox_.max() + Vector3::one() * kBodyClearance;
    return l.x > lo.x && l.y > lo.y && l.z > lo.z && l.x < hi.x && l.y < hi.y && l.z < hi.z;
}

Vector3 VehicleCamera::Chase(CarController* car, Vector3 aim, Vector3 wanted, float dt) {
    lifted_ = false;
    if (!useOcclusion) {
        liftHeight_ = 0.0f;
        liftReach_ = 1.0f;
        return Occlude(car, aim, wanted);
    }
    MeasureCar(car);
    const Vector3 arm = wanted - aim;
    Vector3 flat(arm.x, 0.0f, arm.z);
    const float flatLength = flat.magnitude();
    if (flatLength < 1e-4f) return Occlude(car, aim, wanted);
    flat = flat / flatLength;
    // A raised camera sinks back and swings out slowly; it rises at once when it must.
    const float back = Approach(kLiftReturnRate, dt);
    liftHeight_ = Mathf::Lerp(liftHeight_, 0.0f, back);
    liftReach_ = Mathf::Lerp(liftReach_, 1.0f, back);
    const auto at = [&](float reachShare, float extra) {
        return aim + flat * (flatLength * reachShare) + Vector3::up() * (arm.y + extra);
    };
    // Good enough: out of the body, and not pulled in much closer than asked.
    const auto fits = [&](Vector3 p, Vector3 asked) {
        return !InsideCar(car, p) &&
               (!occluded_ || (p - aim).magnitude() >= kLiftKeepReach * (asked - aim).magnitude());
    };
    Vector3 asked = at(liftReach_, liftHeight_);
    Vector3 pos = Occlude(car, aim, asked);
    if (fits(pos, asked)) {
        lifted_ = liftHeight_ > 0.1f;
        return pos;
    }
    // Something close behind: stay on the car's side of it and rise until
    // the car is seen from above; failing that, the farthest view out of the body.
    const Vector3 pulled = pos - aim;
    const float share =
        std::clamp(Vector3(pulled.x, 0.0f, pulled.z).magnitude() / flatLength, kMinLiftReach, liftReach_);
    const float top = arm.magnitude() * std::sin(kMaxLiftElevation * Mathf::Deg2Rad) - arm.y;
    bool haveBest = !InsideCar(car, pos);
    Vector3 best = pos;
    float bestExtra = liftHeight_;
    for (int k = 1; k <= kLiftSteps; ++k) {
        const float extra = liftHeight_ + (std::max(top, liftHeight_) - liftHeight_) * k / kLiftSteps;
        asked = at(share, extra);
        pos = Occlude(car, aim, asked);
        // Risen, it keeps most of its distance from the car: high enough
        // to show the car whole and what is round it.
        if (fits(pos, asked) && (pos - aim).magnitude() >= kLiftKeepReach * arm.magnitude()) {
            liftHeight_ = extra;
            liftReach_ = share;
            lifted_ = true;
            return pos;
        }
        if (!InsideCar(car, pos) && (!haveBest || (pos - aim).sqrMagnitude() > (best - aim).sqrMagnitude())) {
            best = pos;
            bestExtra = extra;
            haveBest = true;
        }
    }
    if (haveBest) {
        liftHeight_ = bestExtra;
        liftReach_ = share;
        lifted_ = liftHeight_ > 0.1f;
        return best;
    }
    // Boxed in all round: over the roof, a little behind the middle so that
    // the view still has a way to look.
    liftHeight_ = std::max(top, 0.0f);
    liftReach_ = kMinLiftReach;
    lifted_ = true;
    const Vector3 roof = car->transform()->TransformPoint(
        Vector3(carBox_.center.x, carBox_.max().y + kBodyClearance + 0.3f, carBox_.center.z));
    return Vector3(roof.x, std::max(roof.y, aim.y + 0.5f), roof.z) + flat * (flatLength * kMinLiftReach);
}

void VehicleCamera::TopDown(CarController* car, Vector3& pos, float& fieldOfView) const {
    const Vector3 tp = car->transform()->position();
    fieldOfView = topDownFieldOfView;
    pos = tp + Vector3::up() * topDownHeight;
    const Transform* target = topDownFrameTarget.get();
    if (!target) return;
    // The ground boxes of the car and the target, in the view's axes.
    Bounds frame(tp, Vector3::zero());
    for (int i = 0; i < 8; ++i) frame.Encapsulate(car->transform()->TransformPoint(Corner(carBox_, i)));
    bool any = false;
    for (const Collider* c : target->gameObject()->GetComponentsInChildren<Collider>()) {
        frame.Encapsulate(c->bounds());
        any = true;
    }
    for (const Renderer* r : target->gameObject()->GetComponentsInChildren<Renderer>()) {
        frame.Encapsulate(r->bounds());
        any = true;
    }
    if (!any) frame.Encapsulate(target->position());
    const float yaw = topDownFollowsHeading ? car->transform()->rotation().eulerY() : 0.0f;
    const Quaternion toView = Quaternion::Euler(0.0f, -yaw, 0.0f);
    float halfAcross = 0.0f, halfUp = 0.0f;
    const Vector3 mid(frame.center.x, 0.0f, frame.center.z);
    for (int i = 0; i < 8; ++i) {
        const Vector3 c = toView * (Corner(frame, i) - mid);
        halfAcross = std::max(halfAcross, std::abs(c.x));
        halfUp = std::max(halfUp, std::abs(c.z));
    }
    halfAcross += topDownMargin;
    halfUp += topDownMargin;
    const float aspect = Screen::height > 0 ? static_cast<float>(Screen::width) / Screen::height : 16.0f / 9.0f;
    const float tanHalf = std::tan(topDownFieldOfView * 0.5f * Mathf::Deg2Rad);
    const float usable = std::clamp(1.0f - 2.0f * topDownInset, 0.2f, 1.0f);
    const float need = std::max(halfUp / (tanHalf * usable), halfAcross / (tanHalf * aspect));
    const float top = frame.max().y;
    float height = std::max(topDownHeight, need + top - tp.y);
    if (height > topDownMaxHeight) {
        // Too far apart for one picture: the car stays in it, on the target's side.
        height = topDownMaxHeight;
        const float reachUp = (height - (top - tp.y)) * tanHalf * usable - topDownMargin;
        const float reachAcross = reachUp * aspect;
        Vector3 toMid = toView * (mid - Vector3(tp.x, 0.0f, tp.z));
        toMid.x = std::clamp(toMid.x, -std::max(reachAcross, 0.0f), std::max(reachAcross, 0.0f));
        toMid.z = std::clamp(toMid.z, -std::max(reachUp, 0.0f), std::max(reachUp, 0.0f));
        const Vector3 centre = Vector3(tp.x, 0.0f, tp.z) + Quaternion::Euler(0.0f, yaw, 0.0f) * toMid;
        pos = Vector3(centre.x, tp.y + height, centre.z);
        return;
    }
    pos = Vector3(mid.x, tp.y + height, mid.z);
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
    const float heading = rot.eulerY();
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
            pos = Chase(car, aim, pos, dt);
            look = Quaternion::LookRotation(aim - pos);
            SetLens(chaseFieldOfView);
            break;
        }
        case VehicleCameraMode::TopDown: {
            occluded_ = false;
            MeasureCar(car);
            float fov = topDownFieldOfView;
            TopDown(car, pos, fov);
            look = Quaternion::Euler(90.0f, topDownFollowsHeading ? heading : 0.0f, 0.0f);
            SetLens(fov);
            break;
        }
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
    if (switching_) {
        // From the old view to the new one: eased, and pushed out round the
        // car where the straight way between them would cross it.
        switchT_ += dt / switchTime;
        if (switchT_ >= 1.0f) {
            switching_ = false;
        } else {
            const float w = switchT_ * switchT_ * (3.0f - 2.0f * switchT_);
            Vector3 p = Vector3::Lerp(switchFrom_, pos, w);
            MeasureCar(car);
            if (InsideCar(car, p)) {
                const Vector3 l = t->InverseTransformPoint(p);
                p = t->TransformPoint(Vector3(l.x, carBox_.max().y + kBodyClearance + 0.05f, l.z));
            }
            // Keep the car in the picture on the way: look from the old
            // view's aim (the car) towards the new one's.
            const Vector3 carAim = tp + Vector3::up() * 0.5f;
            const Vector3 newAim = pos + (look * Vector3::forward()) * Vector3::Distance(pos, carAim);
            const Vector3 focus = Vector3::Lerp(carAim, newAim, w);
            const Quaternion turn = Quaternion::Slerp(switchFromRot_, look, w);
            const Vector3 dir = focus - p;
            pos = p;
            look = dir.sqrMagnitude() > 1e-6f ? Quaternion::LookRotation(dir, turn * Vector3::up()) : turn;
            if (VirtualCamera* v = vcam_.get())
                SetLens(Mathf::Lerp(switchFromFov_, v->lens.fieldOfView, w));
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
    r.FIELD(topDownFrameTarget);
    r.FIELD(topDownMargin);
    r.FIELD(topDownInset);
    r.FIELD(topDownMaxHeight);
    r.FIELD(wheelCameraOffset);
    r.FIELD(wheelFieldOfView);
    r.FIELD(fixedMaxDistance);
    r.FIELD(fixedHeight);
    r.FIELD(fixedFieldOfView);
    r.FIELD(switchTime);
    r.Method("ChangeCamera", static_cast<void (ReflectSelf::*)()>(&ReflectSelf::ChangeCamera));
    r.METHOD(RemoveTarget);
    r.METHOD(ResetView);
}

}  // namespace platform
