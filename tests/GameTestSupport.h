// What the tests of the whole game share: a clean start (engine, every game
// type registered, empty store, default device, screen, quality, audio and
// outside services, the shipped build table) and the log as text for
// failure messages.
#pragma once

#include <sstream>
#include <string>
#include <string_view>

#include "app/game/Game.h"
#include "platform/audio/AudioMixerModel.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/device/Application.h"
#include "platform/device/DeviceProfile.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Screen.h"
#include "platform/sdk/SdkSimulators.h"
#include "platform/vehiclekit/CarController.h"

namespace carpark::testing {

inline void CleanStart() {
    platform::sdk::SdkSimulators::Reset();
    platform::Engine::Reset();
    RegisterGame();
    platform::PlayerPrefs::DeleteAll();
    platform::DeviceProfile::Reset();
    platform::Application::Reset();
    platform::Screen::Reset();
    platform::QualitySettings::Reset();
    platform::AudioMixerModel::Reset();
    platform::Debug::Clear();
    platform::Time::timeScale = 1.0f;
}

inline std::string LogText() {
    std::ostringstream out;
    for (const auto& e : platform::Debug::Entries()) out << e.message << "\n";
    return out.str();
}

// Any object of the loaded scenes by path ("Root/Child"), active or not.
inline platform::GameObject* Obj(std::string_view path) {
    const size_t slash = path.find('/');
    for (platform::Scene* s : platform::SceneManager::LoadedScenes())
        for (platform::GameObject* root : s->GetRootGameObjects()) {
            if (root->name != path.substr(0, slash)) continue;
            if (slash == std::string_view::npos) return root;
            if (platform::Transform* t = root->transform()->Find(path.substr(slash + 1)))
                return t->gameObject();
        }
    return nullptr;
}

// How a failure names the career mission at `buildIndex`.
inline std::string CareerMissionAt(int buildIndex) {
    return "career mission " + std::to_string(buildIndex - 1) + " (build index " + std::to_string(buildIndex) + ")";
}

// Sets the car down at `p` facing `yaw` degrees, standing still.
inline void PlaceCar(platform::CarController* car, platform::Vector3 p, float yaw) {
    const platform::Quaternion q = platform::Quaternion::Euler(platform::Vector3(0, yaw, 0));
    car->transform()->SetPositionAndRotation(p, q);
    platform::Rigidbody* rb = car->rigid();
    rb->SetPosition(p);
    rb->SetRotation(q);
    rb->SetVelocity(platform::Vector3::zero());
    rb->SetAngularVelocity(platform::Vector3::zero());
}

}  // namespace carpark::testing
