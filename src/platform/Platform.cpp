#include "platform/Platform.h"

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/prefs/PlayerPrefs.h"

namespace platform {

void InstallEngine() {
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Engine::AddHook(Hook::EndOfFrame, [] { PlayerPrefs::CommitFrame(); });
        Engine::AddHook(Hook::Pause, [] { PlayerPrefs::Save(); });
        Engine::AddHook(Hook::Quit, [] { PlayerPrefs::Save(); });
    }
}

void Startup(const StartupOptions& options) {
    InstallEngine();
    Random::InitState(options.seed);
    if (!options.memoryStore) PlayerPrefs::Open(options.dataDir);
}

void Shutdown() {
    Engine::Quit();
    PlayerPrefs::Close();
}

}  // namespace platform
