// A scene file, loaded through the build table as the game loads a scene:
// read, built, placed and awoken. Whatever the bytes, the load either works
// or fails with its one error line.
#include "FuzzSupport.h"
#include "platform/core/SceneManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace carpark::fuzz;
    CleanStart();
    WriteFile(Content() + "/scenes/Fuzz.json",
              std::string_view(reinterpret_cast<const char*>(data), size));
    platform::SceneManager::SetBuildTable({{900, "Fuzz", "scenes/Fuzz.json"}});
    platform::SceneManager::LoadSceneNow(900);
    return 0;
}
