// A clean engine, store and device for each menu test, and a small menu built
// in code: the controller with every panel, coin and price labels, the buy
// and select buttons, a row of vehicle models with their showroom lights and
// viewing points, the required-vehicle picture, mode and level lock icons and
// the map pages. Every build index the menu may load is a stand-in scene.
#pragma once

#include <gtest/gtest.h>

#include "GameTestSupport.h"

#include <memory>
#include <string>
#include <vector>

#include "app/game/Game.h"
#include "menu/MainMenuNEW.h"
#include "menu/RequiredCarSprites.h"
#include "menu/UnlockedLevelCheck.h"
#include "menu/UnlockedModeCheck.h"
#include "menu/VehicleSelectionVossel.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerModel.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Application.h"
#include "platform/device/DeviceProfile.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/sdk/SdkSimulators.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehiclekit/CarController.h"

// Gives a menu test a known starting point and a complete menu made of plain engine objects. SetUp
// cleans the engine and sets the build table, MakeMenu creates the objects and wires them into the
// controller, and the controller starts in the next frame that Frames or Engine::Advance runs. The
// returned Menu keeps direct pointers to the same objects, so a test can check the outcome without
// asking the controller. The remaining helpers read results: clicks, active panels and the active
// build index. Everything but SetUp and TearDown is static, so a test can clean up and build again
// halfway through.
class MenuFixture : public ::testing::Test {
protected:
    // Sizes the models, prices, lights and viewing points together, and the tests loop over it
    // too.
    static constexpr int kVehicles = 5;

    // Plain pointers to the objects of one menu; the struct frees nothing, and copying it makes no
    // second menu.
    struct Menu {
        MainMenuNEW* mm = nullptr;
        platform::GameObject* root = nullptr;
        platform::GameObject* garage = nullptr;
        platform::GameObject* modification = nullptr;
        platform::GameObject* mode = nullptr;
        platform::GameObject* career = nullptr;
        platform::GameObject* parking = nullptr;
        platform::GameObject* obstacle = nullptr;
        platform::GameObject* fifth = nullptr;
        platform::GameObject* oneTouch = nullptr;
        platform::GameObject* settings = nullptr;
        platform::GameObject* bank = nullptr;
        platform::GameObject* notEnough = nullptr;
        platform::GameObject* minCar = nullptr;
        platform::GameObject* reward = nullptr;
        platform::GameObject* loading = nullptr;
        platform::GameObject* vehiclesParent = nullptr;
        // Same order as the controller's Vehicles and cost lists, so one index means one vehicle
        // in all of them.
        std::vector<platform::GameObject*> models;
        std::vector<platform::GameObject*> lights;  // one per model
        std::vector<platform::Text*> coins;
        platform::Text* price = nullptr;
        platform::Text* vehicleName = nullptr;
        platform::Button* buy = nullptr;
        platform::Button* select = nullptr;
        platform::GameObject* modificationBtn = nullptr;
        platform::AudioSource* clickSource = nullptr;
        platform::AudioSource* musicSource = nullptr;
        VehicleSelectionVossel* rig = nullptr;
        RequiredCarSprites* requiredCar = nullptr;
        // The very sprites given to the required-vehicle picture, so a test can compare pointers
        // to see which one is shown.
        std::vector<std::shared_ptr<platform::Sprite>> carSprites;
    };

    void SetUp() override { Clean(); }
    // The engine and store state is static and outlives the fixture object, so it is cleaned after
    // a test as well as before.
    void TearDown() override { Clean(); }

    // Also called inside test loops, where each case needs a store without the previous case's
    // flags. Menus made earlier should not be used after it.
    static void Clean() {
        carpark::testing::CleanStart();
        std::vector<platform::BuildEntry> table;
        // Covers the menu itself at 1 and the level indices that the tests load directly, such as
        // 12 and 20.
        for (int index = 1; index <= 30; ++index)
            table.push_back({index, "StandIn" + std::to_string(index), kStandIn});
        // Outside the run of 1 to 30: CarMode_2D loads 121 and the one-touch loader 123.
        for (int index : {121, 123, 124})
            table.push_back({index, "StandIn" + std::to_string(index), kStandIn});
        platform::SceneManager::SetBuildTable(table);
        // The menu is built in code and not loaded, so its index is set by hand. Tests compare
        // against 1 to see that no level was loaded.
        platform::SceneManager::GetActiveScene()->buildIndex = 1;
    }

    // A later start of the installation: the first-run test has already run.
    static void MarkInstalled() { platform::PlayerPrefs::SetInt("FirstTime", 1); }

    // Hidden unless asked otherwise, so a panel that is visible later was opened by the menu.
    static platform::GameObject* Panel(platform::GameObject* parent, const std::string& name,
                                       bool active = false) {
        platform::GameObject* p = platform::GameObject::New(name, parent->transform());
        p->SetActive(active);
        return p;
    }
    static platform::Text* Label(platform::GameObject* parent, const std::string& name) {
        return platform::GameObject::New(name, parent->transform())->AddComponent<platform::Text>();
    }
    // Names count from 0, as in Lock0 and Lock1. Several screens use the same names, so an icon is
    // identified by its list and index and not by its name.
    static std::vector<platform::Ref<platform::GameObject>> Icons(platform::GameObject* parent,
                                                                  const std::string& name, int n,
                                                                  bool active) {
        std::vector<platform::Ref<platform::GameObject>> out;
        for (int i = 0; i < n; ++i)
            out.emplace_back(Panel(parent, name + std::to_string(i), active));
        return out;
    }
    // An empty reference counts as inactive and is never followed.
    static bool Active(const platform::Ref<platform::GameObject>& o) {
        return o && o->activeSelf();
    }

    // The menu starts in the next frame, so a test may still change the store
    // or the settings first. Prices are 1000 per vehicle index (vehicle 0 free).
    static Menu MakeMenu() {
        Menu m;
        m.root = platform::GameObject::New("Menu");
        // The component is added before its fields are filled. That works only because it starts
        // in the next frame, so no frame may run inside this function.
        m.mm = m.root->AddComponent<MainMenuNEW>();
        MainMenuNEW* mm = m.mm;
        // The one panel that begins active, which is why tests find GaragePanel before any button
        // is pressed.
        m.garage = Panel(m.root, "GaragePanel", true);
        m.modification = Panel(m.root, "ModificationPanel");
        m.mode = Panel(m.root, "ModeSelectionPanel");
        m.career = Panel(m.root, "LevelSelectionPanel");
        m.parking = Panel(m.root, "LevelSelectionNEWPanel");
        m.obstacle = Panel(m.root, "LevelSelectionTWPanel");
        m.fifth = Panel(m.root, "FifthWheelLevelSelectionPanel");
        m.oneTouch = Panel(m.root, "OTMLevelSelectionPanel");
        m.settings = Panel(m.root, "SettingsPanel");
        m.bank = Panel(m.root, "BankPanel");
        m.notEnough = Panel(m.root, "NotEnoughCoinsPanel");
        m.minCar = Panel(m.root, "MinCarRequiredPanel");
        m.reward = Panel(m.root, "RewardVideoWatchedPanel");
        m.loading = Panel(m.root, "LoadingPanel");
        // Panels are held twice, here for the controller and in the struct for the tests; a new
        // panel needs both, and a place in VisiblePanels if it is to be seen there.
        mm->GaragePanel = m.garage;
        mm->ModificationPanel = m.modification;
        mm->ModeSelectionPanel = m.mode;
        mm->LevelSelectionPanel = m.career;
        mm->LevelSelectionNEWPanel = m.parking;
        mm->LevelSelectionTWPanel = m.obstacle;
        mm->FifthWheelLevelSelectionPanel = m.fifth;
        mm->OTMLevelSelectionPanel = m.oneTouch;
        mm->SettingsPanel = m.settings;
        mm->BankPanel = m.bank;
        mm->NotEnoughCoinsPanel = m.notEnough;
        mm->MinCarRequiredPanel = m.minCar;
        mm->RewardVideoWatchedPanel = m.reward;
        mm->LoadingPanel = m.loading;

        // Two labels, so tests can see that the controller updates the whole list and not just the
        // first entry.
        for (int i = 0; i < 2; ++i) {
            m.coins.push_back(Label(m.root, "Coins" + std::to_string(i)));
            mm->CoinsTexts.emplace_back(m.coins.back());
        }
        m.price = Label(m.root, "Price");
        mm->PriceText.emplace_back(m.price);
        m.vehicleName = Label(m.root, "VehicleName");
        mm->VehicleName = m.vehicleName;
        m.buy =
            platform::GameObject::New("Buy", m.root->transform())->AddComponent<platform::Button>();
        m.select = platform::GameObject::New("Select", m.root->transform())
                       ->AddComponent<platform::Button>();
        mm->buyButton = m.buy;
        mm->selectButton = m.select;
        m.modificationBtn = Panel(m.root, "ModificationBtn", true);
        mm->ModificationBtn = m.modificationBtn;

        m.clickSource = platform::GameObject::New("Click", m.root->transform())
                            ->AddComponent<platform::AudioSource>();
        // With automatic play off on both sources, any sound heard was started by the menu.
        m.clickSource->playOnAwake = false;
        m.musicSource = platform::GameObject::New("Music", m.root->transform())
                            ->AddComponent<platform::AudioSource>();
        m.musicSource->playOnAwake = false;
        m.musicSource->loop = true;
        // 441000 samples at 44100 per second make ten seconds; with the loop set, the music does
        // not run out during a longer test.
        m.musicSource->clip = platform::AudioClip::Create("menuMusic", 44100 * 10, 1, 44100);
        mm->ClickSource = m.clickSource;
        mm->musicSource = m.musicSource;
        // A tenth of a second long. Clicks() recognises this sound by its name, so the two strings
        // must stay equal.
        mm->click = platform::AudioClip::Create("click", 4410, 1, 44100);
        // One second long, and named differently so that it is not counted as a click.
        mm->coinsUpdationSound = platform::AudioClip::Create("coins", 44100, 1, 44100);

        // The showroom: models with a controller, their lights, the rig's points.
        m.vehiclesParent = platform::GameObject::New("Vehicles", m.root->transform());
        // The common parent lets the menu hide all models at once; tests read its active flag as
        // the showroom's visibility.
        mm->VehiclesParent = m.vehiclesParent;
        platform::GameObject* rigObject = platform::GameObject::New("Rig", m.root->transform());
        m.rig = rigObject->AddComponent<VehicleSelectionVossel>();
        mm->_VehicleSelection = m.rig;
        for (int i = 0; i < kVehicles; ++i) {
            platform::GameObject* model =
                platform::GameObject::New("Car" + std::to_string(i), m.vehiclesParent->transform());
            // Kinematic bodies are not moved by gravity or collisions, so the models stay where
            // they are while frames run.
            model->AddComponent<platform::Rigidbody>()->isKinematic = true;
            model->AddComponent<platform::CarController>();
            m.models.push_back(model);
            mm->Vehicles.emplace_back(model);
            // Vehicle 3 costs 3000, for example. Models, prices, lights and points are appended in
            // the same pass, which keeps their indices in step.
            mm->cost.push_back(1000 * i);
            // Lights begin off, so a lit one shows which vehicle the menu picked.
            platform::GameObject* light = Panel(model, "Light");
            m.lights.push_back(light);
            // Each entry is a group of lights for one vehicle; here the group holds a single
            // light.
            m.rig->CarLights.push_back({{platform::Ref<platform::GameObject>(light)}});
            platform::GameObject* point =
                platform::GameObject::New("Point" + std::to_string(i), m.root->transform());
            // Ten units apart along x, so every vehicle has its own point: vehicle 3 gets (30, 2,
            // -5).
            point->transform()->SetPosition(
                platform::Vector3(10.0f * static_cast<float>(i), 2.0f, -5.0f));
            m.rig->points.emplace_back(point->transform());
        }

        platform::GameObject* picture =
            platform::GameObject::New("CarImage", m.minCar->transform());
        m.requiredCar = picture->AddComponent<RequiredCarSprites>();
        m.requiredCar->CarImage = picture->AddComponent<platform::Image>();
        // Ten pictures for five models, so each vehicle index has a picture. The names only help
        // to tell the sprites apart.
        for (int i = 0; i < 10; ++i) {
            m.carSprites.push_back(std::make_shared<platform::Sprite>());
            m.carSprites.back()->name = "car" + std::to_string(i);
            m.requiredCar->CarSprite.push_back(m.carSprites.back());
        }
        mm->_RequiredCar = m.requiredCar;

        // Lock icons start shown, as a scene draws them; pages start hidden.
        mm->modeLocks = Icons(m.mode, "ModeLock", 5, true);
        mm->ObstacleModeLock = Panel(m.mode, "ObstacleModeLock", true);
        mm->FifthModeLock = Panel(m.mode, "FifthModeLock", true);
        mm->OneTouchModeLock = Panel(m.mode, "OneTouchModeLock", true);
        mm->PuzzleParkingLock = Panel(m.mode, "PuzzleParkingLock", true);
        mm->levelLocks = Icons(m.career, "Lock", 30, true);
        mm->levelLocksNEW = Icons(m.parking, "Lock", 15, true);
        mm->levelLocksTW = Icons(m.obstacle, "Lock", 15, true);
        mm->levelLocks5th = Icons(m.fifth, "Lock", 10, true);
        mm->levelLocksOTM = Icons(m.oneTouch, "Lock", 10, true);
        // The opposite start for pages: a visible page was chosen by the menu.
        mm->mapContainer = Icons(m.career, "Page", 6, false);
        mm->mapContainer1 = Icons(m.parking, "Page", 3, false);
        mm->mapContainer2 = Icons(m.obstacle, "Page", 3, false);
        return m;
    }

    // Steps a fixed number of equal frames, for checks that depend on the frame count; tests use
    // Engine::Advance where a time in seconds matters.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) platform::Engine::Frame(platform::Engine::HeadlessDelta());
    }
    // Clicks heard since the last call.
    static int Clicks() {
        int n = 0;
        // Reading takes every recorded sound, not only clicks, so other one-shots are dropped here
        // as well. Tests call this once and ignore the result to start from zero. A record without
        // a clip is skipped before its name is read.
        for (const platform::OneShotRecord& r : platform::AudioMixerModel::ReadOneShots())
            if (r.clip && r.clip->name == "click") ++n;
        return n;
    }
    static int ActiveBuildIndex() { return platform::SceneManager::GetActiveScene()->buildIndex; }

    // Active panels among the screens and overlays, by name.
    static std::vector<std::string> VisiblePanels(const Menu& m) {
        std::vector<std::string> out;
        for (platform::GameObject* p :
             {m.garage, m.modification, m.mode, m.career, m.parking, m.obstacle, m.fifth,
              m.oneTouch, m.settings, m.bank, m.notEnough, m.minCar, m.reward, m.loading})
            if (p->activeSelf()) out.push_back(p->name);
        return out;
    }

    // All indices share this one scene file, so tests tell the scenes apart by build index and not
    // by content.
    static inline const std::string kStandIn = "scenes/level/MenuStandIn.json";
};
