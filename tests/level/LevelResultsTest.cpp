/*
 * Checks what the end of a level leaves behind: stars, best times, coins, unlock counters, the
 * selected mode and level, reward flags, the review offer and flags for the menu. A typical test
 * fills the store, builds a level, runs one frame, then ends it, either at once with LevelCleared
 * or with LevelClear, whose result comes after a delay that a failure can still void. An earned ad
 * reward travels through a rewardWatched preference, which the controller picks up in a later
 * frame and resets to 0. The store outlives the level objects, so one test can play several levels
 * in a row against it.
 */
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "platform/device/Analytics.h"
#include "platform/sdk/AdsSimulator.h"
#include "platform/sdk/ReviewSimulator.h"
#include "services/AdsCallerManager.h"
#include "services/RewardFlags.h"
#include "services/ShowReviewManager.h"

using namespace platform;
using sdk::AdKind;
using sdk::AdsSimulator;
using P = PlayerPrefsManager;

namespace {

class LevelResultsTest : public LevelFixture {
protected:
    // ChangeCoinsAmount takes a difference, so the current balance is subtracted first: with 100
    // stored, SetCoins(1000) adds 900.
    static void SetCoins(int amount) { P::ChangeCoinsAmount(amount - P::GetCoinsAmount()); }

    // One started level cleared with `used` seconds of `levelTimer` gone;
    // the level's objects are removed afterwards, the store stays.
    struct ClearResult {
        std::string yourTime, bestTime;
    };
    static ClearResult ClearIn(int levelTimer, float used) {
        Level l = MakeLevel(levelTimer);
        Frames(1);
        // Puts the countdown where it would be after that many seconds instead of playing them: 90
        // with 20 used leaves 70. It must come after the first frame, when the controller has
        // taken its timer from levelTimer.
        l.gc->presentLevelTimer = static_cast<float>(levelTimer) - used;
        l.gc->LevelCleared();
        // The texts are copied because the labels go away with the root on the next line.
        ClearResult r{l.clearYourTime->text, l.clearBestTime->text};
        // Removed at once, so that the next call in the same test does not run beside an old
        // controller.
        DestroyImmediate(l.root);
        return r;
    }
};

TEST_F(LevelResultsTest, StarsByTimeLeftAndRewind) {
    struct Case {
        float left;
        bool rewind;
        int stars;
    };
    // The limit is exclusive: exactly 30 seconds left earns one star, 30.01 earns three. A rewind
    // costs one star above the limit, 3 down to 2, and does not take the last one below it.
    const Case cases[] = {{61, false, 3}, {61, true, 2}, {30, false, 1}, {30.01f, false, 3}, {10, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + (c.rewind ? " rewind" : ""));
        Clean();
        GameObject* go = GameObject::New("Stars");
        auto* s = go->AddComponent<StarSystem>();
        GameObject* stars[3];
        for (int i = 0; i < 3; ++i) {
            stars[i] = GameObject::New("Star" + std::to_string(i + 1), go->transform());
            // Hidden at first, so that each star's appearance can be timed.
            stars[i]->SetActive(false);
        }
        s->Star1 = stars[0];
        s->Star2 = stars[1];
        s->Star3 = stars[2];
        s->CalculateStars(c.rewind, c.left, 90.0f);
        EXPECT_EQ(s->starsEarned(), c.stars);
        EXPECT_TRUE(stars[0]->activeSelf()) << "the first star shows at once";
        EXPECT_FALSE(stars[1]->activeSelf());
        // The stars come one after another: the second is due by 1.1 seconds and the third must
        // still be hidden, then be shown by 2.1. Fewer stars earned leave the later ones hidden
        // for good.
        Engine::Advance(1.1f);
        EXPECT_EQ(stars[1]->activeSelf(), c.stars >= 2);
        EXPECT_FALSE(stars[2]->activeSelf());
        Engine::Advance(1.0f);
        EXPECT_EQ(stars[2]->activeSelf(), c.stars == 3);
    }
}

TEST_F(LevelResultsTest, BestTimeFirstAndLaterClears) {
    // No best time is stored yet, and a missing value reads as 0. That must not pass for an
    // unbeatable record, so the first clear stores its own 20 seconds.
    ClearResult first = ClearIn(90, 20.0f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("bestTime_7"), 20.0f);
    EXPECT_EQ(first.yourTime, "00:20");
    EXPECT_EQ(first.bestTime, "00:20");

    ClearResult slower = ClearIn(90, 25.0f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("bestTime_7"), 20.0f);
    EXPECT_EQ(slower.yourTime, "00:25");
    EXPECT_EQ(slower.bestTime, "00:20");

    ClearResult faster = ClearIn(90, 15.0f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("bestTime_7"), 15.0f);
    EXPECT_EQ(faster.bestTime, "00:15");

    ClearResult slow = ClearIn(120, 100.0f);
    EXPECT_EQ(slow.bestTime, "00:15");
    // A stored best of more than a minute checks the format: 80 seconds do not beat 75, which
    // reads back as 01:15.
    PlayerPrefs::SetFloat("bestTime_7", 75.0f);
    EXPECT_EQ(ClearIn(120, 80.0f).bestTime, "01:15");
}

TEST_F(LevelResultsTest, AFailureKeepsTheBestClearTime) {
    ASSERT_TRUE(P::FirstTime()) << "the menu's first run has initialised the store";
    PlayerPrefs::SetFloat("bestTime_7", 40.0f);
    Level l = MakeLevel(90);
    Frames(1);
    l.gc->presentLevelTimer = 80.0f;  // failed after 10 s
    // Ten seconds would beat the stored 40 if failures counted, so the unchanged value shows that
    // they do not.
    l.gc->gameOver();
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("bestTime_7"), 40.0f);
    EXPECT_EQ(l.failBest->text, "00:40");
    EXPECT_EQ(l.failTime->text, "00:10");
}

TEST_F(LevelResultsTest, ClearPaysAndAdvancesTheCounters) {
    struct Case {
        const char* name;
        int mode, parkingLevelNo, counterBefore;
        bool lastLevel;
        int counterAfter, modeAfter;
        bool mode1Unlocked, levelWritten;
    };
    // The counter moves only when the level played equals it: 8 against 8 gives 9 and opens mode
    // 1, while 3 against 8 leaves 8. A repeated level still marks its level number as unlocked.
    // With lastLevel set neither is written, even though 8 equals 8.
    const Case cases[] = {
        {"counter 8 -> 9 unlocks mode 1", 0, 8, 8, false, 9, 1, true, true},
        {"new level", 0, 4, 4, false, 5, 0, false, true},
        {"earlier level again", 0, 3, 8, false, 8, 0, false, true},
        {"last level", 0, 8, 8, true, 8, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clean();
        SetCoins(1000);
        P::SetSelectedMode(c.mode);
        // Differs from levelNo 12, so the check further down can tell whether the clear moved the
        // selection.
        P::SetSelectedLevel(2);
        PlayerPrefs::SetInt("LevelUnlockedParking", c.counterBefore);
        Level l = MakeLevel(90);
        l.gc->parkingLevelNo = c.parkingLevelNo;
        // Kept apart from parkingLevelNo on purpose: the career counter compares with
        // parkingLevelNo, while the unlocked level and the best-time key use levelNo.
        l.gc->levelNo = 12;
        l.gc->cashReward = 500;
        l.gc->lastLevel = c.lastLevel;
        Frames(1);
        l.gc->presentLevelTimer = 70.0f;
        l.gc->LevelCleared();

        EXPECT_TRUE(l.gc->levelFinished);
        EXPECT_TRUE(l.levelClearDialogue->activeSelf());
        // The reward is paid in every case, also for a repeated or last level: 1000 + 500 = 1500.
        EXPECT_EQ(P::GetCoinsAmount(), 1500);
        EXPECT_EQ(l.clearCash->text, "1500");
        EXPECT_EQ(PlayerPrefs::GetInt("LevelUnlockedParking"), c.counterAfter);
        EXPECT_EQ(P::GetSelectedMode(), c.modeAfter);
        EXPECT_EQ(P::GetModeUnlocked(1), c.mode1Unlocked);
        EXPECT_EQ(P::GetLevelUnlocked(12), c.levelWritten);
        EXPECT_EQ(P::GetSelectedLevel(), c.levelWritten ? 12 : 2);
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("bestTime_12"), 20.0f) << "the best time applies anyway";
        EXPECT_EQ(l.clearTargetTime->text, "01:30");
        EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
        EXPECT_TRUE(GameControllerNEW::isPsdClrdFld);
    }
}

TEST_F(LevelResultsTest, UnlockChainReadsTheSelectedModeAnew) {
    // Obstacle level 16 while the counter is 16: the counter becomes 17, which
    // unlocks the one-touch mode.
    P::SetSelectedMode(1);
    PlayerPrefs::SetInt("LevelUnlockedParkingTW", 16);
    Level l = MakeLevel(90);
    // Makes the clear count on the obstacle counter with TW_LevelNo. Since 16 equals the stored
    // 16, the counter goes up to 17, which opens mode 3 and selects it.
    l.gc->TW_Levels = true;
    l.gc->TW_LevelNo = 16;
    Frames(1);
    l.gc->LevelCleared();
    EXPECT_EQ(PlayerPrefs::GetInt("LevelUnlockedParkingTW"), 17);
    EXPECT_TRUE(P::GetModeUnlocked(3));
    EXPECT_EQ(P::GetSelectedMode(), 3);
    // Must stop the test when it fails, because back() on an empty list is undefined behaviour.
    ASSERT_FALSE(Analytics::Events().empty());
    EXPECT_EQ(Analytics::Events().back().name, "TWLevel16");
}

TEST_F(LevelResultsTest, TheClearPanelOffersOnlyUnlockedModes) {
    struct Case {
        const char* name;
        int parkingLevelNo;  // a career level played for the first time
        int alreadyUnlocked;  // modes 1 up to this one
        bool shown[4];  // modes 1 to 4
    };
    const Case cases[] = {
        {"an early level", 3, 0, {false, false, false, false}},
        {"the clear that opens mode 1", 8, 0, {true, false, false, false}},
        {"all open", 9, 4, {true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clean();
        for (int m = 1; m <= c.alreadyUnlocked; ++m) P::SetModeUnlocked(m);
        // Equal to the level played, so the clear counts as a first one and raises the counter.
        PlayerPrefs::SetInt("LevelUnlockedParking", c.parkingLevelNo);
        Level l = MakeLevel(90);
        l.gc->parkingLevelNo = c.parkingLevelNo;
        std::vector<GameObject*> buttons;
        for (int m = 1; m <= 4; ++m) {
            buttons.push_back(GameObject::New("Mode" + std::to_string(m), l.levelClearDialogue->transform()));
            // The position decides the mode: entry m - 1 belongs to mode m. The buttons are
            // created active, so a hidden one was hidden by the controller.
            l.gc->modeButtons.emplace_back(buttons.back());
        }
        Frames(1);
        l.gc->LevelCleared();
        // No frame runs after the clear, so the buttons are already set when LevelCleared returns.
        // In the second case the same call opens mode 1, so its button must be decided after the
        // unlock.
        for (int m = 1; m <= 4; ++m) EXPECT_EQ(buttons[m - 1]->activeSelf(), c.shown[m - 1]) << "mode " << m;
    }
}

TEST_F(LevelResultsTest, AFailureInsideTheClearDelayWins) {
    SetCoins(100);
    Level l = MakeLevel(90);
    l.gc->cashReward = 500;
    Frames(1);
    l.gc->LevelClear();
    EXPECT_EQ(l.clearCamera->Priority, 20);
    // One second lies inside the delay, while the 1.6 seconds used further down lie beyond it. A
    // change of the delay must keep both true.
    Engine::Advance(1.0f);
    l.gc->gameOver();
    Time::timeScale = 1.0f;  // even with time running again the clear stays void
    Engine::Advance(1.0f);
    EXPECT_TRUE(l.gc->levelfailed);
    EXPECT_FALSE(l.gc->levelFinished);
    EXPECT_FALSE(l.levelClearDialogue->activeSelf());
    EXPECT_EQ(P::GetCoinsAmount(), 100);

    // A failure after the clear is ignored, and so is a second clear.
    SetCoins(100);
    Level l2 = MakeLevel(90);
    l2.gc->cashReward = 500;
    Frames(1);
    l2.gc->LevelClear();
    Engine::Advance(1.6f);
    ASSERT_TRUE(l2.gc->levelFinished);
    l2.gc->gameOver();
    EXPECT_FALSE(l2.gc->levelfailed);
    EXPECT_FALSE(l2.gameOverDialogue->activeSelf());
    // 100 + 500: the clear was paid and the late failure took nothing back.
    EXPECT_EQ(P::GetCoinsAmount(), 600);
    l2.gc->LevelClear();
    Engine::Advance(1.6f);
    EXPECT_EQ(P::GetCoinsAmount(), 600) << "paid once";
}

TEST_F(LevelResultsTest, DoubleRewardCountsUpOverOneAndAHalfSeconds) {
    SetCoins(3000);
    Level l = MakeLevel(90);
    Frames(1);
    // Plays the part of an earned ad reward. One frame later the controller has opened the panel
    // and put the value back to 0, so the same reward is not seen twice.
    PlayerPrefs::SetInt("rewardWatched1", 1);
    Frames(1);
    EXPECT_TRUE(l.rewardWatchedPanel->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("rewardWatched1"), 0);

    l.gc->UpdateCoins();
    EXPECT_FALSE(l.rewardWatchedPanel->activeSelf());
    // The store gets its 2000 at once; only the label counts up. Leaving during the count
    // therefore loses no coins.
    EXPECT_EQ(P::GetCoinsAmount(), 5000);
    std::vector<int> shown;
    // 120 frames are two seconds, longer than the count of one and a half. Entry 30 is taken after
    // 31 frames, roughly a third of the way, and so must lie strictly between both ends.
    for (int i = 0; i < 120; ++i) {
        Engine::Frame(1.0f / 60.0f);
        shown.push_back(std::stoi(l.clearCash->text));
    }
    EXPECT_GE(shown.front(), 3000);
    EXPECT_LT(shown[30], 5000) << "still counting half a second in";
    EXPECT_GT(shown[30], 3000);
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i], shown[i - 1]);
    EXPECT_EQ(l.clearCash->text, "5000");
    EXPECT_EQ(l.bankScore->text, "5000");
}

TEST_F(LevelResultsTest, DoubleRewardThatFoundNoAdPaysOnTheNextEarnedReward) {
    // Set before the manager exists, so that its very first request already finds no ad.
    AdsSimulator::Configure([](AdsSimulator::Settings& s) { s.For(AdKind::RewardedInterstitial).fill = false; });
    AdsCallerManager* ads = GameObject::New("AdsManager")->AddComponent<AdsCallerManager>();
    Engine::Advance(1.0f);
    Level l = MakeLevel(90);
    Frames(1);
    l.gc->Reward_2X();
    Engine::Advance(1.0f);
    // The request stays pending after the failed show, and the next reward earned will be taken
    // for it.
    EXPECT_TRUE(GameControllerNEW::isDoubleReward);
    EXPECT_FALSE(l.rewardWatchedPanel->activeSelf());

    // Later the menu's free-cash button gets an ad and earns its reward.
    AdsSimulator::Configure([](AdsSimulator::Settings& s) { s.For(AdKind::RewardedInterstitial).fill = true; });
    ads->RequestAndLoadRewardedInterstitialAd();
    Engine::Advance(0.5f);
    ads->RewardedAdShowMultiple();
    // Set after the show call but before time moves on, so the flag is in place when the reward
    // arrives. The older double reward is then served as well, and its flag is cleared.
    RewardFlags::isFreeCash = true;
    Engine::Advance(1.0f);
    EXPECT_TRUE(l.rewardWatchedPanel->activeSelf());
    EXPECT_FALSE(GameControllerNEW::isDoubleReward);
    EXPECT_EQ(PlayerPrefs::GetInt("rewardWatched1"), 0);
}

TEST_F(LevelResultsTest, RewardButtonsDoNothingOnLowEndDevices) {
    PlayerPrefs::SetInt("LowEndDevice", 1);
    Level l = MakeLevel(90);
    Frames(1);
    l.gc->Reward_2X();
    l.gc->RewardToSkipLevel();
    l.gc->OnTimeFreeReward1();
    // Each button would otherwise leave its request flag set, as Reward_2X does in the test above,
    // and a later reward could be taken for it.
    EXPECT_FALSE(GameControllerNEW::isDoubleReward);
    EXPECT_FALSE(GameControllerNEW::isSkipLevel);
    EXPECT_FALSE(GameControllerNEW::isFreeRewind);
}

TEST_F(LevelResultsTest, SkipLevelThroughTheMailbox) {
    SetCoins(100);
    PlayerPrefs::SetInt("LevelUnlockedParking", 5);
    Level l = MakeLevel(90);
    l.gc->parkingLevelNo = 5;
    l.gc->levelNo = 5;
    Frames(1);
    // The skip's reward arrives here. Within one frame the counter goes from 5 to 6, level 5 is
    // marked as unlocked and the load of 60 + 1 = 61 begins. No coins are paid, and mode 1 stays
    // locked because the counter is short of 9.
    PlayerPrefs::SetInt("rewardWatched3", 1);
    Frames(1);
    EXPECT_EQ(PlayerPrefs::GetInt("rewardWatched3"), 0);
    EXPECT_TRUE(l.loadingScreen->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("LevelUnlockedParking"), 6);
    EXPECT_TRUE(P::GetLevelUnlocked(5));
    EXPECT_TRUE(GameControllerNEW::isPsdClrdFld);
    Engine::Advance(1.0f);
    EXPECT_EQ(ActiveBuildIndex(), 61);
    EXPECT_EQ(P::GetCoinsAmount(), 100);
    EXPECT_FALSE(P::GetModeUnlocked(1));
}

TEST_F(LevelResultsTest, ReviewOfferedEveryEighthCareerLevelUntilShown) {
    struct Case {
        int parkingLevelNo, reviewShowed;
        bool offered;
    };
    // Offered when the level number is a multiple of 8, which includes 0; 9 leaves a remainder of
    // 1 and gets none. A stored ReviewShowed of 1 stops the offer even at 8.
    const Case cases[] = {{0, 0, true}, {8, 0, true}, {16, 0, true}, {3, 0, false}, {9, 0, false}, {8, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.parkingLevelNo) + "/" + std::to_string(c.reviewShowed));
        Clean();
        GameObject::New("Review")->AddComponent<ShowReviewManager>();
        PlayerPrefs::SetInt("ReviewShowed", c.reviewShowed);
        Level l = MakeLevel(90);
        l.gc->parkingLevelNo = c.parkingLevelNo;
        Frames(1);
        l.gc->LevelCleared();
        Engine::Advance(0.5f);
        EXPECT_EQ(sdk::ReviewSimulator::RequestCalls(), c.offered ? 1 : 0);
    }
}

TEST_F(LevelResultsTest, NewModeButtonsLeaveFlagsForTheMenu) {
    struct Case {
        const char* name;
        // A pointer to member lets one loop press a different button in each case.
        void (GameControllerNEW::*button)();
        const char* flag;
        bool lowEnd;
        int scene;
    };
    // The menu buttons leave a flag and load 1, or 124 on a low-end device. The puzzle button
    // loads its own scene, 121, and has no flag to check, hence the null pointer.
    const Case cases[] = {
        {"new mode", &GameControllerNEW::NewModeUnlocked, "NewModeeUnlocked", false, 1},
        {"fifth mode low-end", &GameControllerNEW::FifthModeUnlocked, "FifthModeUnlocked", true, 124},
        {"one touch", &GameControllerNEW::OneTouchModeUnlocked, "OneTouchModeUnlocked", false, 1},
        {"puzzle", &GameControllerNEW::Mode2DUnlocked, nullptr, false, 121},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clean();
        PlayerPrefs::SetInt("LowEndDevice", c.lowEnd ? 1 : 0);
        Level l = MakeLevel(90);
        Frames(1);
        (l.gc->*c.button)();
        if (c.flag) {
            EXPECT_EQ(PlayerPrefs::GetInt(c.flag), 1);
        }
        EXPECT_TRUE(l.loadingScreen->activeSelf());
        Engine::Advance(1.0f);
        EXPECT_EQ(ActiveBuildIndex(), c.scene);
    }
    EXPECT_NE(P::GetSelectedMode(), 1) << "only the first button selects a mode";
}

}  // namespace
