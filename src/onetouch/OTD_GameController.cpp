/*
 * Runs one level from the spawn of the car to its result and the way out. Start places the
 * selected car, holds it still and listens for its collisions; a second later EngineON releases it
 * and enters Gameplay. Collisions lead to GotHit, which takes hearts until LevelFail, while
 * LevelClear pays coins and raises the stored level counter. Both results go through result_, so
 * only the first one counts. ChangeGameState shows the panel that belongs to each state. Rewards
 * for watched ads arrive as stored flags, which Update polls.
 */
#include "onetouch/OTD_GameController.h"

#include <string>

#include "onetouch/OTD_CollidedWithThis.h"
#include "onetouch/OTD_LevelController.h"
#include "platform/core/Debug.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/vehiclekit/VehicleSceneManager.h"
#include "services/AdsCallerManager.h"
#include "store/GameModes.h"
#include "store/OTD_PlayerPrefsManager.h"
#include "store/PlayerPrefsManager.h"
#include "store/StoreKeys.h"

using platform::PlayerPrefs;
using platform::SceneManager;
using P = PlayerPrefsManager;

namespace {

// Used both to find the mode's row and to compare with the stored mode selection.
constexpr int kOneTouchMode = 3;

AdsCallerManager* Ads() { return AdsCallerManager::Instance(); }

// Accepts an empty reference, so a scene may leave out any panel or heart.
void Show(const platform::Ref<platform::GameObject>& panel, bool on) {
    if (panel) panel->SetActive(on);
}

}  // namespace

bool OTD_GameController::LowEnd() { return PlayerPrefs::GetInt(StoreKeys::LowEndDevice) == 1; }

// Ads need the stored value to be exactly 0, whereas LowEnd asks for exactly 1.
void OTD_GameController::Ad() {
    if (PlayerPrefs::GetInt(StoreKeys::LowEndDevice) == 0)
        if (AdsCallerManager* ads = Ads()) ads->ShowInterstitial();
}

void OTD_GameController::Reload() {
    // Loading the active scene again restarts the level; the one-touch scene is the fallback when
    // none is active.
    const platform::Scene* active = SceneManager::GetActiveScene();
    SceneManager::LoadScene(active ? active->buildIndex : GameScenes::OneTouch);
}

// ---- start ------------------------------------------------------------------

void OTD_GameController::Awake() {
    Show(LoadingPanel, true);
    // The mode is played upright, also when the scene is opened directly.
    platform::Screen::orientation = platform::ScreenOrientation::Portrait;
}

void OTD_GameController::Start() {
    if (AdsCallerManager* ads = Ads()) ads->HideBanner_2();
    // Put back to normal in case an earlier scene left it changed.
    platform::Time::timeScale = 1.0f;

    const int vehicle = P::GetSelectedVehicle();
    const bool known =
        vehicle >= 0 && vehicle < static_cast<int>(allCars.size()) && allCars[static_cast<size_t>(vehicle)];
    // The level goes on without a car: playerVehicle stays empty, the code that uses it checks for
    // that, and EngineON still opens the gameplay panel.
    if (!known) {
        platform::Debug::LogError("OTD_GameController: no vehicle at index " + std::to_string(vehicle) +
                                  " of allCars");
    } else {
        platform::Vector3 pos;
        platform::Quaternion rot;
        // Without a spawn point the car gets the default position and rotation.
        if (instPoint) {
            pos = instPoint->position();
            rot = instPoint->rotation();
        }
        playerVehicle = platform::VehicleSceneManager::SpawnPlayer(allCars[static_cast<size_t>(vehicle)].get(), pos,
                                                                  rot, true, true, true);
        if (playerVehicle) {
            playerVehicle->semiAutomaticGear = true;
            // Held where it stands until EngineON releases it.
            if (platform::Rigidbody* rb = playerVehicle->rigid()) rb->isKinematic = true;
        }
    }
    // The listener holds a Ref instead of a bare this, so a collision reported after the
    // controller is gone is dropped.
    listener_ = platform::VehicleSceneManager::OnPlayerCollision.AddListener(
        [self = platform::Ref<OTD_GameController>(this)](platform::CarController* v, const platform::Collision& c) {
            if (self) self->CollisionWithPlayer(v, c);
        });
    // A snapshot that AdvanceCounter later compares with the store; it is not the number of the
    // level being played.
    levelNumber = PlayerPrefs::GetInt(StoreKeys::LevelUnlockedOTM);
    if (OTD_PlayerPrefsManager::GetSelectedLevel() == 0) Show(Level1TutPanel, true);
    // A level that allows fewer than three hits shows only as many hearts:
    // the hearts still go out from index 2 down, the last one on the last
    // allowed hit.
    if (currentLevel)
        for (int i = 0; i < 3 - currentLevel->hitsAllowed && i < static_cast<int>(Hearts.size()); ++i)
            Show(Hearts[static_cast<size_t>(i)], false);
    Invoke(&OTD_GameController::EngineON, 1.0f);
}

void OTD_GameController::OnDestroy() {
    if (listener_ >= 0) platform::VehicleSceneManager::OnPlayerCollision.RemoveListener(listener_);
    // The value -1 means no listener, so running this again removes nothing.
    listener_ = -1;
}

void OTD_GameController::EngineON() {
    if (playerVehicle) {
        playerVehicle->StartEngine();
        if (platform::Rigidbody* rb = playerVehicle->rigid()) rb->isKinematic = false;
    }
    // Replaces the loading panel that Awake put up, whether or not a car was spawned.
    ChangeGameState(GameState::Gameplay);
}

// ---- per frame --------------------------------------------------------------

void OTD_GameController::Update() {
    if (PlayerPrefs::GetInt(StoreKeys::OTD_2XRewarded) == 1) {
        Rewarded();
        PlayerPrefs::SetInt(StoreKeys::OTD_2XRewarded, 0);
    }
    // The flag is cleared after LevelSkipped returns, even though that has already asked for a
    // scene load; left at 1, it would skip the next level too.
    if (PlayerPrefs::GetInt(StoreKeys::OTD_Skipped) == 1) {
        LevelSkipped();
        PlayerPrefs::SetInt(StoreKeys::OTD_Skipped, 0);
    }
}

// ---- states and panels --------------------------------------------------------

void OTD_GameController::ChangeGameState(GameState newState) {
    currentState = newState;
    FixGUIPerState();
}

void OTD_GameController::FixGUIPerState() {
    // The order is a contract with GameState, whose number is used as the index: state 3 shows
    // LevelFailPanel and hides the other four.
    const platform::Ref<platform::GameObject>* panels[] = {&GameplayPanel, &PausePanel, &LevelClearPanel,
                                                           &LevelFailPanel, &LoadingPanel};
    const int shown = static_cast<int>(currentState);
    // An unknown state leaves the panels as they were.
    if (shown < 0 || shown > 4) return;
    for (int i = 0; i < 5; ++i) Show(*panels[i], i == shown);
}

// ---- hits ------------------------------------------------------------------------

void OTD_GameController::CollisionWithPlayer(platform::CarController* vehicle, const platform::Collision& collision) {
    // Collisions reported for any other car cost nothing.
    if (!vehicle || vehicle != playerVehicle.get()) return;
    platform::GameObject* other = collision.gameObject;
    // Besides its own tag, the bodies that never count as a crash anywhere
    // in the game (the road, scenery) cost no hit.
    if (!other || other->CompareTag("IgnorePlayerCollision") || other->CompareTag("ToIgnore") ||
        other->CompareTag("Ignored"))
        return;
    // An object costs one hit per level on this path, however often the car touches it again.
    for (const auto& o : collidedObjects)
        if (o.get() == other) return;
    platform::Debug::Log("one-touch: the car hit " + other->name);
    GotHit();
    collidedObjects.push_back(other);
    // The object blinks even when the level is already decided and GotHit has counted nothing.
    if (other->GetComponent<platform::MeshRenderer>()) {
        // An existing blinker is reused, so that two of them do not swap the same material against
        // each other.
        OTD_CollidedWithThis* blink = other->GetComponent<OTD_CollidedWithThis>();
        if (!blink) blink = other->AddComponent<OTD_CollidedWithThis>();
        blink->HitThis(HitMaterial);
    }
}

void OTD_GameController::GotHit() {
    // The first of a clear and a failure stands: hits after it count nothing.
    if (result_ != Result::None) return;
    // Without a level three hits are allowed, one for each heart.
    const int allowed = currentLevel ? currentLevel->hitsAllowed : 3;
    // Tested before the count is raised: with 3 allowed, the first three hits each cost a heart
    // and the fourth fails the level. That last one returns early, so it gives the failure haptic
    // and not the collision one.
    if (hitsSoFar >= allowed) {
        LevelFail();
        return;
    }
    ++hitsSoFar;
    // Hits 1, 2 and 3 put out hearts 2, 1 and 0. In a level that allows more, the index falls
    // below zero and no heart changes.
    const int heart = 3 - hitsSoFar;
    if (heart >= 0 && heart < static_cast<int>(Hearts.size())) Show(Hearts[static_cast<size_t>(heart)], false);
    if (_vibrationController) _vibrationController->HapticOnCollission();
}

// ---- results ----------------------------------------------------------------------

void OTD_GameController::LevelFail() {
    if (result_ != Result::None) return;
    result_ = Result::Failed;
    ChangeGameState(GameState::Fail);
    if (_vibrationController) _vibrationController->HapticOnFailure();
}

// Raises the counter at most once per scene. Read as 4 at start, it becomes 5 on a clear; a skip
// afterwards finds 4 below 5 and writes nothing.
void OTD_GameController::AdvanceCounter() {
    // levelNumber is the counter read at start: every clear (and skip) raises
    // it by one, whichever level was played.
    if (levelNumber >= PlayerPrefs::GetInt(StoreKeys::LevelUnlockedOTM))
        PlayerPrefs::SetInt(StoreKeys::LevelUnlockedOTM, levelNumber + 1);
}

void OTD_GameController::LevelClear() {
    if (result_ != Result::None) return;
    result_ = Result::Cleared;
    ChangeGameState(GameState::Clear);
    if (_vibrationController) _vibrationController->HapticOnSuccess();
    // Has to come before the unlocks, which compare against the raised counter.
    AdvanceCounter();
    // Only an exact match opens a mode: an unlock set at 5 opens on the clear that lifts the
    // counter from 4 to 5. The stored mode must be this one too, while the coins below are paid
    // either way.
    if (const ModeRow* row = GameModes::Find(kOneTouchMode); row && P::GetSelectedMode() == kOneTouchMode)
        for (const ModeUnlock& u : row->unlocks)
            if (PlayerPrefs::GetInt(row->counterKey) == u.counter) P::SetModeUnlocked(u.unlocks);
    P::ChangeCoinsAmount(kClearCoins);
}

// ---- leaving -------------------------------------------------------------------------

int OTD_GameController::PlayedIndex() {
    const int stored = OTD_PlayerPrefsManager::GetSelectedLevel();
    const auto* container = platform::GameObject::FindObjectOfType<OTD_LevelController>(true);
    return container ? container->LevelIndexFor(stored) : stored;
}

bool OTD_GameController::HasNextLevel() const {
    // The container's list bounds the mode: its length is the number of levels.
    const auto* container = platform::GameObject::FindObjectOfType<OTD_LevelController>(true);
    // With ten levels, index 8 still has a next one (9 < 10) and index 9 has none. Without a
    // container there is no next level.
    return container && PlayedIndex() + 1 < static_cast<int>(container->allLevels.size());
}

void OTD_GameController::GoToMenu() {
    SceneManager::LoadScene(LowEnd() ? GameScenes::LowEndMenu : GameScenes::Menu);
    // Takes back the portrait setting made in Awake.
    platform::Screen::orientation = platform::ScreenOrientation::LandscapeLeft;
    Ad();
}

void OTD_GameController::BackToLevelList() {
    // Stored before the menu is loaded, so the flag is already there when that scene starts. The
    // plain menu button does not set it.
    PlayerPrefs::SetInt(StoreKeys::OneTouchModeUnlocked, 1);
    GoToMenu();
}

void OTD_GameController::ButtonClicked(int buttonType) {
    // The number comes from OTD_CanvasButtons; a value without a case is ignored.
    switch (static_cast<ButtonType>(buttonType)) {
        case ButtonType::menu:
            ChangeGameState(GameState::Loading);
            Ad();
            GoToMenu();
            break;
        case ButtonType::restart:
            ChangeGameState(GameState::Loading);
            Ad();
            Reload();
            break;
        case ButtonType::nextLevel:
            ChangeGameState(GameState::Loading);
            if (!HasNextLevel()) {
                BackToLevelList();
                return;
            }
            // Counts on from the mapped index, since LevelIndexFor may turn the stored number into
            // a different one. It must be stored before Reload, because the reloaded scene reads
            // it to choose its level.
            OTD_PlayerPrefsManager::SetSelectedLevel(PlayedIndex() + 1);
            Ad();
            Reload();
            break;
        case ButtonType::pause: ChangeGameState(GameState::Pause); break;
        case ButtonType::resume: ChangeGameState(GameState::Gameplay); break;
        default: break;
    }
}

// ---- rewarded ads -------------------------------------------------------------------------

void OTD_GameController::Call2XReward() {
    // Nothing is paid here: Rewarded runs once Update finds the stored OTD_2XRewarded flag at 1.
    if (PlayerPrefs::GetInt(StoreKeys::LowEndDevice) != 0) return;
    if (AdsCallerManager* ads = Ads()) ads->RewardedAdShowMultiple();
    isOTM2X = true;
}

void OTD_GameController::SkipthisLevel() {
    if (PlayerPrefs::GetInt(StoreKeys::LowEndDevice) != 0) return;
    if (AdsCallerManager* ads = Ads()) ads->RewardedAdShowMultiple();
    // Both rewards use the same ad call; isOTM2X and isOTMSkip record which one was asked for.
    isOTMSkip = true;
}

void OTD_GameController::Rewarded() {
    // A fixed text, not worked out from kClearCoins, so a change of the amount has to be made here
    // as well.
    if (_Score) _Score->text = "1000";
    // LevelClear pays the same amount, so after a clear this doubles it.
    P::ChangeCoinsAmount(kClearCoins);
}

void OTD_GameController::LevelSkipped() {
    // A skip raises the counter as a clear does, but pays no coins and opens no mode. It must come
    // before the reload, after which levelNumber is read afresh.
    AdvanceCounter();
    ChangeGameState(GameState::Loading);
    if (!HasNextLevel()) {
        BackToLevelList();
        return;
    }
    OTD_PlayerPrefsManager::SetSelectedLevel(PlayedIndex() + 1);
    Reload();
}

// ---- brake lights ---------------------------------------------------------------------------

void OTD_GameController::CallOnVehicle(const char* method) {
    // Both the type name and the method name are matched as text, so renaming either one in the
    // brake-light component breaks the link without a compile error.
    if (!playerVehicle) return;
    // The vehicle's brake-light component, reached by its registered methods.
    for (const auto& c : playerVehicle->gameObject()->components())
        if (c->TypeName() == "BrakeLightsSystem") platform::CallMethod(*c, method);
}

void OTD_GameController::BrakesON() { CallOnVehicle("BrakesON"); }

void OTD_GameController::BrakesOFF() {
    CallOnVehicle("BrakesOFF");
    // The first release of the brake closes the tutorial that Start opened.
    if (Level1TutPanel && Level1TutPanel->activeSelf()) Level1TutPanel->SetActive(false);
}

void OTD_GameController::Reflect(platform::ComponentBuilder<OTD_GameController>& r) {
    // The names run in the same order as the panel table in FixGUIPerState.
    platform::EnumNames<GameState>("Gameplay Pause Clear Fail Loading");
    r.FIELD(levelNumber);
    r.FIELD(currentState);
    r.FIELD(_vibrationController);
    r.FIELD(allCars);
    r.FIELD(instPoint);
    r.FIELD(currentLevel);
    r.FIELD(Hearts);
    r.FIELD(collidedObjects);
    r.FIELD(PausePanel);
    r.FIELD(LevelClearPanel);
    r.FIELD(LevelFailPanel);
    r.FIELD(GameplayPanel);
    r.FIELD(LoadingPanel);
    r.FIELD(HitMaterial);
    r.FIELD(Level1TutPanel);
    r.FIELD(playerVehicle);
    r.FIELD(hitsSoFar);
    r.FIELD(_Score);
    r.METHOD(GotHit);
    r.METHOD(FixGUIPerState);
    r.METHOD(LevelClear);
    r.METHOD(LevelFail);
    r.METHOD(GoToMenu);
    r.METHOD(ButtonClicked);
    r.METHOD(EngineON);
    r.METHOD(BrakesON);
    r.METHOD(BrakesOFF);
    r.METHOD(SkipthisLevel);
    r.METHOD(Call2XReward);
    r.METHOD(LevelSkipped);
    r.METHOD(Rewarded);
}
