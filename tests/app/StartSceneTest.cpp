// A runner's first scene started by build index: the store is left as the
// menu would have left it on the way there, so a level started on a store
// that never met the menu is set up (coins, sound at full volume) and
// labels and counts itself in the mode it belongs to.
#include <gtest/gtest.h>

#include <string>

#include "GameTestSupport.h"
#include "app/game/RunnerConsole.h"
#include "level/GameControllerNEW.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "store/PlayerPrefsManager.h"
#include "store/StoreKeys.h"

using namespace platform;
using P = PlayerPrefsManager;

namespace {

class StartSceneTest : public ::testing::Test {
protected:
    void SetUp() override { carpark::testing::CleanStart(); }
    void TearDown() override { carpark::testing::CleanStart(); }
};

TEST_F(StartSceneTest, ALevelPlaysInTheModeOfItsBuildIndex) {
    struct Case {
        int buildIndex, storedMode, mode;
    };
    const Case cases[] = {
        {2, 1, 0},   {53, 2, 0},  {54, 0, 1},  {65, 0, 1}, {104, 0, 1}, {105, 0, 2}, {120, 1, 2},
        {123, 0, 3}, {121, 0, 4},
        // The menus and the boot scene select modes themselves.
        {0, 2, 2},   {1, 2, 2},   {124, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buildIndex);
        carpark::testing::CleanStart();
        P::SetSelectedMode(c.storedMode);
        carpark::PrepareStartScene(c.buildIndex);
        EXPECT_EQ(P::GetSelectedMode(), c.mode);
    }
}

TEST_F(StartSceneTest, AStoreThatNeverMetTheMenuGetsTheFirstRunValuesOnce) {
    carpark::PrepareStartScene(1);
    EXPECT_FALSE(PlayerPrefs::HasKey("FirstTime")) << "the menu runs its own first start";

    carpark::PrepareStartScene(3);
    EXPECT_EQ(P::GetCoinsAmount(), 5000);
    EXPECT_TRUE(P::GetUnlockedVehicle(0));
    EXPECT_TRUE(P::GetModeUnlocked(0));
    EXPECT_EQ(PlayerPrefs::GetInt(StoreKeys::Sound), 0);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(StoreKeys::SoundVolume), 1.0f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(StoreKeys::MusicVolume), 1.0f);
    EXPECT_FALSE(P::FirstTime()) << "the menu's next start is a later run";

    P::ChangeCoinsAmount(-1000);
    carpark::PrepareStartScene(3);
    EXPECT_EQ(P::GetCoinsAmount(), 4000) << "a later start pays nothing again";
}

TEST_F(StartSceneTest, AnObstacleMissionStartedFirstIsLabelledByItsOwnNumberAndIsHeard) {
    carpark::PrepareStartScene(65);
    ASSERT_NE(SceneManager::LoadSceneNow(65), nullptr);
    for (int i = 0; i < 3; ++i) Engine::Frame(1.0f / 60.0f);
    auto* gc = GameObject::FindObjectOfType<GameControllerNEW>();
    ASSERT_NE(gc, nullptr);
    ASSERT_TRUE(gc->MissionNo);
    EXPECT_EQ(gc->MissionNo->text, "MISSION   12");
    ASSERT_TRUE(gc->ClickSource);
    EXPECT_FLOAT_EQ(gc->ClickSource->volume, 1.0f) << "the pause panel's volume slider starts full";
    EXPECT_EQ(gc->soundStatus, 0);
}

}  // namespace
