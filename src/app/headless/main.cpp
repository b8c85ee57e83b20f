// carpark_headless: plays the game with no window. Loads a scene by build
// index, plays it for a given game time under a script of timed actions and
// prints the log as it goes. Exits 1 when an expectation failed.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/game/Autopilot.h"
#include "app/game/DrivingKeys.h"
#include "app/game/Game.h"
#include "app/game/LevelReport.h"
#include "app/game/RunnerConsole.h"
#include "app/game/GameVerbs.h"
#include "app/game/ScriptRunner.h"
#include "platform/Platform.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"

using namespace platform;
using carpark::script::RunState;
using carpark::script::ScriptRunner;

namespace {

std::string Usage() {
    return "usage: carpark_headless [options]\n"
           "  --scene N          build index to start (default 0); --level N is the same\n"
           "  --autopilot        drive the level's car with its on-screen controls into the bay;\n"
           "                     prints the result line and stops; exit 1 unless the level cleared\n"
           "  --crash-at SECONDS with --autopilot: after SECONDS of driving it steers into the\n"
           "                     level's nearest obstacle, then drives on once the crash is dealt with\n"
           "  --time SECONDS     how long to play (default 10)\n"
           "  --script FILE      timed actions, one \"<seconds> <action> <args>\" a line\n"
           "  --do \"T ACTION..\"  one timed action (repeatable)\n"
           "  --data-dir DIR     folder of the preference store (default: user data folder)\n"
           "  --fresh            start with an empty store in a new temporary folder\n"
           "  --seed N           seed of the random generator\n"
           "  --fps N            frames per second of the headless clock (default 60)\n"
           "  --dump             print the objects of the scene after it loaded\n"
           "  --watch            print the level's state and timer each second, and every stored change\n"
           "actions: log, call, timescale, load, expect-log, expect-object, expect-scene, quit,\n"
           "  tap <object path>, key <name> down|up, press <object path>, release <object path>,\n"
           "  drag <slider path> <value> (a finger on the handle, moved to the value, let go)\n" +
           carpark::DeviceSwitchesUsage();
}

void Dump(GameObject* go, int depth) {
    std::string comps;
    for (const auto& c : go->components())
        if (c.get() != go->transform()) comps += " " + c->TypeName();
    std::printf("%*s%s%s%s\n", depth * 2, "", go->name.c_str(), go->activeSelf() ? "" : " (inactive)", comps.c_str());
    for (int i = 0; i < go->transform()->childCount(); ++i) Dump(go->transform()->GetChild(i)->gameObject(), depth + 1);
}

}  // namespace

int main(int argc, char** argv) {
    int scene = 0;
    float seconds = 10.0f;
    float fps = 60.0f;
    bool dump = false;
    bool watch = false;
    bool autopilot = false;
    float crashAt = -1.0f;
    bool timeGiven = false;
    StartupOptions options;
    std::vector<carpark::script::ScriptLine> lines;
    std::string error;
    // Device and outside-service switches first; the rest are the runner's own.
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!carpark::ApplyDeviceSwitches(args, error)) {
        std::fprintf(stderr, "carpark_headless: %s\n", error.c_str());
        return 2;
    }
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string a = args[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= args.size()) {
                std::fprintf(stderr, "carpark_headless: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return args[++i];
        };
        try {
            if (a == "--scene" || a == "--level") {
                scene = std::stoi(next());
            } else if (a == "--time") {
                seconds = std::stof(next());
                timeGiven = true;
            } else if (a == "--autopilot") {
                autopilot = true;
            } else if (a == "--crash-at") {
                crashAt = std::stof(next());
            } else if (a == "--fps") {
                fps = std::stof(next());
            } else if (a == "--seed") {
                options.seed = std::stoull(next());
            } else if (a == "--data-dir") {
                options.dataDir = next();
            } else if (a == "--fresh") {
                options.dataDir = carpark::FreshDataDir();
            } else if (a == "--dump") {
                dump = true;
            } else if (a == "--watch") {
                watch = true;
            } else if (a == "--script" || a == "--do") {
                if (!carpark::ReadScriptSwitch(a, next(), lines, error)) {
                    std::fprintf(stderr, "carpark_headless: %s\n", error.c_str());
                    return 2;
                }
            } else if (a == "--help" || a == "-h") {
                std::fputs(Usage().c_str(), stdout);
                return 0;
            } else {
                std::fprintf(stderr, "carpark_headless: unknown option %s (--help lists them)\n", a.c_str());
                return 2;
            }
        } catch (const std::exception&) {
            std::fprintf(stderr, "carpark_headless: %s: bad value \"%s\"\n", a.c_str(), args[i].c_str());
            return 2;
        }
    }
    if (fps <= 0 || seconds < 0) {
        std::fprintf(stderr, "carpark_headless: --fps must be > 0 and --time >= 0\n");
        return 2;
    }

    carpark::PrintLog();
    carpark::RegisterGame();
    Startup(options);
    if (watch)
        PlayerPrefs::SetChangeListener([](std::string_view key, const std::string& value) {
            std::printf("[%7.3f] store: %.*s = %s\n", static_cast<double>(Time::unscaledTime),
                        static_cast<int>(key.size()), key.data(), value.c_str());
        });
    Engine::SetHeadlessDelta(1.0f / fps);
    if (const std::string unbuilt = carpark::UnbuiltScene(scene); !unbuilt.empty()) {
        std::fprintf(stderr, "carpark_headless: %s\n", unbuilt.c_str());
        Shutdown();
        return 1;
    }
    carpark::DrivingKeys keys;
    ScriptRunner script;
    carpark::script::AddGameVerbs(script, keys);
    for (const auto& line : lines) script.Add(line, error);  // checked when read
    Scene* loaded = SceneManager::LoadSceneNow(scene);
    if (!loaded) {
        Shutdown();
        return 1;
    }
    std::printf("[%7.3f] scene %d \"%s\" loaded\n", 0.0, loaded->buildIndex, loaded->name.c_str());
    if (dump)
        for (GameObject* root : loaded->GetRootGameObjects()) Dump(root, 1);

    RunState state;
    // A level is over well within two minutes; the result line ends the run.
    if (autopilot && !timeGiven) seconds = 150.0f;
    carpark::Autopilot pilot;
    pilot.crashAt = crashAt;
    std::string result;
    float resultAt = 0.0f;
    const int frames = static_cast<int>(seconds * fps + 0.5f);
    script.RunDue(0.0f, state);
    std::string lastWatch;
    for (int f = 0; f < frames && !state.quit; ++f) {
        if (autopilot) {
            pilot.Step();
            if (result.empty()) {
                // The line is only read once the autopilot sees the level over.
                if (pilot.phase() == carpark::Autopilot::Phase::Finished) result = carpark::LevelResultLine();
                if (!result.empty()) {
                    std::printf("[%7.3f] %s\n", static_cast<double>(Time::unscaledTime), result.c_str());
                    std::fflush(stdout);
                    resultAt = Time::unscaledTime;
                }
            } else if (Time::unscaledTime - resultAt > 2.0f) {
                break;  // the result panel is up: the player has seen it
            }
        }
        keys.BeginFrame();
        Engine::Frame(1.0f / fps);
        script.RunDue(Time::unscaledTime, state);
        if (watch && (f + 1) % static_cast<int>(fps) == 0) {
            std::string line = carpark::script::LevelWatchLine();
            if (!line.empty() && line != lastWatch)
                std::printf("[%7.3f] %s\n", static_cast<double>(Time::unscaledTime), line.c_str());
            lastWatch = line;
        }
    }
    Scene* active = SceneManager::GetActiveScene();
    std::printf("[%7.3f] end: scene %d \"%s\", game time %.3f s, %d frames\n", static_cast<double>(Time::unscaledTime),
                active->buildIndex, active->name.c_str(), static_cast<double>(Time::time), Time::frameCount);
    Shutdown();
    PlayerPrefs::SetChangeListener(nullptr);
    carpark::PrintLogOff();
    if (autopilot && result.rfind("cleared", 0) != 0)
        state.failures.push_back(result.empty() ? "the autopilot did not finish the level" +
                                                      (pilot.problem().empty() ? "" : ": " + pilot.problem())
                                                : result);
    for (const std::string& f : state.failures) std::printf("FAILED: %s\n", f.c_str());
    return state.failures.empty() ? 0 : 1;
}
