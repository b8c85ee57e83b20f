// The one-touch scene (build index 123) as shipped: its levels opened from
// the store, hits and hearts, the drive control, the destination, the clear
// and its counters, the panel buttons, the rewarded-ad mailbox, and all
// twenty levels driven by the autopilot.
#include <gtest/gtest.h>

#include "GameTestSupport.h"

#include <algorithm>
#include <string>

#include "app/game/Autopilot.h"
#include "menu/MainMenuNEW.h"
#include "onetouch/OTD_CollidedWithThis.h"
#include "onetouch/OTD_CollisionControl.h"
#include "onetouch/OTD_GameController.h"
#include "onetouch/OTD_LevelController.h"
#include "onetouch/OTD_ParkingFinalDestination.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/sdk/AdsSimulator.h"
#include "platform/sdk/Haptics.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"
#include "platform/vehiclekit/MobileButtons.h"
#include "platform/vehiclekit/MobileInput.h"
#include "platform/vehiclekit/VehicleSceneManager.h"
#include "platform/vehiclekit/VehicleSettings.h"
#include "services/AdsCallerManager.h"
#include "store/GameModes.h"
#include "store/OTD_PlayerPrefsManager.h"
#include "store/PlayerPrefsManager.h"
#include "store/StoreKeys.h"

using namespace platform;
using carpark::testing::Obj;
using sdk::AdAction;
using sdk::AdKind;
using sdk::AdsSimulator;
using sdk::HapticType;
using P = PlayerPrefsManager;
using S = OTD_GameController::GameState;
using R = OTD_GameController::Result;

namespace {

// Sixty frames make one second of game time, so Frames(90) stands for 1.5 seconds.
constexpr float kDt = 1.0f / 60.0f;
constexpr const char* kTouchArea = "Canvas/GameplayPanel/TouchArea";
// Press and release must carry the same finger id to belong to one touch.
constexpr int kFinger = 3;

// Loads the real scene for each test and acts on it through touches, raised collisions or direct
// calls, then reads the result from the controller, the panels and the stored values. CleanStart
// on both sides keeps stored progress, coins and recorded haptics from one test out of the next.
class OneTouchSceneTest : public ::testing::Test {
protected:
    void SetUp() override { carpark::testing::CleanStart(); }
    void TearDown() override { carpark::testing::CleanStart(); }

    // Opens one-touch level `index` (0-based) and plays until the car is released.
    OTD_GameController* Load(int index) {
        // Stored before loading, because the scene picks its level from the store as it opens.
        OTD_PlayerPrefsManager::SetSelectedLevel(index);
        if (!SceneManager::LoadSceneNow(GameScenes::OneTouch)) return nullptr;
        gc = GameObject::FindObjectOfType<OTD_GameController>();
        // Long enough for the opening phase to end and the state to reach Gameplay.
        Engine::Advance(1.2f);
        // Returns null when the controller, the car or the Gameplay state is absent. Callers
        // assert on the result, so a failed load ends the test before gc is used.
        return gc && gc->playerVehicle && gc->currentState == S::Gameplay ? gc : nullptr;
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Frame(kDt);
    }
    // Looks at the object's own active flag only, not at its parents. A path that finds nothing
    // counts as not shown, so a mistyped path would satisfy an EXPECT_FALSE.
    static bool Shown(const char* path) {
        GameObject* go = Obj(path);
        return go && go->activeSelf();
    }
    static int ActiveScene() { return SceneManager::GetActiveScene()->buildIndex; }
    // Counts over everything played so far, so expected values are running totals and not the
    // number since the last check.
    static int Count(HapticType t) {
        const auto& played = sdk::Haptics::Played();
        return static_cast<int>(std::count(played.begin(), played.end(), t));
    }
    // Needs a loaded level and an existing name, because the result of Find is used unchecked.
    GameObject* Obstacle(const std::string& name) const {
        return gc->currentLevel->levelElements->transform()->Find(name)->gameObject();
    }
    // The player's car runs into `o`, as the vehicle package reports it.
    void HitBy(GameObject* o) {
        // Builds a collision with one contact and raises it directly. The car does not move, so
        // hits can be counted one at a time without driving.
        Collision c;
        c.gameObject = o;
        c.transform = o->transform();
        c.contacts.push_back({o->transform()->position(), Vector3::back()});
        VehicleSceneManager::RaisePlayerCollision(gc->playerVehicle.get(), c);
    }
    // A finger on the touch area, clear of the wheel.
    static void Touch(TouchPhase phase) {
        auto* rt = ComponentCast<RectTransform>(Obj(kTouchArea)->transform());
        const Rect r = RectTransformUtility::GetScreenRect(rt);
        // The point lies at 80 percent of the width and half the height: in an area 1000 wide
        // starting at 0, x is 800.
        Input::SimulateTouch(kFinger, phase, Vector2(r.x + r.width * 0.8f, r.y + r.height * 0.5f));
    }
    // Sets the transform and the physics body to the same pose, so the two cannot disagree, and
    // clears the velocity so the car does not roll on from its earlier motion.
    void Place(Vector3 p) {
        Rigidbody* rb = gc->playerVehicle->rigid();
        gc->playerVehicle->transform()->SetPositionAndRotation(p, Quaternion::identity());
        rb->SetPosition(p);
        rb->SetRotation(Quaternion::identity());
        rb->SetVelocity(Vector3::zero());
    }
    static void StartAds() {
        GameObject::New("AdsManager")->AddComponent<AdsCallerManager>();
        // Gives the ads a second to load, so that a later request has something to show.
        Engine::Advance(1.0f);
    }
    // Counts requests to show an ad, whether or not the ad was watched to the end.
    static int Interstitials() { return AdsSimulator::Count(AdKind::Interstitial, AdAction::ShowRequested); }
    static int Rewarded() { return AdsSimulator::Count(AdKind::RewardedInterstitial, AdAction::ShowRequested); }

    OTD_GameController* gc = nullptr;
};

// Index 4 is the fifth level, hence the title Level5. Exactly one level may be marked as current
// and have its elements active.
TEST_F(OneTouchSceneTest, TheStoredLevelOpensAloneWithTheMarkerOnItsDestination) {
    ASSERT_NE(Load(4), nullptr);
    auto* container = GameObject::FindObjectOfType<OTD_LevelController>();
    ASSERT_EQ(container->allLevels.size(), 20u);
    for (size_t i = 0; i < container->allLevels.size(); ++i) {
        const OTD_Level* l = container->allLevels[i].get();
        EXPECT_EQ(l->gameObject()->name, std::to_string(i) + "_Level_OTD");
        EXPECT_EQ(l->currentLevel, i == 4) << i;
        EXPECT_EQ(l->levelElements->activeSelf(), i == 4) << i;
    }
    EXPECT_EQ(gc->currentLevel.get(), container->allLevels[4].get());
    const Vector3 d = container->allLevels[4]->destinationPoint->position();
    EXPECT_LT((Obj("Destination")->transform()->position() - d).magnitude(), 1e-3f);
    EXPECT_TRUE(Shown("Canvas/GameplayPanel/LevelTitles/Level5")) << "the level's own title opens with it";
    EXPECT_FALSE(Shown("Canvas/GameplayPanel/LevelTitles/Level1"));
    EXPECT_EQ(Screen::orientation, ScreenOrientation::Portrait);
    EXPECT_FALSE(Shown("Canvas/Level1TutPanel")) << "the tutorial is level 1's only";
    // The levels grow harder: longer lanes, narrower, more to hit, fewer hits allowed.
    for (size_t i = 1; i < container->allLevels.size(); ++i) {
        const OTD_Level* a = container->allLevels[i - 1].get();
        const OTD_Level* b = container->allLevels[i].get();
        // Neighbouring levels may allow the same number of hits but never more than the one
        // before, whereas the number of elements must rise at each step.
        EXPECT_LE(b->hitsAllowed, a->hitsAllowed) << i;
        EXPECT_GT(b->levelElements->transform()->childCount(), a->levelElements->transform()->childCount()) << i;
    }
    EXPECT_EQ(container->allLevels.back()->hitsAllowed, 1);
}

// With twenty levels, 37 opens index 19 and leaves a message in the log, so the load still
// succeeds.
TEST_F(OneTouchSceneTest, AStoredLevelPastTheListOpensTheLastOne) {
    ASSERT_NE(Load(37), nullptr) << carpark::testing::LogText();
    auto* container = GameObject::FindObjectOfType<OTD_LevelController>();
    EXPECT_EQ(gc->currentLevel.get(), container->allLevels.back().get());
    EXPECT_NE(carpark::testing::LogText().find("SelectedLevel_OTD 37 is not a level here"), std::string::npos);
}

// The level allows three hits, so the third puts out the last heart and play goes on; only the
// fourth fails the level.
TEST_F(OneTouchSceneTest, HitsPutOutTheHeartsOneObjectOnceAndTheFourthFails) {
    ASSERT_NE(Load(0), nullptr);
    ASSERT_EQ(gc->currentLevel->hitsAllowed, 3);
    auto heart = [](int i) { return Shown(("Canvas/GameplayPanel/Hearts/Heart" + std::to_string(i)).c_str()); };
    ASSERT_TRUE(heart(0) && heart(1) && heart(2));
    GameObject* cone = Obstacle("Cone20");
    // Hearts go out from the highest index down: the first hit takes Heart2, the second Heart1 and
    // the third Heart0.
    HitBy(cone);
    EXPECT_EQ(gc->hitsSoFar, 1);
    EXPECT_FALSE(heart(2));
    EXPECT_TRUE(heart(1));
    HitBy(cone);
    EXPECT_EQ(gc->hitsSoFar, 1) << "a second contact with a counted object costs nothing";
    // Scenery and the road never cost a hit.
    HitBy(Obstacle("Flag1"));
    HitBy(Obj("Ground"));
    EXPECT_EQ(gc->hitsSoFar, 1);
    // An object that costs no hit must not get the marking component either, or it would start to
    // blink.
    EXPECT_EQ(Obstacle("Flag1")->GetComponent<OTD_CollidedWithThis>(), nullptr);
    HitBy(Obstacle("Cone21"));
    EXPECT_FALSE(heart(1));
    EXPECT_TRUE(heart(0));
    HitBy(Obstacle("Barrier1"));
    EXPECT_FALSE(heart(0));
    EXPECT_EQ(gc->currentState, S::Gameplay);
    // One impact per counted hit. The repeated cone and the scenery added none.
    EXPECT_EQ(Count(HapticType::MediumImpact), 3);
    HitBy(Obstacle("Cone22"));
    EXPECT_EQ(gc->currentState, S::Fail);
    EXPECT_EQ(gc->result(), R::Failed);
    EXPECT_TRUE(Shown("Canvas/LevelFailPanel"));
    EXPECT_FALSE(Shown("Canvas/GameplayPanel"));
    EXPECT_EQ(Count(HapticType::Failure), 1);
    // The failure stands: the destination reached afterwards pays nothing.
    gc->LevelClear();
    // LevelClear must leave a failed level as it is, otherwise a car rolling on into the
    // destination would be paid.
    EXPECT_EQ(gc->currentState, S::Fail);
    EXPECT_EQ(P::GetCoinsAmount(), 0);

    // A hit object blinks between its own material and the hit material, once a second.
    auto* r = cone->GetComponent<MeshRenderer>();
    // The component was added to the cone by its first hit and keeps the original material in
    // oldMat.
    auto* blink = cone->GetComponent<OTD_CollidedWithThis>();
    ASSERT_NE(blink, nullptr);
    EXPECT_EQ(r->sharedMaterial(), gc->HitMaterial) << "at once";
    // No frame has run since the hits, so the hit material above was set within the collision call
    // itself. From here the material changes after each full second.
    Frames(60);
    EXPECT_EQ(r->sharedMaterial(), blink->oldMat);
    Frames(60);
    EXPECT_EQ(r->sharedMaterial(), gc->HitMaterial);
}

// Hit number n puts out heart 3 - n whatever the level allows. With one hit allowed, the heart
// left lit therefore has to be Heart2, the one the first hit takes.
TEST_F(OneTouchSceneTest, FewerAllowedHitsShowFewerHearts) {
    ASSERT_NE(Load(19), nullptr);
    ASSERT_EQ(gc->currentLevel->hitsAllowed, 1);
    EXPECT_FALSE(Shown("Canvas/GameplayPanel/Hearts/Heart0"));
    EXPECT_FALSE(Shown("Canvas/GameplayPanel/Hearts/Heart1"));
    EXPECT_TRUE(Shown("Canvas/GameplayPanel/Hearts/Heart2"));
    HitBy(Obstacle("Cone20"));
    EXPECT_FALSE(Shown("Canvas/GameplayPanel/Hearts/Heart2"));
    EXPECT_EQ(gc->currentState, S::Gameplay);
    HitBy(Obstacle("Cone21"));
    EXPECT_EQ(gc->currentState, S::Fail);
}

TEST_F(OneTouchSceneTest, HoldingDrivesLettingGoBrakesWithOneVibration) {
    ASSERT_NE(Load(0), nullptr);
    EXPECT_TRUE(Shown("Canvas/Level1TutPanel"));
    // The package's pedals and steering buttons stay in the scene because the touch area works
    // through them. They must not be both drawn and touchable, or they would take the finger's
    // press.
    auto* buttons = GameObject::FindObjectOfType<MobileButtons>();
    for (MobileInput* b : {buttons->gasButton.get(), buttons->brakeButton.get(), buttons->leftButton.get(),
                           buttons->rightButton.get()}) {
        const Image* img = b->gameObject()->GetComponent<Image>();
        EXPECT_FALSE(img->enabled() && img->raycastTarget) << b->gameObject()->name << " is seen or touched";
    }
    CarController* car = gc->playerVehicle.get();
    Touch(TouchPhase::Began);
    // One second of holding is enough to exceed the speed checked below.
    Frames(60);
    EXPECT_FALSE(Shown("Canvas/Level1TutPanel")) << "the first press hides the tutorial";
    EXPECT_TRUE(buttons->gasButton->pressing());
    EXPECT_GT(car->forwardSpeed(), 2.0f);
    // The press itself is silent; the single vibration belongs to the release.
    EXPECT_EQ(Count(HapticType::Vibrate), 0);
    Touch(TouchPhase::Ended);
    Frames(1);
    EXPECT_TRUE(buttons->brakeButton->pressing());
    EXPECT_FALSE(buttons->gasButton->pressing());
    EXPECT_EQ(Count(HapticType::Vibrate), 1);
    // Three seconds on the brake bring the car to rest. The vibration count must still be 1
    // afterwards, so it is not repeated while the brake is held.
    Frames(180);
    EXPECT_NEAR(car->forwardSpeed(), 0.0f, 0.05f) << "held on the brake the car rests and does not back up";
    EXPECT_EQ(Count(HapticType::Vibrate), 1);
    EXPECT_TRUE(car->semiAutomaticGear);
    // With automatic reverse on, a brake held at standstill could drive the car backwards, which
    // the speed check above rules out.
    EXPECT_FALSE(VehicleSettings::autoReverse);
    EXPECT_EQ(VehicleSettings::mobileController, MobileController::SteeringWheel);
}

// Drives into a real barrier instead of raising the event, once with isDontRewind off and once
// with it on, to separate the two places that count hits.
TEST_F(OneTouchSceneTest, DrivingIntoABarrierCostsAHeartOnceAndTheRewindSettingAddsItsOwn) {
    // Level 1's first barrier stands across the straight line from the start.
    for (bool dontRewind : {false, true}) {
        SCOPED_TRACE(dontRewind);
        carpark::testing::CleanStart();
        ASSERT_NE(Load(0), nullptr);
        auto* control = gc->playerVehicle->gameObject()->AddComponent<OTD_CollisionControl>();
        control->isDontRewind = dontRewind;
        // The local variable keeps the template alive for the whole pass, while the component
        // holds only a plain reference to it. Instances are recognised by the added (Clone) in
        // their name.
        auto marker = GameObject::NewTemplate("HitMarker");
        control->collisionObject = marker.get();
        // Lets the newly added component start before the car moves.
        Frames(1);
        Touch(TouchPhase::Began);
        // Stops at the first hit or after 900 frames, which is 15 seconds, so a car that misses
        // the barrier fails the test and does not hang it.
        for (int f = 0; f < 900 && gc->hitsSoFar == 0; ++f) Frames(1);
        EXPECT_EQ(gc->collidedObjects.size(), 1u);
        // Ends the test here if nothing was hit, because the next line reads the first element.
        ASSERT_FALSE(gc->collidedObjects.empty());
        EXPECT_EQ(gc->collidedObjects[0]->name, "Barrier1");
        // Staying on the gas briefly and then braking for a second leaves time for further
        // contacts with the same barrier, which only the car's own path may count.
        Frames(5);
        Touch(TouchPhase::Ended);
        Frames(60);
        // Off, only the controller's path counts (each object once); on, the
        // car's own path counts each contact as well and drops a marker.
        EXPECT_EQ(gc->hitsSoFar >= 2, dontRewind) << gc->hitsSoFar;
        EXPECT_EQ(GameObject::Find("HitMarker(Clone)") != nullptr, dontRewind);
    }
}

// The wait of two seconds belongs to the first touch; leaving and entering again neither restarts
// nor doubles it.
TEST_F(OneTouchSceneTest, TheDestinationTouchedTwiceClearsOnceTwoSecondsAfterTheFirstTouch) {
    ASSERT_NE(Load(2), nullptr);
    const Vector3 d = Obj("Destination")->transform()->position();
    auto* dest = Obj("Destination")->GetComponent<OTD_ParkingFinalDestination>();
    Place(d + Vector3(0, 0.8f, 0));
    Frames(3);
    EXPECT_TRUE(dest->reached);
    EXPECT_TRUE(gc->playerVehicle->rigid()->isKinematic) << "the car is held where it is";
    EXPECT_TRUE(Shown("Destination/CompleteEffect"));
    // Out and in again: nothing new starts.
    Place(d + Vector3(0, 0.8f, -8));
    Frames(3);
    Place(d + Vector3(0, 0.8f, 0));
    // At most 96 frames, or 1.6 seconds, have passed since the first touch, so there is no result
    // yet. Thirty more make at least 123 frames, about 2.05 seconds, and the clear has happened.
    Frames(90);
    EXPECT_EQ(gc->result(), R::None);
    Frames(30);
    EXPECT_EQ(gc->result(), R::Cleared);
    EXPECT_TRUE(Shown("Canvas/LevelClearPanel"));
    EXPECT_EQ(P::GetCoinsAmount(), 500);
    // The level cleared has index 2, yet the value is 1: the counter counts clears and does not
    // store the level reached.
    EXPECT_EQ(PlayerPrefs::GetInt(StoreKeys::LevelUnlockedOTM), 1);
    EXPECT_EQ(Count(HapticType::Success), 1);
    // Four more seconds would expose a second clear started by the second touch.
    Frames(240);
    EXPECT_EQ(P::GetCoinsAmount(), 500) << "one clear";
}

// The unlock depends on two things at once, the counter arriving at 8 and the selected mode being
// 3.
TEST_F(OneTouchSceneTest, AClearRaisesTheCounterAndUnlocksThePuzzleModeAtEight) {
    struct Case {
        int counter, mode, level;
        int after;
        bool unlocks;
    };
    // Counter 7 in mode 3 becomes 8 and unlocks. Going from 8 to 9 does not unlock again, and
    // reaching 8 in mode 0 unlocks nothing. Every case pays 500.
    for (Case c : {Case{3, 3, 0, 4, false},  // an earlier level cleared again still counts
                   Case{7, 3, 7, 8, true}, Case{8, 3, 8, 9, false}, Case{7, 0, 7, 8, false}}) {
        SCOPED_TRACE(std::to_string(c.counter) + " mode " + std::to_string(c.mode));
        carpark::testing::CleanStart();
        // Counter and mode are set after the clean start and before loading, so the level already
        // runs with them.
        PlayerPrefs::SetInt(StoreKeys::LevelUnlockedOTM, c.counter);
        P::SetSelectedMode(c.mode);
        ASSERT_NE(Load(c.level), nullptr);
        gc->LevelClear();
        EXPECT_EQ(PlayerPrefs::GetInt(StoreKeys::LevelUnlockedOTM), c.after);
        EXPECT_EQ(P::GetModeUnlocked(4), c.unlocks);
        EXPECT_EQ(P::GetSelectedMode(), c.mode) << "the unlock selects nothing";
        EXPECT_EQ(P::GetCoinsAmount(), 500);
    }
}

// Runs the same taps on a normal and on a low-end device. Only the normal one asks for ads, and
// each returns to its own menu scene.
TEST_F(OneTouchSceneTest, PanelButtonsLeaveAsTheDeviceAllows) {
    for (int lowEnd : {0, 1}) {
        SCOPED_TRACE(lowEnd);
        carpark::testing::CleanStart();
        // Stored before the ads and the scene start, so both run with the flag in place.
        PlayerPrefs::SetInt(StoreKeys::LowEndDevice, lowEnd);
        StartAds();
        ASSERT_NE(Load(3), nullptr);
        ASSERT_TRUE(Input::TapObject("Canvas/GameplayPanel/PauseBtn"));
        Frames(2);
        EXPECT_EQ(gc->currentState, S::Pause);
        EXPECT_TRUE(Shown("Canvas/PausePanel"));
        ASSERT_TRUE(Input::TapObject("Canvas/PausePanel/Window/Restart"));
        Frames(3);
        EXPECT_EQ(ActiveScene(), GameScenes::OneTouch);
        // Comparing with lowEnd == 0 checks both directions: an ad must be requested on a normal
        // device and must not be on a low-end one.
        EXPECT_EQ(Interstitials() > 0, lowEnd == 0);
        // Remembers the requests so far, so that the one made on leaving for the menu can be told
        // from the one at the restart.
        const int before = Interstitials();
        ASSERT_NE(Load(3), nullptr);
        gc->LevelClear();
        Frames(1);
        ASSERT_TRUE(Input::TapObject("Canvas/LevelClearPanel/Window/DoubleReward"));
        Frames(2);
        if (lowEnd) {
            EXPECT_EQ(Rewarded(), 0);
        }
        // The flag stays set on a normal device because no reward has arrived; a low-end device
        // never sets it.
        EXPECT_EQ(OTD_GameController::isOTM2X, lowEnd == 0) << "the request waits for a reward";
        Engine::Advance(5.0f);  // the interstitial used at the restart loads again
        ASSERT_TRUE(Input::TapObject("Canvas/LevelClearPanel/Window/Menu"));
        Frames(3);
        EXPECT_EQ(ActiveScene(), lowEnd ? GameScenes::LowEndMenu : GameScenes::Menu);
        // The scene is played upright, so leaving it has to turn the screen back for the menu.
        EXPECT_EQ(Screen::orientation, ScreenOrientation::LandscapeLeft);
        EXPECT_EQ(Interstitials() > before, lowEnd == 0);
    }
}

TEST_F(OneTouchSceneTest, NextAndSkipAdvanceToTheEndOfTheListThenReturnToTheLevelScreen) {
    ASSERT_NE(Load(5), nullptr);
    // This clear pays the 500 coins that the later check still expects after the skip.
    gc->LevelClear();
    gc->ButtonClicked(static_cast<int>(OTD_GameController::ButtonType::nextLevel));
    Frames(2);
    EXPECT_EQ(ActiveScene(), GameScenes::OneTouch);
    EXPECT_EQ(OTD_PlayerPrefsManager::GetSelectedLevel(), 6);

    // A watched skip ad moves on without pay.
    ASSERT_NE(Load(6), nullptr);
    const int counter = PlayerPrefs::GetInt(StoreKeys::LevelUnlockedOTM);
    // Writing the stored value stands for a watched ad. The scene polls it, resets it to 0 and
    // moves on to the next level.
    PlayerPrefs::SetInt(StoreKeys::OTD_Skipped, 1);
    Frames(3);
    EXPECT_EQ(PlayerPrefs::GetInt(StoreKeys::OTD_Skipped), 0);
    EXPECT_EQ(OTD_PlayerPrefsManager::GetSelectedLevel(), 7);
    // A skip raises the counter just as a clear does, but the coins stay at 500.
    EXPECT_EQ(PlayerPrefs::GetInt(StoreKeys::LevelUnlockedOTM), counter + 1);
    EXPECT_EQ(P::GetCoinsAmount(), 500);

    // The last level's next and skip go back to the menu's one-touch screen.
    for (bool skip : {false, true}) {
        SCOPED_TRACE(skip);
        ASSERT_NE(Load(19), nullptr);
        if (skip) {
            PlayerPrefs::SetInt(StoreKeys::OTD_Skipped, 1);
        } else {
            gc->LevelClear();
            gc->ButtonClicked(static_cast<int>(OTD_GameController::ButtonType::nextLevel));
        }
        // Allows 1.5 seconds for the scene change and for the menu to open its level screen.
        Frames(90);
        EXPECT_EQ(ActiveScene(), GameScenes::Menu);
        // There is no level 20 to move to, so the stored selection remains on the last index.
        EXPECT_EQ(OTD_PlayerPrefsManager::GetSelectedLevel(), 19);
        EXPECT_EQ(PlayerPrefs::GetInt(StoreKeys::OneTouchModeUnlocked), 0) << "the menu opened the one-touch screen";
        EXPECT_TRUE(Shown("Canvas/OTMLevelSelectionPanel"));
        PlayerPrefs::SetInt(StoreKeys::OneTouchModeUnlocked, 0);
    }
}

// The reward reaches the game through a stored value that only the one-touch scene takes out, so
// it can arrive before, during or after a level and is still paid once.
TEST_F(OneTouchSceneTest, TheDoubleRewardPaysOnceAlsoWhenItArrivesAfterTheScene) {
    ASSERT_NE(Load(1), nullptr);
    gc->LevelClear();
    auto* score = Obj("Canvas/LevelClearPanel/Window/Score")->GetComponent<Text>();
    EXPECT_EQ(score->text, "500");
    PlayerPrefs::SetInt(StoreKeys::OTD_2XRewarded, 1);
    Frames(1);
    EXPECT_EQ(score->text, "1000");
    // The clear paid 500 and the reward adds another 500. The score text follows in the same
    // frame.
    EXPECT_EQ(P::GetCoinsAmount(), 1000);
    EXPECT_EQ(PlayerPrefs::GetInt(StoreKeys::OTD_2XRewarded), 0) << "reset in the frame that pays";
    // Half a second more shows that the reset value is not paid a second time.
    Frames(30);
    EXPECT_EQ(P::GetCoinsAmount(), 1000);

    // Earned while the menu ran: the next one-touch level pays it in its first frame.
    SceneManager::LoadSceneNow(GameScenes::Menu);
    Frames(5);
    PlayerPrefs::SetInt(StoreKeys::OTD_2XRewarded, 1);
    Frames(5);
    // The menu leaves the value alone, so the reward is kept for the next level.
    EXPECT_EQ(PlayerPrefs::GetInt(StoreKeys::OTD_2XRewarded), 1);
    // Read after the menu has run, so that the comparison below measures the reward alone.
    const int coins = P::GetCoinsAmount();
    OTD_PlayerPrefsManager::SetSelectedLevel(2);
    SceneManager::LoadSceneNow(GameScenes::OneTouch);
    Frames(1);
    EXPECT_EQ(P::GetCoinsAmount(), coins + 500);
    EXPECT_EQ(PlayerPrefs::GetInt(StoreKeys::OTD_2XRewarded), 0);
}

// Nothing is cleaned between levels, so counter and coins add up over the run to 20 clears and 20
// * 500 = 10000 coins.
TEST_F(OneTouchSceneTest, TheAutopilotClearsAllTwentyLevelsWithinTheirHits) {
    for (int level = 0; level < 20; ++level) {
        SCOPED_TRACE("level " + std::to_string(level + 1));
        ASSERT_NE(Load(level), nullptr);
        // A new pilot for each level, since the previous one has already finished.
        carpark::Autopilot pilot;
        // The limit of 3600 frames is one minute of game time per level. A pilot that gets stuck
        // leaves the loop, and the result check reports its problem.
        for (int f = 0; f < 60 * 60 && pilot.phase() != carpark::Autopilot::Phase::Finished; ++f) {
            // The pilot acts before the frame, so its input takes effect in that same frame.
            pilot.Step();
            Engine::Frame(kDt);
        }
        EXPECT_EQ(gc->result(), R::Cleared) << pilot.problem();
        EXPECT_LE(gc->hitsSoFar, gc->currentLevel->hitsAllowed);
    }
    EXPECT_EQ(PlayerPrefs::GetInt(StoreKeys::LevelUnlockedOTM), 20);
    EXPECT_EQ(P::GetCoinsAmount(), 20 * 500);
}

// Goes the whole way a player would, by taps from the menu into the level and back, instead of
// using Load.
TEST_F(OneTouchSceneTest, FromTheMenusOneTouchScreenToAClearAndBack) {
    // With this value stored, the menu opens the one-touch level screen by itself.
    PlayerPrefs::SetInt(StoreKeys::OneTouchModeUnlocked, 1);
    ASSERT_NE(SceneManager::LoadSceneNow(GameScenes::Menu), nullptr);
    Frames(90);
    ASSERT_TRUE(Shown("Canvas/OTMLevelSelectionPanel"));
    EXPECT_TRUE(Shown("Canvas/OTMLevelSelectionPanel/View/Row/Level2/Lock"));
    EXPECT_TRUE(Shown("Canvas/OTMLevelSelectionPanel/View/Row/Level20/Lock")) << "all twenty levels are listed";
    ASSERT_TRUE(Input::TapObject("Canvas/OTMLevelSelectionPanel/View/Row/Level1/Button"));
    Frames(3);
    ASSERT_EQ(ActiveScene(), GameScenes::OneTouch);
    EXPECT_EQ(Screen::orientation, ScreenOrientation::Portrait);
    EXPECT_GT(Screen::height, Screen::width) << "the screen turned upright";
    // Load was not used here, so the controller has to be fetched by hand.
    gc = GameObject::FindObjectOfType<OTD_GameController>();
    carpark::Autopilot pilot;
    for (int f = 0; f < 60 * 60 && pilot.phase() != carpark::Autopilot::Phase::Finished; ++f) {
        pilot.Step();
        Engine::Frame(kDt);
    }
    ASSERT_EQ(gc->result(), R::Cleared) << pilot.problem();
    Frames(30);
    ASSERT_TRUE(Input::TapObject("Canvas/LevelClearPanel/Window/Menu"));
    Frames(3);
    ASSERT_EQ(ActiveScene(), GameScenes::Menu);
    EXPECT_EQ(Screen::orientation, ScreenOrientation::LandscapeLeft);
    // The one-touch scene runs with automatic reverse off, so this shows that leaving it restores
    // the setting for the other modes.
    EXPECT_TRUE(VehicleSettings::autoReverse) << "the mode's presets end with its scene";
    Frames(90);
    // This time the screen is opened through the menu's method, not by the stored value.
    GameObject::FindObjectOfType<MainMenuNEW>()->OneTouchModeLevels();
    Frames(2);
    EXPECT_TRUE(Shown("Canvas/OTMLevelSelectionPanel"));
    EXPECT_FALSE(Shown("Canvas/OTMLevelSelectionPanel/View/Row/Level2/Lock")) << "level 2 opened";
    EXPECT_TRUE(Shown("Canvas/OTMLevelSelectionPanel/View/Row/Level3/Lock"));
    // The clear adds 500 to the 5000 present after a start through the menu. Tests that load the
    // one-touch scene directly begin at 0.
    EXPECT_EQ(P::GetCoinsAmount(), 5000 + 500);
}

}  // namespace
