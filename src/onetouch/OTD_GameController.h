// The state machine of a one-touch level: the vehicle placed on the open
// level's start, released after a second; hits counted against the level's
// allowance and shown as three hearts; the clear (500 coins, the one-touch
// counter, the puzzle mode at its threshold) and the failure; the five
// panels; the panel buttons; the double reward and the skip paid through
// rewarded ads.
#pragma once

#include <memory>
#include <vector>

#include "onetouch/OTD_Level.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collision.h"
#include "platform/render/Material.h"
#include "platform/ui/Text.h"
#include "platform/vehiclekit/CarController.h"
#include "services/DeviceVibrationController.h"
#include "services/RewardFlags.h"

class OTD_GameController : public platform::Behaviour {
public:
    CARPARK_REFLECT(OTD_GameController);
    enum class GameState { Gameplay = 0, Pause = 1, Clear = 2, Fail = 3, Loading = 4 };
    enum class ButtonType { menu = 0, restart = 1, nextLevel = 2, pause = 3, resume = 4 };

    // "LevelUnlockedOTM" as read at start (not the index of the level played).
    int levelNumber = 0;
    GameState currentState = GameState::Loading;
    platform::Ref<DeviceVibrationController> _vibrationController;
    std::vector<platform::Ref<platform::GameObject>> allCars;
    platform::Ref<platform::Transform> instPoint;
    platform::Ref<OTD_Level> currentLevel;
    std::vector<platform::Ref<platform::GameObject>> Hearts;
    std::vector<platform::Ref<platform::GameObject>> collidedObjects;
    platform::Ref<platform::GameObject> PausePanel;
    platform::Ref<platform::GameObject> LevelClearPanel;
    platform::Ref<platform::GameObject> LevelFailPanel;
    platform::Ref<platform::GameObject> GameplayPanel;
    platform::Ref<platform::GameObject> LoadingPanel;
    std::shared_ptr<platform::Material> HitMaterial;
    platform::Ref<platform::GameObject> Level1TutPanel;
    platform::Ref<platform::CarController> playerVehicle;
    int hitsSoFar = 0;
    platform::Ref<platform::Text> _Score;

    static inline bool& isOTM2X = RewardFlags::isOTM2X;
    static inline bool& isOTMSkip = RewardFlags::isOTMSkip;

    // Coins a clear pays, and what the double-reward ad adds.
    static constexpr int kClearCoins = 500;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void GotHit();
    void ChangeGameState(GameState newState);
    void FixGUIPerState();
    void LevelClear();
    void LevelFail();
    void GoToMenu();
    void ButtonClicked(int buttonType);
    void EngineON();
    void BrakesON();
    void BrakesOFF();
    void SkipthisLevel();
    void Call2XReward();
    void LevelSkipped();
    void Rewarded();
    void CollisionWithPlayer(platform::CarController* vehicle, const platform::Collision& collision);

    // How the level ended: the first of a clear and a failure, kept through
    // the loading that follows.
    enum class Result { None, Cleared, Failed };
    Result result() const { return result_; }
    // Whether the level list has a level after the one played.
    bool HasNextLevel() const;

private:
    static bool LowEnd();
    // The index of the level being played (the stored one, as the container
    // bounds it).
    static int PlayedIndex();
    void Ad();
    void Reload();
    void AdvanceCounter();
    // Leaves for the menu's one-touch level list (after the last level).
    void BackToLevelList();
    void CallOnVehicle(const char* method);

    int listener_ = -1;
    Result result_ = Result::None;
};
