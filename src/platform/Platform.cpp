#include "platform/Platform.h"

#include "platform/ai/Install.h"
#include "platform/anim/Install.h"
#include "platform/audio/Install.h"
#include "platform/cameras/Install.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/device/Analytics.h"
#include "platform/device/DeviceProfile.h"
#include "platform/nav/Install.h"
#include "platform/paths/Install.h"
#include "platform/physics/Install.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Install.h"
#include "platform/render/Screen.h"
#include "platform/rewind/Install.h"
#include "platform/tween/Install.h"
#include "platform/ui/Install.h"
#include "platform/vehiclekit/Install.h"
#include "platform/sdk/AdsSimulator.h"
#include "platform/sdk/SdkSimulators.h"
#include "platform/ui/Input.h"

namespace platform {

void InstallEngine() {
    // Once per process: the game's registration and Startup both ask for it,
    // and a second pass would register every engine type over again.
    static bool installed = false;
    if (installed) return;
    installed = true;
    InstallUI();  // first: its input hook feeds every later reader of Input
    InstallRender();
    InstallAudio();
    InstallAnim();
    InstallCameras();
    InstallTweens();
    InstallPhysics();
    InstallVehicleKit();
    InstallRewind();
    InstallPaths();
    InstallNav();
    InstallAI();
    Engine::AddHook(Hook::EndOfFrame, [] { PlayerPrefs::CommitFrame(); });
    Engine::AddHook(Hook::Pause, [] { PlayerPrefs::Save(); });
    Engine::AddHook(Hook::Quit, [] { PlayerPrefs::Save(); });
    // Outside services answer on the main thread, between input and Start.
    Engine::AddHook(Hook::MainThread, [] { sdk::SdkSimulators::Update(Time::unscaledDeltaTime); });
    // Ad banners are views above the game: a finger pressed on one is theirs.
    Input::AddTouchTaker([](Vector2 screen) { return sdk::AdsSimulator::TakeTouch(screen); });
}

void Startup(const StartupOptions& options) {
    InstallEngine();
    Random::InitState(options.seed);
    Screen::SetResolution(DeviceProfile::screenWidth, DeviceProfile::screenHeight);
    if (!options.memoryStore) {
        PlayerPrefs::Open(options.dataDir, options.throwAwayStore ? PlayerPrefs::Durability::ThrowAway
                                                                  : PlayerPrefs::Durability::Durable);
        Analytics::Open(options.dataDir.empty() ? "" : options.dataDir + "/analytics.jsonl");
    }
}

void ShutdownForExit() {
    Engine::Quit();
    PlayerPrefs::Close();
    Analytics::Close();
}

void Shutdown() {
    ShutdownForExit();
    // Tear the scenes down now, while every engine registry still exists;
    // left to static destruction, objects would outlive the lists they sit in.
    Engine::Reset();
}

}  // namespace platform
