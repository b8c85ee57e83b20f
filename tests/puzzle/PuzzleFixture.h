// Shared set-up of the puzzle tests: a clean engine with the puzzle's types, an
// empty preference store, and a temporary content folder the test can write
// level files, language files and scenes into.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/audio/Install.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/physics/Install.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Install.h"
#include "platform/tween/Install.h"
#include "platform/ui/Install.h"
#include "puzzle/Register.h"

namespace puzzletest {

class PuzzleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Engine::Reset();
        platform::InstallRender();
        platform::InstallAudio();
        platform::InstallTweens();
        platform::InstallUI();
        platform::InstallPhysics();
        Velkor_slidebox::RegisterPuzzleTypes();
        platform::PlayerPrefs::DeleteAll();
        platform::Debug::Clear();
        static int counter = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("carpark_puzzle_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
        std::filesystem::create_directories(dir_ / "resources");
        platform::SetContentRoot(dir_.string());
    }
    void TearDown() override {
        platform::Engine::Reset();
        platform::SetContentRoot("");
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // Writes content/<relative> in the temporary content folder.
    void Write(const std::string& relative, const std::string& text) {
        const std::filesystem::path p = dir_ / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    std::filesystem::path dir_;
};

}  // namespace puzzletest
