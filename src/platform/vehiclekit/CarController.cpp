#include "platform/vehiclekit/CarController.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Input.h"
#include "platform/vehiclekit/RaycastVehicle.h"
#include "platform/vehiclekit/Skidmarks.h"
#include "platform/vehiclekit/VehicleInputs.h"
#include "platform/vehiclekit/VehicleRaycaster.h"
#include "platform/vehiclekit/VehicleSceneManager.h"
#include "platform/vehiclekit/VehicleSettings.h"
#include "platform/vehiclekit/Wheel.h"

namespace platform {

namespace {

constexpr float kGravity = 9.81f;
constexpr float kRadPerSecToRpm = 60.0f / (2.0f * Mathf::PI);
// With no drive the car holds itself with its small brake below kHoldSpeed
// (m/s); between there and kHoldFade the small brake fades out.
constexpr float kHoldSpeed = 0.5f;
constexpr float kHoldFade = 1.5f;
// The small brake holds the car on slopes up to about 35 degrees.
constexpr float kHoldShareOfWeight = 0.6f;
// Automatic reverse ends below kReverseSpeed, m/s; it engages once the brake
// has been held that long with the car standing (slower than kStandstill):
// longer when the brake stopped the car, shorter when it was pressed afresh
// at a standstill.
constexpr float kReverseSpeed = 0.5f;
constexpr float kStandstill = 0.1f;
constexpr float kReverseAfterStop = 0.45f;
constexpr float kReverseOnFreshPress = 0.35f;
// Full steering lock up to this speed, km/h.
constexpr float kParkingSpeed = 15.0f;
// Engine braking keeps its full strength up to this speed, m/s, and falls
// off with the speed above it.
constexpr float kEngineBrakingSpeed = 7.0f;
// At parking speeds the lightest touch of a pedal that drives already gives
// this share of the engine's pull, the rest coming as the pedal goes down;
// the share fades out by kCreepSpeed, km/h.
constexpr float kCreep = 0.6f;
constexpr float kCreepSpeed = 12.0f;
// Pulling away, the slipping clutch lets the engine rev into its torque and
// multiplies it: kLaunchBoost times the pull at a standstill, fading to none
// by kLaunchSpeed, km/h.
constexpr float kLaunchBoost = 1.8f;
constexpr float kLaunchSpeed = 15.0f;
// A tyre locked by the handbrake slides: this share of its grip is left.
constexpr float kLockedGrip = 0.75f;
// Width of the speed limiter's fade, km/h.
constexpr float kLimiterFade = 4.0f;
// A tyre sliding this much leaves a mark.
constexpr float kSkidSlip = 0.15f;

// The small brake's force per wheel that holds a car of `mass` (kg, at least 1).
float HoldForce(float mass, size_t wheels) {
    return mass * kGravity * kHoldShareOfWeight / static_cast<float>(std::max<size_t>(wheels, 1));
}

// The handling preset's changes to the stats.
struct Handling {
    float torque = 1.0f;
    float frontGrip = 1.0f;
    float rearGrip = 1.0f;
    float rearGripOnHandbrake = 1.0f;
    float steer = 1.0f;
    float highSpeedSteer = 1.0f;
    float minSteerHelper = 0.0f;
    bool noSteerHelper = false;
};

Handling HandlingOf(BehaviorType type) {
    Handling h;
    switch (type) {
        case BehaviorType::Custom:
            break;
        case BehaviorType::Drift:
            h.torque = 1.2f;
            h.rearGrip = 0.75f;
            h.rearGripOnHandbrake = 0.45f;
            h.steer = 1.15f;
            h.highSpeedSteer = 1.5f;
            h.noSteerHelper = true;
            break;
        case BehaviorType::Fun:
            h.torque = 1.3f;
            h.frontGrip = 1.25f;
            h.rearGrip = 1.25f;
            h.highSpeedSteer = 1.5f;
            h.minSteerHelper = 3.0f;
            break;
    }
    return h;
}

}  // namespace

CarController::CarController() = default;

CarController::~CarController() {
    DropVehicle();
}

Rigidbody* CarController::rigid() const {
    return rigid_.get();
}

int CarController::gearCount() const {
    return std::clamp(static_cast<int>(gearRatios.size()), 1, 6);
}

bool CarController::automaticGear() const {
    return semiAutomaticGear || VehicleSettings::useAutomaticGear;
}
bool CarController::autoReverse() const {
    return !semiAutomaticGear && VehicleSettings::autoReverse;
}

float CarController::forwardSpeed() const {
    const Rigidbody* rb = rigid();
    if (!rb) return 0.0f;
    return Vector3::Dot(rb->velocity(), rb->rotation() * Vector3::forward());
}

std::string CarController::GearLabel() const {
    if (changingGear || neutralGear) return "N";
    if (direction < 0) return "R";
    return std::to_string(std::clamp(currentGear, 0, gearCount() - 1) + 1);
}

float CarController::GearRatio() const {
    if (direction < 0) return reverseGearRatio;
    if (gearRatios.empty()) return 1.0f;
    return gearRatios[static_cast<size_t>(std::clamp(currentGear, 0, gearCount() - 1))];
}

float CarController::EngineTorqueAt(float rpm) const {
    if (rpm >= maxEngineRPM) return 0.0f;  // the rev limiter
    const float lo = minEngineRPM;
    const float peak = std::clamp(peakTorqueRPM, lo + 1.0f, maxEngineRPM - 1.0f);
    float share;
    if (rpm <= peak)
        share = 0.75f + 0.25f * Mathf::Clamp01((rpm - lo) / (peak - lo));
    else
        share = 1.0f - 0.35f * Mathf::Clamp01((rpm - peak) / (maxEngineRPM - peak));
    return maxEngineTorque * share;
}

float CarController::DrivenWheelRadius() const {
    float sum = 0.0f;
    int n = 0;
    for (const Wheel* w : wheels_)
        if (w->canPower) {
            sum += w->radius;
            ++n;
        }
    if (n == 0)
        for (const Wheel* w : wheels_) {
            sum += w->radius;
            ++n;
        }
    return n > 0 ? std::max(sum / static_cast<float>(n), 0.05f) : 0.33f;
}

// ---- engine ------------------------------------------------------------------

void CarController::StartEngine() {
    engineRunning = true;
    engineStarting = false;
}

Routine CarController::StartEngineDelayed() {
    Ref<CarController> self(this);
    engineRunning = false;
    engineStarting = true;
    co_await WaitForSeconds(engineStartDelay);
    if (!self) co_return;
    // A kill while cranking wins.
    if (self->engineStarting) self->StartEngine();
}

void CarController::KillEngine() {
    engineRunning = false;
    engineStarting = false;
}

// ---- gears -----------------------------------------------------------------------

void CarController::BeginShift(int gear, int newDirection, bool neutral) {
    pendingGear_ = std::clamp(gear, 0, gearCount() - 1);
    pendingDirection_ = newDirection < 0 ? -1 : 1;
    pendingNeutral_ = neutral;
    if (gearShiftingDelay <= 0.0f) {
        currentGear = pendingGear_;
        direction = pendingDirection_;
        neutralGear = pendingNeutral_;
        changingGear = false;
        return;
    }
    changingGear = true;
    shiftTimer_ = gearShiftingDelay;
}

void CarController::GearShiftUp() {
    if (changingGear) return;
    if (direction < 0 || neutralGear)
        BeginShift(0, 1, false);
    else if (currentGear < gearCount() - 1)
        BeginShift(currentGear + 1, 1, false);
}

void CarController::GearShiftDown() {
    if (changingGear) return;
    if (neutralGear)
        BeginShift(0, 1, false);
    else if (direction > 0 && currentGear > 0)
        BeginShift(currentGear - 1, 1, false);
    else if (direction > 0 && forwardSpeed() < 1.5f)
        BeginShift(0, -1, false);  // down from first is reverse, once the car is nearly still
}

void CarController::GearShiftTo(int gear) {
    if (gear < 0)
        BeginShift(0, -1, false);
    else
        BeginShift(gear, 1, false);
}

void CarController::ShiftToNeutral() {
    changingGear = false;
    neutralGear = true;
}

void CarController::ShiftToReverse() {
    if (direction > 0 || neutralGear || changingGear) BeginShift(0, -1, false);
}

void CarController::ShiftToDrive() {
    if (direction < 0 || neutralGear || changingGear) BeginShift(0, 1, false);
}

// ---- customisation --------------------------------------------------------------

bool CarController::IsFrontWheel(const Wheel* w) const {
    if (w->axle != WheelAxle::Auto) return w->axle == WheelAxle::Front;
    return transform()->InverseTransformPoint(w->transform()->position()).z > centerOfMass.z;
}

void CarController::SetFrontCambers(float degrees) {
    for (Wheel* w : GetComponentsInChildren<Wheel>(true))
        if (IsFrontWheel(w)) w->camber = degrees;
}

void CarController::SetRearCambers(float degrees) {
    for (Wheel* w : GetComponentsInChildren<Wheel>(true))
        if (!IsFrontWheel(w)) w->camber = degrees;
}

void CarController::ReloadStats() {
    DropVehicle();
    BuildVehicle();
}

// ---- building ---------------------------------------------------------------------

bool CarController::BuildVehicle() {
    Rigidbody* rb = rigid();
    if (!rb) rb = rigid_ = GetComponent<Rigidbody>();
    if (!rb || !rb->bulletBody()) return false;
    rb->SetCenterOfMass(centerOfMass);
    wheels_ = GetComponentsInChildren<Wheel>();
    wheelRefs_.assign(wheels_.begin(), wheels_.end());
    wheelTurns_.assign(wheels_.size(), WheelTurns{});

    raycaster_ = std::make_unique<VehicleRaycaster>(rb);
    btRaycastVehicle::btVehicleTuning tuning;
    vehicle_ = std::make_unique<RaycastVehicle>(tuning, rb, raycaster_.get());
    vehicle_->setCoordinateSystem(0, 1, 2);
    const Transform* root = transform();
    const Quaternion inverse = Quaternion::Inverse(root->rotation());
    for (size_t i = 0; i < wheels_.size(); ++i) {
        Wheel* w = wheels_[i];
        w->anchorLocal_ = root->InverseTransformPoint(w->transform()->position());
        w->front_ = IsFrontWheel(w);
        w->index_ = static_cast<int>(i);
        if (!w->modelCaptured_ && w->wheelModel) {
            w->modelRest_ = (inverse * w->wheelModel->rotation()).normalized();
            w->modelCaptured_ = true;
        }
        // Axle along -x puts Bullet's forward along +z and positive steering to the right.
        vehicle_->addWheel(ToBt(w->anchorLocal_ - centerOfMass), btVector3(0, -1, 0),
                           btVector3(-1, 0, 0), w->suspensionDistance, w->radius, tuning,
                           w->front_);
    }
    ApplyWheelTuning();
    vehicle_->resetSuspension();
    PhysicsWorld::Get()->AddAction(vehicle_.get());
    return true;
}

void CarController::DropVehicle() {
    if (!vehicle_) return;
    PhysicsWorld::Get()->RemoveAction(vehicle_.get());
    vehicle_.reset();
    raycaster_.reset();
}

void CarController::ApplyWheelTuning() {
    const Rigidbody* rb = rigid();
    const float mass = std::max(rb ? rb->mass : 1.0f, 1.0f);
    const Vector3 com = rb ? rb->centerOfMass() : centerOfMass;
    const Handling h = HandlingOf(VehicleSettings::behaviorType);
    const bool handbrake = handbrakeInput > 0.1f;
    for (size_t i = 0; i < wheels_.size(); ++i) {
        const Wheel* w = wheels_[i];
        btWheelInfo& info = vehicle_->getWheelInfo(static_cast<int>(i));
        info.m_chassisConnectionPointCS = ToBt(w->anchorLocal_ - com);
        info.m_wheelsRadius = std::max(w->radius, 0.01f);
        info.m_suspensionRestLength1 = std::max(w->suspensionDistance, 0.0f);
        info.m_maxSuspensionTravelCm = std::max(w->suspensionDistance, 0.0f) * 100.0f;
        // Bullet's suspension rates are per unit of chassis mass.
        info.m_suspensionStiffness = w->suspensionSpring / mass;
        info.m_wheelsDampingCompression = w->suspensionDamper / mass;
        info.m_wheelsDampingRelaxation = w->suspensionDamper / mass;
        info.m_maxSuspensionForce = mass * kGravity * 8.0f;
        float grip = w->grip * (w->front_ ? h.frontGrip : h.rearGrip);
        if (handbrake && w->canHandbrake)
            grip *= kLockedGrip * (w->front_ ? 1.0f : h.rearGripOnHandbrake);
        info.m_frictionSlip = grip;
        info.m_rollInfluence = rollInfluence;
    }
}

// ---- lifecycle ---------------------------------------------------------------------

void CarController::Awake() {
    rigid_ = GetComponent<Rigidbody>();
    if (!rigid_)
        Debug::LogError("CarController on \"" + gameObject()->name +
                        "\" needs a Rigidbody on its object");
    engineRunning = VehicleSettings::runEngineAtAwake;
    // Built as early as the body allows, so that a car whose controller is
    // switched off before its first frame (a locked garage model) still
    // stands on its wheels.
    BuildVehicle();
}

void CarController::OnEnable() {
    if (!vehicle_) BuildVehicle();
    VehicleSceneManager::OnVehicleEnabled(this);
}

void CarController::Start() {
    // Again, for wheels added after Awake (cars put together in code).
    if (vehicle_) DropVehicle();
    BuildVehicle();
}

bool CarController::WheelsAlive() const {
    for (const Ref<Wheel>& w : wheelRefs_)
        if (!w) return false;
    return true;
}

std::vector<Wheel*> CarController::wheels() const {
    std::vector<Wheel*> out;
    for (const Ref<Wheel>& w : wheelRefs_)
        if (Wheel* p = w.get()) out.push_back(p);
    return out;
}

bool CarController::hasWheels() const {
    for (const Ref<Wheel>& w : wheelRefs_)
        if (w) return true;
    return false;
}

float CarController::wheelBase() const {
    const Transform* root = transform();
    float front = 0.0f, back = 0.0f;
    bool any = false;
    for (const Ref<Wheel>& ref : wheelRefs_) {
        const Wheel* w = ref.get();
        if (!w) continue;
        const float z = root->InverseTransformPoint(w->transform()->position()).z;
        front = any ? std::max(front, z) : z;
        back = any ? std::min(back, z) : z;
        any = true;
    }
    return front - back;
}

void CarController::OnDisable() {
    // The wheels still carry the car; without the controller nothing drives
    // or steers it and it holds itself like a parked car.
    drive_ = brake_ = 0.0f;
    if (!vehicle_) return;
    const float hold = HoldForce(std::max(rigid() ? rigid()->mass : 1.0f, 1.0f), wheels_.size());
    for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
        vehicle_->applyEngineForce(0, i);
        vehicle_->setBrake(hold * Time::fixedDeltaTime, i);
    }
}

void CarController::OnDestroy() {
    DropVehicle();
}

void CarController::OnCollisionEnter(const Collision& collision) {
    if (VehicleSceneManager::activePlayerVehicle.get() == this)
        VehicleSceneManager::RaisePlayerCollision(this, collision);
}

void CarController::Update() {
    // Keyboard gear shifts for the desktop.
    if (canControl && !externalController &&
        VehicleSceneManager::activePlayerVehicle.get() == this &&
        (!automaticGear() || semiAutomaticGear)) {
        if (Input::GetKeyDown(KeyCode::E)) semiAutomaticGear ? ShiftToDrive() : GearShiftUp();
        if (Input::GetKeyDown(KeyCode::Q)) semiAutomaticGear ? ShiftToReverse() : GearShiftDown();
    }
}

void CarController::FixedUpdate() {
    Rigidbody* rb = rigid();
    if (!rb) {
        DropVehicle();  // its Bullet body went with the Rigidbody
        return;
    }
    if (!vehicle_ && !BuildVehicle()) return;
    if (!WheelsAlive()) ReloadStats();
    const float dt = Time::fixedDeltaTime;
    // Speed from how far the body moved in the last step: the velocity Bullet
    // reports after a step also holds the wheels' impulses for the next one
    // (a parked car would read about 0.7 km/h).
    const Vector3 at = rb->position();
    const float moved =
        hasLastPosition_ && dt > 0 ? Vector3::Distance(at, lastPosition_) / dt : 0.0f;
    // A teleport is not speed.
    const float reported = rb->velocity().magnitude();
    speed = (moved > reported * 1.5f + 2.0f ? reported : moved) * 3.6f;
    lastPosition_ = at;
    hasLastPosition_ = true;
    ReadWheels();
    LayTyreMarks();
    ReadInputs();
    RunGearbox(dt);
    ApplyWheelTuning();
    ApplyDrive(dt);
}

void CarController::LateUpdate() {
    if (!vehicle_ || !rigid()) return;
    if (!WheelsAlive()) ReloadStats();
    ReadWheels();
    PoseWheels();
}

// ---- each step ---------------------------------------------------------------------

void CarController::ReadInputs() {
    if (!externalController) {
        if (canControl && VehicleSceneManager::activePlayerVehicle.get() == this) {
            const VehicleInputState in = VehicleInputs::Current();
            throttleInput = in.gas;
            brakeInput = in.brake;
            steerInput = in.steer;
            handbrakeInput = in.handbrake;
        } else {
            throttleInput = brakeInput = steerInput = handbrakeInput = 0.0f;
        }
    }
    if (!canControl) throttleInput = brakeInput = steerInput = handbrakeInput = 0.0f;
    throttleInput = Mathf::Clamp01(throttleInput);
    brakeInput = Mathf::Clamp01(brakeInput);
    handbrakeInput = Mathf::Clamp01(handbrakeInput);
    steerInput = Mathf::Clamp(steerInput, -1.0f, 1.0f);
    if (permanentGas) throttleInput = 1.0f;
}

void CarController::RunGearbox(float dt) {
    if (changingGear) {
        shiftTimer_ -= dt;
        if (shiftTimer_ <= 0.0f) {
            changingGear = false;
            currentGear = pendingGear_;
            direction = pendingDirection_;
            neutralGear = pendingNeutral_;
        }
    }
    const float vf = forwardSpeed();
    const float gas = throttleInput, brk = brakeInput;
    const bool reverseByPedal = autoReverse();
    const bool brakeDown = brk > 0.1f;
    const bool still = std::fabs(vf) < kStandstill;
    if (brakeDown && !brakeWasDown_) pressBeganStill_ = still;
    brakeWasDown_ = brakeDown;
    if (reverseByPedal && direction > 0 && brakeDown && gas < 0.1f && still)
        reverseWait_ += dt;
    else
        reverseWait_ = 0.0f;
    if (reverseByPedal && !changingGear) {
        const float wait = pressBeganStill_ ? kReverseOnFreshPress : kReverseAfterStop;
        if (direction > 0 && reverseWait_ >= wait - 1e-4f) {
            direction = -1;
            currentGear = 0;
            neutralGear = false;
            reverseWait_ = 0.0f;
        } else if (direction < 0 && gas > 0.1f && brk < 0.1f && vf > -kReverseSpeed) {
            direction = 1;
            currentGear = 0;
            neutralGear = false;
        }
    }
    if (automaticGear() && neutralGear && !changingGear &&
        (gas > 0.1f || (reverseByPedal && brk > 0.1f)))
        neutralGear = false;

    // The engine turns with the driven wheels above its idle speed; below
    // it the clutch slips.
    const float r = DrivenWheelRadius();
    const float wheelRpm = std::fabs(vf) / r * kRadPerSecToRpm;
    const bool coupled = !neutralGear && !changingGear;
    if (!engineRunning)
        engineRPM = 0.0f;
    else if (!coupled)
        engineRPM = Mathf::Lerp(minEngineRPM, maxEngineRPM * 0.9f, gas);
    else
        engineRPM = std::max(minEngineRPM, wheelRpm * GearRatio() * finalDriveRatio);

    if (automaticGear() && direction > 0 && coupled && engineRunning && !gearRatios.empty()) {
        const int last = gearCount() - 1;
        if (engineRPM >= gearShiftUpRPM && currentGear < last && gas > 0.1f) {
            BeginShift(currentGear + 1, 1, false);
        } else if (engineRPM <= gearShiftDownRPM && currentGear > 0) {
            const float lower =
                wheelRpm * gearRatios[static_cast<size_t>(currentGear - 1)] * finalDriveRatio;
            if (lower < gearShiftUpRPM * 0.95f) BeginShift(currentGear - 1, 1, false);
        }
    }

    float drive, brake;
    if (reverseByPedal && direction < 0) {
        drive = brk;
        brake = gas;
    } else {
        drive = gas;
        brake = brk;
    }
    if (drive > 0.01f) {
        const float creep = kCreep * Mathf::Clamp01(1.0f - std::fabs(vf) * 3.6f / kCreepSpeed);
        drive = creep + (1.0f - creep) * drive;
    }
    if (!engineRunning || neutralGear || changingGear) drive = 0.0f;
    drive_ = drive;
    brake_ = brake;
}

void CarController::ApplyDrive(float dt) {
    Rigidbody* rb = rigid();
    const float mass = std::max(rb->mass, 1.0f);
    const Handling h = HandlingOf(VehicleSettings::behaviorType);
    const float vf = forwardSpeed();

    // Engine force at the driven wheels, stronger while pulling away and
    // faded out near the top speed of the direction the car is driving in.
    const float limit = direction > 0 ? maxspeed : maxReverseSpeed;
    const float along = vf * static_cast<float>(direction) * 3.6f;
    const float fade = Mathf::Clamp01((limit - along) / kLimiterFade);
    const float launch =
        1.0f + (kLaunchBoost - 1.0f) * Mathf::Clamp01(1.0f - std::fabs(vf) * 3.6f / kLaunchSpeed);
    const float force = EngineTorqueAt(engineRPM) * h.torque * GearRatio() * finalDriveRatio *
                        drive_ * launch * fade / DrivenWheelRadius();
    int powered = 0;
    for (const Wheel* w : wheels_)
        if (w->canPower) ++powered;

    // With no drive the small brake comes in as the car slows to walking
    // pace, fully on below kHoldSpeed.
    const float holdShare =
        drive_ < 0.05f ? Mathf::Clamp01((kHoldFade - std::fabs(vf)) / (kHoldFade - kHoldSpeed))
                       : 0.0f;
    const bool hold = holdShare >= 1.0f;
    const float holdForce = HoldForce(mass, wheels_.size());
    // The engine in gear slows a car that rolls with no pedal pressed.
    const bool coasting = drive_ < 0.05f && engineRunning && !neutralGear && !changingGear;
    const float coastShare = std::min(1.0f, kEngineBrakingSpeed / std::max(std::fabs(vf), 0.01f));
    const float engineBrake = coasting && powered > 0
                                  ? mass * std::max(engineBraking, 0.0f) * coastShare /
                                        static_cast<float>(powered)
                                  : 0.0f;

    // Steering lock narrows with speed above parking speeds.
    const float narrowing =
        highspeedsteerAngleAtspeed > kParkingSpeed
            ? Mathf::Clamp01((speed - kParkingSpeed) / (highspeedsteerAngleAtspeed - kParkingSpeed))
            : 1.0f;
    const float lock =
        Mathf::Lerp(steerAngle * h.steer, highspeedsteerAngle * h.highSpeedSteer, narrowing);
    const float steer = steerInput * lock * Mathf::Deg2Rad;

    for (size_t i = 0; i < wheels_.size(); ++i) {
        const Wheel* w = wheels_[i];
        const int k = static_cast<int>(i);
        float engine = w->canPower && powered > 0
                           ? static_cast<float>(direction) * force / static_cast<float>(powered)
                           : 0.0f;
        const bool handbraked = w->canHandbrake && handbrakeInput > 0.1f;
        if (handbraked) engine = 0.0f;  // the handbrake declutches its wheels
        float brakeForce = 0.0f;
        if (w->canBrake) brakeForce += brakeTorque * brake_ / std::max(w->radius, 0.01f);
        if (w->canHandbrake)
            brakeForce += handbrakeTorque * handbrakeInput / std::max(w->radius, 0.01f);
        // No more than the tyre's grip on its load (a locked tyre's grip is
        // already down, see ApplyWheelTuning); Bullet itself only limits a
        // braking tyre that also corners.
        const btWheelInfo& info = vehicle_->getWheelInfo(k);
        const float grip = info.m_raycastInfo.m_isInContact
                               ? info.m_frictionSlip * info.m_wheelsSuspensionForce
                               : 0.0f;
        wheels_[i]->brakeSlip_ =
            brakeForce > grip && brakeForce > 0.0f ? 1.0f - grip / brakeForce : 0.0f;
        brakeForce = std::min(brakeForce, grip);
        if (w->canPower) brakeForce = std::max(brakeForce, engineBrake);
        brakeForce = std::max(brakeForce, holdForce * holdShare);
        vehicle_->applyEngineForce(engine, k);
        // Bullet takes the brake as the largest impulse per step.
        vehicle_->setBrake(brakeForce * dt, k);
        vehicle_->setSteeringValue(w->canSteer ? steer : 0.0f, k);
    }

    if (rb->isKinematic) return;
    // The wheels' friction acts after each step's move, so on a slope a
    // braked car would creep down by what gravity adds in one step. Holding
    // still, the brakes take the downhill pull before the step instead, up
    // to what the small brakes of the wheels on the ground can hold.
    if (hold) {
        Vector3 normal;
        int touching = 0;
        for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
            const btWheelInfo& info = vehicle_->getWheelInfo(i);
            if (!info.m_raycastInfo.m_isInContact) continue;
            normal += FromBt(info.m_raycastInfo.m_contactNormalWS);
            ++touching;
        }
        if (touching > 0 && normal.sqrMagnitude() > 1e-6f) {
            normal = normal.normalized();
            const Vector3 g = Physics::gravity;
            const Vector3 downhill = g - normal * Vector3::Dot(g, normal);
            Vector3 f = downhill * -mass;
            const float cap = holdForce * static_cast<float>(touching) * holdShare;
            if (f.magnitude() > cap) f = f * (cap / f.magnitude());
            // Straight on the Bullet body: a sleeping car stays asleep.
            rb->bulletBody()->applyCentralForce(ToBt(f));
        }
    }
    // Air drag and rolling resistance; the ray-cast wheels roll freely otherwise.
    Vector3 v = rb->velocity();
    const float vm = v.magnitude();
    int grounded = 0;
    for (const Wheel* w : wheels_)
        if (w->grounded_) ++grounded;
    if (vm > 0.05f) {
        Vector3 f = v * (-airDrag * vm);
        if (grounded > 0)
            f += v * (-rollingResistance * mass * kGravity * std::min(1.0f, vm / 0.5f) / vm);
        rb->AddForce(f);
    }
    // The steer helper takes out part of a sideways slide, as arcade handling does.
    const float helper = h.noSteerHelper ? 0.0f : std::max(steerHelper, h.minSteerHelper);
    if (helper > 0.0f && grounded == static_cast<int>(wheels_.size()) && grounded > 0 &&
        vm > 2.0f) {
        const Vector3 right = rb->rotation() * Vector3::right();
        const float side = Vector3::Dot(v, right);
        const float keep = std::max(0.0f, 1.0f - helper * dt);
        rb->SetVelocity(v - right * (side * (1.0f - keep)));
    }

    // A parked car may sleep; any control wakes it.
    if (drive_ > 0.0f || brake_ > 0.0f || handbrakeInput > 0.0f || std::fabs(steerInput) > 0.001f)
        rb->WakeUp();
}

void CarController::ReadWheels() {
    const float dt = Time::fixedDeltaTime > 0 ? Time::fixedDeltaTime : 0.02f;
    for (size_t i = 0; i < wheels_.size(); ++i) {
        Wheel* w = wheels_[i];
        btWheelInfo& info = vehicle_->getWheelInfo(static_cast<int>(i));
        w->grounded_ = info.m_raycastInfo.m_isInContact;
        const float rest = info.getSuspensionRestLength();
        w->compression_ =
            rest > 0 ? Mathf::Clamp01(1.0f - info.m_raycastInfo.m_suspensionLength / rest) : 0.0f;
        // A tyre braked past its grip slides too (Bullet only sees a cornering one).
        w->slip_ = w->grounded_ ? Mathf::Clamp01(std::max(1.0f - info.m_skidInfo, w->brakeSlip_))
                                : 0.0f;
        w->rpm_ = info.m_deltaRotation / dt * kRadPerSecToRpm;
        // Only the drawing reads the spin angle; keep it small so it stays exact.
        info.m_rotation = std::fmod(info.m_rotation, 2.0f * Mathf::PI);
    }
}

void CarController::LayTyreMarks() {
    for (size_t i = 0; i < wheels_.size(); ++i) {
        Wheel* w = wheels_[i];
        if (!VehicleSettings::useSkidmarks || !w->grounded_ || w->slip_ < kSkidSlip ||
            speed < 3.0f) {
            w->skid_ = -1;
            continue;
        }
        const btWheelInfo& info = vehicle_->getWheelInfo(static_cast<int>(i));
        const Vector3 n = FromBt(info.m_raycastInfo.m_contactNormalWS);
        // Just above the ground, so that the mark is not hidden in it.
        w->skid_ = Skidmarks::Instance()->AddSkidMark(
            FromBt(info.m_raycastInfo.m_contactPointWS) + n * 0.02f, n, w->slip_, w->skid_);
    }
}

Quaternion CarController::AxisTurn::Of(float degrees, Vector3 axis) {
    const uint32_t bits = std::bit_cast<uint32_t>(degrees);
    if (!valid || bits != angleBits) {
        q = Quaternion::AngleAxis(degrees, axis);
        angleBits = bits;
        valid = true;
    }
    return q;
}

void CarController::PoseWheels() {
    const Transform* root = transform();
    const Quaternion rot = root->rotation();
    const Vector3 com = rigid() ? rigid()->centerOfMass() : centerOfMass;
    for (size_t i = 0; i < wheels_.size(); ++i) {
        Wheel* w = wheels_[i];
        Transform* model = w->wheelModel.get();
        if (!model) continue;
        const btWheelInfo& info = vehicle_->getWheelInfo(static_cast<int>(i));
        const Vector3 centre = root->TransformPoint(
            w->anchorLocal_ - Vector3::up() * info.m_raycastInfo.m_suspensionLength);
        const float side = w->anchorLocal_.x >= com.x ? 1.0f : -1.0f;
        WheelTurns& turns = wheelTurns_[i];
        const Quaternion q = rot * turns.steer.Of(info.m_steering * Mathf::Rad2Deg, Vector3::up()) *
                             turns.camber.Of(w->camber * side, Vector3::forward()) *
                             turns.spin.Of(info.m_rotation * Mathf::Rad2Deg, Vector3::right()) *
                             w->modelRest_;
        model->SetPositionAndRotation(centre, q.normalized());
    }
}

void CarController::Reflect(ComponentBuilder<CarController>& r) {
    r.FIELD(maxEngineTorque);
    r.FIELD(peakTorqueRPM);
    r.FIELD(minEngineRPM);
    r.FIELD(maxEngineRPM);
    r.FIELD(gearRatios);
    r.FIELD(reverseGearRatio);
    r.FIELD(finalDriveRatio);
    r.FIELD(gearShiftUpRPM);
    r.FIELD(gearShiftDownRPM);
    r.FIELD(gearShiftingDelay);
    r.FIELD(maxspeed);
    r.FIELD(maxReverseSpeed);
    r.FIELD(brakeTorque);
    r.FIELD(handbrakeTorque);
    r.FIELD(steerAngle);
    r.FIELD(highspeedsteerAngle);
    r.FIELD(highspeedsteerAngleAtspeed);
    r.FIELD(steerHelper);
    r.FIELD(centerOfMass);
    r.FIELD(airDrag);
    r.FIELD(rollingResistance);
    r.FIELD(engineBraking);
    r.FIELD(rollInfluence);
    r.FIELD(engineStartDelay);
    r.FIELD(canControl);
    r.FIELD(externalController);
    r.FIELD(semiAutomaticGear);
    r.FIELD(permanentGas);
    r.FIELD(lowBeamHeadLightsOn);
    r.METHOD(StartEngine);
    r.METHOD(KillEngine);
    r.METHOD(GearShiftUp);
    r.METHOD(GearShiftDown);
    r.METHOD(GearShiftTo);
    r.METHOD(ShiftToNeutral);
    r.METHOD(ShiftToReverse);
    r.METHOD(ShiftToDrive);
    r.METHOD(SetFrontCambers);
    r.METHOD(SetRearCambers);
    r.METHOD(ReloadStats);
    r.METHOD(SetCanControl);
    r.METHOD(SetEngine);
}

}  // namespace platform
