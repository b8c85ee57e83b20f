// Start-up and shut-down of the whole engine layer: every engine folder's
// types and frame hooks, the preference store, and the device settings.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

struct StartupOptions {
    // Folder of the preference store; empty for the user's data folder.
    std::string dataDir;
    // Keep the store in memory only (tests, throw-away runs).
    bool memoryStore = false;
    // The store's folder is removed when the run ends: it need not wait for the disk.
    bool throwAwayStore = false;
    uint64_t seed = 12345;
};

// Safe to call again (tests call it after Engine::Reset()).
void Startup(const StartupOptions& options = {});
// The application quits: OnApplicationQuit, the store committed and closed,
// then every scene torn down.
void Shutdown();
// For a process that ends right after without static destructors (_Exit):
// quits and closes the store and analytics as Shutdown does, and leaves the
// scenes standing instead of tearing every object down one by one.
void ShutdownForExit();
// Registers every engine type and hook without touching the store.
void InstallEngine();

}  // namespace platform
