// The phone controls of the vehicle package: on-screen buttons, the
// on-screen steering wheel and tilt, as the player's car reads them.
#include <cmath>

#include "VehicleTestFixture.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/PointerEventData.h"
#include "platform/vehiclekit/MobileButtons.h"
#include "platform/vehiclekit/MobileInput.h"
#include "platform/vehiclekit/SteeringWheel.h"
#include "platform/vehiclekit/VehicleInputs.h"

namespace vehicletest {
namespace {

using VehicleInputTest = VehicleFixture;

// Puts the control on a new object of its own. The type is set only after AddComponent has
// returned, so tests run a frame before the first press, and the control starts with its type in
// place.
MobileInput* Button(MobileButtonType type, const char* name) {
    auto* b = GameObject::New(name)->AddComponent<MobileInput>();
    b->buttonType = type;
    return b;
}

// Rates in units of input per second: sensitivity moves a held button towards 1, gravity moves a
// released one towards 0.
struct RampCase {
    float sensitivity, gravity;
};

class ButtonRampTest : public VehicleFixture, public ::testing::WithParamInterface<RampCase> {};

// Six frames are 0.1 s, so a sensitivity of 3 gives 0.3 and one of 2 gives 0.2, while 20 would
// give 2 and is held at 1. On release a gravity of 5 leaves 0.5, one of 4 leaves 0.6, and 20 stops
// at 0 instead of going negative.
TEST_P(ButtonRampTest, APressedButtonEasesInAtTheSensitivityAndOutAtTheGravity) {
    VehicleSettings::uiButtonSensitivity = GetParam().sensitivity;
    VehicleSettings::uiButtonGravity = GetParam().gravity;
    MobileInput* gas = Button(MobileButtonType::Gas, "Gas");
    Frames(1);
    gas->Press();
    Frames(6);
    EXPECT_NEAR(gas->input(), std::min(1.0f, GetParam().sensitivity * 0.1f), 1e-4f);
    // The car's view must be the button's own ramped value, not a second ramp on top of it.
    EXPECT_NEAR(VehicleInputs::Current().gas, gas->input(), 1e-6f);
    // The slowest rate here, 2 per second, needs half a second for the full range, so two seconds
    // are ample and the end values can be compared exactly.
    Seconds(2);
    EXPECT_EQ(gas->input(), 1.0f);
    gas->Release();
    Frames(6);
    EXPECT_NEAR(gas->input(), std::max(0.0f, 1.0f - GetParam().gravity * 0.1f), 1e-4f);
    Seconds(2);
    EXPECT_EQ(gas->input(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Rates, ButtonRampTest,
                         ::testing::Values(RampCase{3.0f, 5.0f}, RampCase{2.0f, 4.0f},
                                           RampCase{20.0f, 20.0f}));

// Goes through ExecuteEvents with the handler interfaces, the way a finger's events arrive, where
// the ramp tests call Press() directly. pressing() has to change within the call, before a frame
// runs.
TEST_F(VehicleInputTest, PointerPressAndReleaseReachTheButton) {
    MobileInput* brake = Button(MobileButtonType::Brake, "Brake");
    Frames(1);
    PointerEventData data;
    ExecuteEvents::Execute<IPointerDownHandler>(brake->gameObject(), data,
                                                &IPointerDownHandler::OnPointerDown);
    EXPECT_TRUE(brake->pressing());
    Seconds(1);
    EXPECT_EQ(VehicleInputs::Current().brake, 1.0f);
    ExecuteEvents::Execute<IPointerUpHandler>(brake->gameObject(), data,
                                              &IPointerUpHandler::OnPointerUp);
    EXPECT_FALSE(brake->pressing());
    // A button hidden while held lets go at once.
    brake->Press();
    Seconds(1);
    // No frame runs between the hiding and the check, so the input has to drop inside SetActive
    // itself. A drop at the gravity rate would still read close to 1 here.
    brake->gameObject()->SetActive(false);
    EXPECT_EQ(VehicleInputs::Current().brake, 0.0f);
}

struct ModeCase {
    const char* name;
    MobileController mode;
    float steer;  // expected from: right button held, wheel turned 135 degrees, tilt 0.2 g
};

class InputModeTest : public VehicleFixture, public ::testing::WithParamInterface<ModeCase> {};

// All the steering controls are worked at once, so the mode alone decides which one reaches the
// steer value. The button gives a full 1, the wheel 135 of 270 degrees = 0.5, and tilt 0.2 g times
// the sensitivity 2.5 = 0.5.
TEST_P(InputModeTest, SteeringComesFromTheControlOfTheMobileInputMode) {
    VehicleSettings::mobileController = GetParam().mode;
    VehicleSettings::gyroSensitivity = 2.5f;
    MobileInput* right = Button(MobileButtonType::Right, "Right");
    MobileInput* gas = Button(MobileButtonType::Gas, "Gas");
    auto* wheel = GameObject::New("Wheel")->AddComponent<SteeringWheel>();
    wheel->transform()->SetPosition({100, 100, 0});
    Frames(1);
    right->Press();
    gas->Press();
    // The wheel's centre is at (100, 100), so the finger starts 100 units to its right. The turn
    // then goes in quarter steps, because a single half turn would look the same in either
    // direction.
    wheel->PressAt({200, 100});
    wheel->DragTo({100, 0});          // a quarter turn clockwise
    wheel->DragTo({0, 100});          // another quarter: 180
    // 29.29 is 100 - 100 * cos 45°, which keeps the finger on the same circle, now at the lower
    // left.
    wheel->DragTo({29.29f, 29.29f});  // back by an eighth: 135
    Input::SetAcceleration({0.2f, 0.0f, -1.0f});
    // Gives the held buttons time to ramp up to 1; the exact comparison of gas below depends on
    // it.
    Seconds(1);
    const VehicleInputState in = VehicleInputs::Current();
    EXPECT_NEAR(in.steer, GetParam().steer, 1e-3f);
    EXPECT_EQ(in.gas, 1.0f) << "gas works in every mode";
}

// The last argument names the cases after their struct entry. Googletest wants such names unique
// and made of letters and digits, without spaces.
INSTANTIATE_TEST_SUITE_P(Modes, InputModeTest,
                         ::testing::Values(ModeCase{"Buttons", MobileController::TouchScreen, 1.0f},
                                           ModeCase{"SteeringWheel",
                                                    MobileController::SteeringWheel, 0.5f},
                                           ModeCase{"Tilt", MobileController::Gyro, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The finger circles the centre (300, 200) at a distance of 100. Clockwise turns count as positive
// angles, and the input is the angle divided by the 270 degree lock.
TEST_F(VehicleInputTest, TheSteeringWheelTurnsWithTheFingerUpToItsLockAndSpringsBack) {
    auto* wheel = GameObject::New("Wheel")->AddComponent<SteeringWheel>();
    wheel->transform()->SetPosition({300, 200, 0});
    Frames(1);
    wheel->PressAt({400, 200});
    wheel->DragTo({300, 100});  // clockwise, a quarter turn: steer right
    EXPECT_NEAR(wheel->angle(), 90.0f, 1e-3f);
    EXPECT_NEAR(wheel->input(), 90.0f / 270.0f, 1e-4f);
    // A positive z rotation is counter-clockwise, so a wheel turned right is drawn at -90. The
    // Euler angle may come back as 270, which DeltaAngle folds to -90.
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, wheel->transform()->localEulerAngles().z), -90.0f, 1e-2f)
        << "drawn turned";
    // Four more clockwise quarters: left, top, right, bottom. From 90 the angle goes to 180 and
    // 270 and stays there, where an unlimited wheel would reach 450.
    for (Vector2 p : {Vector2(200, 200), Vector2(300, 300), Vector2(400, 200), Vector2(300, 100)})
        wheel->DragTo(p);
    EXPECT_EQ(wheel->angle(), 270.0f) << "held at the lock";
    EXPECT_EQ(wheel->input(), 1.0f);
    wheel->Release();
    Seconds(0.5f);
    // Half a second takes off 180 degrees, which is a release speed of 360 degrees per second. The
    // remaining 90 need another quarter of a second, and the wheel must then stop at exactly 0
    // without swinging past it.
    EXPECT_NEAR(wheel->angle(), 270.0f - 180.0f, 1e-2f) << "turns back at releaseSpeed";
    Seconds(1);
    EXPECT_EQ(wheel->angle(), 0.0f);
    // A tap on the hub does not grab it.
    wheel->PressAt({300, 201});
    EXPECT_FALSE(wheel->held());
}

// The two flags say whether the left and right buttons, and the wheel, should be active in that
// mode.
struct PanelCase {
    const char* name;
    MobileController mode;
    bool buttons, wheel;
};

class MobileButtonsTest : public VehicleFixture, public ::testing::WithParamInterface<PanelCase> {};

// The panel is given its controls and the mode before its first frame. The controls are not
// children of the panel, so activeSelf shows what was done to each one itself.
TEST_P(MobileButtonsTest, ShowsTheSteeringControlsOfTheMode) {
    auto* panel = GameObject::New("Controls")->AddComponent<MobileButtons>();
    panel->gasButton = Button(MobileButtonType::Gas, "Gas");
    panel->brakeButton = Button(MobileButtonType::Brake, "Brake");
    panel->leftButton = Button(MobileButtonType::Left, "Left");
    panel->rightButton = Button(MobileButtonType::Right, "Right");
    panel->steeringWheel = GameObject::New("Wheel")->AddComponent<SteeringWheel>();
    VehicleSettings::mobileController = GetParam().mode;
    Frames(2);
    EXPECT_EQ(panel->leftButton->gameObject()->activeSelf(), GetParam().buttons);
    EXPECT_EQ(panel->rightButton->gameObject()->activeSelf(), GetParam().buttons);
    EXPECT_EQ(panel->steeringWheel->gameObject()->activeSelf(), GetParam().wheel);
    // The pedals have no column in the case table, because they stay on in every mode.
    EXPECT_TRUE(panel->gasButton->gameObject()->activeSelf());
    EXPECT_TRUE(panel->brakeButton->gameObject()->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Modes, MobileButtonsTest,
    ::testing::Values(PanelCase{"Buttons", MobileController::TouchScreen, true, false},
                      PanelCase{"SteeringWheel", MobileController::SteeringWheel, false, true},
                      PanelCase{"Tilt", MobileController::Gyro, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The car reads the on-screen controls here because externalController is left alone, unlike in
// the prefab tests. The ground reaches from z = -500 to 500, so starting at -300 leaves 800 units
// of road ahead.
TEST_F(VehicleInputTest, TheOnScreenPedalsDriveThePlayersCar) {
    Ground();
    CarController* car = Car({0, 0.05f, -300});
    MobileInput* gas = Button(MobileButtonType::Gas, "Gas");
    MobileInput* brake = Button(MobileButtonType::Brake, "Brake");
    MobileInput* left = Button(MobileButtonType::Left, "Left");
    // Lets the car settle on its springs before the pedals are touched.
    Seconds(1);
    gas->Press();
    left->Press();
    Seconds(3);
    EXPECT_GT(car->speed, 20.0f);
    // The car starts out facing +z, so its left is the negative x side.
    EXPECT_LT(car->transform()->position().x, -2.0f) << "turned left";
    gas->Release();
    left->Release();
    // One held pedal does two jobs: it stops the car and then drives it backwards. The test counts
    // on autoReverse being on at this point and does not set it.
    brake->Press();
    Seconds(4);
    EXPECT_EQ(car->GearLabel(), "R") << "held brake backs up with automatic reverse";
    EXPECT_LT(car->forwardSpeed(), -2.0f);
}

}  // namespace
}  // namespace vehicletest
