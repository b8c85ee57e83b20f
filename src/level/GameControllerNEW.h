// The controller of one driving level (career, obstacle and fifth-wheel
// missions): environment load, vehicle placement, level state and timer,
// pause panel, the buttons of the clear, fail and bank panels, scene changes
// behind the loading screen, and the results of a clear or a failure
// (coins, stars, best time, level and mode unlocks, rewarded-ad extras).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/cameras/VirtualCamera.h"
#include "platform/core/AsyncOperation.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/PrefabRef.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/VehicleCamera.h"
#include "services/RewardFlags.h"

class StarSystem;
struct ModeRow;

class GameControllerNEW : public platform::Behaviour {
public:
    CARPARK_REFLECT(GameControllerNEW);
    enum class GameState {
        isObjective = 0,
        isControlSelection = 1,
        isWaitForStart = 2,
        isGamePlay = 3,
        isPause = 4,
        isLevelClear = 5,
        isGameOver = 6,
        isLoading = 7,
    };

    // ---- level settings (per scene) --------------------------------------
    std::string EnvToLoad;
    int levelNo = 0;
    int parkingLevelNo = 0;
    bool TW_Levels = false;
    int TW_LevelNo = 0;
    bool FifthWheel_Levels = false;
    int FifthWheel_LevelNo = 0;
    int cashReward = 0;
    bool lastLevel = false;
    int levelTimer = 0;
    bool isEngineONOFF = false;
    bool isLvlClrAdON = false;
    bool isInstructions = false;
    // Every car the player may have chosen; only the chosen one is built.
    std::vector<platform::PrefabRef> truckArray;
    platform::Ref<platform::Transform> instPoint;

    // ---- panels and HUD ----------------------------------------------------
    platform::Ref<platform::GameObject> controlDialogue;
    platform::Ref<platform::GameObject> pauseDialogue;
    platform::Ref<platform::GameObject> levelClearDialogue;
    platform::Ref<platform::GameObject> gameOverDialogue;
    platform::Ref<platform::GameObject> bankPanel;
    platform::Ref<platform::GameObject> helpPanel;
    platform::Ref<platform::GameObject> rewardWatchedPanel;
    platform::Ref<platform::GameObject> loadingScreen;
    platform::Ref<platform::GameObject> youCrashedPanel;
    platform::Ref<platform::GameObject> RewindPanel;
    platform::Ref<platform::GameObject> InstructionsPanel;
    platform::Ref<platform::GameObject> EngineToggled;
    platform::Ref<platform::GameObject> GearBtn;
    // The clear panel's next-level button and the fail panel's skip button;
    // hidden where the build has no level after this one.
    platform::Ref<platform::GameObject> NextLevelBtn;
    platform::Ref<platform::GameObject> SkipLevelBtn;
    platform::Ref<platform::Image> ParkingFill;
    platform::Ref<platform::Image> loadingImage;
    std::vector<platform::Ref<platform::Image>> selectedControlimage;
    platform::Ref<platform::Image> soundOnOff;
    platform::Ref<platform::Image> musicOnOff;
    platform::Ref<platform::Text> MissionNo;
    platform::Ref<platform::Text> gameTime;
    platform::Ref<platform::Text> ClearLevelCash;
    platform::Ref<platform::Text> ClearLevelYourTime;
    platform::Ref<platform::Text> ClearLevelTargetTime;
    platform::Ref<platform::Text> ClearLevelBestTime;
    // The coins this clear paid ("+500"), beside the balance of ClearLevelCash.
    platform::Ref<platform::Text> ClearLevelReward;
    // The fail panel's title: why the level ended ("TIME'S UP", a crash).
    platform::Ref<platform::Text> gameOverTitle;
    // The driving controls of the HUD, put away when a result panel shows:
    // the panel's buttons take their place, the mission title and timer stay.
    std::vector<platform::Ref<platform::GameObject>> hudControls;
    // The clear panel's buttons to modes 1, 2, 3 and 4 (obstacle, fifth-wheel,
    // one-touch, puzzle), in that order: each shows once its mode is unlocked,
    // so a panel never leads past a mode's lock.
    std::vector<platform::Ref<platform::GameObject>> modeButtons;
    platform::Ref<platform::Text> gameOverScore;
    platform::Ref<platform::Text> gameOverTime;
    platform::Ref<platform::Text> targetTimeFailed;
    platform::Ref<platform::Text> bestFailedTime;
    platform::Ref<platform::Text> bankPanelScore;
    platform::Ref<platform::VirtualCamera> virtualCamera;
    platform::Ref<StarSystem> _StarSystem;
    // The device-tier component; reached by its registered methods
    // "DisableThese", "EnableThese" and "DestroyThese" when it has them.
    platform::Ref<platform::Behaviour> _optimization;

    std::shared_ptr<platform::AudioClip> click;
    std::shared_ptr<platform::AudioClip> bgMusic;
    std::shared_ptr<platform::AudioClip> winSound;
    std::shared_ptr<platform::AudioClip> winSound1;
    std::shared_ptr<platform::AudioClip> coinsUpdationSound;
    // Played once as the car is found parked (the clear camera rises).
    std::shared_ptr<platform::AudioClip> parkedSound;
    platform::Ref<platform::AudioSource> musicSource;
    platform::Ref<platform::AudioSource> ClickSource;

    // A sound or music toggle's icons, its first two children: "on" shown
    // when `on`, else "off". False, and nothing changed, when it has none.
    static bool ShowToggleIcons(const platform::Ref<platform::Image>& toggle, bool on);

    // ---- run-time state ------------------------------------------------------
    GameState currentState = GameState::isObjective;
    float presentLevelTimer = 0.0f;
    std::string levelTime;
    // The minutes and seconds levelTime reads.
    std::pair<int, int> levelTimeShown_{-1, -1};
    // The store's revision when the reward flags were last read all down.
    uint64_t rewardsReadAt_ = 0;
    bool levelFinished = false;
    bool levelfailed = false;
    int soundStatus = 0;
    int musicStatus = 0;
    platform::Ref<platform::CarController> vehicleController;
    platform::Ref<platform::VehicleCamera> cameraObj;
    std::shared_ptr<platform::AsyncOperation> loadingProgress;
    float counter = 0.0f;
    bool isRewindFirstTime = false;
    bool isWaitingforRewind = false;
    bool rewindInProgress = false;
    float levelClearTimer = 0.0f;
    float gameoverTimer = 0.0f;
    // Title of the fail panel for the next gameOver.
    std::string failReason = "LEVEL FAILED";
    float bestlevelClearTime = 0.0f;
    // The controller's own parking timer, shown by CarParked.
    float parkingTimer = 0.0f;

    // ---- shared ----------------------------------------------------------------
    static inline platform::Ref<platform::GameObject> playerRef;
    static inline bool isPsdClrdFld = false;
    static inline bool& isDoubleReward = RewardFlags::isDoubleReward;
    static inline bool& isFreeRewind = RewardFlags::isFreeRewind;
    static inline bool& isSkipLevel = RewardFlags::isSkipLevel;

    // True once the level has been in play (the countdown running) at the
    // start of some frame: a car that was never started cannot clear.
    bool clockStarted() const { return clockStarted_; }

    // "{0:00}:{1:00}" of whole minutes and whole seconds.
    static std::string TimeText(float seconds);

    // ---- engine calls ------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    // ---- buttons and scene events --------------------------------------------------
    void StartGameplay();
    void StartEngine();
    void ToggleEngine();
    void ToggleEngineNEW();
    void StartVehicle();
    void EngineON();
    void EngineOFF();
    void disableConstraints();
    void switchToPlayMode();
    void controlSelectionFunction();
    void controlSelectionOpt(int ControlOpt);
    void switchControls();
    void gamePaused();
    void gamePausedOptions(int option);
    void gameOverOptions(int option1);
    void LevelClearOptions(int option2);
    void BankPanelOptions(int option3);
    void OnClick();
    void ChangeCamera();
    void ChangeAudio(float value);
    void InstructionsON();
    void InstructionsOFF();
    void CarParked();
    void CarParkedFailure();
    void PlayWinningSound();
    void SetSelectedMode(int mode);
    void UpdateTime();
    void loadingOFF();
    void instPlayer(int index);

    // ---- results -------------------------------------------------------------------
    void LevelClear();
    // The parked chime, once a level, unless the level already ended.
    void PlayParkedSound();
    // Reached through the timed call that LevelClear and the parking spots
    // make 1.5 s after the clear camera is raised.
    void LevelCleared();
    void gameOver();
    void Reward_2X();
    void UpdateCoins();
    void RewardToSkipLevel();
    void SkipThisLevel() {}
    void NewModeUnlocked();
    void FifthModeUnlocked();
    void Mode2DUnlocked();
    void OneTouchModeUnlocked();
    void RewardWatched();

    // ---- crash offer ---------------------------------------------------------------
    void YouCrashed();
    void SkipCrash();
    void OnTimeFreeReward1();
    void OneTimeFreeReward();

private:
    void HideHudControls();
    // Seconds of `levelTimer` gone, for the clear and fail panels.
    float TimeUsed() const;
    static bool LowEnd();
    void ClickSound();
    void Show(const platform::Ref<platform::GameObject>& panel, bool on);
    void CallOptimization(const char* method);
    void LoadLevel(int buildIndex);
    void LoadMenu(bool hideBanner2);
    void LoadLevelAfterAd(int buildIndex, bool lowEnd);
    void ResumeTimeAndVolume();
    void LoadFailed();
    void OnBackKey();
    void SkipLevel();
    // This level's number in `row`'s mode, when it counts for that mode.
    std::optional<int> NumberIn(const ModeRow& row) const;
    void AdvanceModes(bool unlock, bool keepLast);
    void PlayWinSound1();
    void FinalCoins();
    void WriteCoinLabels(int amount);
    platform::Routine LoadingProgressRoutine();
    int CurrentBuildIndex() const;

    platform::Scene* activeScene_ = nullptr;
    int activeBuildIndex_ = -1;
    // The mode this level was started in: a clear that opens a mode selects
    // it, but the next and restart buttons go on in this one.
    int playedMode_ = 0;
    bool clockStarted_ = false;
    bool parkedChimed_ = false;
    // Whether the build table has the scene after this level.
    bool nextBuilt_ = true;
    // The build index of the load in loadingProgress.
    int loadingIndex_ = -1;
};
