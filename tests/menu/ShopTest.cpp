// The modification shop and the settings of the menu scene as shipped, played
// by taps: buying, applying and restoring rims, camber and paint, and the
// settings panel's buttons and sliders.
#include <gtest/gtest.h>

#include "GameTestSupport.h"

#include <string>
#include <string_view>

#include "level/GameControllerNEW.h"
#include "menu/AudioManager.h"
#include "menu/MainMenuNEW.h"
#include "menu/ModificationManager.h"
#include "menu/ModificationLockChecks.h"
#include "menu/VehicleModificationsMenu.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/QualitySettings.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/VehicleSettings.h"
#include "platform/vehiclekit/Wheel.h"
#include "store/PlayerPrefsManager.h"

using namespace platform;
using P = PlayerPrefsManager;
using State = MainMenuNEW::MenuState;
using carpark::testing::Obj;

namespace {

// Plays the menu, scene 1, mostly by tapping its buttons, and compares the screen, the models and
// the stored prefs. OpenShop and OpenSettings start the menu from a known state and tap their way
// to a panel; after that Tap presses an object by path, while Obj, Shown and Label read back what
// is displayed. Choices live in prefs and outlast a scene load, so one test loads the menu again
// and then a level, scene 2, and expects them there. Pointers into a scene belong to one load and
// have to be fetched anew after the next.
constexpr float kFrame = 1.0f / 60.0f;
const char* const kItems = "Canvas/ModificationPanel/Items/";
const char* const kSettings = "Canvas/SettingsPanel/Window/";
// Has to equal the price the scene gives Rim3; the labels of both price panels are compared with
// it.
constexpr int kRim3Price = 1200;

std::string Log() { return carpark::testing::LogText(); }

// A path that leads to no object counts as not shown. So does an object under an inactive parent,
// since activeInHierarchy takes the whole chain into account.
bool Shown(std::string_view path) {
    GameObject* o = Obj(path);
    return o && o->activeInHierarchy();
}

// Without a label it returns a text that names the path, so a failed comparison says where to
// look.
std::string Label(std::string_view path) {
    GameObject* o = Obj(path);
    Text* t = o ? o->GetComponent<Text>() : nullptr;
    return t ? t->text : "<no label at " + std::string(path) + ">";
}

// The index must be 0 or 1, in the order of names. The model is looked up on each call, so a call
// after a scene load gives the new one.
VehicleModificationsMenu* Model(int vehicle) {
    static const char* const names[] = {"City Hatch", "Compact"};
    GameObject* o = Obj(std::string("Showroom/VehiclesParent/") + names[vehicle]);
    return o ? o->GetComponent<VehicleModificationsMenu>() : nullptr;
}

ModificationManager* Shop() { return GameObject::FindObjectOfType<ModificationManager>(); }

Slider* SliderAt(std::string_view path) {
    GameObject* o = Obj(path);
    return o ? o->GetComponent<Slider>() : nullptr;
}

class ShopTest : public ::testing::Test {
protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    static void Clean() { carpark::testing::CleanStart(); }

    // Gives null when the scene doesn't load or holds no menu, and the tests then print Log(). The
    // one frame lets the new objects start before the menu is handed out.
    static MainMenuNEW* StartMenu() {
        if (!SceneManager::LoadSceneNow(1)) return nullptr;
        Engine::Frame(kFrame);
        return GameObject::FindObjectOfType<MainMenuNEW>();
    }
    // A later start of the installation with this balance, on the shop.
    static MainMenuNEW* OpenShop(int coins) {
        if (!StartMenu()) return nullptr;
        Engine::Advance(1.0f);
        // ChangeCoinsAmount takes a difference, so the present balance is subtracted: with 40
        // stored and 100 wanted it adds 60. The balance is set after the first start, whose setup
        // might change it, and before the second, which then shows it.
        P::ChangeCoinsAmount(coins - P::GetCoinsAmount());
        MainMenuNEW* menu = StartMenu();
        if (!menu) return nullptr;
        Tap("Canvas/GaragePanel/Modify");
        return menu;
    }
    static void Tap(const std::string& path) {
        // A failed assertion leaves Tap but not the calling test, which goes on to its own checks.
        // The 0.1 s afterwards gives the click time to take effect.
        ASSERT_TRUE(Input::TapObject(path)) << "nothing to tap at " << path;
        Engine::Advance(0.1f);
    }
};

// ---- buying -----------------------------------------------------------------------------------

TEST_F(ShopTest, BuyingAnItemNeedsItsWholePriceAndIsForTheDisplayedVehicleOnly) {
    // The two balances lie on either side of the limit: 1200 is just enough and leaves 0, while
    // 1199 is refused and stays whole.
    for (int coins : {kRim3Price, kRim3Price - 1}) {
        SCOPED_TRACE(coins);
        Clean();
        MainMenuNEW* menu = OpenShop(coins);
        ASSERT_NE(menu, nullptr) << Log();
        ASSERT_EQ(menu->CurrentMenuState, State::ModificationScreen);
        Tap("Canvas/ModificationPanel/Rims");
        ASSERT_TRUE(Shown(std::string(kItems) + "Rim3/Lock"));

        // Tapping the lock only opens a question with the price; the purchase is made by Yes.
        Tap(std::string(kItems) + "Rim3/Lock");
        ASSERT_TRUE(Shown("Canvas/RimConfirmationPanel"));
        EXPECT_EQ(Label("Canvas/RimConfirmationPanel/Window/PriceBox/Price"), std::to_string(kRim3Price));
        EXPECT_EQ(P::GetCoinsAmount(), coins) << "asking charges nothing";
        Tap("Canvas/RimConfirmationPanel/Window/Yes");

        const bool bought = coins >= kRim3Price;
        EXPECT_EQ(P::GetCoinsAmount(), bought ? 0 : coins);
        // The arguments are type, vehicle and item: rim 3 of vehicle 0 is opened, and the same rim
        // of vehicle 1 must stay closed.
        EXPECT_EQ(P::GetUnlockedModification(ModificationType::Rims, 0, 3), bought);
        EXPECT_FALSE(P::GetUnlockedModification(ModificationType::Rims, 1, 3)) << "another vehicle's rim";
        EXPECT_EQ(Shown(std::string(kItems) + "Rim3/Lock"), !bought);
        EXPECT_TRUE(Shown(std::string(kItems) + "Rim4/Lock"));
        EXPECT_EQ(Shown("Canvas/NotEnoughCoinsPanel"), !bought);
        EXPECT_EQ(P::GetSelectedModification(ModificationType::Rims, 0), 0) << "buying does not apply";
        if (bought) {
            EXPECT_EQ(Label("Canvas/ModificationPanel/CoinsBox/CoinsText"), "0");
        } else {
            EXPECT_EQ(menu->CurrentMenuState, State::NotEnoughCoinScreen);
            EXPECT_EQ(Label("Canvas/NotEnoughCoinsPanel/Window/PriceBox/Price"), std::to_string(kRim3Price));
            // The refusal is a menu state of its own, so closing it has to bring back the state
            // before it, with the panel and the showroom.
            Tap("Canvas/NotEnoughCoinsPanel/Window/Close");
            EXPECT_EQ(menu->CurrentMenuState, State::ModificationScreen) << "closing returns to the shop";
            EXPECT_TRUE(Shown("Canvas/ModificationPanel"));
            EXPECT_TRUE(Shown("Showroom/VehiclesParent"));
        }
        // A later visit to the shop keeps the purchase.
        Tap("Canvas/ModificationPanel/Back");
    }
}

TEST_F(ShopTest, CategoriesMoveTheCameraToTheirViewAndBackLeavesForTheGarage) {
    MainMenuNEW* menu = OpenShop(100);
    ASSERT_NE(menu, nullptr) << Log();
    Transform* rig = Obj("CameraRig")->transform();
    struct Case {
        const char* tab;
        int view;
    };
    // The views come as 2, 1, 0, so no row can pass with the camera left where the previous one
    // put it.
    for (const Case& c : {Case{"Paint", 2}, Case{"Camber", 1}, Case{"Rims", 0}}) {
        SCOPED_TRACE(c.tab);
        Tap(std::string("Canvas/ModificationPanel/") + c.tab);
        // The camera gets a second to arrive before its position is compared with the view's.
        Engine::Advance(1.0f);
        const Vector3 view = Obj("Showroom/ModViews/Vehicle0/View" + std::to_string(c.view))->transform()->position();
        EXPECT_LT((rig->position() - view).magnitude(), 0.01f);
        EXPECT_TRUE(Shown(std::string("Canvas/ModificationPanel/") + c.tab + "/Selected"));
    }
    Tap("Canvas/ModificationPanel/Back");
    Engine::Advance(1.0f);
    EXPECT_EQ(menu->CurrentMenuState, State::GarageScreen);
    const Vector3 garage = Obj("Showroom/ViewPoints/Point0")->transform()->position();
    EXPECT_LT((rig->position() - garage).magnitude(), 0.01f) << "the garage's view again";
}

// ---- applying -----------------------------------------------------------------------------------

TEST_F(ShopTest, ApplyingIsFreeAndShowsOnTheModelAtOnce) {
    MainMenuNEW* menu = OpenShop(100);
    ASSERT_NE(menu, nullptr) << Log();
    VehicleModificationsMenu* model = Model(0);
    ASSERT_NE(model, nullptr);

    Tap("Canvas/ModificationPanel/Camber");
    EXPECT_TRUE(Shown(std::string(kItems) + "Camber2"));
    EXPECT_FALSE(Shown(std::string(kItems) + "Rim2"));
    // The item buttons of locked items lie under their locks; the shop
    // applies whatever it is asked to.
    Shop()->CamberChange(2);
    // Choice 2 stands for a camber of 9 on each wheel; what is stored is the choice, not the
    // angle.
    for (Wheel* w : model->playerVehicle->wheels()) EXPECT_FLOAT_EQ(w->camber, 9.0f);
    EXPECT_EQ(P::GetSelectedModification(ModificationType::Camber, 0), 2);
    // Read before any time passes: applying a camber turns the gas on for a moment, and it has to
    // be off again 0.1 s later.
    EXPECT_TRUE(model->playerVehicle->permanentGas) << "the settling gas";
    Engine::Advance(0.1f);
    EXPECT_FALSE(model->playerVehicle->permanentGas);

    Tap("Canvas/ModificationPanel/Rims");
    Tap(std::string(kItems) + "Rim0/Button");
    Tap("Canvas/ModificationPanel/Paint");
    ASSERT_TRUE(Shown(std::string(kItems) + "Paint4"));
    // Both calls are made with the paint tab open, so the rims must change without their own tab.
    Shop()->PaintChange(4);
    Shop()->RimsChange(5);
    // A paint is a material, and slot 0 of the renderer must hold the very entry 4 of the list. A
    // rim is chosen differently, by showing one child of the wheel's model and hiding the one
    // before.
    EXPECT_EQ(model->_Renderer->sharedMaterials().at(0), model->allPaintsMats.at(4));
    EXPECT_TRUE(Shown("Showroom/VehiclesParent/City Hatch/Wheel_FL/Model/Rim5"));
    EXPECT_FALSE(Shown("Showroom/VehiclesParent/City Hatch/Wheel_FL/Model/Rim0"));
    EXPECT_EQ(P::GetCoinsAmount(), 100) << "applying charges nothing";

    // A new start of the menu, and then a level, restore them on that vehicle.
    menu = StartMenu();
    ASSERT_NE(menu, nullptr);
    model = Model(0);
    EXPECT_EQ(model->_Renderer->sharedMaterials().at(0), model->allPaintsMats.at(4));
    EXPECT_TRUE(Shown("Showroom/VehiclesParent/City Hatch/Wheel_RR/Model/Rim5"));
    EXPECT_EQ(P::GetSelectedModification(ModificationType::Paints, 1), 0) << "the other vehicle keeps its own";

    // The player's car gets 1.5 s to be in place with its modifications, and the reference is
    // asserted before it is followed.
    ASSERT_TRUE(SceneManager::LoadSceneNow(2));
    Engine::Advance(1.5f);
    ASSERT_TRUE(GameControllerNEW::playerRef);
    auto* inLevel = GameControllerNEW::playerRef->GetComponent<VehicleModificationsMenu>();
    ASSERT_NE(inLevel, nullptr);
    EXPECT_EQ(inLevel->_Renderer->sharedMaterials().at(0), inLevel->allPaintsMats.at(4));
    EXPECT_EQ(inLevel->savedRimsNumber, 5);
    for (Wheel* w : inLevel->playerVehicle->wheels()) EXPECT_FLOAT_EQ(w->camber, 9.0f);
}

}  // namespace

namespace {

// ---- the settings panel -----------------------------------------------------------------------

class SettingsTest : public ShopTest {
protected:
    // A later start (the first run stores the volumes) with the panel open.
    static MainMenuNEW* OpenSettings() {
        // Has to be set before the scene loads, so that the menu's start already finds it and
        // leaves the volumes alone.
        PlayerPrefs::SetInt("FirstTime", 1);
        MainMenuNEW* menu = StartMenu();
        if (!menu) return nullptr;
        Tap("Canvas/GaragePanel/Settings");
        return menu;
    }
};

TEST_F(SettingsTest, ButtonsStoreSteeringSwitchesAndGraphics) {
    MainMenuNEW* menu = OpenSettings();
    ASSERT_NE(menu, nullptr) << Log();
    ASSERT_TRUE(Shown("Canvas/SettingsPanel"));
    AudioSource* music = Obj("MenuController/MusicSource")->GetComponent<AudioSource>();

    Tap(std::string(kSettings) + "Tilt");
    EXPECT_EQ(P::GetControls(), 2);
    // The selection mark is the Image component's own enabled flag, which Shown would not tell, as
    // it looks at the object.
    EXPECT_TRUE(Obj(std::string(kSettings) + "Tilt/Selected")->GetComponent<Image>()->enabled());
    EXPECT_FALSE(Obj(std::string(kSettings) + "Wheel/Selected")->GetComponent<Image>()->enabled());

    // 0 turns into 1 and the other values into 0. The 7 shows that the switch isn't one minus the
    // value, which would give -6.
    for (int first : {0, 1, 7}) {
        SCOPED_TRACE(first);
        PlayerPrefs::SetInt("Sound", first);
        Tap(std::string(kSettings) + "Sound");
        EXPECT_EQ(PlayerPrefs::GetInt("Sound"), first == 0 ? 1 : 0);
        EXPECT_EQ(menu->soundStatus, first == 0 ? 1 : 0);
    }
    PlayerPrefs::SetInt("Sound", 1);
    menu->SettingsButtons(4);
    menu->SettingsButtons(4);
    EXPECT_EQ(PlayerPrefs::GetInt("Sound"), 1) << "twice is the first value again";

    // In this switch 0 means on and 1 means off. The source is stopped first, so if it plays
    // afterwards the tap has started it.
    PlayerPrefs::SetInt("Music", 1);
    music->Stop();
    Tap(std::string(kSettings) + "Music");
    EXPECT_EQ(PlayerPrefs::GetInt("Music"), 0);
    EXPECT_TRUE(music->isPlaying());
    Tap(std::string(kSettings) + "Music");
    EXPECT_EQ(PlayerPrefs::GetInt("Music"), 1);
    EXPECT_FALSE(music->isPlaying());

    Tap(std::string(kSettings) + "High");
    EXPECT_EQ(P::GetGraphics(), 2);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    menu->ChangeGraphicsQuality(3);
    EXPECT_EQ(P::GetGraphics(), 3);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2) << "a level the engine lacks is stored, not applied";
}

TEST_F(SettingsTest, VolumeSlidersStartAtTheStoredVolumesAndSwitchAtZero) {
    // Stored before the menu starts, while the sound volume is left out, so one slider shows a
    // stored value and the other a missing one.
    PlayerPrefs::SetFloat("MusicVolume", 0.6f);
    MainMenuNEW* menu = OpenSettings();
    ASSERT_NE(menu, nullptr) << Log();
    Slider* sound = SliderAt(std::string(kSettings) + "SoundVolume");
    Slider* musicSlider = SliderAt(std::string(kSettings) + "MusicVolume");
    ASSERT_TRUE(sound && musicSlider);
    EXPECT_FLOAT_EQ(sound->value(), 0.0f) << "no stored volume reads 0";
    EXPECT_FLOAT_EQ(musicSlider->value(), 0.6f);
    AudioSource* music = Obj("MenuController/MusicSource")->GetComponent<AudioSource>();
    AudioSource* click = Obj("MenuController/ClickSource")->GetComponent<AudioSource>();
    EXPECT_FLOAT_EQ(music->volume, 0.6f);
    EXPECT_FLOAT_EQ(click->volume, 0.0f);

    struct Case {
        float value;
        int switchValue;
    };
    // A volume of 0 sets the switch to 1, which means off, and the volumes above it set it to 0.
    // With the zero in the middle the switch has to change both ways. The default of -1 in the
    // reads would reveal a key that was never written.
    for (const Case& c : {Case{0.25f, 0}, Case{0.0f, 1}, Case{1.0f, 0}}) {
        SCOPED_TRACE(c.value);
        musicSlider->SetValue(c.value);
        sound->SetValue(c.value);
        EXPECT_EQ(PlayerPrefs::GetInt("Music", -1), c.switchValue);
        EXPECT_EQ(PlayerPrefs::GetInt("Sound", -1), c.switchValue);
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("MusicVolume"), c.value);
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("SoundVolume"), c.value);
        EXPECT_FLOAT_EQ(music->volume, c.value);
        EXPECT_FLOAT_EQ(click->volume, c.value);
    }
}

TEST_F(SettingsTest, FirstRunPlaysAtFullVolume) {
    // FirstTime isn't set here, unlike in OpenSettings, so the first run writes the volumes
    // itself. Without that a missing volume would read 0, as the test above shows.
    ASSERT_NE(StartMenu(), nullptr) << Log();
    Engine::Advance(0.5f);
    EXPECT_FLOAT_EQ(Obj("MenuController/MusicSource")->GetComponent<AudioSource>()->volume, 1.0f);
    EXPECT_EQ(AudioManager::Instance.get(), Obj("MenuController")->GetComponent<AudioManager>());
}

TEST_F(SettingsTest, SensitivityStepsStayInsideTheSliderAndAreStored) {
    MainMenuNEW* menu = OpenSettings();
    ASSERT_NE(menu, nullptr) << Log();
    Slider* slider = SliderAt(std::string(kSettings) + "Sensitivity");
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->value(), 5.0f) << "nothing stored reads 5";
    const float before = VehicleSettings::uiButtonSensitivity;
    Tap(std::string(kSettings) + "More");
    EXPECT_EQ(PlayerPrefs::GetInt("Sensitivity_"), 6);
    EXPECT_FLOAT_EQ(VehicleSettings::uiButtonSensitivity, 6.0f);
    EXPECT_NE(before, 6.0f);
    // Six more steps of 1 from 6 could reach 12 at most, so the slider's maximum must lie within
    // that for the check to hold.
    for (int i = 0; i < 6; ++i) Tap(std::string(kSettings) + "More");
    EXPECT_FLOAT_EQ(slider->value(), slider->maxValue());
    // At the maximum the slider no longer moves. With the key deleted, the checks below show that
    // the tap stores the value all the same.
    PlayerPrefs::DeleteKey("Sensitivity_");
    Tap(std::string(kSettings) + "More");
    EXPECT_FLOAT_EQ(slider->value(), slider->maxValue()) << "the maximum stays";
    EXPECT_EQ(PlayerPrefs::GetInt("Sensitivity_", -1), static_cast<int>(slider->maxValue())) << "and is stored again";
    Tap(std::string(kSettings) + "Less");
    EXPECT_EQ(PlayerPrefs::GetInt("Sensitivity_"), static_cast<int>(slider->maxValue()) - 1);
}

TEST_F(SettingsTest, GearboxToggleGoesSemiAutomaticAutomaticManual) {
    MainMenuNEW* menu = OpenSettings();
    ASSERT_NE(menu, nullptr) << Log();
    const std::string label = std::string(kSettings) + "Gearbox/Text";
    EXPECT_EQ(Label(label), "SEMI - AUTO");
    EXPECT_FALSE(PlayerPrefs::HasKey("GearBoxEntry")) << "showing the default writes nothing";
    EXPECT_TRUE(VehicleSettings::useAutomaticGear);
    EXPECT_FALSE(VehicleSettings::autoReverse);

    struct Step {
        const char* text;
        int stored;
        bool automaticGear, autoReverse;
    };
    // The stored value runs from the default 1 to 2, 0 and back to 1. Manual is the one mode
    // without the automatic gear, and automatic the one with autoReverse, so the two flags
    // together tell the three modes apart.
    for (const Step& s : {Step{"AUTOMATIC", 2, true, true}, Step{"MANUAL", 0, false, false},
                          Step{"SEMI - AUTO", 1, true, false}}) {
        SCOPED_TRACE(s.text);
        Tap(std::string(kSettings) + "Gearbox");
        EXPECT_EQ(Label(label), s.text);
        EXPECT_EQ(PlayerPrefs::GetInt("GearBoxEntry", -1), s.stored);
        EXPECT_EQ(VehicleSettings::useAutomaticGear, s.automaticGear);
        EXPECT_EQ(VehicleSettings::autoReverse, s.autoReverse);
    }
}

// ---- the lock check --------------------------------------------------------------------------------

TEST_F(ShopTest, LockCheckFollowsTheStoredSelectedVehicle) {
    // The setter takes item, type, vehicle, whereas the getter used above takes type, vehicle,
    // item. This opens paint 2 for vehicle 1 and leaves it closed for vehicle 0.
    P::SetUnlockedModification(2, ModificationType::Paints, 1);
    GameObject* lockIcon = GameObject::New("Lock");
    // Inactive while the component is added and filled, so the check doesn't act on a type or
    // index that is still unset.
    lockIcon->SetActive(false);
    auto* check = lockIcon->AddComponent<ModificationLockChecks>();
    check->_modType = ModificationType::Paints;
    check->lockIndex = 2;
    for (int selected : {0, 1}) {
        SCOPED_TRACE(selected);
        P::SetSelectedVehicle(selected);
        // Becoming active triggers the check, which hides the icon again if the selected vehicle
        // has the item. Switching it off at the end of a pass makes the next one a new activation.
        lockIcon->SetActive(true);
        EXPECT_EQ(lockIcon->activeSelf(), selected == 0);
        lockIcon->SetActive(false);
    }
}

}  // namespace
