// A level's device-tier adaptations: the cut-scene cameras' draw distance by
// memory and level, the driving view's by tier, sound and music off on weak
// devices, the pause and result switches; and the mirror of the reverse
// mission, toggled from the HUD.
#include <gtest/gtest.h>

#include "GameTestSupport.h"

#include <string>

#include "level/GameControllerNEW.h"
#include "level/GraphicsQualityCheckGameplay.h"
#include "level/Optimization.h"
#include "level/OptimizationOTD.h"
#include "menu/MirrorReflection.h"
#include "platform/cameras/VirtualCamera.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/ui/Input.h"
#include "store/StoreKeys.h"

using namespace platform;
using carpark::testing::Obj;

namespace {

std::string Log() { return carpark::testing::LogText(); }

class DeviceTierLevelTest : public ::testing::Test {
protected:
    void SetUp() override { carpark::testing::CleanStart(); }
    void TearDown() override { carpark::testing::CleanStart(); }
    static float Far(const char* path) {
        GameObject* go = Obj(path);
        auto* v = go ? go->GetComponent<VirtualCamera>() : nullptr;
        return v ? v->lens.farClipPlane : -1.0f;
    }
};

TEST_F(DeviceTierLevelTest, CutSceneDrawDistanceFollowsMemoryAndLevel) {
    struct Case {
        int memoryMB, level;
        float far;
    };
    const Case cases[] = {
        {1999, 9, 60}, {1999, 10, 100}, {1999, 1, 60}, {1999, 22, 60}, {1024, 2, 100},
        {2000, 9, 180}, {3000, 1, 180}, {3001, 1, 250}, {8192, 10, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.memoryMB) + " MB, level " + std::to_string(c.level));
        carpark::testing::CleanStart();
        DeviceProfile::systemMemorySize = c.memoryMB;
        // The level controller stays asleep: only its level number is read.
        GameObject* level = GameObject::New("Level");
        level->SetActive(false);
        auto* gc = level->AddComponent<GameControllerNEW>();
        gc->levelNo = c.level;
        auto* cam1 = GameObject::New("Cam1")->AddComponent<VirtualCamera>();
        auto* cam2 = GameObject::New("Cam2")->AddComponent<VirtualCamera>();
        auto* check = GameObject::New("Check")->AddComponent<GraphicsQualityCheckGameplay>();
        check->_gameManager = Ref<GameControllerNEW>(gc);
        check->_mainCamera = {Ref<VirtualCamera>(cam1), Ref<VirtualCamera>(), Ref<VirtualCamera>(cam2)};
        Engine::Frame(1.0f / 60.0f);
        EXPECT_EQ(cam1->lens.farClipPlane, c.far);
        EXPECT_EQ(cam2->lens.farClipPlane, c.far);
        EXPECT_EQ(check->isVeryLow, GraphicsQualityCheckGameplay::IsVeryLowLevel(c.level));
        EXPECT_EQ(GraphicsQualityCheckGameplay::DrawDistance(c.memoryMB, c.level), c.far);
    }
}

// Mission 1 on a weak and on a strong device: the driving view's distance by
// tier, the cut-scene cameras' by memory, and sound and music switched off
// (stored, in the controller and on the pause panel's icons) only when weak.
TEST_F(DeviceTierLevelTest, MissionAdaptsToTheDeviceTier) {
    struct Case {
        int memoryMB, lowEnd;
        float drive, clearCam;
        int soundAfter;
    };
    for (const Case& c : {Case{1024, 1, 100, 60, 1}, Case{4096, 0, 300, 250, 0}}) {
        SCOPED_TRACE(c.memoryMB);
        carpark::testing::CleanStart();
        DeviceProfile::systemMemorySize = c.memoryMB;
        PlayerPrefs::SetInt(StoreKeys::LowEndDevice, c.lowEnd);
        ASSERT_TRUE(SceneManager::LoadSceneNow(2)) << Log();
        Engine::Advance(2.5f);
        auto* gc = GameObject::FindObjectOfType<GameControllerNEW>();
        ASSERT_NE(gc, nullptr);
        EXPECT_EQ(Far("VehicleCamera"), c.drive);
        EXPECT_EQ(Far("LevelUI/LevelClearCam"), c.clearCam);
        EXPECT_EQ(Camera::main()->farClipPlane, c.drive) << "the brain shows the driving view";
        EXPECT_EQ(PlayerPrefs::GetInt(StoreKeys::Sound), c.soundAfter);
        EXPECT_EQ(PlayerPrefs::GetInt(StoreKeys::Music), c.soundAfter);
        EXPECT_EQ(gc->soundStatus, c.soundAfter);
        EXPECT_EQ(gc->musicStatus, c.soundAfter);
        EXPECT_EQ(gc->musicSource->isPlaying(), c.soundAfter == 0);
        for (const char* icons : {"LevelUI/Canvas/pauseDialogue/soundOnOff", "LevelUI/Canvas/pauseDialogue/musicOnOff"}) {
            EXPECT_EQ(Obj(std::string(icons) + "/On")->activeSelf(), c.soundAfter == 0) << icons;
            EXPECT_EQ(Obj(std::string(icons) + "/Off")->activeSelf(), c.soundAfter == 1) << icons;
        }
        EXPECT_EQ(Log().find("These references are missing"), std::string::npos) << Log();
        // The pause panel's sound and music buttons turn the icons over.
        gc->gamePausedOptions(6);
        gc->gamePausedOptions(7);
        for (const char* icons : {"LevelUI/Canvas/pauseDialogue/soundOnOff", "LevelUI/Canvas/pauseDialogue/musicOnOff"}) {
            EXPECT_EQ(Obj(std::string(icons) + "/On")->activeSelf(), c.soundAfter == 1) << icons;
            EXPECT_EQ(Obj(std::string(icons) + "/Off")->activeSelf(), c.soundAfter == 0) << icons;
        }
    }
}

// Pause switches the camera object off and resume on; a result drops the
// listed scenery and the object tagged as the environment; a controller
// without its icons still has sound and music stored off, and says what is
// missing.
TEST_F(DeviceTierLevelTest, PauseAndResultSwitchesAndMissingIcons) {
    PlayerPrefs::SetInt(StoreKeys::LowEndDevice, 1);
    GameObject* level = GameObject::New("Level");
    level->SetActive(false);
    auto* gc = level->AddComponent<GameControllerNEW>();
    GameObject* cameraObject = GameObject::New("Cameras");
    GameObject* heavy = GameObject::New("Trees");
    GameObject* env = GameObject::New("Env");
    env->tag = "Mode1_ENV";
    auto* opt = GameObject::New("Optimization")->AddComponent<Optimization>();
    opt->_gameManager = Ref<GameControllerNEW>(gc);
    opt->Camera = Ref<GameObject>(cameraObject);
    opt->ToDestroy = {Ref<GameObject>(heavy), Ref<GameObject>()};
    Engine::Frame(1.0f / 60.0f);
    EXPECT_EQ(PlayerPrefs::GetInt(StoreKeys::Sound), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(StoreKeys::Music), 1);
    EXPECT_EQ(gc->soundStatus, 1);
    EXPECT_NE(Log().find("These references are missing musicOnOff"), std::string::npos) << Log();
    EXPECT_FALSE(opt->ENV) << "the scenery is looked for 2 s after start";
    Engine::Advance(2.1f);
    EXPECT_EQ(opt->ENV.get(), env);

    CallMethod(*opt, "DisableThese");
    EXPECT_FALSE(cameraObject->activeSelf());
    CallMethod(*opt, "EnableThese");
    EXPECT_TRUE(cameraObject->activeSelf());
    opt->ReduceCameraFar();  // no camera set: nothing happens
    CallMethod(*opt, "DestroyThese");
    Engine::Frame(1.0f / 60.0f);
    EXPECT_EQ(GameObject::Find("Trees"), nullptr);
    EXPECT_EQ(GameObject::Find("Env"), nullptr);
    EXPECT_NE(GameObject::Find("Cameras"), nullptr);

    // The one-touch scene's variant has no environment to drop.
    GameObject* other = GameObject::New("Rocks");
    GameObject* keep = GameObject::New("Env2");
    keep->tag = "Mode1_ENV";
    auto* otd = GameObject::New("OTD")->AddComponent<OptimizationOTD>();
    otd->Camera = Ref<GameObject>(cameraObject);
    otd->ToDestroy = {Ref<GameObject>(other)};
    otd->DisableThese();
    EXPECT_FALSE(cameraObject->activeSelf());
    otd->EnableThese();
    otd->DestroyThese();
    Engine::Frame(1.0f / 60.0f);
    EXPECT_EQ(GameObject::Find("Rocks"), nullptr);
    EXPECT_NE(GameObject::Find("Env2"), nullptr);
}

// Mission 1's scenery: the environment's buildings (found by their tag) and
// the mission's trees stand until the result panel opens, and then go; the
// road stays under the car.
TEST_F(DeviceTierLevelTest, ClearingAMissionDropsItsScenery) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(2)) << Log();
    Engine::Advance(2.5f);
    auto* gc = GameObject::FindObjectOfType<GameControllerNEW>();
    auto* opt = GameObject::FindObjectOfType<Optimization>();
    ASSERT_TRUE(gc && opt);
    GameObject* scenery = GameObject::Find("Scenery");
    ASSERT_NE(scenery, nullptr);
    EXPECT_EQ(opt->ENV.get(), scenery);
    EXPECT_NE(GameObject::Find("Scenery/Building1"), nullptr);
    EXPECT_NE(GameObject::Find("Trees/Tree1/Crown"), nullptr);
    gc->LevelClear();
    Engine::Advance(1.6f);
    ASSERT_TRUE(gc->levelFinished);
    EXPECT_EQ(GameObject::Find("Scenery"), nullptr);
    EXPECT_EQ(GameObject::Find("Trees"), nullptr);
    EXPECT_NE(GameObject::Find("Ground"), nullptr);
}

// The reverse mission carries a rear mirror on the camera and a HUD button
// that hides and shows it; headless, it renders nothing.
TEST_F(DeviceTierLevelTest, ReverseMissionHasAMirrorTheButtonToggles) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(4)) << Log();
    Engine::Advance(1.5f);
    GameObject* mirror = Obj("Main Camera/RearMirror");
    ASSERT_NE(mirror, nullptr);
    auto* reflection = mirror->GetComponent<MirrorReflection>();
    ASSERT_NE(reflection, nullptr);
    EXPECT_TRUE(mirror->activeInHierarchy());
    EXPECT_TRUE(reflection->m_ReflectionCameras.empty()) << "headless: no reflection pass";
    ASSERT_TRUE(Obj("LevelUI/Canvas/HUD/MirrorBtn")->activeInHierarchy());
    ASSERT_TRUE(Input::TapObject("LevelUI/Canvas/HUD/MirrorBtn"));
    Engine::Advance(0.1f);
    EXPECT_FALSE(mirror->activeSelf());
    ASSERT_TRUE(Input::TapObject("LevelUI/Canvas/HUD/MirrorBtn"));
    Engine::Advance(0.1f);
    EXPECT_TRUE(mirror->activeSelf());
    // Missions without a mirror keep the button hidden.
    ASSERT_TRUE(SceneManager::LoadSceneNow(2)) << Log();
    Engine::Advance(0.5f);
    EXPECT_FALSE(Obj("LevelUI/Canvas/HUD/MirrorBtn")->activeInHierarchy());
    EXPECT_EQ(Obj("Main Camera/RearMirror"), nullptr);
}

}  // namespace
