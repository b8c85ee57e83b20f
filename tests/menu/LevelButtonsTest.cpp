// Every level button of every level screen of the shipped menus, found in
// the scene rather than listed here: the career map, the career parking
// screen, the obstacle, fifth-wheel and one-touch screens. The number on a
// button names its level, the mode's row names that level's scene, and the
// button loads exactly that scene once the store opens it, as a player's
// clears would leave the store; every built mission has a button, and no
// button points at a scene the build table lacks.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "GameTestSupport.h"
#include "Sanitizers.h"
#include "menu/MainMenuNEW.h"
#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"
#include "store/GameModes.h"
#include "store/OTD_PlayerPrefsManager.h"
#include "store/PlayerPrefsManager.h"

using namespace platform;
using P = PlayerPrefsManager;
using carpark::testing::Obj;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::string Log() {
    return carpark::testing::LogText();
}

bool Shown(std::string_view path) {
    GameObject* o = Obj(path);
    return o && o->activeInHierarchy();
}

// A level screen of the menu and how a player reaches it.
struct LevelScreen {
    const char* panel;
    int mode;
    // The mode card on the mode screen; null for the career map, which the
    // level's level-list option opens (the menu's GotoLevels).
    const char* modeCard;
    // The store as the clears before level `k` of this screen leave it.
    std::function<void(int k)> open;
};

void Counter(int mode, int value) {
    PlayerPrefs::SetInt(GameModes::Find(mode)->counterKey, value);
}

const std::vector<LevelScreen>& Screens() {
    static const std::vector<LevelScreen> screens = {
        {"Canvas/LevelSelectionPanel", 0, nullptr,
         [](int k) {
             if (k > 1) P::SetLevelUnlocked(k - 1);
             P::SetSelectedLevel(k - 1);
             Counter(0, k - 1);
         }},
        {"Canvas/LevelSelectionNEWPanel", 0, "Canvas/ModeSelectionPanel/Modes/Career/Button",
         [](int k) { Counter(0, k - 1); }},
        {"Canvas/LevelSelectionTWPanel", 1, "Canvas/ModeSelectionPanel/Modes/Obstacle/Button",
         [](int k) {
             P::SetModeUnlocked(1);
             Counter(1, k - 1);
         }},
        {"Canvas/FifthWheelLevelSelectionPanel", 2,
         "Canvas/ModeSelectionPanel/Modes/FifthWheel/Button",
         [](int k) {
             P::SetModeUnlocked(2);
             Counter(2, k - 1);
         }},
        {"Canvas/OTMLevelSelectionPanel", 3, "Canvas/ModeSelectionPanel/Modes/OneTouch/Button",
         [](int k) {
             P::SetModeUnlocked(3);
             Counter(3, k - 1);
         }},
    };
    return screens;
}

// One level button as the scene has it.
struct LevelButton {
    std::string slot;    // the object holding the button and its lock
    std::string page;    // the name of the page or row it sits on
    int number = 0;      // the number it shows
    std::string method;  // the menu's loader it calls
    int argument = -1;   // and the number it passes
    bool interactable = false;
};

constexpr std::string_view kLoaders[] = {"LoadLevel", "ParkingLevelLoader", "OTMLevelLoader"};

std::vector<LevelButton> ButtonsOf(const LevelScreen& screen) {
    std::vector<LevelButton> out;
    GameObject* panel = Obj(screen.panel);
    if (!panel) return out;
    std::function<void(Transform*, const std::string&)> visit = [&](Transform* t,
                                                                    const std::string& path) {
        Transform* b = t->Find("Button");
        Button* button = b ? b->gameObject()->GetComponent<Button>() : nullptr;
        if (button)
            for (const PersistentCall& c : button->onClick.persistentCalls)
                for (std::string_view loader : kLoaders)
                    if (c.method == loader) {
                        LevelButton found;
                        found.slot = path;
                        found.page = t->parent() ? t->parent()->gameObject()->name : "";
                        Transform* label = b->Find("Text");
                        const Text* text =
                            label ? label->gameObject()->GetComponent<Text>() : nullptr;
                        found.number = text ? std::stoi(text->text) : 0;
                        found.method = c.method;
                        if (const int* n = std::get_if<int>(&c.arg)) found.argument = *n;
                        found.interactable = button->interactable;
                        out.push_back(found);
                    }
        for (int i = 0; i < t->childCount(); ++i) {
            Transform* child = t->GetChild(i);
            visit(child, path + "/" + child->gameObject()->name);
        }
    };
    visit(panel->transform(), screen.panel);
    return out;
}

// The scene a button of `mode` numbered `number` must load, and for the
// one-touch mode the level inside it (-1 for none).
struct Target {
    int buildIndex;
    int levelInScene;
};
Target TargetOf(int mode, int number) {
    const ModeRow& row = *GameModes::Find(mode);
    if (row.HasMissions()) return {number + row.buildOffset, -1};
    return {row.scene, number - 1};
}

bool Built(int buildIndex) {
    return SceneManager::FindBuildEntry(buildIndex) != nullptr;
}

class LevelButtonsTest : public ::testing::Test {
protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    static void Clean() { carpark::testing::CleanStart(); }

    static MainMenuNEW* StartMenu(int buildIndex) {
        if (!SceneManager::LoadSceneNow(buildIndex)) return nullptr;
        Engine::Frame(kFrame);
        return GameObject::FindObjectOfType<MainMenuNEW>();
    }
    static void Tap(const std::string& path) {
        ASSERT_TRUE(Input::TapObject(path)) << "nothing to tap at " << path;
        Engine::Advance(0.1f);
    }
    // The scrolling rows: when the button lies outside the row's view, a
    // finger drags the row until the button is in the middle, and lets go.
    static void BringIntoView(const std::string& button) {
        const size_t cut = button.find("/Viewport/") != std::string::npos
                               ? button.find("/Viewport/")
                               : button.find("/Row/");
        if (cut == std::string::npos) return;
        const std::string view = button.substr(0, cut);
        auto* viewRect = dynamic_cast<RectTransform*>(Obj(view)->transform());
        Vector2 from, to;
        ASSERT_TRUE(RectTransformUtility::FindScreenCenter(view, to));
        ASSERT_TRUE(RectTransformUtility::FindScreenCenter(button, from));
        if (RectTransformUtility::GetScreenRect(viewRect).Contains(from)) return;
        constexpr int kSteps = 12;
        const float dx = to.x - from.x;
        Input::SimulateTouch(7, TouchPhase::Began, to);
        Engine::Frame(kFrame);
        for (int i = 1; i <= kSteps; ++i) {
            Input::SimulateTouch(7, TouchPhase::Moved,
                                 Vector2(to.x + dx * static_cast<float>(i) / kSteps, to.y));
            Engine::Frame(kFrame);
        }
        Input::SimulateTouch(7, TouchPhase::Ended, Vector2(to.x + dx, to.y));
        Engine::Advance(1.0f);  // the row settles on the nearest button
    }
};

constexpr int kMenus[] = {1, 124};

// What the scenes say, without playing them: each button's call carries the
// scene its number names, every mission the build has is on its screens,
// and no button waits for a scene the build does not have.
TEST_F(LevelButtonsTest, EveryButtonNamesItsLevelsSceneAndEveryBuiltMissionHasAButton) {
    for (int menu : kMenus) {
        Clean();
        ASSERT_NE(StartMenu(menu), nullptr) << Log();
        for (const LevelScreen& screen : Screens()) {
            SCOPED_TRACE(std::string("menu ") + std::to_string(menu) + ", " + screen.panel);
            const std::vector<LevelButton> buttons = ButtonsOf(screen);
            ASSERT_FALSE(buttons.empty());
            const ModeRow& row = *GameModes::Find(screen.mode);
            std::set<int> numbers;
            for (const LevelButton& b : buttons) {
                SCOPED_TRACE(b.slot);
                EXPECT_TRUE(numbers.insert(b.number).second) << "one button per level";
                const Target target = TargetOf(screen.mode, b.number);
                EXPECT_EQ(b.argument, row.HasMissions() ? target.buildIndex : target.levelInScene);
                // Every level a player can see opens a real scene.
                EXPECT_TRUE(Built(target.buildIndex))
                    << "build index " << target.buildIndex << " is not in the build table";
            }
            EXPECT_EQ(*numbers.begin(), 1);
            EXPECT_EQ(*numbers.rbegin(), static_cast<int>(numbers.size()))
                << "numbered 1 to n without a gap";
            // No scene of the mode is left out of its screen.
            if (row.HasMissions())
                for (const BuildEntry& e : SceneManager::BuildTable())
                    if (row.HoldsBuildIndex(e.buildIndex)) {
                        EXPECT_EQ(numbers.count(row.MissionNumber(e.buildIndex)), 1u)
                            << e.name << " (build index " << e.buildIndex << ") has no button";
                    }
        }
    }
}

// Played as a player plays: the menu started, the store as the clears
// before a level leave it, the way to the level's screen and page by taps
// (and a drag along a scrolling row), and a tap on the level, which then
// loads the scene its number names. The sanitizer build plays the main
// menu's first and last button of every page and row; the normal build
// every button of both menus.
#ifdef CARPARK_ASAN
constexpr int kPlayedMenus[] = {1};
constexpr bool kEveryButton = false;
#else
constexpr int kPlayedMenus[] = {1, 124};
constexpr bool kEveryButton = true;
#endif

TEST_F(LevelButtonsTest, EachOpenButtonLoadsTheSceneItsNumberNames) {
    for (int menu : kPlayedMenus) {
        Clean();
        ASSERT_NE(StartMenu(menu), nullptr) << Log();
        std::vector<std::pair<const LevelScreen*, LevelButton>> all;
        for (const LevelScreen& screen : Screens())
            for (const LevelButton& b : ButtonsOf(screen))
                if (Built(TargetOf(screen.mode, b.number).buildIndex)) all.push_back({&screen, b});
        auto endOfPage = [&all](size_t i) {
            auto samePage = [&](size_t j) {
                return all[j].first == all[i].first && all[j].second.page == all[i].second.page;
            };
            return i == 0 || i + 1 == all.size() || !samePage(i - 1) || !samePage(i + 1);
        };

        for (size_t i = 0; i < all.size(); ++i) {
            if (!kEveryButton && !endOfPage(i)) continue;
            const auto& [screen, b] = all[i];
            SCOPED_TRACE(std::string("menu ") + std::to_string(menu) + ", " + b.slot);
            Clean();
            // The first start sets the store up; the screens read it as they are entered.
            MainMenuNEW* controller = StartMenu(menu);
            ASSERT_NE(controller, nullptr) << Log();
            screen->open(b.number);
            Tap("Canvas/GaragePanel/Select");
            // The largest vehicle (owned and picked) meets every level's minimum.
            P::SetUnlockedVehicle(9, true);
            P::SetSelectedVehicle(9);
            if (screen->modeCard) {
                Tap(screen->modeCard);
            } else {
                controller->GotoLevels();
                Engine::Advance(0.1f);
            }
            ASSERT_TRUE(Shown(screen->panel));
            // The paged grids open on their first page; the map on the page of the level.
            if (b.page.rfind("Page", 0) == 0)
                for (int p = std::stoi(b.page.substr(4)); p > 0; --p)
                    Tap(std::string(screen->panel) + "/Next");
            ASSERT_NO_FATAL_FAILURE(BringIntoView(b.slot + "/Button"));
            ASSERT_TRUE(Shown(b.slot + "/Button"));
            EXPECT_FALSE(Shown(b.slot + "/Lock")) << "open once the levels before it are cleared";
            for (const auto& [other, next] : all)
                if (other == screen && next.number == b.number + 1 && next.page == b.page) {
                    EXPECT_TRUE(Shown(next.slot + "/Lock")) << "the level after it stays locked";
                }

            Tap(b.slot + "/Button");
            Engine::Frame(kFrame);
            const Target target = TargetOf(screen->mode, b.number);
            ASSERT_EQ(SceneManager::GetActiveScene()->buildIndex, target.buildIndex) << Log();
            if (target.levelInScene >= 0) {
                EXPECT_EQ(OTD_PlayerPrefsManager::GetSelectedLevel(), target.levelInScene);
            }
        }
    }
}

}  // namespace
