// The car on Bullet: speed, brakes, reverse, steering, slopes, gears, the
// engine and repeatability.
#include <algorithm>
#include <cstring>
#include <vector>

#include "VehicleTestFixture.h"
#include "platform/core/Routine.h"
#include "platform/physics/Collision.h"
#include "platform/render/Mesh.h"
#include "platform/vehiclekit/Skidmarks.h"
#include "platform/vehiclekit/VehicleSceneManager.h"

namespace vehicletest {
namespace {

using DrivingTest = VehicleFixture;

// Drives a script-controlled car and returns it.
CarController* ScriptCar(Vector3 at = {0, 0.05f, -400}, Quaternion rot = Quaternion::identity()) {
    // Tests that write throttleInput, brakeInput or steerInput by hand take their car from here.
    // Those that drive through Input keys call Car() directly and leave externalController alone.
    CarController* car = Car(at, rot);
    car->externalController = true;
    return car;
}

// Samples the speed 4, 18 and 20 seconds after the gas goes down. The first proves the pull, and
// the last two must agree within 0.3, so the car has levelled off and is not still creeping up
// towards maxspeed.
TEST_F(DrivingTest, FromRestReachesASteadyTopSpeedOnFlatGround) {
    Ground();
    CarController* car = ScriptCar();
    car->maxspeed = 120.0f;
    // The default spawn height is 0.05 above the ground, so the car first needs time to drop and
    // settle on its springs. Without this second the launch would be mixed with the landing.
    Seconds(1);
    EXPECT_LT(car->speed, 0.2f) << "settled on its wheels and standing";
    car->throttleInput = 1.0f;
    Seconds(4);
    const float early = car->speed;
    Seconds(14);
    const float settled = car->speed;
    Seconds(2);
    EXPECT_GT(early, 60.0f) << "pulls away briskly";
    EXPECT_NEAR(car->speed, settled, 0.3f) << "no longer gaining";
    EXPECT_GT(car->speed, 112.0f);
    EXPECT_LE(car->speed, 120.5f) << "the limiter holds the top speed";
    EXPECT_GT(car->currentGear, 1) << "the automatic gearbox shifted up";
    EXPECT_NEAR(car->transform()->position().x, 0.0f, 0.5f) << "straight ahead";
    EXPECT_NEAR(car->transform()->eulerAngles().z, 0.0f, 1.0f);
}

TEST_F(DrivingTest, BrakesToAStop) {
    Ground();
    CarController* car = ScriptCar();
    // Holding the brake at a standstill selects reverse when this is on, as ReverseTest shows. The
    // four seconds of braking below would then end with the car backing up and not at rest.
    VehicleSettings::autoReverse = false;
    Seconds(1);
    car->throttleInput = 1.0f;
    Seconds(7);
    // An assertion and not an expectation: the distance limits below mean nothing unless the
    // braking starts from real speed.
    ASSERT_GT(car->speed, 80.0f);
    const float z0 = car->transform()->position().z;
    car->throttleInput = 0.0f;
    car->brakeInput = 1.0f;
    Seconds(4);
    EXPECT_LT(car->speed, 0.2f);
    // The car faces +z and is not steered, so the difference in z is the whole braking distance.
    const float distance = car->transform()->position().z - z0;
    EXPECT_GT(distance, 15.0f) << "no wall: the tyres slow the car, they do not stop it dead";
    EXPECT_LT(distance, 60.0f);
    EXPECT_TRUE(car->IsBraking());
}

// The last field is the expected result, the two before it are the settings. The table expects
// reverse where autoReverse is on and semiAutomatic is off; either one set the other way keeps the
// car in first.
struct ReverseCase {
    const char* name;
    bool autoReverse;
    bool semiAutomatic;
    bool reverses;
};

class ReverseTest : public VehicleFixture, public ::testing::WithParamInterface<ReverseCase> {};

TEST_P(ReverseTest, HoldingBrakeAtAStandstillReversesOnlyWithAutomaticReverse) {
    const ReverseCase& c = GetParam();
    Ground();
    CarController* car = ScriptCar();
    VehicleSettings::autoReverse = c.autoReverse;
    car->semiAutomaticGear = c.semiAutomatic;
    Seconds(1);
    car->brakeInput = 1.0f;
    Seconds(3);
    if (c.reverses) {
        EXPECT_EQ(car->GearLabel(), "R");
        // forwardSpeed() is signed, negative when backing, and is in metres per second: -2.0 is
        // 7.2 km/h backwards. The speed field below is compared as a positive number even in
        // reverse.
        EXPECT_LT(car->forwardSpeed(), -2.0f);
        EXPECT_LE(car->speed, car->maxReverseSpeed + 0.5f);
        // Gas while backing brakes first, then drives forward again.
        car->brakeInput = 0.0f;
        car->throttleInput = 1.0f;
        Frames(3);
        EXPECT_TRUE(car->IsBraking());
        Seconds(3);
        // currentGear counts from zero while the label counts from one. In gear index 1 the sum is
        // '1' + 1, which is '2', the first character of the label "2". The test accepts whichever
        // forward gear the automatic has reached by now.
        EXPECT_EQ(car->GearLabel().front(), '1' + car->currentGear);
        EXPECT_GT(car->forwardSpeed(), 5.0f);
    } else {
        EXPECT_EQ(car->GearLabel(), "1");
        EXPECT_LT(car->speed, 0.2f);
        // Compared with the spawn z of -400, so a slow creep over the three seconds is caught even
        // when the speed reads as zero.
        EXPECT_NEAR(car->transform()->position().z, -400.0f, 0.05f);
    }
}

// The lambda turns the name field into the last part of the test name. GoogleTest needs these to
// be unique within the suite and made of letters, digits and underscores, so a new row must keep
// to that.
INSTANTIATE_TEST_SUITE_P(Gearboxes, ReverseTest,
                         ::testing::Values(ReverseCase{"AutomaticReverse", true, false, true},
                                           ReverseCase{"NoAutomaticReverse", false, false, false},
                                           ReverseCase{"SemiAutomaticIgnoresIt", true, true,
                                                       false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrivingTest, SemiAutomaticBacksUpInReverseChosenByThePlayer) {
    Ground();
    CarController* car = ScriptCar();
    car->semiAutomaticGear = true;
    Seconds(1);
    car->ShiftToReverse();
    // No frame runs between the call and this check, so the label has to become "N" inside
    // ShiftToReverse() itself. Reverse then has half a second to engage.
    EXPECT_EQ(car->GearLabel(), "N") << "while the gear changes";
    Seconds(0.5f);
    EXPECT_EQ(car->GearLabel(), "R");
    // With reverse engaged the gas drives the car backwards, unlike the automatic case in
    // ReverseTest, where gas while backing brakes and then goes forward.
    car->throttleInput = 1.0f;
    Seconds(2);
    EXPECT_LT(car->forwardSpeed(), -2.0f);
    car->throttleInput = 0.0f;
    car->brakeInput = 1.0f;
    Seconds(3);
    EXPECT_LT(car->speed, 0.2f);
    EXPECT_EQ(car->GearLabel(), "R") << "brake never changes direction here";
}

// The side field flips the sign of the measured heading and x, so both rows share the same
// positive limits.
struct SteerCase {
    const char* name;
    float steer;
    float side;  // +1 right, -1 left
};

class SteerTest : public VehicleFixture, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(SteerTest, TurnsUnderSteering) {
    Ground();
    CarController* car = ScriptCar();
    Seconds(1);
    car->throttleInput = 0.5f;
    Seconds(2);
    car->steerInput = GetParam().steer;
    Seconds(2);
    // DeltaAngle brings the yaw into -180 to 180. A left turn that reads as 300 becomes -60, and
    // times the side of -1 gives 60, which passes the limit of 45. A turn beyond 180 would change
    // sign and fail, so the two seconds of steering can't be lengthened freely.
    const float heading = Mathf::DeltaAngle(0.0f, car->transform()->eulerAngles().y);
    EXPECT_GT(heading * GetParam().side, 45.0f);
    EXPECT_GT(car->transform()->position().x * GetParam().side, 3.0f);
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, car->transform()->eulerAngles().z), 0.0f, 5.0f)
        << "stays upright";
    for (const Wheel* w : car->wheels()) EXPECT_TRUE(w->isGrounded());
}

INSTANTIATE_TEST_SUITE_P(BothWays, SteerTest,
                         ::testing::Values(SteerCase{"Right", 1.0f, 1.0f},
                                           SteerCase{"Left", -1.0f, -1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Reads the lock from the visible wheel model and not from the input. At rest it must match
// steerAngle within half a degree; at speed it must be under 60 percent of it, so a steerAngle of
// 40 would allow less than 24.
TEST_F(DrivingTest, SteeringLockNarrowsWithSpeed) {
    Ground();
    CarController* car = ScriptCar();
    Seconds(1);
    car->steerInput = 1.0f;
    Frames(3);
    const float atRest = car->wheels()[0]->wheelModel->localEulerAngles().y;
    // The wheels go straight while the car gains speed. Otherwise it would circle for seven
    // seconds, and the second reading would not come from a fast straight run.
    car->steerInput = 0.0f;
    car->throttleInput = 1.0f;
    Seconds(7);
    car->steerInput = 1.0f;
    Frames(3);
    const float fast = Mathf::DeltaAngle(0.0f, car->wheels()[0]->wheelModel->localEulerAngles().y);
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, atRest), car->steerAngle, 0.5f);
    EXPECT_GT(fast, 0.0f);
    EXPECT_LT(fast, car->steerAngle * 0.6f);
}

struct SlopeCase {
    const char* name;
    float pitch;
    bool engineOn;
    float yaw;  // 0 nose uphill, 180 nose downhill
};

class SlopeTest : public VehicleFixture, public ::testing::WithParamInterface<SlopeCase> {};

// No pedal or handbrake is touched, so the car has to hold the slope by itself, with the engine
// off or idling according to the row.
TEST_P(SlopeTest, StandsStillOnASlope) {
    const SlopeCase& c = GetParam();
    Ground(Vector3::zero(), c.pitch);
    // The right-hand factor acts first: the car is turned about its own upright axis and then
    // tilted onto the slope. In the other order a yaw of 180 would leave the nose pointing up
    // where the ground falls away. The tilt is negative because a positive ground pitch rises
    // towards +z.
    const Quaternion q = Quaternion::Euler(-c.pitch, 0, 0) * Quaternion::Euler(0, c.yaw, 0);
    // Rotating the small offset by q lifts the car along the slope's normal and not straight up.
    CarController* car = ScriptCar(q * Vector3(0, 0.02f, 0), q);
    if (!c.engineOn) car->KillEngine();
    Seconds(1.5f);
    // Taken after the springs have settled, so the one centimetre allowed over the next ten
    // seconds covers creep alone.
    const Vector3 start = car->transform()->position();
    Seconds(10);
    EXPECT_LT(Vector3::Distance(start, car->transform()->position()), 0.01f);
    EXPECT_LT(car->speed, 0.2f) << "a parked car reads as standing";
}

INSTANTIATE_TEST_SUITE_P(Slopes, SlopeTest,
                         ::testing::Values(SlopeCase{"Gentle_EngineOff", 8.0f, false, 0.0f},
                                           SlopeCase{"Steep_EngineOff", 25.0f, false, 0.0f},
                                           SlopeCase{"Steep_NoseDown_EngineOff", 25.0f, false,
                                                     180.0f},
                                           SlopeCase{"Steep_EngineIdling", 25.0f, true, 0.0f},
                                           SlopeCase{"Across_EngineOff", 15.0f, false, 90.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrivingTest, GasPullsAwayUphill) {
    Ground(Vector3::zero(), 10.0f);
    const Quaternion q = Quaternion::Euler(-10.0f, 0, 0);
    CarController* car = ScriptCar(q * Vector3(0, 0.02f, 0), q);
    Seconds(1.5f);
    const float z0 = car->transform()->position().z;
    car->throttleInput = 1.0f;
    Seconds(3);
    EXPECT_GT(car->transform()->position().z - z0, 10.0f);
}

TEST_F(DrivingTest, ManualGearboxStaysInGearUntilShifted) {
    Ground();
    CarController* car = ScriptCar();
    // Both automatic shifting and automatic reverse are off, so a change of label in this test has
    // to come from one of the GearShift calls.
    VehicleSettings::useAutomaticGear = false;
    VehicleSettings::autoReverse = false;
    Seconds(1);
    car->throttleInput = 1.0f;
    Seconds(8);
    EXPECT_EQ(car->GearLabel(), "1");
    const float firstGearTop = car->speed;
    // Top of first gear: the rev limiter, far below the car's top speed.
    EXPECT_GT(car->engineRPM, car->maxEngineRPM - 300.0f);
    EXPECT_LT(firstGearTop, 70.0f);
    car->GearShiftUp();
    EXPECT_EQ(car->GearLabel(), "N");
    // A shift passes through neutral and takes time. Each later shift is likewise followed by at
    // least half a second before the label is read.
    Seconds(0.5f);
    EXPECT_EQ(car->GearLabel(), "2");
    car->GearShiftUp();
    Seconds(6);
    EXPECT_EQ(car->GearLabel(), "3");
    EXPECT_GT(car->speed, firstGearTop + 20.0f);

    car->throttleInput = 0.0f;
    car->brakeInput = 1.0f;
    Seconds(5);
    EXPECT_EQ(car->GearLabel(), "3") << "no gear changes by itself";
    car->brakeInput = 0.0f;
    // The index counts from zero, so this asks for the gear labelled "1". It has to be engaged
    // before the shift down, since reverse is the step below first.
    car->GearShiftTo(0);
    Seconds(0.5f);
    car->GearShiftDown();  // down from first at a standstill is reverse
    Seconds(0.5f);
    EXPECT_EQ(car->GearLabel(), "R");
    car->throttleInput = 1.0f;
    Seconds(2);
    EXPECT_LT(car->forwardSpeed(), -2.0f);
}

TEST_F(DrivingTest, BrakeActsOnlyOnWheelsWithoutEngineForce) {
    // Gas and brake at once, in first gear: an all-wheel-driven car drives
    // exactly as with gas alone; a front-driven one still drives, slower.
    auto run = [&](bool awd, float brake) {
        // Every run starts from a reset engine with the kit, ground and car made afresh, so the
        // four distances differ by drive layout and brake and by nothing left over from the run
        // before.
        Engine::Reset();
        InstallVehicleKit();
        Ground();
        CarController* car = ScriptCar();
        // With awd false, power goes to the steered wheels alone, which makes the car
        // front-driven.
        for (Wheel* w : car->GetComponentsInChildren<Wheel>()) w->canPower = awd || w->canSteer;
        Seconds(1);
        car->throttleInput = 1.0f;
        car->brakeInput = brake;
        // Kept short so that the automatic has not left first gear, which the next line confirms.
        Seconds(1.2f);
        EXPECT_EQ(car->GearLabel(), "1");
        // The car spawns at z = -400, so adding 400 gives the metres covered.
        return car->transform()->position().z + 400.0f;
    };
    const float awdGas = run(true, 0.0f), awdBoth = run(true, 1.0f);
    const float fwdGas = run(false, 0.0f), fwdBoth = run(false, 1.0f);
    // Exact equality is intended: with power on all the wheels the brake must change nothing at
    // all. This relies on the simulation repeating itself exactly. For the front-driven car a
    // gas-only distance of 10 would require the braked one to be between 0.5 and 8.
    EXPECT_EQ(awdGas, awdBoth);
    EXPECT_GT(fwdBoth, 0.5f);
    EXPECT_LT(fwdBoth, fwdGas * 0.8f);
}

TEST_F(DrivingTest, HandbrakeLocksTheRearAndStopsTheCar) {
    Ground();
    CarController* car = ScriptCar();
    Seconds(1);
    car->throttleInput = 1.0f;
    Seconds(4);
    ASSERT_GT(car->speed, 50.0f);
    car->throttleInput = 0.0f;
    car->handbrakeInput = 1.0f;
    // Slip is read while the car is still sliding; the further six seconds below bring it to rest,
    // where there would be no slide left to measure.
    Seconds(1);
    float rearSlip = 0.0f;
    for (const Wheel* w : car->wheels())
        if (!w->isFront()) rearSlip = std::max(rearSlip, w->slip());
    EXPECT_GT(rearSlip, 0.1f) << "the rear tyres slide";
    Seconds(6);
    EXPECT_LT(car->speed, 0.2f);

    // The slide left tyre marks on the ground; with marks off it leaves none.
    auto* marks = GameObject::FindObjectOfType<Skidmarks>();
    ASSERT_NE(marks, nullptr);
    const int laid = marks->markCount();
    EXPECT_GT(laid, 4);
    // The flat ground is at height zero, so these limits keep the marks in a thin layer on it: the
    // lowest point from 0 to 0.04 and the highest below 0.1.
    EXPECT_NEAR(marks->mesh()->bounds.min().y, 0.02f, 0.02f);
    EXPECT_LT(marks->mesh()->bounds.max().y, 0.1f);
    VehicleSettings::useSkidmarks = false;
    car->handbrakeInput = 0.0f;
    car->throttleInput = 1.0f;
    Seconds(4);
    car->throttleInput = 0.0f;
    car->handbrakeInput = 1.0f;
    Seconds(3);
    // Equality proves two things: the second slide added no marks, and switching marks off did not
    // remove those already laid.
    EXPECT_EQ(marks->markCount(), laid);
}

TEST_F(DrivingTest, BehaviourTypesChangeTheHandlingOfEveryCar) {
    // The same launch and the same handbrake turn under each preset.
    struct Run {
        float speed, yaw;
    };
    auto drive = [&](BehaviorType type) {
        Engine::Reset();
        InstallVehicleKit();
        // The preset is set after the reset and before the car exists, so the car lives its whole
        // run under it.
        VehicleSettings::behaviorType = type;
        Ground();
        CarController* car = ScriptCar();
        Seconds(1);
        car->throttleInput = 1.0f;
        Seconds(2.5f);
        const float speed = car->speed;
        car->throttleInput = 0.0f;
        car->steerInput = 1.0f;
        car->handbrakeInput = 1.0f;
        Seconds(1);
        // The car starts at yaw 0, so this is how far it has turned, either way. The value folds
        // at 180: a turn of 200 degrees would read as 160.
        return Run{speed, std::fabs(Mathf::DeltaAngle(0.0f, car->transform()->eulerAngles().y))};
    };
    const Run custom = drive(BehaviorType::Custom);
    const Run drift = drive(BehaviorType::Drift);
    const Run fun = drive(BehaviorType::Fun);
    EXPECT_GT(fun.speed, custom.speed + 3.0f) << "Fun pulls harder";
    EXPECT_GT(drift.speed, custom.speed + 2.0f);
    EXPECT_GT(drift.yaw, custom.yaw + 5.0f) << "Drift swings the tail round on the handbrake";
}

TEST_F(DrivingTest, EngineOffMeansNoDriveAndTheDelayedStartCranksFirst) {
    Ground();
    CarController* car = ScriptCar();
    Seconds(1);
    ASSERT_TRUE(car->engineRunning)
        << "engines run when the car wakes (VehicleSettings::runEngineAtAwake)";
    car->KillEngine();
    car->throttleInput = 1.0f;
    Seconds(2);
    EXPECT_LT(car->speed, 0.2f);
    EXPECT_EQ(car->engineRPM, 0.0f);

    // The start routine runs on a separate object and not on the car. Destroying the car later
    // therefore does not take the routine's host with it, and the routine has to notice the loss
    // and finish by itself.
    GameObject* starter = GameObject::New("Starter");
    auto* host = starter->AddComponent<Behaviour>();
    host->StartCoroutine(car->StartEngineDelayed());
    EXPECT_TRUE(car->engineStarting);
    // The checks bracket the delay: at 0.8 of engineStartDelay the engine is still off, and at 0.8
    // + 0.4 = 1.2 of it the engine runs. The gas has been held since the engine was killed, so the
    // car pulls away as soon as it catches.
    Seconds(car->engineStartDelay * 0.8f);
    EXPECT_FALSE(car->engineRunning);
    EXPECT_LT(car->speed, 0.2f);
    Seconds(car->engineStartDelay * 0.4f);
    EXPECT_TRUE(car->engineRunning);
    EXPECT_FALSE(car->engineStarting);
    Seconds(2);
    EXPECT_GT(car->speed, 20.0f);

    // Killed while cranking: stays off. Destroyed while cranking: the routine ends quietly.
    car->KillEngine();
    host->StartCoroutine(car->StartEngineDelayed());
    car->KillEngine();
    Seconds(2);
    EXPECT_FALSE(car->engineRunning);
    host->StartCoroutine(car->StartEngineDelayed());
    Destroy(car->gameObject());
    Seconds(2);
    // Asked of the engine as a whole, so the routine cancelled by KillEngine() must have ended as
    // well as the one whose car was destroyed. The car pointer must not be used after this point.
    EXPECT_EQ(Engine::PendingRoutines(), 0u);
}

TEST_F(DrivingTest, AKinematicCarIsFrozenAndDrivesAgainWhenReleased) {
    // The level start: engine killed and body kinematic, then both undone.
    Ground();
    CarController* car = ScriptCar();
    Seconds(1);
    car->KillEngine();
    car->rigid()->isKinematic = true;
    // The gas is held through the freeze, so standing still is due to the frozen body and stopped
    // engine and not to a missing input.
    car->throttleInput = 1.0f;
    const Vector3 held = car->transform()->position();
    Seconds(2);
    EXPECT_EQ(car->transform()->position(), held);
    car->rigid()->isKinematic = false;
    car->StartEngine();
    Seconds(2);
    const Vector3 p = car->transform()->position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_GT(p.z - held.z, 5.0f);
    // Together with the finite check this catches a body that is thrown up or sinks when it is
    // handed back to the physics.
    EXPECT_NEAR(p.y, held.y, 0.05f);
}

TEST_F(DrivingTest, WheelModelsRideTheSuspensionSpinAndShowCamber) {
    Ground();
    CarController* car = ScriptCar();
    Seconds(1.5f);
    for (const Wheel* w : car->wheels()) {
        ASSERT_TRUE(w->isGrounded());
        // The wheel's own transform is the upper mount and the model hangs below it. The drop
        // between them is the suspension travel in use, so it must lie between zero and
        // suspensionDistance.
        const float drop = w->transform()->position().y - w->wheelModel->position().y;
        EXPECT_GT(drop, 0.0f);
        EXPECT_LT(drop, w->suspensionDistance);
        EXPECT_NEAR(w->wheelModel->position().y, w->radius, 0.01f) << "the tyre sits on the ground";
    }
    car->SetFrontCambers(9.0f);
    car->SetRearCambers(4.5f);
    // The models take up the new camber on the next frame, not in the setter.
    Frames(1);
    for (const Wheel* w : car->wheels()) {
        EXPECT_EQ(w->camber, w->isFront() ? 9.0f : 4.5f);
        // The top of every wheel leans towards the car's centre line.
        const Vector3 up = w->wheelModel->up();
        // Leaning inward means towards -x on the right side and +x on the left, hence the sign
        // flip. For a camber of 9 the right wheel's up.x is about -0.156, inward is 0.156 and its
        // arcsine is 9 degrees. The reading uses world axes, so it needs the car still facing +z,
        // before it drives off.
        const float inward = w->transform()->localPosition().x > 0 ? -up.x : up.x;
        EXPECT_NEAR(std::asin(inward) * Mathf::Rad2Deg, w->camber, 0.5f);
    }
    car->ReloadStats();
    const Quaternion before = car->wheels()[0]->wheelModel->rotation();
    car->throttleInput = 0.3f;
    Seconds(1);
    EXPECT_GT(car->wheels()[0]->rpm(), 50.0f);
    EXPECT_GT(Quaternion::Angle(before, car->wheels()[0]->wheelModel->rotation()), 1.0f);
    EXPECT_GT(car->speed, 5.0f) << "drives on after a reload";
}

TEST_F(DrivingTest, SurvivesLosingAWheelOrItsBodyWhileDriving) {
    Ground();
    CarController* car = ScriptCar();
    Seconds(1);
    car->throttleInput = 1.0f;
    Seconds(1);
    // Removed at once, with the gas held and the car moving. One frame later the car's wheel list
    // must have shrunk to three.
    DestroyImmediate(car->transform()->Find("Wheel_RL")->gameObject());
    Frames(1);
    EXPECT_EQ(car->wheels().size(), 3u);
    Seconds(1);
    EXPECT_GT(car->speed, 10.0f);
    // Now the rigid body goes while the car component stays. The second of frames has to run
    // without it, after which the car reports itself as not built.
    Engine::DestroyImmediate(car->rigid());
    Seconds(1);
    EXPECT_FALSE(car->isBuilt());
}

// A deterministic drive through the player's controls: keys, buttons, steering.
std::vector<float> RecordDrive() {
    Engine::Reset();
    InstallVehicleKit();
    Ground();
    CarController* car = Car({0, 0.05f, -300});
    // The keys below act on the active player car, so the recording would be of a standing car if
    // another one were registered.
    EXPECT_EQ(VehicleSceneManager::ActivePlayerVehicle(), car);
    std::vector<float> path;
    auto record = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            // A fixed step of a sixtieth of a second keeps the number and length of steps the same
            // in both recordings, whatever the real frame rate.
            Engine::Frame(1.0f / 60.0f);
            const Vector3 p = car->transform()->position();
            const Quaternion q = car->transform()->rotation();
            // Eight floats per frame: position at 0 to 2, rotation at 3 to 6, speed at 7. The at()
            // helper in the test below depends on this order and count.
            path.insert(path.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w, car->speed});
        }
    };
    // The phases end at frames 60, 180, 250, 290, 610 and 640. The test below refers to these
    // numbers, so changing a length here means changing them there.
    record(60);
    Input::SetKey(KeyCode::UpArrow, true);
    record(120);
    Input::SetKey(KeyCode::RightArrow, true);
    record(70);
    Input::SetKey(KeyCode::RightArrow, false);
    Input::SetKey(KeyCode::UpArrow, false);
    Input::SetKey(KeyCode::Space, true);
    record(40);
    Input::SetKey(KeyCode::Space, false);
    Input::SetKey(KeyCode::DownArrow, true);
    record(320);
    Input::SetKey(KeyCode::DownArrow, false);
    record(30);
    return path;
}

TEST_F(DrivingTest, TheSameInputGivesTheSamePathBitForBit) {
    const std::vector<float> a = RecordDrive();
    const std::vector<float> b = RecordDrive();
    ASSERT_EQ(a.size(), b.size());
    // A byte comparison is stricter than comparing floats: even 0.0 against -0.0 counts as a
    // difference.
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
    // The drive went somewhere: forward, round to the right, then back.
    auto at = [&](int frame, int k) {
        // Frames count from one. Speed at frame 180 is element 179 * 8 + 7 = 1439 of the 5120
        // recorded.
        return a[static_cast<size_t>(frame - 1) * 8 + static_cast<size_t>(k)];
    };
    EXPECT_GT(at(180, 7), 40.0f) << "speed after two seconds of gas";
    EXPECT_GT(at(250, 0), 3.0f) << "x: it turned right";
    float furthest = at(290, 0);
    // The car still rolls on after the handbrake phase, so the furthest x is searched for from
    // frame 290 onwards. If it reached 20, the car would have to end below 17 to prove that it
    // backed up.
    for (int f = 290; f <= 640; ++f) furthest = std::max(furthest, at(f, 0));
    EXPECT_LT(at(640, 0), furthest - 3.0f) << "and backed up after stopping";
}

TEST_F(DrivingTest, OnlyThePlayersCarTakesThePlayersControlsAndOnlyWhileControllable) {
    Ground();
    CarController* other = Car({10, 0.05f, 0}, Quaternion::identity(), "Other");
    // Created second on purpose, since the car enabled last becomes the player's. Swapping the two
    // lines would hand the keys to the other car.
    CarController* mine = Car({-10, 0.05f, 0}, Quaternion::identity(), "Mine");
    EXPECT_EQ(VehicleSceneManager::ActivePlayerVehicle(), mine) << "the last car enabled";
    Seconds(1);
    Input::SetKey(KeyCode::W, true);
    Seconds(2);
    EXPECT_GT(mine->speed, 10.0f);
    EXPECT_LT(other->speed, 0.2f);
    // The W key stays down from here on, so the zero throttle checked below comes from losing
    // control and not from releasing the key.
    mine->SetCanControl(false);
    Seconds(0.5f);
    const float released = mine->speed;
    Seconds(2);
    EXPECT_EQ(mine->throttleInput, 0.0f);
    EXPECT_EQ(mine->driveAmount(), 0.0f);
    EXPECT_LT(mine->speed, released - 1.0f) << "coasts";
    mine->permanentGas = true;
    Frames(3);
    EXPECT_EQ(mine->throttleInput, 1.0f) << "permanent gas holds even without control";
}

TEST_F(DrivingTest, SpawnPlayerRegistersTheCopyAndItsCollisionsReachTheEvent) {
    Ground();
    CarController* first = Car({-20, 0.05f, 0}, Quaternion::identity(), "First");
    // A template outside the scene, as a prefab is.
    GameObject* templ = Car({0, 0, 0}, Quaternion::identity(), "Template")->gameObject();
    templ->SetActive(false);
    // The template was enabled for a moment when it was made, which made it the latest car.
    // Registering the first car explicitly gives a known active vehicle before the spawns.
    VehicleSceneManager::RegisterPlayerVehicle(first);

    CarController* quiet = VehicleSceneManager::SpawnPlayer(
        templ, {20, 0.05f, 0}, Quaternion::identity(), false, false, false);
    ASSERT_NE(quiet, nullptr);
    // With all three flags false the copy neither replaces the active vehicle nor accepts control
    // nor starts its engine. The second spawn leaves the flags at their defaults and gets all
    // three.
    EXPECT_EQ(VehicleSceneManager::ActivePlayerVehicle(), first);
    EXPECT_FALSE(quiet->canControl);
    EXPECT_FALSE(quiet->engineRunning);

    CarController* car =
        VehicleSceneManager::SpawnPlayer(templ, {0, 0.05f, -30}, Quaternion::identity());
    ASSERT_NE(car, nullptr);
    car->gameObject()->SetActive(true);
    EXPECT_EQ(VehicleSceneManager::ActivePlayerVehicle(), car);
    EXPECT_TRUE(car->canControl);
    EXPECT_TRUE(car->engineRunning);

    GameObject* wall = GameObject::New("Wall");
    wall->transform()->SetPosition({0, 1, -15});
    // The box is centred at z = -15 and 1 deep, so its near face is at -15.5, about 14.5 ahead of
    // the car spawned at -30. Centred at height 1 and 2 high, it stands exactly on the ground.
    wall->AddComponent<BoxCollider>()->size = Vector3(6, 2, 1);
    std::vector<std::pair<CarController*, std::string>> hits;
    const int id = VehicleSceneManager::OnPlayerCollision.AddListener(
        [&](CarController* v, const Collision& c) {
            hits.emplace_back(v, c.gameObject ? c.gameObject->name : "");
        });
    Seconds(1);
    Input::SetKey(KeyCode::UpArrow, true);
    Seconds(4);
    // Must stop the test when nothing was hit, because front() on an empty vector is undefined.
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().first, car);
    EXPECT_EQ(hits.front().second, "Wall");
    // The listener holds a reference to the local vector, while the event outlives this test. Left
    // registered, a later collision would write into a dead object.
    VehicleSceneManager::OnPlayerCollision.RemoveListener(id);
    EXPECT_EQ(VehicleSceneManager::SpawnPlayer(static_cast<GameObject*>(nullptr), {}, {}), nullptr);
}

}  // namespace
}  // namespace vehicletest
