/*
 * Sets the camera's draw distance when the level starts and, on a device marked low-end, also
 * turns music and sound off. Start does this at once and looks for the environment object later,
 * keeping it in ENV so that DestroyThese can drop it with the listed scenery. Two separate
 * references are at work: _camera is the lens whose far plane changes, Camera the object switched
 * on and off.
 */
#include "level/Optimization.h"

#include <stdexcept>
#include <string>

#include "level/GameControllerNEW.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/prefs/PlayerPrefs.h"
#include "store/StoreKeys.h"

using platform::PlayerPrefs;

namespace {
constexpr float kFullDrawDistance = 300.0f;
constexpr float kLowEndDrawDistance = 100.0f;
constexpr float kEnvironmentSearchDelay = 2.0f;  // the environment scene is loaded by then
constexpr const char* kEnvironmentTag = "Mode1_ENV";

// Turns a toggle that can't show its off icon into an exception, which MusicSoundsOFF logs with
// the name in `what`.
void ShowOffIcon(const platform::Ref<platform::Image>& toggle, const char* what) {
    if (!GameControllerNEW::ShowToggleIcons(toggle, false))
        throw std::runtime_error(std::string(what) + " has no on and off icons");
}
}  // namespace

void Optimization::Start() {
    InitialChecks();
    Invoke(&Optimization::FindEnvironment, kEnvironmentSearchDelay);
}

void Optimization::InitialChecks() {
    float far = kFullDrawDistance;
    // A stored 1 marks the low-end tier and gives a far plane of 100; other values keep 300.
    if (PlayerPrefs::GetInt(StoreKeys::LowEndDevice) == 1) {
        MusicSoundsOFF();
        far = kLowEndDrawDistance;
    }
    if (_camera) _camera->lens.farClipPlane = far;
}

void Optimization::MusicSoundsOFF() {
    // In these settings and in the controller's two status fields 1 means off. They are written
    // before the icons are touched, so a missing icon or controller can't stop the settings from
    // being stored.
    PlayerPrefs::SetInt(StoreKeys::Music, 1);
    PlayerPrefs::SetInt(StoreKeys::Sound, 1);
    GameControllerNEW* gm = _gameManager.get();
    if (gm) {
        gm->musicStatus = 1;
        if (gm->musicSource) gm->musicSource->Stop();
        gm->soundStatus = 1;
    }
    // The first failure skips the icons after it and ends in a log line, so InitialChecks still
    // goes on to set the draw distance.
    try {
        if (!gm) throw std::runtime_error("no level controller");
        ShowOffIcon(gm->musicOnOff, "musicOnOff");
        ShowOffIcon(gm->soundOnOff, "soundOnOff");
    } catch (const std::exception& e) {
        platform::Debug::Log(std::string("These references are missing ") + e.what());
    }
}

void Optimization::FindEnvironment() {
    ENV = platform::Ref<platform::GameObject>(platform::GameObject::FindWithTag(kEnvironmentTag));
}

void Optimization::DisableThese() {
    if (Camera) Camera->SetActive(false);
}

void Optimization::EnableThese() {
    if (Camera) Camera->SetActive(true);
}

void Optimization::DestroyThese() {
    for (const auto& go : ToDestroy)
        if (go) platform::Destroy(go.get());
    // ENV is filled by the delayed search, so a call before that leaves the environment standing
    // unless ENV was set in the scene.
    if (ENV) platform::Destroy(ENV.get());
}

void Optimization::ReduceCameraFar() {
    if (_camera) _camera->lens.farClipPlane = kLowEndDrawDistance;
}

void Optimization::IncreaseCameraFar() {
    if (_camera) _camera->lens.farClipPlane = kFullDrawDistance;
}

void Optimization::Reflect(platform::ComponentBuilder<Optimization>& r) {
    r.FIELD(_camera);
    r.FIELD(_gameManager);
    r.FIELD(ENV);
    r.FIELD(ToDestroy);
    r.FIELD(Camera);
    r.METHOD(DisableThese);
    r.METHOD(EnableThese);
    r.METHOD(DestroyThese);
    r.METHOD(ReduceCameraFar);
    r.METHOD(IncreaseCameraFar);
    r.METHOD(InitialChecks);
    r.METHOD(MusicSoundsOFF);
    r.METHOD(FindEnvironment);
}
