// Career mission 1 as shipped: its scene, the level UI prefab and the
// environment scene, loaded the way the game loads them.
#include <string>

#include "LevelFixture.h"
#include <sstream>
#include "platform/ui/Button.h"
#include "platform/ui/Input.h"
#include "platform/vehiclekit/CarController.h"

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

}  // namespace
