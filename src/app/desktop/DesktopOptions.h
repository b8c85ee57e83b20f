// The command line of the desktop front end. The device switches and the
// outside-service switches are applied as they are read; the rest land in
// DesktopOptions.
//
// Timed input (--input "T what ..."), fed through SDL's event queue at T
// seconds of the unscaled game clock so it takes the path a player's does;
// X Y are pixels of the screenshot (x right, y down from the top-left):
//   T tap X Y | T tap <object path>    press and release there
//   T down X Y | T move X Y | T up X Y  the mouse button as a finger
//   T key <SDL key name> down|up        e.g. "Up", "W", "Space", "Escape"
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/game/ScriptRunner.h"

namespace carpark::desktop {

struct DesktopOptions {
    int scene = 0;
    std::string dataDir;  // empty: the user's data folder
    bool fresh = false;   // an empty store in a new temporary folder
    int width = 1280;
    int height = 720;
    std::string screenshot;  // PNG written after `screenshotAfter` s, then exit
    float screenshotAfter = 0.0f;
    float fixedDt = 0.0f;     // > 0: every frame advances the game by this much
    float quitAfter = -1.0f;  // >= 0: stop after that much play
    uint64_t seed = 12345;
    bool mute = false;
    bool autopilot = false;  // the autopilot drives the level's car with its on-screen controls
    bool hidden = false;  // no window on screen (tests and tools)
    float adRewardSeconds = 5.0f;
    std::vector<script::ScriptLine> script;  // timed actions of the headless runner, checked when read
    std::vector<std::string> input;   // timed input, see above

    enum class Parse { Ok, Help, Error };
    // Reads argv[1..]; on Error `error` says why.
    static Parse Read(const std::vector<std::string>& args, DesktopOptions& out,
                      std::string& error);
    static std::string Usage();
};

}  // namespace carpark::desktop
