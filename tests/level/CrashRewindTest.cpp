// The crash rewind on the shipped career mission 2: a crash, the offer, the
// rewind panel and its slider, the cool-down after it, and the levels set up
// without rewind. The car crashes for real (the autopilot heads for an
// obstacle) or, where a case needs an exact moment, is handed a contact.
#include <gtest/gtest.h>

#include "GameTestSupport.h"

#include <string>

#include "app/game/Autopilot.h"
#include "level/FinalParking.h"
#include "level/GameControllerNEW.h"
#include "level/ParkingDirectionChecker.h"
#include "level/RewindManager.h"
#include "level/RewindableVehicle.h"
#include "level/StarSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/AdsSimulator.h"
#include "platform/ui/Input.h"
#include "platform/vehiclekit/CarController.h"
#include "services/AdsCallerManager.h"
#include "store/PlayerPrefsManager.h"

using namespace platform;
using P = PlayerPrefsManager;
using sdk::AdKind;
using sdk::AdsSimulator;

namespace {

// Takes a career level from its load through a crash, the offer, the rewind panel and the
// cool-down, and checks flags, panels and the car's pose at each stage. Load fills gc, rm and car,
// which the other helpers use without a check, so it comes first in a case. A crash is then made
// by CrashForReal, which runs the autopilot into an obstacle frame by frame, or by Hit, which
// calls the car's collision handler directly. AcceptWithAd takes the offer, and from there the
// cases work RewindManager through its slider, Play and Rewind.
class CrashRewindTest : public ::testing::Test {
protected:
    void SetUp() override { carpark::testing::CleanStart(); }
    void TearDown() override { carpark::testing::CleanStart(); }

    // Mission 2 with an ads manager that has its rewarded ad loaded, the
    // engine started and the clock running.
    void Load() {
        // Comes before the level and gets a second of simulated time, so that an ad is ready when
        // a case accepts the offer.
        GameObject::New("AdsManager")->AddComponent<AdsCallerManager>();
        Engine::Advance(1.0f);
        // The build index is one above the mission number, so 3 is mission 2.
        ASSERT_TRUE(SceneManager::LoadSceneNow(3));
        gc = GameObject::FindObjectOfType<GameControllerNEW>();
        // The controller is there right after the load, but its car is looked at only after these
        // 2.5 s.
        Engine::Advance(2.5f);
        ASSERT_TRUE(gc && gc->vehicleController);
        rm = gc->GetComponent<RewindManager>();
        car = gc->vehicleController->GetComponent<RewindableVehicle>();
        ASSERT_TRUE(rm && car) << "every game car rewinds; the level UI has the panel";
        ASSERT_TRUE(Input::TapObject("LevelUI/Canvas/HUD/EngineBtn"));
        Engine::Advance(1.5f);
    }
    Rigidbody* body() const { return car->body(); }
    // An unset reference counts as not shown. Only the object's own flag is read, not its
    // parents'.
    bool Shown(const Ref<GameObject>& o) const { return o && o->activeSelf(); }
    // The autopilot drives, after `crashAt` s heads for the nearest obstacle,
    // and is stopped once the crash panel is up.
    bool CrashForReal(float crashAt = 2.0f) {
        // Gives up with false after 1200 frames, 20 s of driving. The panel is checked before each
        // step, so on true no further frame has run since it was first seen.
        pilot.crashAt = crashAt;
        for (int f = 0; f < 60 * 20; ++f) {
            if (Shown(gc->youCrashedPanel)) return true;
            pilot.Step();
            Engine::Frame(1.0f / 60.0f);
        }
        return false;
    }
    void Drive(float seconds) {
        // Ends early on a clear or a fail, so the seconds are an upper limit: 80 s is at most 4800
        // frames.
        for (int f = 0; f < static_cast<int>(seconds * 60) && !gc->levelFinished && !gc->levelfailed; ++f) {
            pilot.Step();
            Engine::Frame(1.0f / 60.0f);
        }
    }
    // A contact with `other`, as the physics step reports it.
    void Hit(GameObject* other) {
        // One contact at the car's own position is enough. The handler runs inside this call, so a
        // case can read OnceCollide straight after it.
        Collision c;
        c.gameObject = other;
        c.transform = other->transform();
        c.contacts.push_back({car->transform()->position(), Vector3::up()});
        car->OnCollisionEnter(c);
    }
    GameObject* Obstacle() { return GameObject::Find("Obstacles")->transform()->GetChild(0)->gameObject(); }
    void AcceptWithAd() {
        // The second afterwards gives the ad's outcome time to arrive, although the game clock is
        // stopped while the crash panel is up.
        gc->OnTimeFreeReward1();
        Engine::Advance(1.0f);
    }

    // Not owned: Load points these at objects of the current scene, so a case that calls
    // CleanStart again has to Load again before it uses them.
    GameControllerNEW* gc = nullptr;
    RewindManager* rm = nullptr;
    RewindableVehicle* car = nullptr;
    carpark::Autopilot pilot;
};

TEST_F(CrashRewindTest, CrashOfferAutomaticRewindAndAStarLess) {
    Load();
    ASSERT_TRUE(CrashForReal()) << pilot.problem();
    EXPECT_TRUE(body()->isKinematic) << "the crash freezes the car";
    EXPECT_EQ(Time::timeScale, 0.0f);
    // Compared exactly below, since a timer that stands must not change by even one frame's worth.
    const float clock = gc->presentLevelTimer;
    Engine::Advance(3.0f);
    EXPECT_EQ(gc->presentLevelTimer, clock) << "the level timer stands while the panel is up";

    AcceptWithAd();
    EXPECT_FALSE(Shown(gc->youCrashedPanel));
    ASSERT_TRUE(Shown(gc->RewindPanel));
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_TRUE(gc->isRewindFirstTime);
    EXPECT_GT(car->historyLength(), 100u);

    // Play at the newest moment winds back on its own: fillSpeed 5 takes
    // about 5 s from 1 down to 0.007, and then the car drives on.
    ASSERT_EQ(rm->RewindSlider->value(), 1.0f);
    rm->Play();
    EXPECT_TRUE(rm->isRewind);
    // Play sets isRewind within the call; the stored flag is expected only once a frame has run.
    Engine::Frame(1.0f / 60.0f);
    EXPECT_TRUE(P::GetRewindClearChecks());
    // The two waits bracket the end of the wind-back: 4.8 s is just short of the 5 s and 4.8 + 0.4
    // = 5.2 s is past it, so the case does not hang on the exact frame.
    Engine::Advance(4.8f);
    EXPECT_TRUE(rm->isRewind) << rm->RewindSlider->value();
    EXPECT_TRUE(Shown(gc->RewindPanel));
    EXPECT_EQ(rm->vcamRewind->Priority, RewindManager::kRewindCameraPriority);
    Engine::Advance(0.4f);
    EXPECT_FALSE(rm->isRewind);
    EXPECT_FALSE(Shown(gc->RewindPanel));
    EXPECT_LE(rm->RewindSlider->value(), 0.007f);
    EXPECT_FALSE(body()->isKinematic);
    EXPECT_FALSE(car->StopRecording);
    EXPECT_EQ(rm->vcamRewind->Priority, 0);
    EXPECT_FALSE(P::GetRewindClearChecks());
    EXPECT_TRUE(rm->AfterRewindImage->gameObject()->activeSelf()) << "the cool-down shows";

    // CrashForReal left crashAt at 2 s. A negative value takes the obstacle out of the plan, so
    // the same pilot can finish the level.
    pilot.crashAt = -1.0f;
    Drive(80.0f);
    ASSERT_TRUE(gc->levelFinished) << pilot.problem();
    EXPECT_EQ(gc->_StarSystem->starsEarned(), 2) << "three for a clean drive; the rewind costs one";
}

TEST_F(CrashRewindTest, SliderMovesTheCarToThatMomentAndPlayDrivesOnFromThere) {
    Load();
    ASSERT_TRUE(CrashForReal());
    AcceptWithAd();
    const int index = car->IndexAt(0.4f);
    ASSERT_GE(index, 0);
    // The slider runs from 1, the newest moment, down to the oldest, while the index counts back
    // from the newest. With 200 snapshots, 0.4 gives (1 - 0.4) * 200 = 120.
    EXPECT_EQ(index, static_cast<int>((1.0f - 0.4f) * static_cast<float>(car->historyLength())));
    // Held by value, so the comparisons below do not depend on what becomes of the history.
    const RewindSnapshot want = car->At(static_cast<size_t>(index));
    // Follows the order of a real drag: finger down, value changed, finger up.
    rm->ToggleMovingClick(true);
    rm->ChangeValue(0.4f);
    EXPECT_TRUE(car->StopRecording);
    Engine::Advance(0.6f);
    Transform* t = car->transform();
    EXPECT_LT((t->localPosition() - want.localPosition).magnitude(), 1e-3f);
    // The dot product of two equal unit rotations is 1, so this leaves room for rounding only.
    EXPECT_GT(Quaternion::Dot(t->localRotation(), want.localRotation), 0.99999f);
    EXPECT_LT(body()->velocity().magnitude(), 1e-4f);
    rm->ToggleMovingClick(false);

    // Below the newest moment Play does not wind back. It closes the panel and frees the car
    // within the call, which is why no frame runs before the checks.
    rm->Play();
    EXPECT_FALSE(Shown(gc->RewindPanel));
    EXPECT_FALSE(body()->isKinematic);
    EXPECT_TRUE(gc->vehicleController->engineRunning);
    EXPECT_FALSE(gc->isWaitingforRewind);
    EXPECT_LT((t->localPosition() - want.localPosition).magnitude(), 1e-3f) << "drives on from the chosen moment";
}

TEST_F(CrashRewindTest, DraggingStopsTheAutomaticStepping) {
    Load();
    ASSERT_TRUE(CrashForReal());
    AcceptWithAd();
    rm->Rewind();
    Engine::Advance(0.5f);
    EXPECT_TRUE(rm->isRewind);
    rm->ToggleMovingClick(true);
    rm->ChangeValue(0.6f);
    EXPECT_FALSE(rm->isRewind);
    EXPECT_FALSE(rm->isForward);
    // Stepping that was still running would carry the slider below 0.6 in this half second.
    Engine::Advance(0.5f);
    EXPECT_FLOAT_EQ(rm->RewindSlider->value(), 0.6f);
}

TEST_F(CrashRewindTest, TwoContactsWithinASecondAreOneCrash) {
    Load();
    Hit(Obstacle());
    EXPECT_TRUE(car->OnceCollide);
    // The second contact falls into the first one's wait. The panel must be up 1.1 s after the
    // first contact, so the wait is not started again: a full second counted from the second
    // contact would end at 1.5 s.
    Engine::Advance(0.5f);
    Hit(Obstacle());
    Engine::Advance(0.6f);
    EXPECT_TRUE(Shown(gc->youCrashedPanel));
    EXPECT_FALSE(car->OnceCollide);
    EXPECT_FALSE(car->IsInvoking(&RewindableVehicle::CollisionCall)) << "no second crash pending";
}

TEST_F(CrashRewindTest, ContactsThatAreNoCrash) {
    Load();
    struct Case {
        const char* what;
        std::string tag;
        // The fill of AfterRewindImage: at 1 the cool-down is over and a contact counts, below 1
        // contacts are ignored.
        float coolDownFill;
        bool crash;
    };
    for (const Case& c : {Case{"cool-down half full", "Untagged", 0.5f, false},
                          Case{"cool-down full", "Untagged", 1.0f, true},
                          Case{"tagged ToIgnore", "ToIgnore", 1.0f, false},
                          Case{"tagged Ignored", "Ignored", 1.0f, false}}) {
        // The case before may have set it, and a flag left on would hide whether this contact
        // counted.
        car->OnceCollide = false;
        rm->AfterRewindImage->SetFillAmount(c.coolDownFill);
        GameObject* other = Obstacle();
        // Obstacle returns the same object each time, so its tag is put back before the next case.
        const std::string was = other->tag;
        other->tag = c.tag;
        Hit(other);
        other->tag = was;
        EXPECT_EQ(car->OnceCollide, c.crash) << c.what;
        // The contact that counts leaves a delayed CollisionCall behind, which must not reach into
        // the next case.
        car->CancelInvoke();
    }
    // With the cool-down full and the obstacle's own tag back, isWaitingforRewind is the one thing
    // left that can refuse the contact.
    rm->AfterRewindImage->SetFillAmount(1.0f);
    gc->isWaitingforRewind = true;
    car->OnceCollide = false;
    Hit(Obstacle());
    EXPECT_FALSE(car->OnceCollide) << "a rewind is playing";
}

TEST_F(CrashRewindTest, WithoutRewindEachCrashCostsHealthAndTheFourthFails) {
    Load();
    car->isDontRewind = true;
    auto* checker = GameObject::FindObjectOfType<ParkingDirectionChecker>();
    ASSERT_TRUE(checker && checker->HealthText);
    // Reaching 0/3 is not yet a failure; the level fails on the hit after it. The 0.8 s let each
    // hit take effect before the next one.
    for (const char* shown : {"2/3", "1/3", "0/3"}) {
        Hit(Obstacle());
        Engine::Advance(0.8f);
        EXPECT_EQ(checker->HealthText->text, shown);
        EXPECT_FALSE(gc->levelfailed);
        EXPECT_FALSE(Shown(gc->youCrashedPanel)) << "no offer without rewind";
    }
    Hit(Obstacle());
    Engine::Advance(0.8f);
    EXPECT_TRUE(gc->levelfailed);
}

TEST_F(CrashRewindTest, NoAdOrALowEndDeviceLeavesOnlyRefusing) {
    for (bool lowEnd : {false, true}) {
        SCOPED_TRACE(lowEnd ? "low-end device" : "no ad to show");
        // The second pass must not start from the failed level of the first. The ad settings
        // follow the clean start and precede Load, which creates the ads manager.
        carpark::testing::CleanStart();
        AdsSimulator::Configure([](AdsSimulator::Settings& s) { s.For(AdKind::RewardedInterstitial).fill = false; });
        if (lowEnd) PlayerPrefs::SetInt("LowEndDevice", 1);
        Load();
        Hit(Obstacle());
        Engine::Advance(1.2f);
        ASSERT_TRUE(Shown(gc->youCrashedPanel));
        AcceptWithAd();
        // Accepting changes nothing even 3 s later: the panel stays and the clock stands.
        // SkipCrash then closes the panel and fails the level.
        Engine::Advance(2.0f);
        EXPECT_TRUE(Shown(gc->youCrashedPanel));
        EXPECT_FALSE(Shown(gc->RewindPanel));
        EXPECT_EQ(Time::timeScale, 0.0f);
        EXPECT_FALSE(gc->levelfailed);
        gc->SkipCrash();
        EXPECT_FALSE(Shown(gc->youCrashedPanel));
        EXPECT_TRUE(gc->levelfailed);
    }
}

TEST_F(CrashRewindTest, FingerOnTheSliderHoldsTheParkingSpot) {
    Load();
    // The finger is down before the drive starts, so none of the time on the spot can count.
    rm->ToggleMovingClick(true);
    for (int f = 0; f < 60 * 60 && pilot.phase() != carpark::Autopilot::Phase::Holding; ++f) {
        pilot.Step();
        Engine::Frame(1.0f / 60.0f);
    }
    ASSERT_EQ(pilot.phase(), carpark::Autopilot::Phase::Holding) << pilot.problem();
    // Four seconds of standing there must not finish the parking, whereas 0.3 s after the release
    // is enough.
    Engine::Advance(4.0f);
    EXPECT_FALSE(FinalParking::reached);
    rm->ToggleMovingClick(false);
    Engine::Advance(0.3f);
    EXPECT_TRUE(FinalParking::reached);

    // The slider's own finger down and up reach the manager.
    gc->RewindPanel->SetActive(true);
    ASSERT_TRUE(Input::TapObject("LevelUI/Canvas/RewindPanel/RewindSlider"));
    // The tap's press and release arrive in separate frames, so movingClick is true after the
    // first and false after the second.
    Engine::Frame(1.0f / 60.0f);
    EXPECT_TRUE(rm->movingClick);
    Engine::Frame(1.0f / 60.0f);
    EXPECT_FALSE(rm->movingClick);
}

TEST_F(CrashRewindTest, CrashAfterTheLevelsRewindByUnlockedModes) {
    // Mode 3 alone unlocked once left the car frozen with no panel; such a
    // crash now fails the level.
    struct Case {
        const char* what;
        std::vector<int> unlocked;
        bool offer;
    };
    for (const Case& c : {Case{"no mode", {}, false}, Case{"mode 3 only", {3}, false},
                          Case{"mode 2", {2}, true}, Case{"mode 4", {4}, true}}) {
        SCOPED_TRACE(c.what);
        carpark::testing::CleanStart();
        for (int m : c.unlocked) P::SetModeUnlocked(m);
        Load();
        // Marks the level's own rewind as used, which leaves the unlocked modes to decide on an
        // offer.
        gc->isRewindFirstTime = true;
        Hit(Obstacle());
        Engine::Advance(1.2f);
        EXPECT_EQ(Shown(gc->youCrashedPanel), c.offer);
        // The two outcomes exclude each other: without an offer the crash has to end the level.
        EXPECT_EQ(gc->levelfailed, !c.offer);
    }
}

TEST_F(CrashRewindTest, ASecondRewindOpensAFreshPanelAndProtectsAgain) {
    // The first round uses up the level's own rewind, so the second gets its offer through this
    // mode.
    P::SetModeUnlocked(2);
    Load();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Hit(Obstacle());
        Engine::Advance(1.2f);
        ASSERT_TRUE(Shown(gc->youCrashedPanel));
        AcceptWithAd();
        ASSERT_TRUE(Shown(gc->RewindPanel));
        EXPECT_TRUE(Shown(rm->PlayBtn)) << "the panel can be left again";
        EXPECT_EQ(rm->RewindSlider->value(), 1.0f);
        rm->ChangeValue(0.5f);
        Engine::Advance(0.6f);
        rm->Play();
        EXPECT_FALSE(Shown(gc->RewindPanel));
        // Crashes are ignored for 8 s.
        Engine::Advance(4.0f);
        Hit(Obstacle());
        EXPECT_FALSE(car->OnceCollide);
        // 4.0 + 4.2 = 8.2 s is just past the protection. The fill must be back at 1 here, or the
        // next round's contact would be ignored.
        Engine::Advance(4.2f);
        EXPECT_FALSE(rm->AfterRewindImage->gameObject()->activeSelf());
        EXPECT_EQ(rm->AfterRewindImage->fillAmount(), 1.0f);
    }
}

}  // namespace
