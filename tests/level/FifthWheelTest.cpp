// The fifth-wheel spot, the pivot control, its sensors and gauges, and the
// raise prompt: on the shipped fifth-wheel missions where the level matters,
// on small scenes built here where one component does.
#include <gtest/gtest.h>

#include "GameTestSupport.h"

#include <string>

#include "level/DeactivatePromptMessage.h"
#include "level/FinalParking5thWheelLevels.h"
#include "level/GameControllerNEW.h"
#include "level/Raycaster.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/vehiclekit/CarController.h"
#include "store/PlayerPrefsManager.h"
#include "store/StoreKeys.h"
#include "vehicle/Activate5thWheelControls.h"
#include "vehicle/CarRaycaster.h"
#include "vehicle/FifthParking.h"
#include "vehicle/FifthParking1.h"
#include "vehicle/FifthWheel.h"

using namespace platform;
using Spot = FinalParking5thWheelLevels;

namespace {

std::string Log() { return carpark::testing::LogText(); }

// Load fills the four pointers, and the placing helpers and StartClock's callers use them
// unchecked, so a test has to assert Load first. The small-scene tests never call Load; for them
// the pointers stay null and only SetUp and TearDown matter. Flags such as Spot::reached are
// static and outlive any one scene.
class FifthWheelTest : public ::testing::Test {
protected:
    void SetUp() override { carpark::testing::CleanStart(); }
    void TearDown() override { carpark::testing::CleanStart(); }

    // Loads fifth-wheel mission n and runs until its car stands at the start.
    bool Load(int n, int vehicle = 0) {
        PlayerPrefsManager::SetSelectedVehicle(vehicle);
        // Mission 1 is build index 105 and mission 4 is 108. The vehicle is chosen before the
        // load, and the car, spot and zone are looked at only after the 2.5 s run, because the car
        // has to be standing at the start by then.
        if (!SceneManager::LoadSceneNow(n + 104)) return false;
        gc = GameObject::FindObjectOfType<GameControllerNEW>();
        Engine::Advance(2.5f);
        spot = GameObject::FindObjectOfType<Spot>();
        zone = GameObject::FindObjectOfType<Activate5thWheelControls>();
        if (!gc || !gc->vehicleController || !spot || !zone) return false;
        wheel = gc->vehicleController->GetComponent<FifthWheel>();
        return wheel != nullptr;
    }
    // A failed ASSERT returns from this helper only, so the calling test carries on with the
    // engine button untapped.
    void StartClock() {
        ASSERT_TRUE(Input::TapObject("LevelUI/Canvas/HUD/EngineBtn"));
        Engine::Advance(1.5f);
    }
    CarController* car() const { return gc->vehicleController.get(); }
    static float Yaw(Transform* t) { return t->eulerAngles().y; }
    void Place(Vector3 p, float yaw) { carpark::testing::PlaceCar(car(), p, yaw); }
    // On the bay's centre (or `along` metres down it), facing `off` degrees from its heading.
    void PlaceInBay(float off = 0.0f, float along = 0.0f) {
        // The offset runs along the bay's own forward axis, so -0.3 puts the car 0.3 m short of
        // the centre. The height is a fixed 0.3 whatever the spot's height, and off is added to
        // the bay's yaw in degrees.
        const Vector3 c = spot->transform()->position() + spot->transform()->forward() * along;
        Place(Vector3(c.x, 0.3f, c.z), Yaw(spot->transform()) + off);
    }
    // The spot on its own: the zone on the bay's centre would take the car.
    void WithoutZone() { zone->gameObject()->SetActive(false); }
    // The 25 m are measured along the world's z axis, not the bay's, and the car faces yaw 0.
    void PlaceFarAway() { Place(spot->transform()->position() + Vector3(0, 0.3f, -25), 0); }
    // Into the zone: the fifth wheel comes down.
    void EnterZone() {
        const Vector3 p = zone->transform()->position();
        Place(Vector3(p.x, 0.3f, p.z), Yaw(zone->transform()));
    }

    // Plain pointers into the loaded scene; the fixture does not own them, and loading another
    // mission means fetching them again through Load.
    GameControllerNEW* gc = nullptr;
    Spot* spot = nullptr;
    Activate5thWheelControls* zone = nullptr;
    FifthWheel* wheel = nullptr;
};

// The count of corner sensors decides: eight never complete, nine do, a
// second after the entry; the checkpoint route has no say (mission 4 has one).
TEST_F(FifthWheelTest, NineCornerSensorsCompleteEightNever) {
    ASSERT_TRUE(Load(4)) << Log();
    WithoutZone();
    StartClock();
    ASSERT_EQ(PlayerPrefs::GetInt(StoreKeys::AllCheckpoints), 0) << "the route is not crossed";
    GameObject* corner = GameObject::Find("ParkingBay/Corner9");
    ASSERT_NE(corner, nullptr);
    // One of the nine sensors is switched off before the car arrives, so the count can reach 8 at
    // most. The 4 s that follow are well beyond the one-second wait, which leaves the count as the
    // only thing holding completion back.
    corner->SetActive(false);
    PlaceInBay();
    Engine::Advance(4.0f);
    EXPECT_TRUE(spot->startTimer) << "measuring";
    EXPECT_EQ(Spot::colliderCount1, 8);
    EXPECT_FALSE(Spot::reached);
    corner->SetActive(true);
    // 0.3 s is shorter than the one-second wait. Completion this soon shows that the second is
    // counted from the car's entry and does not restart when the ninth sensor joins.
    Engine::Advance(0.3f);
    EXPECT_EQ(Spot::colliderCount1, 9);
    EXPECT_TRUE(Spot::reached);
    for (const auto& wall : spot->parkingWalls) {
        ASSERT_TRUE(wall);
        EXPECT_EQ(wall->GetComponent<MeshRenderer>()->sharedMaterial(), spot->Green) << wall->name;
    }
    EXPECT_EQ(gc->virtualCamera->Priority, 20);
    // With the 0.3 s above, 1.9 s have passed since the ninth sensor came back, enough for the 1.5
    // s delay before the level is finished.
    Engine::Advance(1.6f);
    EXPECT_TRUE(gc->levelFinished) << "LevelCleared 1.5 s later";
}

TEST_F(FifthWheelTest, AMovingCarCompletesOnceNineSensorsHoldItASecond) {
    ASSERT_TRUE(Load(1)) << Log();
    WithoutZone();
    StartClock();
    Rigidbody* rb = car()->rigid();
    // Kinematic, so the car moves only by the MovePosition steps below and no force or contact
    // changes its speed.
    rb->isKinematic = true;
    PlaceInBay(0.0f, -0.3f);
    const Vector3 along = spot->transform()->forward();
    float waited = 0.0f;
    // Each frame moves the car 0.3 / 60 = 0.005 m. Starting 0.3 m short, it reaches the centre
    // after about 1 s, just when completion is due. The 2 s limit ends the loop if completion
    // never comes, and the check on reached then fails.
    while (!Spot::reached && waited < 2.0f) {
        rb->MovePosition(rb->position() + along * (0.3f / 60.0f));
        Engine::Frame(1.0f / 60.0f);
        waited += 1.0f / 60.0f;
    }
    EXPECT_TRUE(Spot::reached) << "still rolling at 0.3 m/s";
    EXPECT_NEAR(waited, 1.0f, 0.1f);
}

TEST_F(FifthWheelTest, AnEntryFortyFiveDegreesOffIsIgnoredUntilACorrectReentry) {
    ASSERT_TRUE(Load(1)) << Log();
    WithoutZone();
    StartClock();
    PlaceInBay(45.0f);
    // Three times the wait a correct entry needs, so a timer that had started would have completed
    // by now.
    Engine::Advance(3.0f);
    EXPECT_FALSE(spot->startTimer);
    EXPECT_FALSE(Spot::reached);
    // The angle is judged on entry, so the car has to leave the bay, with time for the exit to
    // register, before another placement counts as a new entry.
    PlaceFarAway();
    Engine::Advance(0.5f);
    PlaceInBay(-30.0f);
    Engine::Advance(0.2f);
    EXPECT_TRUE(spot->startTimer) << "30 degrees off is a correct entry";
    // Straightened without leaving the bay: the entry accepted at 30 degrees still stands and goes
    // on to completion.
    PlaceInBay();
    Engine::Advance(1.5f);
    EXPECT_TRUE(Spot::reached);
}

// Zone, lowering, buttons at 5 s with the swing pointer, the swing, the
// second entry of the zone, the raise.
TEST_F(FifthWheelTest, TheZoneLowersTheWheelOnceAndTheButtonsComeAfterFiveSeconds) {
    ASSERT_TRUE(Load(1)) << Log();
    StartClock();
    ASSERT_FALSE(Spot::TutEnded) << "mission 1 teaches the manoeuvre";
    GameObject* controls = GameObject::Find("LevelUI/Canvas/HUD/DriveControls");
    ASSERT_NE(controls, nullptr);
    EnterZone();
    Engine::Advance(0.1f);
    // isOnce reads false once the zone has been used. The car is frozen, the camera raised and the
    // drive controls hidden within 0.1 s of entry, long before the swing buttons appear.
    EXPECT_FALSE(zone->isOnce);
    EXPECT_TRUE(car()->rigid()->isKinematic);
    EXPECT_EQ(wheel->CM_Cam->Priority, FifthWheel::kCameraPriority);
    EXPECT_FALSE(controls->activeSelf());
    // 0.1 + 4.7 = 4.8 s after entry the buttons must still be hidden; the next 0.3 s brings it to
    // 5.1 s, past the five-second mark. Changing one of these waits shifts both checks.
    Engine::Advance(4.7f);
    EXPECT_FALSE(wheel->RightBtn->activeSelf()) << "4.8 s after";
    Engine::Advance(0.3f);
    EXPECT_TRUE(wheel->LeftBtn->activeSelf());
    EXPECT_TRUE(wheel->RightBtn->activeSelf());
    EXPECT_TRUE(wheel->DeactivateBtn->activeSelf());
    EXPECT_TRUE(wheel->Pointer1->activeSelf());
    EXPECT_NEAR(wheel->FifthWheelTransform->localPosition().y, FifthWheel::kLoweredHeight, 1e-3f);
    EXPECT_NEAR(car()->transform()->eulerAngles().x, FifthWheel::kTilt, 0.05f);
    EXPECT_FALSE(Spot::isCarPosRestored);

    // Holding the swing button turns the car about the vertical and spins the wheel.
    const float yaw = Yaw(car()->transform());
    // Button 0 raises the yaw. Half a second of holding gives half of rotationSpeed in degrees, so
    // a speed of 20 would turn the car by 10. DeltaAngle takes the short way round, so a swing
    // from 355 to 5 counts as 10 and not -350.
    wheel->onButtonPressed(0);
    Engine::Advance(0.5f);
    wheel->onButtonReleased();
    EXPECT_NEAR(Mathf::DeltaAngle(yaw, Yaw(car()->transform())), wheel->rotationSpeed * 0.5f, 0.5f);

    wheel->Deactivate5thWheel();
    // The two flags change at different times. isCarPosRestored1 is set inside the call, before
    // any frame runs, and marks that raising has begun; isCarPosRestored is still false while the
    // wheel is down and is seen true once the car is drivable again.
    EXPECT_TRUE(Spot::isCarPosRestored1);
    Engine::Advance(2.1f);
    EXPECT_FALSE(car()->rigid()->isKinematic);
    EXPECT_TRUE(controls->activeSelf());
    EXPECT_EQ(wheel->CM_Cam->Priority, 0);
    EXPECT_FALSE(wheel->RightBtn->activeSelf());
    EXPECT_TRUE(wheel->ActivateBtn->activeSelf());
    EXPECT_TRUE(Spot::isCarPosRestored);
    // Control is back 2.1 s after the raise begins, but the wheel's height is checked only at 3.1
    // s, so the player may drive before that check.
    Engine::Advance(1.0f);
    EXPECT_NEAR(wheel->FifthWheelTransform->localPosition().y, FifthWheel::kRaisedHeight, 1e-3f);

    // A second entry of the zone does nothing.
    PlaceFarAway();
    // The car stays away for half a second so that its return is a real second entry. The first
    // entry froze the car within 0.1 s, so 2.5 s with the car still free shows that the zone no
    // longer acts.
    Engine::Advance(0.5f);
    EnterZone();
    Engine::Advance(2.5f);
    EXPECT_FALSE(car()->rigid()->isKinematic);
    EXPECT_EQ(wheel->CM_Cam->Priority, 0);
    EXPECT_TRUE(controls->activeSelf());
}

TEST_F(FifthWheelTest, PointerOneStaysHiddenOnceTheTutorialHasEnded) {
    ASSERT_TRUE(Load(2)) << Log();
    StartClock();
    ASSERT_TRUE(Spot::TutEnded);
    EnterZone();
    Engine::Advance(5.2f);
    // The button is checked as well, because a hidden pointer would prove nothing if the five
    // seconds had not yet passed.
    EXPECT_TRUE(wheel->RightBtn->activeSelf());
    EXPECT_FALSE(wheel->Pointer1->activeSelf());
}

// A side sensor seeing an obstacle on layer 10 holds back that side's
// swing: neither the car nor the wheel turns. Other layers do not count.
TEST_F(FifthWheelTest, TheSideSensorBlocksTheSwingOnLayerTenOnly) {
    ASSERT_TRUE(Load(1)) << Log();
    StartClock();
    EnterZone();
    Engine::Advance(5.2f);
    CarRaycaster* sensors = wheel->_carRaycaster.get();
    ASSERT_NE(sensors, nullptr);
    Transform* right = sensors->_raycastRightPoint.get();
    GameObject* block = GameObject::New("Block");
    block->AddComponent<BoxCollider>()->size = Vector3(0.4f, 1.0f, 0.4f);
    // The box is 0.4 m deep, so adding 0.2 puts its near face, met squarely, at half of
    // _avoidDistance. For a distance of 1 m the centre is at 0.7 m and the face at 0.5 m, well
    // within reach.
    block->transform()->SetPosition(right->position() + right->forward() * (sensors->_avoidDistance * 0.5f + 0.2f));
    // The same block stays in place and only its layer changes. Layer 0 comes second, so that pass
    // also shows the stop being lifted again.
    for (int layer : {CarRaycaster::kObstacleLayer, 0}) {
        SCOPED_TRACE("layer " + std::to_string(layer));
        block->layer = layer;
        Engine::Advance(0.1f);
        EXPECT_EQ(sensors->StopRightControl, layer == CarRaycaster::kObstacleLayer);
        EXPECT_FALSE(sensors->StopLeftControl);
        // Both rotations are taken after the sensors have had time to see the new layer and just
        // before the press, so only the swing can change them. The hub's is local, which leaves
        // out any turn of its parent.
        const Quaternion body = car()->transform()->rotation();
        const Quaternion hub = wheel->FifthWheelTransform->localRotation();
        wheel->onButtonPressed(1);
        Engine::Advance(0.05f);
        wheel->onButtonReleased();
        const bool turned = Quaternion::Angle(body, car()->transform()->rotation()) > 0.1f;
        const bool spun = Quaternion::Angle(hub, wheel->FifthWheelTransform->localRotation()) > 0.1f;
        EXPECT_EQ(turned, layer != CarRaycaster::kObstacleLayer);
        EXPECT_EQ(spun, layer != CarRaycaster::kObstacleLayer);
    }
}

// ---- gauges and the raise prompt on small scenes ----------------------------------

GameObject* Box(const char* name, Vector3 at, int layer = 0) {
    // A one-metre cube centred on the given point, so each face lies 0.5 m from it; the distances
    // in the tests below depend on that.
    GameObject* o = GameObject::New(name);
    o->AddComponent<BoxCollider>()->size = Vector3(1, 1, 1);
    o->transform()->SetPosition(at);
    o->layer = layer;
    return o;
}

TEST_F(FifthWheelTest, TheRayGaugeFillsByTheNearestLengthAndKeepsItsLastValue) {
    GameObject* sensor = GameObject::New("RightCube");
    GameObject* bar = GameObject::New("Bar");
    Image* fill = bar->AddComponent<Image>();
    GameObject* panel = GameObject::New("Panel");
    // Hidden at first, so the check at the end proves that the gauge itself shows the panel.
    panel->SetActive(false);
    auto* gauge = GameObject::New("Gauge")->AddComponent<FifthParking>();
    gauge->RightCube = sensor->transform();
    gauge->ParkingBarFill = fill;
    gauge->ParkingImage = panel;
    // The obstacle's near face at the distance, along the sensor's right axis.
    GameObject* obstacle = Box("Obstacle", Vector3(1.3f, 0, 0));
    struct Case {
        float distance, fill;
    };
    // A distance of 0.8 puts the centre at 1.3 and the near face at 0.8. The order matters: 7.0 m
    // gives no new reading, so the bar keeps the 0.1 left by 5.4 m. Placed right after 0.8 m, it
    // would keep 1.0 instead.
    for (Case c : {Case{0.8f, 1.0f}, Case{3.2f, 0.5f}, Case{1.9f, 0.8f}, Case{5.4f, 0.1f}, Case{7.0f, 0.1f}}) {
        obstacle->transform()->SetPosition(Vector3(c.distance + 0.5f, 0, 0));
        Engine::Advance(0.1f);
        EXPECT_NEAR(fill->fillAmount(), c.fill, 1e-4f) << c.distance << " m";
    }
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(FifthWheelTest, TheDistanceGaugeRunsFromItsStartToItsFullFill) {
    GameObject* target = GameObject::New("Target");
    GameObject* mid = GameObject::New("Mid");
    mid->tag = "VehMidPoint";
    GameObject* car = Box("Car", Vector3(4, 0, 0));
    car->tag = "Player";
    car->AddComponent<Rigidbody>()->isKinematic = true;
    // The marker keeps its zero local position, so it moves to the car's centre at x = 4, which is
    // 4 m from the target at the origin.
    mid->transform()->SetParent(car->transform(), false);
    GameObject* volume = GameObject::New("Volume");
    auto* box = volume->AddComponent<BoxCollider>();
    box->size = Vector3(20, 4, 20);
    box->isTrigger = true;
    auto* gauge = volume->AddComponent<FifthParking1>();
    gauge->thisTransform = target->transform();
    gauge->fill_value = 0.8f;
    gauge->minimumDistance = 0.5f;
    Image* fill = GameObject::New("Fill")->AddComponent<Image>();
    gauge->parkingSign = fill;
    Engine::Advance(1.2f);
    ASSERT_EQ(gauge->otherTransform.get(), mid->transform()) << "the mid-point marker, found after 1 s";
    EXPECT_FALSE(gauge->startTimer) << "the wheel is not down";
    // Stands in for a real lowering. The car is already inside the volume, yet measuring starts
    // only with this flag, and the gauge clears it so that one lowering starts it once.
    FifthWheel::is5thWheelMode = true;
    Engine::Advance(0.1f);
    ASSERT_TRUE(gauge->startTimer);
    EXPECT_FALSE(FifthWheel::is5thWheelMode) << "once per lowering";
    EXPECT_FLOAT_EQ(gauge->maxDistance, 4.0f);
    // At the starting distance of 4 m the fill is 0.8 * 0.5 / 4 = 0.1. With the marker on the
    // target it is 0.8 * 1.125 = 0.9, so the bar ends above fill_value by the share that
    // minimumDistance adds.
    EXPECT_NEAR(fill->fillAmount(), 0.8f * 0.5f / 4.0f, 1e-4f);
    car->GetComponent<Rigidbody>()->MovePosition(Vector3::zero());
    Engine::Advance(0.1f);
    EXPECT_NEAR(fill->fillAmount(), 0.8f * (1.0f + 0.5f / 4.0f), 1e-4f);
    // The volume is 20 m wide and reaches 10 m either side of the origin, so x = 30 is clearly
    // outside.
    car->GetComponent<Rigidbody>()->MovePosition(Vector3(30, 0, 0));
    Engine::Advance(0.1f);
    EXPECT_FALSE(gauge->startTimer) << "the car left the volume";
}

TEST_F(FifthWheelTest, TheRaisePromptShowsWhileTheRayMeetsLayerNineUnlessRaising) {
    GameObject* prompt = GameObject::New("Prompt");
    prompt->SetActive(false);
    GameObject* p1 = GameObject::New("P1");
    p1->tag = "Point1";
    GameObject* p2 = GameObject::New("P2");
    p2->tag = "Point2";
    auto* message = GameObject::New("Message")->AddComponent<DeactivatePromptMessage>();
    message->DeactivatePromptMsg = prompt;
    auto* ray = GameObject::New("Ray")->AddComponent<Raycaster>();
    ray->_deactivatePromptMessage = message;
    ray->_distance = 3.0f;
    // Both pointers start visible and are hidden about a second after the start, so the run has to
    // pass that point before the prompt is tested. Point2 later comes back together with the
    // prompt.
    Engine::Advance(1.1f);
    EXPECT_FALSE(p1->activeSelf()) << "both pointers hidden a second after start";
    EXPECT_FALSE(p2->activeSelf());
    GameObject* wheelBox = Box("Wheel", Vector3(0, 0, 2), 0);
    // The box stands at z = 2 with its near face at 1.5 m, inside the 3 m ray, so only the layer
    // can keep it from being seen. 8 and 10 are the neighbours of 9 and would expose a layer mask
    // shifted by one.
    for (int layer : {0, 8, 10}) {
        wheelBox->layer = layer;
        Engine::Advance(0.1f);
        EXPECT_FALSE(prompt->activeSelf()) << "layer " << layer << " is not seen";
    }
    wheelBox->layer = 9;
    Engine::Advance(0.1f);
    EXPECT_TRUE(prompt->activeSelf());
    EXPECT_TRUE(p2->activeSelf());
    // The near face is now at 7.5 m, beyond the 3 m ray, and the prompt goes away by itself.
    wheelBox->transform()->SetPosition(Vector3(0, 0, 8));
    Engine::Advance(0.1f);
    EXPECT_FALSE(prompt->activeSelf());
    // Set before the box returns to the spot where it raised the prompt earlier, so the flag alone
    // accounts for the prompt staying hidden. Deactivate5thWheel sets the same flag in play.
    Spot::isCarPosRestored1 = true;
    wheelBox->transform()->SetPosition(Vector3(0, 0, 2));
    Engine::Advance(0.1f);
    EXPECT_FALSE(prompt->activeSelf()) << "the wheel is being raised";
}

}  // namespace
