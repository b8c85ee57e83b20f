// A language file of the puzzle's text table, read as the game reads its
// language files, then every key looked up as the labels look their texts up.
#include "FuzzSupport.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "puzzle/Localization.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace carpark::fuzz;
    using Velkor_slidebox::Localization;
    StartOnce();
    WriteFile(Content() + "/resources/fuzz/Language.txt",
              std::string_view(reinterpret_cast<const char*>(data), size));
    platform::GameObject* go = platform::GameObject::New("Localization");
    auto* loc = go->AddComponent<Localization>();
    loc->languages = {platform::Resources::Load<platform::TextAsset>("fuzz/Language")};
    loc->SetLanguage(0);
    for (const auto& [key, value] : loc->CurrentData)
        if (Localization::Get(key) != value) __builtin_trap();
    Localization::Get("mainTitle");
    platform::Engine::DestroyImmediate(go);
    platform::Resources::UnloadUnusedAssets();
    platform::Debug::Clear();
    return 0;
}
