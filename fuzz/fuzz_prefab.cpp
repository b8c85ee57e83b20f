// A prefab file, loaded as a scene's prefab instance loads it, then copied
// into the scene as Instantiate does.
#include "FuzzSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace carpark::fuzz;
    CleanStart();
    WriteFile(Content() + "/resources/fuzz/Prefab.json",
              std::string_view(reinterpret_cast<const char*>(data), size));
    WriteFile(Content() + "/scenes/Host.json",
              R"({"objects": [{"name": "Instance", "prefab": "fuzz/Prefab"}]})");
    platform::SceneManager::SetBuildTable({{901, "Host", "scenes/Host.json"}});
    if (platform::SceneManager::LoadSceneNow(901))
        if (platform::GameObject* templ = platform::Resources::LoadPrefab("fuzz/Prefab"))
            platform::Engine::Instantiate(templ);
    return 0;
}
