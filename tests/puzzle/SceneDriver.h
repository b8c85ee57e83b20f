// Playing the shipped puzzle scenes as a player does: taps on the screen's
// buttons, finger drags on the board, the headless clock; the whole game
// registered, a fresh store and simulated outside services.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Input.h"
#include "platform/ui/Text.h"
#include "puzzle/GameData.h"
#include "puzzle/slidebox.h"
#include "puzzle/solver/SlideSolver.h"

namespace puzzletest {

class SceneDriver : public ::testing::Test {
protected:
    void SetUp() override { carpark::testing::CleanStart(); }
    void TearDown() override { carpark::testing::CleanStart(); }

    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) platform::Engine::Frame(1.0f / 60.0f);
    }
    // A tap where the object is on screen, then a few frames.
    static void Tap(const std::string& path, float after = 0.1f) {
        ASSERT_TRUE(platform::Input::TapObject(path))
            << "nothing to tap at " << path << "\n" << carpark::testing::LogText();
        platform::Engine::Advance(after);
    }
    static bool Shown(const std::string& path) {
        platform::GameObject* go = platform::GameObject::Find(path);
        return go && go->activeInHierarchy();
    }
    static std::string Label(const std::string& path) {
        platform::GameObject* go = platform::GameObject::Find(path);
        auto* t = go ? go->GetComponent<platform::Text>() : nullptr;
        return t ? t->text : "<no label at " + path + ">";
    }
    static platform::Vector2 ScreenOf(platform::Vector3 world) {
        const platform::Vector3 s = platform::Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // One finger from one world point to another, in a few frames.
    static void Drag(platform::Vector3 from, platform::Vector3 to) {
        using platform::Input;
        using platform::TouchPhase;
        Input::SimulateTouch(0, TouchPhase::Began, ScreenOf(from));
        Step();
        const int steps = 6;
        for (int i = 1; i <= steps; ++i) {
            Input::SimulateTouch(
                0, TouchPhase::Moved,
                ScreenOf(platform::Vector3::Lerp(from, to, static_cast<float>(i) / steps)));
            Step();
        }
        Input::SimulateTouch(0, TouchPhase::Ended, ScreenOf(to));
        Step();
    }

    // ---- the puzzle scene ------------------------------------------------------------
    static constexpr const char* kStart = "MenuCanvas/all_mainMenu/btnStart";
    static constexpr const char* kList = "MenuCanvas/all_level/mainContainer/buttons/";
    static constexpr const char* kMiddle = "MenuCanvas/all_level/middle/";
    static constexpr const char* kWin = "GameCanvas/all_game/panelWin";
    static constexpr const char* kBar = "GameCanvas/all_game/topbar/";

    // The puzzle scene opened and let settle (the preselection and the loading
    // overlay are done).
    static void OpenPuzzle() {
        platform::Screen::SetResolution(1280, 720);
        ASSERT_TRUE(platform::SceneManager::LoadSceneNow(121)) << carpark::testing::LogText();
        platform::Engine::Advance(1.5f);
    }
    // From the main panel to the level list of one difficulty.
    static void ToLevels(const std::string& difficulty) {
        Tap(kStart, 1.2f);
        Tap(kMiddle + difficulty, 0.7f);
    }
    // A level button of the list pressed; the game screen slides in and the
    // board is built.
    static void OpenLevel(int n) {
        Tap(kList + std::string("level") + std::to_string(n), 1.3f);
    }
    static bool Locked(int n) {
        return Shown(kList + std::string("level") + std::to_string(n) + "/lock");
    }
    static Velkor_slidebox::SolverLevel BoardLevel() {
        Velkor_slidebox::SolverLevel level;
        auto* go = platform::GameObject::Find("slidebox");
        EXPECT_NE(go, nullptr);
        if (go)
            Velkor_slidebox::SolverLevel::Parse(
                go->GetComponent<Velkor_slidebox::slidebox>()->levelData.ToString(), level);
        return level;
    }
    // The solver's optimal moves for the board as it was built.
    static std::vector<Velkor_slidebox::SolverMove> Path() {
        const Velkor_slidebox::SolveResult r = Velkor_slidebox::Solve(BoardLevel());
        EXPECT_TRUE(r.solved());
        return r.path;
    }
    // One move as a finger drag from the middle of the block's anchor cell.
    static void Move(const Velkor_slidebox::SolverMove& mv) {
        Velkor_slidebox::GameData* gd = Velkor_slidebox::GameData::getInstance();
        const float tile = gd->tileWidth;
        const platform::Vector3 from =
            gd->startPos + platform::Vector3(mv.fromX + 0.5f, mv.fromY + 0.5f, 0) * tile;
        const platform::Vector3 to =
            from + platform::Vector3(static_cast<float>(mv.toX - mv.fromX),
                                     static_cast<float>(mv.toY - mv.fromY), 0) * tile;
        Drag(from, to);
        platform::Engine::Advance(0.3f);
    }
    static bool SolveByDrags() {
        const auto path = Path();
        for (const auto& mv : path) Move(mv);
        return !path.empty();
    }
    // The solution made and the drive out and the win panel's
    // growth played.
    static void Win() {
        ASSERT_TRUE(SolveByDrags());
        platform::Engine::Advance(3.5f);
        ASSERT_TRUE(Velkor_slidebox::GameData::getInstance()->isWin);
    }
};

}  // namespace puzzletest
