// carpark_headless: plays the game with no window. Loads a scene by build
// index, plays it for a given game time under a script of timed actions and
// prints the log as it goes. Exits 1 when an expectation failed.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/game/Autopilot.h"
#include "app/game/CareerRun.h"
#include "app/game/DrivingKeys.h"
#include "app/game/Game.h"
#include "app/game/LevelReport.h"
#include "app/game/RunnerConsole.h"
#include "app/game/RunnerOptions.h"
#include "app/game/GameVerbs.h"
#include "app/game/ScriptRunner.h"
#include "platform/Platform.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "store/GameModes.h"
#include "store/OTD_PlayerPrefsManager.h"

using namespace platform;
using carpark::script::RunState;
using carpark::script::ScriptRunner;

namespace {

// Prints the object, then its children one level deeper, inactive ones included. The width given
// to the empty string makes the indent, two spaces a level. The transform is left out of the
// component list.
void Dump(GameObject* go, int depth) {
    std::string comps;
    for (const auto& c : go->components())
        if (c.get() != go->transform()) comps += " " + c->TypeName();
    std::printf("%*s%s%s%s\n", depth * 2, "", go->name.c_str(), go->activeSelf() ? "" : " (inactive)", comps.c_str());
    for (int i = 0; i < go->transform()->childCount(); ++i) Dump(go->transform()->GetChild(i)->gameObject(), depth + 1);
}

}  // namespace

int main(int argc, char** argv) {
    carpark::UseLargeHeapPages();
    carpark::RunnerOptions o;
    std::string error;
    // argv + 1 drops the program name. This comes before Startup, so the early returns here have
    // nothing to shut down.
    switch (carpark::ReadCommandLine(carpark::Runner::Headless, std::vector<std::string>(argv + 1, argv + argc), o,
                                     error)) {
        case carpark::CommandLine::Help:
            std::fputs(carpark::CommandLineUsage(carpark::Runner::Headless).c_str(), stdout);
            return 0;
        case carpark::CommandLine::Error:
            std::fprintf(stderr, "carpark_headless: %s\n", error.c_str());
            return 2;
        case carpark::CommandLine::Ok:
            break;
    }
    // The career run starts where a player picks the mode and the level.
    const int scene = o.career ? GameScenes::Menu : o.scene;
    // A time given on the command line wins over the defaults below. Career is tested before
    // autopilot, so with both set the limit is 3600 s, not 150.
    const float fps = o.fps;
    // A level is over well within two minutes; the result line ends the run.
    // A whole career is over well within an hour.
    const float seconds = o.time.value_or(o.career ? 3600.0f : o.autopilot ? 150.0f : 10.0f);
    StartupOptions options;
    options.dataDir = o.dataDir;
    options.throwAwayStore = o.fresh;
    options.seed = o.seed;

    carpark::PrintLog();
    carpark::RegisterGame();
    Startup(options);
    // Set after Startup, so store changes made while starting are not printed. The key is a
    // string_view with no promised end mark, hence the explicit length.
    if (o.watch)
        PlayerPrefs::SetChangeListener([](std::string_view key, const std::string& value) {
            std::printf("[%7.3f] store: %.*s = %s\n", static_cast<double>(Time::unscaledTime),
                        static_cast<int>(key.size()), key.data(), value.c_str());
        });
    Engine::SetHeadlessDelta(1.0f / fps);
    // The engine is already running here, so this exit and the one after a failed load must call
    // Shutdown first.
    if (const std::string unbuilt = carpark::UnbuiltScene(scene); !unbuilt.empty()) {
        std::fprintf(stderr, "carpark_headless: %s\n", unbuilt.c_str());
        Shutdown();
        return 1;
    }
    carpark::DrivingKeys keys;
    ScriptRunner script;
    // The game's verbs have to be in the table before the lines are added, because Add rejects a
    // verb it does not know.
    carpark::script::AddGameVerbs(script, keys);
    for (const auto& line : o.script) script.Add(line, error);  // checked when read
    carpark::PrepareStartScene(scene);
    // The option counts from 1 and the store from 0: level 3 is saved as 2. It is written before
    // the load so that the scene can find it there.
    if (o.oneTouchLevel > 0) OTD_PlayerPrefsManager::SetSelectedLevel(o.oneTouchLevel - 1);
    Scene* loaded = SceneManager::LoadSceneNow(scene);
    if (!loaded) {
        Shutdown();
        return 1;
    }
    std::printf("[%7.3f] scene %d \"%s\" loaded\n", 0.0, loaded->buildIndex, loaded->name.c_str());
    if (o.dump)
        for (GameObject* root : loaded->GetRootGameObjects()) Dump(root, 1);

    RunState state;
    carpark::Autopilot pilot;
    pilot.crashAt = o.crashAt;
    carpark::CareerRun career;
    career.onLine = [](const std::string& line) {
        std::printf("[%7.3f] %s\n", static_cast<double>(Time::unscaledTime), line.c_str());
        std::fflush(stdout);
    };
    std::string result;
    float resultAt = 0.0f;
    // Adding a half rounds to the nearest frame, where the bare cast would drop one if the product
    // fell just short. 2.5 s at 30 fps is 75 frames.
    const int frames = static_cast<int>(seconds * fps + 0.5f);
    // Actions at time 0 run on the loaded scene before its first frame; a quit among them means no
    // frame is played.
    script.RunDue(0.0f, state);
    std::string lastWatch;
    // At least 1, since a rate below 1 fps would otherwise make the modulo in the loop divide by
    // zero.
    const int framesPerWatch = std::max(1, static_cast<int>(fps));
    // The career or the autopilot steps before the engine's frame, and the script runs after it on
    // the advanced clock. An action therefore sees the finished frame, and what it changes is
    // first played in the next one.
    for (int f = 0; f < frames && !state.quit; ++f) {
        if (o.career) {
            career.Step();
            if (career.finished()) break;
        } else if (o.autopilot) {
            pilot.Step();
            // An empty `result` means the level's outcome has not been read yet. Once it is, the
            // run goes on for two more unscaled seconds, about 120 frames at 60 fps, and then ends
            // early.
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
        // About once a game second: at 60 fps after frames 60, 120 and so on. A line is printed
        // only when it differs from the previous one.
        if (o.watch && (f + 1) % framesPerWatch == 0) {
            std::string line = carpark::script::LevelWatchLine();
            if (!line.empty() && line != lastWatch)
                std::printf("[%7.3f] %s\n", static_cast<double>(Time::unscaledTime), line.c_str());
            lastWatch = line;
        }
        if (o.tracePoses > 0 && (f + 1) % o.tracePoses == 0)
            std::printf("[%7.3f] poses, frame %d\n%s", static_cast<double>(Time::unscaledTime), f + 1,
                        carpark::script::PoseTraceLines().c_str());
    }
    // Read before the shutdown, while the scene and the clock are still there.
    Scene* active = SceneManager::GetActiveScene();
    std::printf("[%7.3f] end: scene %d \"%s\", game time %.3f s, %d frames\n", static_cast<double>(Time::unscaledTime),
                active->buildIndex, active->name.c_str(), static_cast<double>(Time::time), Time::frameCount);
    carpark::ShutdownBeforeExit();
    // Removed only after the shutdown, so store changes made during it can still be printed.
    PlayerPrefs::SetChangeListener(nullptr);
    carpark::PrintLogOff();
    // A career run is judged by its own outcome even when the autopilot is on too. For a single
    // level the result must begin with "cleared"; any other result becomes the failure text, and
    // an empty one means that time ran out or the script quit first.
    if (o.career && (!career.finished() || !career.failure().empty()))
        state.failures.push_back(career.finished() ? career.failure()
                                                   : "the career run did not finish within the time");
    else if (o.autopilot && !o.career && result.rfind("cleared", 0) != 0)
        state.failures.push_back(result.empty() ? "the autopilot did not finish the level" +
                                                      (pilot.problem().empty() ? "" : ": " + pilot.problem())
                                                : result);
    for (const std::string& f : state.failures) std::printf("FAILED: %s\n", f.c_str());
    // Unmet expectations, failed script actions and a lost or unfinished run all count alike
    // towards exit code 1.
    carpark::ExitNow(state.failures.empty() ? 0 : 1);
}
