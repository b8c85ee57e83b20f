// A clean start of the whole game for each level test, and a small driving level
// built in code: the controller with its panels and labels, in a scene whose
// build index the test picks, and stand-in scenes for every index the
// controller may load.
#pragma once

#include <gtest/gtest.h>

#include "GameTestSupport.h"

#include <memory>
#include <string>
#include <vector>

#include "level/GameControllerNEW.h"
#include "level/StarSystem.h"
#include "platform/cameras/VirtualCamera.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/device/DeviceProfile.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/SdkSimulators.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "store/PlayerPrefsManager.h"

class LevelFixture : public ::testing::Test {
protected:
    // Plain pointers to objects that the scene owns. Do not use them once root has been destroyed
    // or Clean has run.
    struct Level {
        GameControllerNEW* gc = nullptr;
        platform::GameObject* root = nullptr;
        platform::GameObject* pauseDialogue = nullptr;
        platform::GameObject* levelClearDialogue = nullptr;
        platform::GameObject* gameOverDialogue = nullptr;
        platform::GameObject* rewardWatchedPanel = nullptr;
        platform::GameObject* loadingScreen = nullptr;
        platform::Text* missionNo = nullptr;
        platform::Text* gameTime = nullptr;
        platform::Text* clearCash = nullptr;
        platform::Text* clearYourTime = nullptr;
        platform::Text* clearTargetTime = nullptr;
        platform::Text* clearBestTime = nullptr;
        platform::Text* failTime = nullptr;
        platform::Text* failTarget = nullptr;
        platform::Text* failBest = nullptr;
        platform::Text* bankScore = nullptr;
        platform::VirtualCamera* clearCamera = nullptr;
    };

    // Cleaning on both sides keeps a test independent of what ran before it and leaves nothing
    // behind for other suites in the same process.
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }

    static void Clean() {
        carpark::testing::CleanStart();
        std::vector<platform::BuildEntry> table;
        // 60 is MakeLevel's default level and 61 the one after it, 1 and 124 are the menus for the
        // two device tiers, and 121 is where the puzzle button leads. The entries share one scene
        // file, so tests tell them apart by build index alone. A test that makes the controller
        // load another index must add it here.
        for (int index : {1, 60, 61, 121, 124})
            table.push_back({index, "StandIn" + std::to_string(index), "scenes/level/MenuStandIn.json"});
        platform::SceneManager::SetBuildTable(table);
    }

    static platform::Text* Label(platform::GameObject* parent, const char* name) {
        return platform::GameObject::New(name, parent->transform())->AddComponent<platform::Text>();
    }
    // Panels start hidden, so a panel found active later was opened by the controller.
    static platform::GameObject* Panel(platform::GameObject* parent, const char* name) {
        platform::GameObject* p = platform::GameObject::New(name, parent->transform());
        p->SetActive(false);
        return p;
    }

    // The level of build index `buildIndex`; the controller starts in the
    // next frame, so the caller may still change its settings.
    static Level MakeLevel(int levelTimer, int buildIndex = 60) {
        // Set before the controller's first frame, because the mission label and the scenes for
        // restart and next follow from this index.
        platform::SceneManager::GetActiveScene()->buildIndex = buildIndex;
        Level l;
        l.root = platform::GameObject::New("Level");
        l.gc = l.root->AddComponent<GameControllerNEW>();
        l.gc->levelTimer = levelTimer;
        // Makes the best-time key bestTime_7, which several tests spell out. A test that needs
        // another number sets it before the first frame.
        l.gc->levelNo = 7;
        l.pauseDialogue = Panel(l.root, "pauseDialogue");
        l.levelClearDialogue = Panel(l.root, "levelClearDialogue");
        l.gameOverDialogue = Panel(l.root, "gameOverDialogue");
        l.rewardWatchedPanel = Panel(l.root, "rewardWatchedPanel");
        l.loadingScreen = Panel(l.root, "loadingScreen");
        l.missionNo = Label(l.root, "MissionNo");
        // A marker text: finding it again proves that the controller wrote no mission number.
        l.missionNo->text = "untouched";
        l.gameTime = Label(l.root, "gameTime");
        l.clearCash = Label(l.root, "ClearLevelCash");
        l.clearYourTime = Label(l.root, "ClearLevelYourTime");
        l.clearTargetTime = Label(l.root, "ClearLevelTargetTime");
        l.clearBestTime = Label(l.root, "ClearLevelBestTime");
        l.failTime = Label(l.root, "gameOverTime");
        l.failTarget = Label(l.root, "targetTimeFailed");
        l.failBest = Label(l.root, "bestFailedTime");
        l.bankScore = Label(l.root, "bankPanelScore");
        l.clearCamera = platform::GameObject::New("ClearCam", l.root->transform())
                            ->AddComponent<platform::VirtualCamera>();
        // Starts low so that the rise to 20 on a clear can be seen.
        l.clearCamera->Priority = 0;
        // The wiring is done here, with no frame run in this function, so the controller finds its
        // panels and labels in place when it starts. A new reference belongs in this block, or the
        // test must set it before calling Frames.
        GameControllerNEW* gc = l.gc;
        gc->pauseDialogue = l.pauseDialogue;
        gc->levelClearDialogue = l.levelClearDialogue;
        gc->gameOverDialogue = l.gameOverDialogue;
        gc->rewardWatchedPanel = l.rewardWatchedPanel;
        gc->loadingScreen = l.loadingScreen;
        gc->MissionNo = l.missionNo;
        gc->gameTime = l.gameTime;
        gc->ClearLevelCash = l.clearCash;
        gc->ClearLevelYourTime = l.clearYourTime;
        gc->ClearLevelTargetTime = l.clearTargetTime;
        gc->ClearLevelBestTime = l.clearBestTime;
        gc->gameOverTime = l.failTime;
        gc->targetTimeFailed = l.failTarget;
        gc->bestFailedTime = l.failBest;
        gc->bankPanelScore = l.bankScore;
        gc->virtualCamera = l.clearCamera;
        return l;
    }

    // Steps a fixed sixtieth of a second per frame. Frames(1) after MakeLevel lets the controller
    // start while hardly any game time passes, and Frames(1) after setting a preference lets it
    // read that value.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) platform::Engine::Frame(1.0f / 60.0f);
    }
    static int ActiveBuildIndex() { return platform::SceneManager::GetActiveScene()->buildIndex; }
};
