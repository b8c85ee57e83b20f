// A runner script, read as both runners read --script files, with every
// action the runners know, then every action run at once on a fresh engine
// (which has no scene: actions on objects fail with why, loads are asked for).
#include "FuzzSupport.h"
#include "app/game/DrivingKeys.h"
#include "app/game/GameVerbs.h"
#include "app/game/ScriptRunner.h"
#include "platform/core/SceneManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace carpark::fuzz;
    StartOnce();
    ResetServices();
    platform::SceneManager::Reset();
    carpark::DrivingKeys keys;
    carpark::script::ScriptRunner runner;
    carpark::script::AddGameVerbs(runner, keys);
    std::string error;
    if (!runner.Parse(std::string(reinterpret_cast<const char*>(data), size), error)) return 0;
    carpark::script::RunState state;
    runner.RunDue(1e9f, state);
    keys.ReleaseAll();
    return 0;
}
