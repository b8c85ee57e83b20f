#include "level/GameControllerNEW.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include "level/RewindManager.h"
#include "level/StarSystem.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/device/Analytics.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Screen.h"
#include "platform/ui/Input.h"
#include "platform/vehiclekit/VehicleSettings.h"
#include "services/AdsCallerManager.h"
#include "services/ShowReviewManager.h"
#include "store/CoinCountUp.h"
#include "store/GameModes.h"
#include "store/PlayerPrefsManager.h"
#include "store/StoreKeys.h"

using platform::AudioListener;
using platform::PlayerPrefs;
using platform::SceneManager;
using platform::Time;
using P = PlayerPrefsManager;

namespace {

constexpr float kCoinCountSeconds = 1.5f;
constexpr int kDoubleRewardCoins = 2000;

AdsCallerManager* Ads() { return AdsCallerManager::Instance(); }

// Two digits at least, the sign in front, as the "00" number format writes it.
std::string TwoDigits(int v) {
    char buf[16];
    if (v < 0)
        std::snprintf(buf, sizeof buf, "-%02d", -v);
    else
        std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

// The whole minutes and seconds a clock shows.
std::pair<int, int> ClockReading(float seconds) {
    // A countdown that ran past zero shows zero, never a negative time.
    seconds = std::max(seconds, 0.0f);
    return {static_cast<int>(seconds / 60.0f), static_cast<int>(std::fmod(seconds, 60.0f))};
}

std::string ClockText(std::pair<int, int> reading) {
    return TwoDigits(reading.first) + ":" + TwoDigits(reading.second);
}

}  // namespace

std::string GameControllerNEW::TimeText(float seconds) {
    return ClockText(ClockReading(seconds));
}

// The countdown steps once past zero (the step that ends the level), and with
// mode 3 open it stands there while the drive goes on: a level never takes
// more than its whole time.
float GameControllerNEW::TimeUsed() const {
    return static_cast<float>(levelTimer) - std::max(presentLevelTimer, 0.0f);
}

bool GameControllerNEW::LowEnd() { return PlayerPrefs::GetInt(StoreKeys::LowEndDevice) == 1; }

void GameControllerNEW::ClickSound() {
    if (soundStatus == 0 && ClickSource && click) ClickSource->PlayOneShot(click);
}

void GameControllerNEW::Show(const platform::Ref<platform::GameObject>& panel, bool on) {
    if (panel) panel->SetActive(on);
}

bool GameControllerNEW::ShowToggleIcons(const platform::Ref<platform::Image>& toggle, bool on) {
    platform::Transform* t = toggle ? toggle->transform() : nullptr;
    if (!t || t->childCount() < 2) return false;
    t->GetChild(0)->gameObject()->SetActive(on);
    t->GetChild(1)->gameObject()->SetActive(!on);
    return true;
}

void GameControllerNEW::CallOptimization(const char* method) {
    if (platform::Behaviour* opt = _optimization.get()) platform::CallMethod(*opt, method);
}

int GameControllerNEW::CurrentBuildIndex() const { return activeBuildIndex_; }

// ---- level start ----------------------------------------------------------

void GameControllerNEW::Awake() {
    if (!EnvToLoad.empty()) SceneManager::LoadScene(EnvToLoad, platform::LoadSceneMode::Additive);
}

void GameControllerNEW::Start() {
    activeScene_ = SceneManager::GetActiveScene();
    activeBuildIndex_ = activeScene_ ? activeScene_->buildIndex : -1;
    playedMode_ = P::GetSelectedMode();
    // The build may end before the mode does: a level with no scene built
    // after it is the last of its mode here, so it opens no level beyond
    // itself and its panels offer no way to a scene that is not there.
    nextBuilt_ = SceneManager::FindBuildEntry(activeBuildIndex_ + 1) != nullptr;
    if (!nextBuilt_) lastLevel = true;
    Show(NextLevelBtn, nextBuilt_);
    Show(SkipLevelBtn, nextBuilt_);

    if (const ModeRow* row = GameModes::Find(P::GetSelectedMode()); MissionNo && row && row->HasMissions())
        MissionNo->text = "MISSION   " + std::to_string(row->MissionNumber(activeBuildIndex_));
    if (!LowEnd())
        if (AdsCallerManager* ads = Ads()) {
            ads->ShowBanner();
            ads->HideBanner_2();
        }
    Show(loadingScreen, true);
    presentLevelTimer = static_cast<float>(levelTimer);
    InvokeRepeating(&GameControllerNEW::UpdateTime, 0.0f, 1.0f);
    if (isInstructions) {
        Invoke(&GameControllerNEW::InstructionsON, 3.0f);
        Invoke(&GameControllerNEW::InstructionsOFF, 7.0f);
    }
    isWaitingforRewind = false;
    Time::timeScale = 1.0f;
    AudioListener::volume = 1.0f;
    if (isEngineONOFF) Invoke(&GameControllerNEW::EngineOFF, 1.0f);
    currentState = GameState::isWaitForStart;
    controlSelectionOpt(P::GetControls());
    instPlayer(P::GetSelectedVehicle());
    soundStatus = PlayerPrefs::GetInt(StoreKeys::Sound);
    musicStatus = PlayerPrefs::GetInt(StoreKeys::Music);
    ShowToggleIcons(soundOnOff, soundStatus == 0);
    ShowToggleIcons(musicOnOff, musicStatus == 0);
    if (musicStatus == 0 && musicSource) {
        if (!musicSource->clip && bgMusic) musicSource->clip = bgMusic;
        musicSource->Play();
    }
    Show(GearBtn, false);
    platform::Screen::sleepTimeout = platform::SleepTimeout::NeverSleep;
    bestlevelClearTime = PlayerPrefs::GetFloat(StoreKeys::BestTime(levelNo));
    Invoke(&GameControllerNEW::loadingOFF, 1.0f);
}

void GameControllerNEW::loadingOFF() { Show(loadingScreen, false); }

void GameControllerNEW::instPlayer(int index) {
    platform::Vector3 pos;
    platform::Quaternion rot;
    if (instPoint) {
        pos = instPoint->position();
        rot = instPoint->rotation();
    }
    platform::GameObject* vehicle = nullptr;
    if (index >= 0 && index < static_cast<int>(truckArray.size()))
        vehicle = truckArray[static_cast<size_t>(index)].Instantiate(pos, rot);
    if (!vehicle) {
        platform::Debug::LogError("GameControllerNEW: no vehicle at index " + std::to_string(index) +
                                  " of truckArray");
        return;
    }
    playerRef = vehicle;
    vehicleController = vehicle ? vehicle->GetComponentInChildren<platform::CarController>(true) : nullptr;
    cameraObj = platform::GameObject::FindObjectOfType<platform::VehicleCamera>();
}

void GameControllerNEW::OnDisable() {
    CancelInvoke();
    StopAllCoroutines();
}

// ---- per frame ---------------------------------------------------------------

void GameControllerNEW::Update() {
    if (currentState == GameState::isGamePlay) clockStarted_ = true;
    if (platform::Input::GetKeyDown(platform::KeyCode::Escape)) OnBackKey();
    // The text changes once a second: it is written only then.
    if (const auto reading = ClockReading(presentLevelTimer); reading != levelTimeShown_) {
        levelTimeShown_ = reading;
        levelTime = ClockText(reading);
    }
    // Until the countdown starts, the HUD shows the whole time the level gives.
    if (currentState == GameState::isWaitForStart && gameTime && gameTime->text != levelTime)
        gameTime->text = levelTime;

    // The reward flags are read again only when the store changed, or while
    // one of them was up.
    if (PlayerPrefs::Revision() == rewardsReadAt_) return;
    bool up = false;
    if (PlayerPrefs::GetInt(StoreKeys::rewardWatched1) == 1) {
        up = true;
        RewardWatched();
    }
    if (PlayerPrefs::GetInt(StoreKeys::rewardWatched2) == 1) {
        up = true;
        PlayerPrefs::SetInt(StoreKeys::rewardWatched2, 0);
        OneTimeFreeReward();
    }
    if (PlayerPrefs::GetInt(StoreKeys::rewardWatched3) == 1) {
        up = true;
        SkipLevel();
        PlayerPrefs::SetInt(StoreKeys::rewardWatched3, 0);
    }
    rewardsReadAt_ = up ? 0 : PlayerPrefs::Revision();
}

void GameControllerNEW::UpdateTime() {
    // The clock stops with the result: the HUD keeps the time of the clear.
    if (currentState != GameState::isGamePlay || levelFinished || levelfailed) return;
    if (gameTime) gameTime->text = levelTime;
    if (rewindInProgress)
        presentLevelTimer += 1.0f;
    else if (presentLevelTimer >= 0.0f)
        presentLevelTimer -= 1.0f;
    if (presentLevelTimer < 0.0f && !P::GetModeUnlocked(3)) {
        failReason = "TIME'S UP";
        gameOver();
    }
}

// ---- engine and start ------------------------------------------------------------

void GameControllerNEW::EngineOFF() {
    if (!vehicleController) return;
    vehicleController->KillEngine();
    if (platform::Rigidbody* rb = vehicleController->rigid()) rb->isKinematic = true;
}

void GameControllerNEW::StartVehicle() { Invoke(&GameControllerNEW::EngineON, 1.0f); }

void GameControllerNEW::EngineON() {
    if (!vehicleController) return;
    vehicleController->StartEngine();
    if (platform::Rigidbody* rb = vehicleController->rigid()) rb->isKinematic = false;
}

void GameControllerNEW::StartGameplay() {
    if (currentState == GameState::isWaitForStart) currentState = GameState::isGamePlay;
}

void GameControllerNEW::ToggleEngineNEW() {
    if (vehicleController && vehicleController->engineRunning) {
        Show(EngineToggled, false);
        vehicleController->KillEngine();
        currentState = GameState::isWaitForStart;
    } else {
        Show(EngineToggled, true);
        if (vehicleController) vehicleController->StartEngine();
        currentState = GameState::isGamePlay;
    }
}

void GameControllerNEW::ToggleEngine() {
    if (currentState == GameState::isWaitForStart) {
        Show(EngineToggled, true);
        if (vehicleController) StartCoroutine(vehicleController->StartEngineDelayed());
        currentState = GameState::isGamePlay;
    } else if (currentState == GameState::isGamePlay) {
        Show(EngineToggled, false);
        if (vehicleController) vehicleController->KillEngine();
        currentState = GameState::isWaitForStart;
    }
}

void GameControllerNEW::StartEngine() {
    Time::timeScale = 1.0f;
    AudioListener::volume = 1.0f;
}

void GameControllerNEW::disableConstraints() {
    if (!vehicleController) return;
    if (platform::Rigidbody* rb = vehicleController->rigid()) rb->constraints = platform::RigidbodyConstraints::None;
    vehicleController->engineRunning = true;
}

// ---- control schemes ----------------------------------------------------------------

void GameControllerNEW::controlSelectionOpt(int ControlOpt) {
    if (ControlOpt < 0 || ControlOpt > 2) return;
    P::SetControls(ControlOpt);
    switchControls();
}

void GameControllerNEW::switchControls() {
    using platform::MobileController;
    switch (P::GetControls()) {
        case 0: platform::VehicleSettings::mobileController = MobileController::TouchScreen; break;
        case 1: platform::VehicleSettings::mobileController = MobileController::SteeringWheel; break;
        case 2: platform::VehicleSettings::mobileController = MobileController::Gyro; break;
        default: break;
    }
    if (currentState == GameState::isControlSelection) {
        Show(controlDialogue, false);
        currentState = GameState::isGamePlay;
    }
}

void GameControllerNEW::controlSelectionFunction() {
    if (currentState != GameState::isObjective) return;
    currentState = GameState::isControlSelection;
    Show(controlDialogue, true);
}

void GameControllerNEW::switchToPlayMode() {
    if (currentState != GameState::isControlSelection) return;
    Show(controlDialogue, false);
    currentState = GameState::isGamePlay;
}

// ---- pause panel and result panels -------------------------------------------------------

void GameControllerNEW::gamePaused() {
    ClickSound();
    const int scheme = P::GetControls();
    // The highlight marks the scheme in force, so the others go dark.
    for (size_t i = 0; i < selectedControlimage.size(); ++i)
        if (selectedControlimage[i]) selectedControlimage[i]->gameObject()->SetActive(static_cast<int>(i) == scheme);
    AudioListener::volume = 0.0f;
    if (ClickSource) ClickSource->ignoreListenerVolume = true;
    isPsdClrdFld = true;
    Show(pauseDialogue, true);
    if (!LowEnd())
        if (AdsCallerManager* ads = Ads()) ads->ShowBanner_2();
    Time::timeScale = 0.0f;
    CallOptimization("DisableThese");
}

void GameControllerNEW::ResumeTimeAndVolume() {
    Time::timeScale = 1.0f;
    AudioListener::volume = 1.0f;
}

void GameControllerNEW::LoadLevel(int buildIndex) {
    Show(loadingScreen, true);
    loadingIndex_ = buildIndex;
    loadingProgress = SceneManager::LoadSceneAsync(buildIndex);
    StartCoroutine(LoadingProgressRoutine());
}

// A scene that cannot be loaded (not in this build, or a broken file; the
// engine has logged why) must not keep the player behind the loading screen:
// the menu for the device opens on the level list of the mode, through the
// one-shot flag the menu reads for that list. When the menu itself does not
// load there is no safer place than the level, which stays as it was.
void GameControllerNEW::LoadFailed() {
    Show(loadingScreen, false);
    if (loadingIndex_ == GameScenes::Menu || loadingIndex_ == GameScenes::LowEndMenu) return;
    const ModeRow* row = GameModes::Find(P::GetSelectedMode());
    PlayerPrefs::SetInt(row && row->HasMissions() ? row->levelListFlag : StoreKeys::GotoLevels, 1);
    LoadLevel(LowEnd() ? GameScenes::LowEndMenu : GameScenes::Menu);
}

// The device's back key answers whatever is on top. During a load and on the
// crash offer it does nothing: the offer is the player's own choice, and its
// rewind may be paid for with an ad. The reward panel collects, so that a
// watched ad is never thrown away; the help and bank panels close back to
// the pause panel; the clear and fail panels go home as their Home buttons
// do. Otherwise it pauses the level, or resumes it when paused.
void GameControllerNEW::OnBackKey() {
    const auto shown = [](const platform::Ref<platform::GameObject>& p) { return p && p->activeInHierarchy(); };
    if (shown(loadingScreen) || shown(youCrashedPanel)) return;
    if (shown(rewardWatchedPanel)) {
        UpdateCoins();
    } else if (shown(helpPanel) || shown(bankPanel)) {
        ClickSound();
        Show(helpPanel, false);
        Show(bankPanel, false);
    } else if (levelFinished) {
        LevelClearOptions(2);
    } else if (levelfailed) {
        gameOverOptions(1);
    } else if (shown(pauseDialogue)) {
        gamePausedOptions(0);
    } else {
        gamePaused();
    }
}

// The menu for this device: the low-end one, or the main one (and the
// second banner hidden where the option asks for it).
void GameControllerNEW::LoadMenu(bool hideBanner2) {
    if (LowEnd()) {
        LoadLevel(GameScenes::LowEndMenu);
    } else {
        LoadLevel(GameScenes::Menu);
        if (hideBanner2)
            if (AdsCallerManager* ads = Ads()) ads->HideBanner_2();
    }
}

namespace {
void MaybeInterstitial(bool lowEnd, bool adOn) {
    if (!lowEnd && adOn)
        if (AdsCallerManager* ads = Ads()) ads->ShowInterstitial();
}
}  // namespace

// A level behind the loading screen, with the second banner hidden and the
// level's interstitial first.
void GameControllerNEW::LoadLevelAfterAd(int buildIndex, bool lowEnd) {
    Show(loadingScreen, true);
    if (!lowEnd)
        if (AdsCallerManager* ads = Ads()) ads->HideBanner_2();
    MaybeInterstitial(lowEnd, isLvlClrAdON);
    LoadLevel(buildIndex);
}

void GameControllerNEW::gamePausedOptions(int option) {
    ClickSound();
    const bool lowEnd = LowEnd();
    switch (option) {
        case 0:
            ResumeTimeAndVolume();
            CallOptimization("EnableThese");
            if (!lowEnd)
                if (AdsCallerManager* ads = Ads()) ads->HideBanner_2();
            Show(pauseDialogue, false);
            isPsdClrdFld = false;
            break;
        case 1:
            ResumeTimeAndVolume();
            LoadLevelAfterAd(CurrentBuildIndex(), lowEnd);
            break;
        case 2:
            ResumeTimeAndVolume();
            Show(loadingScreen, true);
            LoadMenu(true);
            MaybeInterstitial(lowEnd, isLvlClrAdON);
            break;
        case 3:
        case 4:
        case 5:
            P::SetControls(option - 3);
            switchControls();
            break;
        case 6: {
            const int sound = PlayerPrefs::GetInt(StoreKeys::Sound) == 0 ? 1 : 0;
            PlayerPrefs::SetInt(StoreKeys::Sound, sound);
            soundStatus = sound;
            ShowToggleIcons(soundOnOff, sound == 0);
            break;
        }
        case 7:
            if (PlayerPrefs::GetInt(StoreKeys::Music) == 1) {
                PlayerPrefs::SetInt(StoreKeys::Music, 0);
                musicStatus = 0;
                if (musicSource) musicSource->Play();
            } else {
                PlayerPrefs::SetInt(StoreKeys::Music, 1);
                musicStatus = 1;
                if (musicSource) musicSource->Stop();
            }
            ShowToggleIcons(musicOnOff, musicStatus == 0);
            break;
        case 8:
            ResumeTimeAndVolume();
            PlayerPrefs::SetInt(StoreKeys::GotoLevels, 1);
            Show(loadingScreen, true);
            LoadLevel(GameScenes::Menu);
            break;
        case 9: Show(helpPanel, true); break;
        case 10: Show(bankPanel, true); break;
        default: break;
    }
}

void GameControllerNEW::gameOverOptions(int option1) {
    ClickSound();
    const bool lowEnd = LowEnd();
    if (option1 == 0) {
        AudioListener::volume = 1.0f;
        LoadLevelAfterAd(CurrentBuildIndex(), lowEnd);
    } else if (option1 == 1) {
        AudioListener::volume = 1.0f;
        Show(loadingScreen, true);
        LoadMenu(true);
        MaybeInterstitial(lowEnd, isLvlClrAdON);
    }
}

void GameControllerNEW::LevelClearOptions(int option2) {
    // The level after this one (or this one again) belongs to the mode it
    // was played in, even when its clear selected a newly opened mode: read
    // under that mode it would count its clear there and label itself by
    // the other mode's numbers.
    if (option2 == 0 || option2 == 1) P::SetSelectedMode(playedMode_);
    if (option2 == 0) {
        ClickSound();
        const bool lowEnd = LowEnd();
        ResumeTimeAndVolume();
        LoadLevelAfterAd(CurrentBuildIndex() + 1, lowEnd);
    } else if (option2 == 1) {
        gamePausedOptions(1);
    } else if (option2 == 2) {
        gamePausedOptions(2);
    } else {
        ClickSound();
    }
}

void GameControllerNEW::BankPanelOptions(int /*option3*/) { ClickSound(); }

platform::Routine GameControllerNEW::LoadingProgressRoutine() {
    while (true) {
        if (!loadingProgress || loadingProgress->isDone()) {
            if (!loadingProgress || loadingProgress->failed())
                LoadFailed();
            else
                counter = 100.0f;
            co_return;
        }
        if (counter < 60.0f)
            counter += 2.0f;
        else if (counter < 80.0f)
            counter += 0.5f;
        else if (counter < 100.0f)
            counter += 0.05f;
        if (loadingImage) loadingImage->SetFillAmount(counter / 100.0f);
        co_await platform::NextFrame{};
    }
}

// ---- other operations ----------------------------------------------------------------------

void GameControllerNEW::OnClick() { ClickSound(); }

void GameControllerNEW::ChangeCamera() {
    if (cameraObj) cameraObj->ChangeCamera();
    ClickSound();
}

void GameControllerNEW::ChangeAudio(float value) { P::SetVolume(value); }

void GameControllerNEW::InstructionsON() { Show(InstructionsPanel, true); }
void GameControllerNEW::InstructionsOFF() { Show(InstructionsPanel, false); }

void GameControllerNEW::CarParked() {
    if (!ParkingFill) return;
    ParkingFill->gameObject()->SetActive(true);
    ParkingFill->SetFillAmount(parkingTimer / 5.0f);
}

void GameControllerNEW::CarParkedFailure() {
    if (ParkingFill) ParkingFill->gameObject()->SetActive(false);
}

void GameControllerNEW::PlayWinningSound() {
    if (soundStatus != 0) return;
    if (ClickSource && winSound) ClickSource->PlayOneShot(winSound);
    Invoke(&GameControllerNEW::PlayWinSound1, 2.0f);
}

void GameControllerNEW::PlayWinSound1() {
    if (soundStatus == 0 && ClickSource && winSound1) ClickSource->PlayOneShot(winSound1);
}

void GameControllerNEW::SetSelectedMode(int mode) { P::SetSelectedMode(mode); }

// ---- results ------------------------------------------------------------------------------------

void GameControllerNEW::PlayParkedSound() {
    if (parkedChimed_ || levelfailed || levelFinished) return;
    parkedChimed_ = true;
    if (soundStatus == 0 && ClickSource && parkedSound) ClickSource->PlayOneShot(parkedSound);
}

void GameControllerNEW::LevelClear() {
    if (virtualCamera) virtualCamera->Priority = 20;
    PlayParkedSound();
    Invoke("LevelCleared", 1.5f);
}

void GameControllerNEW::HideHudControls() {
    for (const auto& control : hudControls)
        if (control) control->SetActive(false);
}

void GameControllerNEW::LevelCleared() {
    // A second clear (two objectives, or a spot firing twice) must not pay
    // and unlock again.
    if (levelfailed || levelFinished) return;
    P::ChangeCoinsAmount(cashReward);
    levelFinished = true;
    if (gameTime) gameTime->text = TimeText(presentLevelTimer);
    if (ClearLevelReward) ClearLevelReward->text = "+" + std::to_string(cashReward);
    HideHudControls();
    Show(levelClearDialogue, true);
    const bool lowEnd = LowEnd();
    if (!lowEnd)
        if (AdsCallerManager* ads = Ads()) ads->ShowBanner_2();
    if (!lastLevel) {
        P::SetLevelUnlocked(levelNo);
        P::SetSelectedLevel(levelNo);
    }

    AdvanceModes(/*unlock=*/true, /*keepLast=*/true);
    for (size_t i = 0; i < modeButtons.size(); ++i) Show(modeButtons[i], P::GetModeUnlocked(static_cast<int>(i) + 1));
    using K = StoreKeys;

    PlayWinningSound();
    isPsdClrdFld = true;
    if (_StarSystem) _StarSystem->CalculateStars(isRewindFirstTime, presentLevelTimer, static_cast<float>(levelTimer));
    if (vehicleController) vehicleController->engineRunning = false;
    if (ClearLevelCash) ClearLevelCash->text = std::to_string(P::GetCoinsAmount());

    levelClearTimer = TimeUsed();
    if (ClearLevelYourTime) ClearLevelYourTime->text = TimeText(levelClearTimer);
    if (ClearLevelTargetTime) ClearLevelTargetTime->text = TimeText(static_cast<float>(levelTimer));

    const std::string bestKey = K::BestTime(levelNo);
    float best;
    if (PlayerPrefs::GetFloat(bestKey) != 0.0f) {
        best = bestlevelClearTime;
    } else {
        PlayerPrefs::SetFloat(bestKey, levelClearTimer);
        best = levelClearTimer;
    }
    float shown = best;
    if (best > levelClearTimer) {
        PlayerPrefs::SetFloat(bestKey, levelClearTimer);
        shown = levelClearTimer;
    }
    if (ClearLevelBestTime) ClearLevelBestTime->text = TimeText(shown);

    CallOptimization("DestroyThese");

    if (TW_Levels)
        platform::Analytics::CustomEvent("TWLevel" + std::to_string(TW_LevelNo));
    else if (FifthWheel_Levels)
        platform::Analytics::CustomEvent("FifthLevel" + std::to_string(FifthWheel_LevelNo));
    else
        platform::Analytics::CustomEvent("Level" + std::to_string(parkingLevelNo));

    if ((parkingLevelNo & 7) == 0 && PlayerPrefs::GetInt(K::ReviewShowed) != 1)
        if (ShowReviewManager* review = ShowReviewManager::_instance.get()) review->showReviewCard();
}

void GameControllerNEW::gameOver() {
    if (levelFinished) return;
    levelfailed = true;
    if (gameOverTitle) gameOverTitle->text = failReason;
    HideHudControls();
    Show(gameOverDialogue, true);
    if (!LowEnd())
        if (AdsCallerManager* ads = Ads()) ads->ShowBanner_2();
    AudioListener::volume = 0.0f;
    Time::timeScale = 0.0f;
    isPsdClrdFld = true;
    if (gameOverScore) gameOverScore->text = std::to_string(P::GetCoinsAmount());
    gameoverTimer = TimeUsed();
    if (gameOverTime) gameOverTime->text = TimeText(gameoverTimer);
    if (targetTimeFailed) targetTimeFailed->text = TimeText(static_cast<float>(levelTimer));

    const std::string bestKey = StoreKeys::BestTime(levelNo);
    if (P::FirstTime()) {
        PlayerPrefs::SetFloat(bestKey, levelClearTimer);
        bestlevelClearTime = PlayerPrefs::GetFloat(bestKey);
    }
    // The best time belongs to clears: a failed drive shows it but never
    // replaces it (the time of a failure is no parking time at all).
    if (bestFailedTime) bestFailedTime->text = TimeText(bestlevelClearTime);

    CallOptimization("DestroyThese");
}

void GameControllerNEW::Reward_2X() {
    if (LowEnd()) return;
    ClickSound();
    if (AdsCallerManager* ads = Ads()) ads->RewardedAdShowMultiple();
    isDoubleReward = true;
}

void GameControllerNEW::RewardWatched() {
    Show(rewardWatchedPanel, true);
    if (!LowEnd())
        if (AdsCallerManager* ads = Ads()) ads->HideBanner_2();
    PlayerPrefs::SetInt(StoreKeys::rewardWatched1, 0);
}

void GameControllerNEW::UpdateCoins() {
    Show(rewardWatchedPanel, false);
    StartCoroutine(CountCoinsUp(kDoubleRewardCoins, kCoinCountSeconds,
                                [this](int shown) { WriteCoinLabels(shown); }));
    Invoke(&GameControllerNEW::FinalCoins, kCoinCountSeconds);
    if (soundStatus == 0 && ClickSource && coinsUpdationSound) ClickSource->PlayOneShot(coinsUpdationSound);
}

void GameControllerNEW::WriteCoinLabels(int amount) {
    const std::string s = std::to_string(amount);
    if (ClearLevelCash) ClearLevelCash->text = s;
    if (bankPanelScore) bankPanelScore->text = s;
}

void GameControllerNEW::FinalCoins() { WriteCoinLabels(P::GetCoinsAmount()); }

void GameControllerNEW::RewardToSkipLevel() {
    if (LowEnd()) return;
    ClickSound();
    if (AdsCallerManager* ads = Ads()) ads->RewardedAdShowMultiple();
    isSkipLevel = true;
}

void GameControllerNEW::SkipLevel() {
    LoadLevel(CurrentBuildIndex() + 1);
    if (!lastLevel) {
        P::SetLevelUnlocked(levelNo);
        P::SetSelectedLevel(levelNo);
    }
    isPsdClrdFld = true;
    // Without a level after this one the counters would open a level that
    // does not exist; the load above has already turned back to the level list.
    if (!nextBuilt_) return;
    AdvanceModes(/*unlock=*/false, /*keepLast=*/false);
}

std::optional<int> GameControllerNEW::NumberIn(const ModeRow& row) const {
    switch (row.levelNumber) {
        case ModeLevelNumber::parkingLevelNo: return parkingLevelNo;
        case ModeLevelNumber::TW_LevelNo: return TW_Levels ? std::optional<int>(TW_LevelNo) : std::nullopt;
        case ModeLevelNumber::FifthWheel_LevelNo:
            return FifthWheel_Levels ? std::optional<int>(FifthWheel_LevelNo) : std::nullopt;
        case ModeLevelNumber::None: break;
    }
    return std::nullopt;
}

// Mode by mode in the table's order, the selected mode read anew each time
// (an unlock selects the next mode and hands the later rows that mode): the
// counter of the selected mode rises past this level when it counts there,
// and with `unlock` the modes that counter opens are unlocked.
void GameControllerNEW::AdvanceModes(bool unlock, bool keepLast) {
    for (const ModeRow& row : GameModes::All()) {
        if (row.counterKey.empty()) continue;
        const std::optional<int> n = NumberIn(row);
        if (n && P::GetSelectedMode() == row.mode && *n >= PlayerPrefs::GetInt(row.counterKey) &&
            !(keepLast && lastLevel))
            PlayerPrefs::SetInt(row.counterKey, *n + 1);
        if (!unlock) continue;
        for (const ModeUnlock& u : row.unlocks)
            if (P::GetSelectedMode() == row.mode && PlayerPrefs::GetInt(row.counterKey) == u.counter) {
                P::SetModeUnlocked(u.unlocks);
                P::SetSelectedMode(u.unlocks);
            }
    }
}

void GameControllerNEW::NewModeUnlocked() {
    P::SetSelectedMode(1);
    PlayerPrefs::SetInt(StoreKeys::NewModeeUnlocked, 1);
    AudioListener::volume = 1.0f;
    LoadMenu(false);
}

void GameControllerNEW::FifthModeUnlocked() {
    PlayerPrefs::SetInt(StoreKeys::FifthModeUnlocked, 1);
    AudioListener::volume = 1.0f;
    LoadMenu(false);
}

void GameControllerNEW::OneTouchModeUnlocked() {
    PlayerPrefs::SetInt(StoreKeys::OneTouchModeUnlocked, 1);
    AudioListener::volume = 1.0f;
    LoadMenu(false);
}

void GameControllerNEW::Mode2DUnlocked() {
    AudioListener::volume = 1.0f;
    LoadLevel(GameScenes::Puzzle);
}

// ---- crash offer ----------------------------------------------------------------------------------

void GameControllerNEW::YouCrashed() {
    isWaitingforRewind = false;
    if (!isRewindFirstTime || P::GetModeUnlocked(2) || P::GetModeUnlocked(4)) {
        Show(youCrashedPanel, true);
        Time::timeScale = 0.0f;
    } else {
        // No further offer: the crash ends the level. (Left to itself, a
        // level with mode 3 unlocked would keep the car frozen for good.)
        failReason = "YOU CRASHED";
        gameOver();
    }
}

void GameControllerNEW::SkipCrash() {
    Show(youCrashedPanel, false);
    failReason = "YOU CRASHED";
    gameOver();
}

void GameControllerNEW::OnTimeFreeReward1() {
    if (LowEnd()) return;
    ClickSound();
    if (AdsCallerManager* ads = Ads()) ads->RewardedAdShowMultiple();
    isFreeRewind = true;
}

void GameControllerNEW::OneTimeFreeReward() {
    Show(youCrashedPanel, false);
    Show(RewindPanel, true);
    if (auto* rewind = GetComponent<RewindManager>()) rewind->OpenPanel();
    Time::timeScale = 1.0f;
    isRewindFirstTime = true;
    if (vehicleController) vehicleController->engineRunning = false;
}

void GameControllerNEW::Reflect(platform::ComponentBuilder<GameControllerNEW>& r) {
    platform::EnumNames<GameState>(
        "isObjective isControlSelection isWaitForStart isGamePlay "
        "isPause isLevelClear isGameOver isLoading");
    r.FIELD(EnvToLoad);
    r.FIELD(levelNo);
    r.FIELD(parkingLevelNo);
    r.FIELD(TW_Levels);
    r.FIELD(TW_LevelNo);
    r.FIELD(FifthWheel_Levels);
    r.FIELD(FifthWheel_LevelNo);
    r.FIELD(cashReward);
    r.FIELD(lastLevel);
    r.FIELD(levelTimer);
    r.FIELD(isEngineONOFF);
    r.FIELD(isLvlClrAdON);
    r.FIELD(isInstructions);
    r.FIELD(truckArray);
    r.FIELD(instPoint);
    r.FIELD(controlDialogue);
    r.FIELD(pauseDialogue);
    r.FIELD(levelClearDialogue);
    r.FIELD(gameOverDialogue);
    r.FIELD(bankPanel);
    r.FIELD(helpPanel);
    r.FIELD(rewardWatchedPanel);
    r.FIELD(loadingScreen);
    r.FIELD(youCrashedPanel);
    r.FIELD(RewindPanel);
    r.FIELD(InstructionsPanel);
    r.FIELD(EngineToggled);
    r.FIELD(GearBtn);
    r.FIELD(NextLevelBtn);
    r.FIELD(SkipLevelBtn);
    r.FIELD(ParkingFill);
    r.FIELD(loadingImage);
    r.FIELD(selectedControlimage);
    r.FIELD(soundOnOff);
    r.FIELD(musicOnOff);
    r.FIELD(MissionNo);
    r.FIELD(gameTime);
    r.FIELD(ClearLevelCash);
    r.FIELD(ClearLevelReward);
    r.FIELD(gameOverTitle);
    r.FIELD(hudControls);
    r.FIELD(modeButtons);
    r.FIELD(ClearLevelYourTime);
    r.FIELD(ClearLevelTargetTime);
    r.FIELD(ClearLevelBestTime);
    r.FIELD(gameOverScore);
    r.FIELD(gameOverTime);
    r.FIELD(targetTimeFailed);
    r.FIELD(bestFailedTime);
    r.FIELD(bankPanelScore);
    r.FIELD(virtualCamera);
    r.FIELD(_StarSystem);
    r.FIELD(_optimization);
    r.FIELD(click);
    r.FIELD(bgMusic);
    r.FIELD(winSound);
    r.FIELD(winSound1);
    r.FIELD(coinsUpdationSound);
    r.FIELD(parkedSound);
    r.FIELD(musicSource);
    r.FIELD(ClickSource);
    r.FIELD(currentState);
    r.METHOD(StartGameplay);
    r.METHOD(StartEngine);
    r.METHOD(ToggleEngine);
    r.METHOD(ToggleEngineNEW);
    r.METHOD(StartVehicle);
    r.METHOD(EngineON);
    r.METHOD(EngineOFF);
    r.METHOD(disableConstraints);
    r.METHOD(switchToPlayMode);
    r.METHOD(controlSelectionFunction);
    r.METHOD(controlSelectionOpt);
    r.METHOD(gamePaused);
    r.METHOD(gamePausedOptions);
    r.METHOD(gameOverOptions);
    r.METHOD(LevelClearOptions);
    r.METHOD(BankPanelOptions);
    r.METHOD(OnClick);
    r.METHOD(ChangeCamera);
    r.METHOD(ChangeAudio);
    r.METHOD(InstructionsON);
    r.METHOD(InstructionsOFF);
    r.METHOD(CarParked);
    r.METHOD(CarParkedFailure);
    r.METHOD(PlayWinningSound);
    r.METHOD(PlayParkedSound);
    r.METHOD(SetSelectedMode);
    r.METHOD(UpdateTime);
    r.METHOD(loadingOFF);
    r.METHOD(LevelClear);
    r.METHOD(LevelCleared);
    r.METHOD(gameOver);
    r.METHOD(Reward_2X);
    r.METHOD(UpdateCoins);
    r.METHOD(RewardToSkipLevel);
    r.METHOD(SkipThisLevel);
    r.METHOD(NewModeUnlocked);
    r.METHOD(FifthModeUnlocked);
    r.METHOD(Mode2DUnlocked);
    r.METHOD(OneTouchModeUnlocked);
    r.METHOD(RewardWatched);
    r.METHOD(YouCrashed);
    r.METHOD(SkipCrash);
    r.METHOD(OnTimeFreeReward1);
    r.METHOD(OneTimeFreeReward);
}
