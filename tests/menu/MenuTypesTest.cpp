// The menu's components as a scene file sees them: every type and the names a
// scene fills or binds, a small menu scene that loads and plays from taps.
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "menu/Register.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneLoader.h"
#include "platform/ui/Input.h"
#include "store/PlayerPrefsManager.h"

using namespace platform;

namespace {

// Checks the names under which the menu's components can be used from a scene file, then plays a
// small scene that relies on them. The first test looks up types, fields and methods in the
// registry and loads no scene. The second hands a JSON scene to Load, steps frames, taps a button
// and reads the results from the objects. The menu component gets its values from the JSON, so one
// that fails to bind shows up as a wrong state, vehicle or page.
class MenuTypesTest : public MenuFixture {
protected:
    // Reads the roots, places them in the active scene and then awakens them. The raw pointers
    // have to be collected first, because std::move hands the roots over to PlaceRoots and the
    // local list can't be relied on afterwards. Awakening comes last, when the file's roots are
    // already in the scene.
    static void Load(const std::string& json) {
        SceneLoader loader("menu-test");
        auto roots = loader.ReadScene(Json::parse(json));
        std::vector<GameObject*> placed;
        for (auto& r : roots) placed.push_back(r.get());
        Engine::PlaceRoots(SceneManager::GetActiveScene(), std::move(roots));
        Engine::AwakenAll(placed);
    }
};

// The names the scene files are written against; a missing one would make
// the menu scene fail to load as a whole.
TEST_F(MenuTypesTest, EveryComponentRegistersTheNamesScenesUse) {
    struct Names {
        const char* type;
        std::vector<const char*> fields;
        std::vector<const char*> methods;
    };
    // The strings are looked up as written, so odd spellings such as MinReatTransform are part of
    // the contract, and counter, counterr and counterrr are three separate fields. Changing a
    // registered name means changing the scene files and this table together. An empty list checks
    // nothing.
    const Names table[] = {
        {"MainMenuNEW",
         {"CurrentMenuState",
          "previousState",
          "GaragePanel",
          "ModificationPanel",
          "ModeSelectionPanel",
          "LevelSelectionPanel",
          "LevelSelectionNEWPanel",
          "LevelSelectionTWPanel",
          "FifthWheelLevelSelectionPanel",
          "OTMLevelSelectionPanel",
          "SettingsPanel",
          "BankPanel",
          "NotEnoughCoinsPanel",
          "MinCarRequiredPanel",
          "RewardVideoWatchedPanel",
          "LoadingPanel",
          "VehiclesParent",
          "CoinsTexts",
          "soundStatus",
          "musicStatus",
          "click",
          "coinsUpdationSound",
          "ClickSource",
          "musicSource",
          "minCarRequirement",
          "currentVehicle",
          "currentlyDisplayedVehicle",
          "lastSelectedUnlockedVehicle",
          "Vehicles",
          "cost",
          "PriceText",
          "VehicleName",
          "buyButton",
          "selectButton",
          "ModificationBtn",
          "counter",
          "counterr",
          "counterrr",
          "modeLocks",
          "ObstacleModeLock",
          "FifthModeLock",
          "OneTouchModeLock",
          "PuzzleParkingLock",
          "levelLocks",
          "levelLocksNEW",
          "levelLocksTW",
          "levelLocks5th",
          "levelLocksOTM",
          "mapContainer",
          "mapContainer1",
          "mapContainer2",
          "selectedControlsImage",
          "_VehicleSelection",
          "_fixTexture",
          "_RequiredCar",
          "_ModificationManager",
          "_modeCheck",
          "_levelCheck"},
         {"GarageButtons",
          "ModificationButtons",
          "ModeSelectionButtons",
          "ParkingLotLevels",
          "ObstacleParkingLevels",
          "FifthWheelParkingLevels",
          "OneTouchModeLevels",
          "CarMode_2D",
          "LevelSelectionButtons",
          "LevelSelectionBtnsNEW",
          "LevelSelectionBtnsTW",
          "LevelSelectionBtns5thWheel",
          "LevelSelectionsBtnsOTM",
          "SettingsButtons",
          "BankButtons",
          "BuyVehicle",
          "BuyMoreCoins",
          "MinCarRequirement",
          "LoadLevel",
          "ParkingLevelLoader",
          "OTMLevelLoader",
          "GotoLevels",
          "GotoGarage",
          "BacktoGarageandModify",
          "Reward_2X",
          "RewardWatched",
          "UpdateCoins",
          "UpdateCash",
          "CrossPromo",
          "IncrementLevelTest",
          "OnClick",
          "ChangeState",
          "ShowVehicle",
          "NextVehicleChange",
          "PreviousVehicleChange",
          "VehicleParentON",
          "VehicleParentOFF",
          "CheckModeLocks",
          "CheckLevelLocks",
          "CheckLevelLocksNEW",
          "CheckLevelLocksTW",
          "CheckLevelLocks5thWheel",
          "CheckLevelLocksOTM",
          "CheckLevelMapPosition",
          "CheckLevelMapNew"}},
        {"VehicleSelectionVossel",
         {"CarLights", "points"},
         {"FocusedVehicle", "FocusedVehGarage", "LightsON", "LightsOFF", "LightsON_other",
          "LightsOFF_other", "LightsBlink_ON"}},
        {"FixTexture", {"allMats", "MainTexture"}, {"ChangeVehicle"}},
        {"RequiredCarSprites", {"CarImage", "CarSprite"}, {"ApplySprite"}},
        {"CarRotate",
         {"rotateSpeed", "CarNameUI", "root", "cars", "currentCar", "position"},
         {"Right", "Left", "ActiveCurrentCar"}},
        {"LoadingText", {"Load", "Loadingtext"}, {}},
        {"UnlockedModeCheck", {"ModeSelectedImg", "SelectedEffects"}, {}},
        {"UnlockedLevelCheck", {"LevelButtons"}, {}},
        {"SelectLevelEnable",
         {"levelButtons", "highlightedSprite", "normalSprite", "PlayerPrefLevelText"},
         {}},
        {"LevelProgressText", {"totalLevelInMode", "LevelsPlayed", "played"}, {}},
        {"LevelScrollScript",
         {"LevelsToLookFor", "MinReatTransform", "ChangeAfterLevel", "AxisValueToChange"},
         {}},
        {"ScrollRectSnap",
         {"panel", "bttn", "center", "distance", "dragging", "bttnDistance", "minButtonNum"},
         {"StartDrag", "EndDrag"}},
        {"InteractableCheck", {}, {"CheckInteractable"}},
        {"InteractionOFF", {}, {"InteractionOff"}},
        {"LevelsManager", {"Chapters"}, {"NextChapter", "PreviousChapter"}},
    };
    for (const Names& n : table) {
        const TypeInfo* t = TypeRegistry::Find(std::string_view(n.type));
        // The type has to exist before its members can be asked for, so a missing one ends the
        // test here. Missing fields and methods are just recorded, which lets one run report
        // several of them.
        ASSERT_NE(t, nullptr) << n.type;
        for (const char* f : n.fields) EXPECT_NE(t->FindField(f), nullptr) << n.type << "." << f;
        for (const char* m : n.methods)
            EXPECT_NE(t->FindMethod(m), nullptr) << n.type << "." << m << "()";
    }
    const TypeInfo* mm = TypeRegistry::Find(std::string_view("MainMenuNEW"));
    // An onClick entry can carry a number, as the Next button below does with arg 2. These methods
    // must therefore be registered as taking an int, not just be present under their name.
    EXPECT_EQ(mm->FindMethod("GarageButtons")->arg, MethodInfo::Arg::Int);
    EXPECT_EQ(mm->FindMethod("LoadLevel")->arg, MethodInfo::Arg::Int);
    EXPECT_EQ(mm->FindMethod("MinCarRequirement")->arg, MethodInfo::Arg::Int);
}

// A menu scene as a file: references by path, the lights record, the state by
// name, a garage button bound with its number. Registering twice keeps it whole.
TEST_F(MenuTypesTest, SceneFileMenuPagesTheGarageFromATap) {
    RegisterMenuTypes();
    MarkInstalled();
    // Vehicle 1 has a cost of 900 in the scene, so it is marked as owned beforehand; the lights
    // expected after the tap depend on that.
    PlayerPrefsManager::SetUnlockedVehicle(1, true);
    // Twice the canvas's reference size of 400 by 300 on both axes, so the scale is 2. The Next
    // button, 50 by 20 units at (10, 10) from the lower left corner, then covers pixels 20 to 120
    // across and 20 to 60 up.
    Screen::SetResolution(800, 600);
    // The button's onClick names Menu, a root that comes after the Canvas, while the menu names
    // objects in earlier roots, so references must work in both directions. The state starts as
    // something other than the garage and the lights start inactive, which lets the checks below
    // tell a change from a value that was there all along.
    Load(R"({"objects": [
        {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
        {"name": "Showroom", "children": [
            {"name": "Car0", "children": [{"name": "Light", "active": false}]},
            {"name": "Car1", "children": [{"name": "Light", "active": false}]},
            {"name": "Point0"}, {"name": "Point1", "transform": {"position": [5, 1, -3]}},
            {"name": "Rig", "components": [{"type": "VehicleSelectionVossel",
                "CarLights": [{"Lights": ["Showroom/Car0/Light"]}, {"Lights": ["Showroom/Car1/Light"]}],
                "points": ["Showroom/Point0", "Showroom/Point1"]}]}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"},
            {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [400, 300]}],
         "children": [
            {"name": "GaragePanel", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
             "children": [
                {"name": "Coins", "components": [{"type": "Text"}]},
                {"name": "Next", "components": [
                    {"type": "Image"},
                    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                     "anchoredPosition": [10, 10], "sizeDelta": [50, 20]},
                    {"type": "Button", "onClick": [
                        {"target": "Menu", "component": "MainMenuNEW", "method": "GarageButtons", "arg": 2}]}]}]},
            {"name": "ModeSelectionPanel", "active": false}]},
        {"name": "Menu", "components": [{"type": "MainMenuNEW",
            "CurrentMenuState": "ModeSelectionScreen",
            "GaragePanel": "Canvas/GaragePanel", "ModeSelectionPanel": "Canvas/ModeSelectionPanel",
            "VehiclesParent": "Showroom", "CoinsTexts": ["Canvas/GaragePanel/Coins"],
            "Vehicles": ["Showroom/Car0", "Showroom/Car1"], "cost": [0, 900],
            "_VehicleSelection": "Showroom/Rig", "storePageURL": "https://example.invalid/store"}]}]})");
    auto* mm = GameObject::Find("Menu")->GetComponent<MainMenuNEW>();
    ASSERT_NE(mm, nullptr);
    // Has to be read before the first frame, which replaces the state from the file with the
    // garage.
    EXPECT_EQ(mm->CurrentMenuState, MainMenuNEW::MenuState::ModeSelectionScreen);
    Frames(1);
    EXPECT_EQ(mm->CurrentMenuState, MainMenuNEW::MenuState::GarageScreen)
        << "the menu opens on the garage";

    ASSERT_TRUE(Input::TapObject("Canvas/GaragePanel/Next"));
    Frames(2);
    EXPECT_EQ(mm->currentVehicle, 1);
    // Find serves as a test of activity here: it gives nothing for Car0 once that is switched off.
    // Light was inactive in the file, so finding it under Car1 shows that the vehicle change
    // turned it on.
    EXPECT_FALSE(GameObject::Find("Showroom/Car0")) << "only the displayed model stays active";
    EXPECT_TRUE(GameObject::Find("Showroom/Car1"));
    EXPECT_TRUE(GameObject::Find("Showroom/Car1/Light")) << "an owned vehicle shows its lights";
    // The rig takes time to reach the displayed vehicle's point. After 1.1 s its x and z must
    // match Point1, which the file places at (5, 1, -3).
    Engine::Advance(1.1f);
    const Vector3 rig = GameObject::Find("Showroom/Rig")->transform()->position();
    EXPECT_NEAR(rig.x, 5.0f, 1e-3f);
    EXPECT_NEAR(rig.z, -3.0f, 1e-3f);

    // Called directly, as no button of this scene is bound to number 7. The page comes from
    // storePageURL in the JSON. The size is asserted first because an empty list has no entry 0 to
    // read.
    mm->GarageButtons(7);
    ASSERT_EQ(Application::OpenedURLs().size(), 1u);
    EXPECT_EQ(Application::OpenedURLs()[0], "https://example.invalid/store");
}

}  // namespace
