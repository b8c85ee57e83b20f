// The build table content/build.json as the engine reads it on first use,
// every entry looked up by index and by name, and the runners' check of a
// start scene against it.
#include "FuzzSupport.h"
#include "app/game/RunnerConsole.h"
#include "platform/core/SceneManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace carpark::fuzz;
    using platform::SceneManager;
    StartOnce();
    ResetServices();
    platform::SceneManager::Reset();
    WriteFile(Content() + "/build.json",
              std::string_view(reinterpret_cast<const char*>(data), size));
    for (const platform::BuildEntry& e : SceneManager::BuildTable()) {
        SceneManager::FindBuildEntry(e.buildIndex);
        SceneManager::FindBuildEntry(e.name);
        carpark::UnbuiltScene(e.buildIndex);
    }
    carpark::UnbuiltScene(0);
    return 0;
}
