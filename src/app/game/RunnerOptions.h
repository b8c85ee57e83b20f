// The command line of both runners, carpark_headless and the carpark window,
// as one table: for each option its name, its value and that value's range,
// its help line, the runners that take it and what it sets. Both read their
// arguments through it, in one pass together with the device profile's and
// the outside services' switches (which are applied to the engine as they are
// read), and print their usage text from it.
//
// The first option with a missing or bad value, or one the runner does not
// take, ends the reading with one line that names it; the runners print that
// line on standard error and exit with 2 before anything else starts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/game/ScriptRunner.h"
#include "platform/device/CommandLineOptions.h"

namespace carpark {

enum class Runner : unsigned { Headless = 1, Window = 2 };

// What the command line sets, for either runner.
struct RunnerOptions {
    // Both runners.
    int scene = 0;              // build index to start
    std::optional<float> time;  // game time to play, then stop (the runner's default when unset)
    uint64_t seed = 12345;
    std::string dataDir;  // folder of the preference store; empty: the user's data folder
    bool fresh = false;   // dataDir is a new, empty temporary folder
    bool autopilot = false;
    bool career = false;    // from the menu, the autopilot plays the career in order
    float crashAt = -1.0f;  // >= 0: the autopilot crashes on purpose after that much driving
    int oneTouchLevel = 0;  // > 0: the one-touch level (1-based) the one-touch scene opens
    std::vector<script::ScriptLine>
        script;  // --do and --script, checked against the actions when read
    // The headless runner's.
    float fps = 60.0f;
    bool dump = false;
    bool watch = false;
    int tracePoses = 0;  // > 0: print every rigidbody's and the camera's pose every that many frames
    // The window's.
    int width = 1280;
    int height = 720;
    std::string screenshot;  // PNG written after `screenshotAfter` s, then exit
    float screenshotAfter = 0.0f;
    float fixedDt = 0.0f;  // > 0: every frame advances the game by this much
    bool hidden = false;   // no window on screen (tests and tools)
    bool mute = false;
    bool showFps = false;  // the level HUD shows its frames-per-second counter
    float adRewardSeconds = 5.0f;
    std::vector<std::string> input;  // timed input, checked when the window opens
};

enum class CommandLine { Ok, Help, Error };

// Reads argv[1..] for `runner` into `out`. On Error, `error` is the one line
// to print. --fresh picks its folder here, so `out.dataDir` is ready to use.
CommandLine ReadCommandLine(Runner runner, const std::vector<std::string>& args, RunnerOptions& out,
                            std::string& error);

// The options `runner` takes, bound to `out`: its own and the shared ones,
// then the device profile's and the outside services'.
std::vector<platform::CommandLineOption> CommandLineTable(Runner runner, RunnerOptions& out);

// The usage text (--help), generated from the table.
std::string CommandLineUsage(Runner runner);

}  // namespace carpark
