// The command line of the desktop front end: the runners' table
// (app/game/RunnerOptions.h) read for the window.
//
// Timed input (--input "T what ..."), fed through SDL's event queue at T
// seconds of the unscaled game clock so it takes the path a player's does;
// X Y are pixels of the screenshot (x right, y down from the top-left):
//   T tap X Y | T tap <object path>    press and release there
//   T down X Y | T move X Y | T up X Y  the mouse button as a finger
//   T key <SDL key name> down|up        e.g. "Up", "W", "Space", "Escape"
#pragma once

#include <string>
#include <vector>

#include "app/game/RunnerOptions.h"

namespace carpark::desktop {

struct DesktopOptions : RunnerOptions {
    using Parse = CommandLine;
    // Reads argv[1..]; on Error `error` says why.
    static Parse Read(const std::vector<std::string>& args, DesktopOptions& out,
                      std::string& error);
    static std::string Usage();
};

}  // namespace carpark::desktop
