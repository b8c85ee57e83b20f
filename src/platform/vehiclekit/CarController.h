// The car: sits on the vehicle's root object beside its Rigidbody and turns
// the Wheel children into a Bullet ray-cast vehicle. Each physics step it
// reads the player's controls (or what a script wrote into the inputs),
// runs the engine and gearbox, and hands drive, brake and steering to the
// wheels; each frame it poses the wheel models.
//
// Pedals as a phone player expects them: gas drives, brake slows. With
// automatic reverse (VehicleSettings) the brake backs the car up once it
// has stood still with the brake held for a moment (a little sooner when
// the brake is pressed afresh at a standstill), and gas while backing
// brakes and then drives forward; without it brake only stops. With no
// pedal pressed the engine in gear slows the car (engineBraking), and at
// walking pace a small brake takes over by degrees, so a parked car does
// not roll, engine on or off. Brakes never ask a tyre for more than its
// grip carries. Bullet brakes only wheels that get no engine force in the
// same step, so gas wins over brake on the driven wheels.
//
// Pulling away, the engine pulls harder while its clutch slips, and the
// lightest touch of gas already creeps the car along.
//
// Gearbox: automatic gear shifts forward gears by engine speed; without it
// the player shifts (GearShiftUp/Down). The semi-automatic flag leaves the
// choice of drive or reverse to the player (ShiftToDrive/ShiftToReverse, the
// R/D selector) and shifts forward gears by itself, whatever the settings say.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {

class Rigidbody;
class RaycastVehicle;
class Wheel;
class VehicleRaycaster;

class CarController : public Behaviour {
public:
    CARPARK_REFLECT(CarController);
    CarController();
    ~CarController() override;

    // ---- stats (prefab fields) --------------------------------------------
    // Engine torque at its peak, N·m, and its speed range in turns per minute.
    float maxEngineTorque = 250.0f;
    float peakTorqueRPM = 4400.0f;
    float minEngineRPM = 800.0f;
    float maxEngineRPM = 7000.0f;
    // Forward gears, first to last (1 to 6 of them), then reverse and axle.
    std::vector<float> gearRatios{3.5f, 2.1f, 1.45f, 1.1f, 0.9f, 0.75f};
    float reverseGearRatio = 3.3f;
    float finalDriveRatio = 3.9f;
    // Automatic shifts happen above and below these engine speeds.
    float gearShiftUpRPM = 6200.0f;
    float gearShiftDownRPM = 2800.0f;
    // Seconds without drive while a gear changes (the label shows "N").
    float gearShiftingDelay = 0.25f;
    // Top speeds forwards and backwards, km/h.
    float maxspeed = 180.0f;
    float maxReverseSpeed = 10.0f;
    // Per braking wheel, N·m.
    float brakeTorque = 1100.0f;
    float handbrakeTorque = 3500.0f;
    // Steering lock in degrees up to parking speeds (about 15 km/h), narrowing
    // from there to highspeedsteerAngle at highspeedsteerAngleAtspeed km/h.
    float steerAngle = 38.0f;
    float highspeedsteerAngle = 8.0f;
    float highspeedsteerAngleAtspeed = 120.0f;
    // 0..1: how much of its sideways slide the car loses each second.
    float steerHelper = 0.1f;
    // Where the mass sits, in the root object's space.
    Vector3 centerOfMass{0.0f, 0.3f, 0.0f};
    // Air drag, N per (m/s)², and rolling resistance as a share of the weight.
    float airDrag = 0.4f;
    float rollingResistance = 0.015f;
    // How hard the engine slows the car in gear with no pedal pressed, m/s²,
    // up to about 25 km/h; above that it eases off as the gears get longer.
    float engineBraking = 2.0f;
    // 0..1: how much cornering force rolls the body (lower keeps it flatter).
    float rollInfluence = 0.1f;
    // Seconds the delayed start cranks before the engine runs.
    float engineStartDelay = 1.0f;

    // ---- flags ----------------------------------------------------------------
    // False ignores every control (and what scripts write into the inputs).
    bool canControl = true;
    // True: the player's controls never reach this car and it is never made
    // the player vehicle on its own; a script drives it through the inputs.
    bool externalController = false;
    bool semiAutomaticGear = false;
    // Full gas whatever the controls say (camber changes settle the car with it).
    bool permanentGas = false;
    bool lowBeamHeadLightsOn = false;
    bool engineRunning = false;
    bool engineStarting = false;

    // ---- inputs, 0..1 (steer -1..1, right positive) ----------------------------
    float throttleInput = 0.0f;
    float brakeInput = 0.0f;
    float steerInput = 0.0f;
    float handbrakeInput = 0.0f;

    // ---- state -------------------------------------------------------------
    // 0 is first gear; reverse is gear 0 with direction -1.
    int currentGear = 0;
    int direction = 1;
    bool changingGear = false;
    bool neutralGear = false;
    float engineRPM = 0.0f;
    // km/h, never negative: how fast the body moved over the last physics step.
    float speed = 0.0f;

    Rigidbody* rigid() const;
    // The wheels in use, in the order of the Bullet vehicle.
    std::vector<Wheel*> wheels() const;
    // Metres along the car's length from the rearmost to the frontmost wheel;
    // 0 without wheels or with them all on one axle.
    float wheelBase() const;
    // Whether any of the wheels in use is still there.
    bool hasWheels() const;
    // Signed speed along the car's nose, m/s.
    float forwardSpeed() const;
    // Forward gear count.
    int gearCount() const;
    // "N", "R", "1".."6".
    std::string GearLabel() const;
    // The gearbox settings in force for this car.
    bool automaticGear() const;
    bool autoReverse() const;
    // The pedals as the car takes them this step: drive in the current
    // direction and brake, after automatic reverse and the engine state.
    float driveAmount() const { return drive_; }
    float brakeAmount() const { return brake_; }
    // The foot brake is on (brake lights).
    bool IsBraking() const { return brake_ > 0.1f; }
    // True once the Bullet vehicle exists (from the first frame on).
    bool isBuilt() const { return vehicle_ != nullptr; }

    // ---- engine ----------------------------------------------------------------
    void StartEngine();
    // Cranks for engineStartDelay seconds, then runs the engine. Start it
    // with StartCoroutine on any behaviour; it ends quietly if the car goes.
    Routine StartEngineDelayed();
    void KillEngine();

    // ---- gears (manual and semi-automatic) -------------------------------------
    void GearShiftUp();
    void GearShiftDown();
    // -1 reverse, 0.. forward gears.
    void GearShiftTo(int gear);
    void ShiftToNeutral();
    void ShiftToReverse();
    void ShiftToDrive();

    // ---- customisation -----------------------------------------------------------
    void SetFrontCambers(float degrees);
    void SetRearCambers(float degrees);
    // Picks up changed Wheel children and stats and rebuilds the wheels.
    void ReloadStats();
    void SetCanControl(bool on) { canControl = on; }
    void SetEngine(bool on) { on ? StartEngine() : KillEngine(); }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    bool BuildVehicle();
    void DropVehicle();
    void ReadInputs();
    void RunGearbox(float dt);
    void ApplyDrive(float dt);
    void ApplyWheelTuning();
    void ReadWheels();
    void PoseWheels();
    void LayTyreMarks();
    void BeginShift(int gear, int newDirection, bool neutral);
    float GearRatio() const;
    float EngineTorqueAt(float rpm) const;
    float DrivenWheelRadius() const;
    bool IsFrontWheel(const Wheel* w) const;
    bool WheelsAlive() const;

    Ref<Rigidbody> rigid_;
    std::vector<Wheel*> wheels_;  // valid while WheelsAlive()
    std::vector<Ref<Wheel>> wheelRefs_;
    // A wheel model's turn about one of its axes, kept while the angle stays
    // the same to the bit: camber and a rear wheel's steering hardly change.
    struct AxisTurn {
        Quaternion Of(float degrees, Vector3 axis);
        Quaternion q;
        uint32_t angleBits = 0;
        bool valid = false;
    };
    struct WheelTurns {
        AxisTurn steer, camber, spin;
    };
    std::vector<WheelTurns> wheelTurns_;  // one for each of wheels_
    std::unique_ptr<VehicleRaycaster> raycaster_;
    std::unique_ptr<RaycastVehicle> vehicle_;
    float drive_ = 0.0f;
    float brake_ = 0.0f;
    float shiftTimer_ = 0.0f;
    // Automatic reverse: how long the brake has been held with the car still,
    // and whether the press began at a standstill.
    float reverseWait_ = 0.0f;
    bool brakeWasDown_ = false;
    bool pressBeganStill_ = false;
    int pendingGear_ = 0;
    int pendingDirection_ = 1;
    bool pendingNeutral_ = false;
    bool hasLastPosition_ = false;
    Vector3 lastPosition_;
};

}  // namespace platform
