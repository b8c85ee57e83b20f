#include "vehicle/VehicleSounds.h"

#include <algorithm>

#include "menu/AudioManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/PlayerPrefs.h"
#include "store/StoreKeys.h"

using namespace platform;

namespace {
AudioSource* Voice(GameObject* owner, const char* name) {
    GameObject* go = GameObject::New(name);
    go->transform()->SetParent(owner->transform(), false);
    auto* s = go->AddComponent<AudioSource>();
    s->playOnAwake = false;
    return s;
}

bool Ignored(const Collision& c) {
    for (const char* tag : {"ToIgnore", "Ignored"}) {
        if (c.gameObject && c.gameObject->CompareTag(tag)) return true;
        if (c.collider && c.collider->gameObject()->CompareTag(tag)) return true;
    }
    return false;
}
}  // namespace

float VehicleSounds::SettingsVolume() {
    const AudioManager* audio = AudioManager::Instance.get();
    return audio ? audio->soundVolume : 1.0f;
}

bool VehicleSounds::SoundOn() {
    return PlayerPrefs::GetInt(StoreKeys::Sound) == 0 && PlayerPrefs::GetInt(StoreKeys::LowEndDevice) != 1;
}

void VehicleSounds::Start() {
    car_ = GetComponent<CarController>();
    if (!car_) car_ = gameObject()->GetComponentInChildren<CarController>();
    AudioSource* e = Voice(gameObject(), "EngineSound");
    e->clip = engineClip;
    e->loop = true;
    e->volume = engineVolume;
    engine_ = e;
    AudioSource* fx = Voice(gameObject(), "CrashSound");
    fx->volume = crashVolume;
    effects_ = fx;
}

float VehicleSounds::EnginePitch() const {
    const CarController* car = car_.get();
    if (!car) return minPitch;
    const float span = std::max(car->maxEngineRPM - car->minEngineRPM, 1.0f);
    const float revs = (car->engineRPM - car->minEngineRPM) / span;
    const float pace = fullPitchSpeed > 0.0f ? car->speed / fullPitchSpeed : 0.0f;
    return minPitch + (maxPitch - minPitch) * std::clamp(std::max(revs, pace), 0.0f, 1.0f);
}

void VehicleSounds::Update() {
    AudioSource* e = engine_.get();
    const CarController* car = car_.get();
    if (!e || !car) return;
    const bool running = car->engineRunning && engineClip && SoundOn();
    if (!running) {
        if (e->isPlaying()) e->Stop();
        return;
    }
    e->pitch = EnginePitch();
    e->volume = engineVolume * SettingsVolume();
    if (!e->isPlaying()) e->Play();
}

void VehicleSounds::OnDisable() {
    if (AudioSource* e = engine_.get()) e->Stop();
}

void VehicleSounds::OnCollisionEnter(const Collision& c) {
    if (Ignored(c) || c.relativeVelocity.magnitude() < crashMinSpeed) return;
    if (Time::time - lastCrash_ < crashInterval) return;
    lastCrash_ = Time::time;
    ++crashes_;
    if (AudioSource* fx = effects_.get(); fx && crashClip && SoundOn()) {
        fx->volume = crashVolume * SettingsVolume();
        fx->PlayOneShot(crashClip);
    }
}

void VehicleSounds::Reflect(ComponentBuilder<VehicleSounds>& r) {
    r.FIELD(engineClip);
    r.FIELD(crashClip);
    r.FIELD(engineVolume);
    r.FIELD(minPitch);
    r.FIELD(maxPitch);
    r.FIELD(fullPitchSpeed);
    r.FIELD(crashVolume);
    r.FIELD(crashMinSpeed);
    r.FIELD(crashInterval);
}
