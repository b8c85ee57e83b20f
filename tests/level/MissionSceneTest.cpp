// Career mission 1 as shipped: its scene, the level UI prefab and the
// environment scene, loaded the way the game loads them.
#include <string>
#include <utility>

#include "LevelFixture.h"
#include <sstream>
#include "level/FinalParking.h"
#include "menu/VehicleModificationsMenu.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/MobileInput.h"
#include "store/StoreKeys.h"

using namespace platform;
using State = GameControllerNEW::GameState;

namespace {

std::string Log() {
    std::ostringstream out;
    for (const auto& e : Debug::Entries()) out << e.message << "\n";
    return out.str();
}
bool AnyError() {
    for (const auto& e : Debug::Entries())
        if (e.type == LogType::Error) return true;
    return false;
}

class MissionSceneTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        SceneManager::SetBuildTable({{1, "MenuStandIn", "scenes/level/MenuStandIn.json"},
                                     {2, "Mission1", "scenes/level/Mission1.json"},
                                     {124, "MenuStandInLowEnd", "scenes/level/MenuStandIn.json"},
                                     {125, "Mission1Env", "scenes/level/Mission1Env.json"}});
    }
    static GameControllerNEW* LoadMission() {
        Debug::Clear();
        if (!SceneManager::LoadSceneNow(2)) return nullptr;
        Engine::Advance(1.5f);
        return GameObject::FindObjectOfType<GameControllerNEW>();
    }
};

TEST_F(MissionSceneTest, MissionOneStartsWithItsEnvironmentAndTheSelectedVehicle) {
    PlayerPrefsManager::SetSelectedVehicle(3);
    GameControllerNEW* gc = LoadMission();
    ASSERT_NE(gc, nullptr) << Log();
    EXPECT_NE(SceneManager::GetSceneByName("Mission1Env"), nullptr) << "environment loaded additively";
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex, 2);
    EXPECT_EQ(gc->truckArray.size(), 10u);
    for (const auto& v : gc->truckArray) EXPECT_TRUE(v);
    ASSERT_TRUE(GameControllerNEW::playerRef);
    EXPECT_EQ(GameControllerNEW::playerRef->name.rfind("Vehicle3", 0), 0u) << GameControllerNEW::playerRef->name;
    EXPECT_TRUE(gc->vehicleController);
    EXPECT_TRUE(gc->cameraObj);
    EXPECT_EQ(gc->MissionNo->text, "MISSION   1");
    EXPECT_EQ(gc->currentState, State::isWaitForStart);
    EXPECT_FALSE(gc->loadingScreen->activeSelf()) << "the loading screen goes after 1 s";
    ASSERT_TRUE(gc->virtualCamera);
    EXPECT_EQ(gc->virtualCamera->Priority, 0);
    EXPECT_TRUE(gc->_StarSystem);
    EXPECT_EQ(gc->selectedControlimage.size(), 3u);
    EXPECT_FALSE(AnyError()) << Log();
}

TEST_F(MissionSceneTest, PanelButtonsReachTheController) {
    GameControllerNEW* gc = LoadMission();
    ASSERT_NE(gc, nullptr) << Log();

    ASSERT_TRUE(Input::TapObject("LevelUI/Canvas/HUD/EngineBtn"));
    Engine::Advance(0.1f);
    EXPECT_EQ(gc->currentState, State::isGamePlay);

    ASSERT_TRUE(Input::TapObject("LevelUI/Canvas/HUD/PauseBtn"));
    Engine::Advance(0.1f);
    EXPECT_TRUE(gc->pauseDialogue->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale, 0.0f);
    // Each on/off mark sits on the button it answers.
    for (const auto& [mark, button] : {std::pair{"soundOnOff", "Sound"}, std::pair{"musicOnOff", "Music"}}) {
        auto rectOf = [](const std::string& name) {
            GameObject* go = GameObject::Find("LevelUI/Canvas/pauseDialogue/" + name);
            return go ? RectTransformUtility::GetScreenRect(go->GetComponent<RectTransform>()) : Rect();
        };
        EXPECT_TRUE(rectOf(button).Contains(rectOf(mark).center())) << mark;
    }

    ASSERT_TRUE(Input::TapObject("LevelUI/Canvas/pauseDialogue/ControlWheel"));
    Engine::Advance(0.1f);
    EXPECT_EQ(PlayerPrefsManager::GetControls(), 1);

    ASSERT_TRUE(Input::TapObject("LevelUI/Canvas/pauseDialogue/Resume"));
    Engine::Advance(0.1f);
    EXPECT_FALSE(gc->pauseDialogue->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);

    ASSERT_TRUE(Input::TapObject("LevelUI/Canvas/HUD/PauseBtn"));
    Engine::Advance(0.1f);
    ASSERT_TRUE(Input::TapObject("LevelUI/Canvas/pauseDialogue/LevelList"));
    Engine::Advance(1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex, 1);
    EXPECT_NE(GameObject::Find("Canvas/MenuLabel"), nullptr);
}

// The bars that fill while the car stands in its bay (the career's and the
// fifth-wheel's two) leave the countdown above them readable.
TEST_F(MissionSceneTest, ParkingBarsKeepClearOfTheCountdown) {
    GameControllerNEW* gc = LoadMission();
    ASSERT_NE(gc, nullptr) << Log();
    auto hud = [&](const char* path) {
        Transform* t = gc->transform()->Find(std::string("Canvas/HUD/") + path);
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject() : nullptr;
    };
    for (const char* bar : {"ParkingImage", "FifthWheelControls", "FifthWheelControls/DistanceGauge",
                            "FifthWheelControls/RayGauge"})
        if (GameObject* go = hud(bar)) go->SetActive(true);
    Engine::Advance(0.1f);
    auto rectOf = [&](const char* path) {
        GameObject* go = hud(path);
        return go ? RectTransformUtility::GetScreenRect(go->GetComponent<RectTransform>()) : Rect();
    };
    const Rect time = rectOf("gameTime");
    for (const char* bar : {"ParkingImage", "FifthWheelControls/DistanceGauge", "FifthWheelControls/RayGauge"})
        EXPECT_LE(rectOf(bar).yMax(), time.yMin()) << bar << " reaches into the countdown";
    EXPECT_LE(rectOf("FifthWheelControls/RayGauge").yMax(), rectOf("FifthWheelControls/DistanceGauge").yMin())
        << "the fifth-wheel's two bars one under the other";
}

// The car a level hands the player stands with its engine off: gas does
// nothing and the countdown does not run until the engine button, and a car
// put in the bay before that does not clear the level.
TEST_F(MissionSceneTest, NoDriveAndNoClearBeforeTheEngineButton) {
    GameControllerNEW* gc = LoadMission();
    ASSERT_NE(gc, nullptr) << Log();
    CarController* car = gc->vehicleController.get();
    ASSERT_NE(car, nullptr);
    EXPECT_FALSE(car->engineRunning) << "the model's restore stops the engine 0.5 s after start";

    auto* gas = GameObject::Find("LevelUI/Canvas/HUD/DriveControls/Gas")->GetComponent<MobileInput>();
    const Vector3 start = car->transform()->position();
    const std::string shown = gc->gameTime->text;
    gas->Press();
    Engine::Advance(3.0f);
    gas->Release();
    EXPECT_LT(Vector3::Distance(car->transform()->position(), start), 0.05f) << "no drive with the engine off";
    EXPECT_EQ(gc->currentState, State::isWaitForStart);
    EXPECT_EQ(gc->gameTime->text, shown) << "the countdown has not started";

    // Straight into the bay, route open, engine still off.
    PlayerPrefs::SetInt(StoreKeys::AllCheckpoints, 1);
    auto* bay = GameObject::FindObjectOfType<FinalParking>();
    ASSERT_NE(bay, nullptr);
    const Vector3 in = bay->transform()->position() + Vector3(0, 0.1f, 0);
    Rigidbody* body = car->rigid();
    body->SetPosition(in);
    body->SetRotation(bay->transform()->rotation());
    car->transform()->SetPositionAndRotation(in, bay->transform()->rotation());
    Engine::Advance(4.0f);
    EXPECT_FALSE(gc->levelFinished) << "no clear while the level was never started";
    EXPECT_NE(gc->virtualCamera->Priority, 20);

    // The engine button starts the countdown; the car already stands in the bay.
    ASSERT_TRUE(Input::TapObject("LevelUI/Canvas/HUD/EngineBtn"));
    Engine::Advance(5.0f);
    EXPECT_TRUE(gc->levelFinished);
    EXPECT_GT(PlayerPrefs::GetFloat(StoreKeys::BestTime(gc->levelNo)), 0.0f) << "a best time of 0 reads as none";
}

// The applied paint of a vehicle shows on its model in a level; restoring
// writes back the same stored items.
TEST_F(MissionSceneTest, StoredModificationsAreRestoredOnTheLevelsCar) {
    PlayerPrefsManager::SetSelectedVehicle(3);
    PlayerPrefsManager::SetSelectedModification(4, ModificationType::Paints, 3);
    PlayerPrefsManager::SetSelectedModification(2, ModificationType::Camber, 3);
    GameControllerNEW* gc = LoadMission();
    ASSERT_NE(gc, nullptr) << Log();
    auto* mods = GameControllerNEW::playerRef->GetComponent<VehicleModificationsMenu>();
    ASSERT_NE(mods, nullptr);
    EXPECT_EQ(mods->vehicleNumber, 3);
    ASSERT_TRUE(mods->_Renderer);
    ASSERT_GT(mods->allPaintsMats.size(), 4u);
    EXPECT_EQ(mods->_Renderer->sharedMaterials().at(0), mods->allPaintsMats[4]);
    EXPECT_EQ(mods->savedCamberNumber, 2);
    EXPECT_EQ(PlayerPrefsManager::GetSelectedModification(ModificationType::Paints, 3), 4);
    EXPECT_EQ(PlayerPrefsManager::GetSelectedModification(ModificationType::Rims, 3), 0);
    EXPECT_FALSE(mods->playerVehicle->permanentGas) << "the camber's settling gas is off again";
    EXPECT_FALSE(AnyError()) << Log();
}

}  // namespace

// A process may exit with a level still loaded (a runner killed by its script's
// end, a fuzzer's last input): its objects are then torn down by static
// destruction, after lists they sit in may have gone. Under the sanitizers a
// list destroyed first shows as a use after free at exit.
TEST_F(MissionSceneTest, AProcessThatExitsWithTheMissionLoadedExitsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (!LoadMission()) std::exit(3);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
