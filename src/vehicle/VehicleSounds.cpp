/*
 * Gives the car three audio sources and drives them from its motion. Start creates the voices;
 * Update then sets the skid and engine loops from the controller and body each frame, and
 * collisions play single thumps. The loops use a cached sound switch because they ask every frame,
 * while a crash reads the preferences directly.
 */
#include "vehicle/VehicleSounds.h"

#include <algorithm>
#include <cmath>

#include "menu/AudioManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "store/StoreKeys.h"

using namespace platform;

namespace {
// Each voice gets its own child object, placed at the owner's origin, so volume and pitch can
// change without affecting the others.
AudioSource* Voice(GameObject* owner, const char* name) {
    GameObject* go = GameObject::New(name);
    go->transform()->SetParent(owner->transform(), false);
    auto* s = go->AddComponent<AudioSource>();
    s->playOnAwake = false;
    return s;
}

// Both the hit object and the collider's own object are checked, since the tag may be on either
// one.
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

bool VehicleSounds::SoundOnNow() {
    const uint64_t revision = PlayerPrefs::Revision();
    if (revision != soundReadAt_) {
        soundOn_ = SoundOn();
        soundReadAt_ = revision;
    }
    return soundOn_;
}

void VehicleSounds::Start() {
    car_ = GetComponent<CarController>();
    if (!car_) car_ = gameObject()->GetComponentInChildren<CarController>();
    AudioSource* e = Voice(gameObject(), "EngineSound");
    e->clip = engineClip;
    e->loop = true;
    e->volume = engineVolume;
    engine_ = e;
    AudioSource* sk = Voice(gameObject(), "SkidSound");
    sk->clip = skidClip;
    sk->loop = true;
    skid_ = sk;
    AudioSource* fx = Voice(gameObject(), "CrashSound");
    fx->volume = crashVolume;
    effects_ = fx;
}

float VehicleSounds::EnginePitch() const {
    const CarController* car = car_.get();
    if (!car) return minPitch;
    // The floor of 1 prevents a division by zero when the controller's two rev limits are equal.
    const float span = std::max(car->maxEngineRPM - car->minEngineRPM, 1.0f);
    const float revs = (car->engineRPM - car->minEngineRPM) / span;
    const float pace = fullPitchSpeed > 0.0f ? car->speed / fullPitchSpeed : 0.0f;
    // The larger of revs and pace wins. With the defaults, revs at a quarter of the range and a
    // speed of 20 give max(0.25, 0.5), so the pitch is 0.7 + 1.7 * 0.5 = 1.55.
    return minPitch + (maxPitch - minPitch) * std::clamp(std::max(revs, pace), 0.0f, 1.0f);
}

float VehicleSounds::SkidAmount() const {
    const CarController* car = car_.get();
    const Rigidbody* body = car ? car->rigid() : nullptr;
    if (!body) return 0.0f;
    const Vector3 v = body->velocity();
    const Transform* t = car->transform();
    const float slide = std::fabs(Vector3::Dot(v, t->right()));
    // With the defaults a slide of 3.25 gives (3.25 - 1.5) / 3.5 = 0.5. Below 1.5 the result is
    // negative and is clamped to silence at the end.
    float amount = (slide - skidMinSlide) / std::max(skidFullSlide - skidMinSlide, 1e-3f);
    // The handbrake sets a floor of 0.6, so a stronger sideways slide can still be louder. Taking
    // the absolute speed makes it work in reverse too.
    if (car->handbrakeInput > 0.5f && std::fabs(Vector3::Dot(v, t->forward())) > skidHandbrakeSpeed)
        amount = std::max(amount, 0.6f);
    return std::clamp(amount, 0.0f, 1.0f);
}

void VehicleSounds::Update() {
    AudioSource* e = engine_.get();
    const CarController* car = car_.get();
    if (!e || !car) return;
    // The skid is handled before the engine, because the engine part returns early when it is not
    // running and a car can still slide then.
    if (AudioSource* sk = skid_.get()) {
        const float amount = skidClip && SoundOnNow() ? SkidAmount() : 0.0f;
        if (amount <= 0.0f) {
            if (sk->isPlaying()) sk->Stop();
        } else {
            sk->volume = skidVolume * amount * SettingsVolume();
            if (!sk->isPlaying()) sk->Play();
        }
    }
    const bool running = car->engineRunning && engineClip && SoundOnNow();
    if (!running) {
        if (e->isPlaying()) e->Stop();
        return;
    }
    e->pitch = EnginePitch();
    e->volume = engineVolume * SettingsVolume();
    if (!e->isPlaying()) e->Play();
}

void VehicleSounds::OnDisable() {
    // Both loops would play on after disabling, as Update no longer runs to stop them. A crash
    // thump already started is left to finish.
    if (AudioSource* e = engine_.get()) e->Stop();
    if (AudioSource* sk = skid_.get()) sk->Stop();
}

void VehicleSounds::OnCollisionEnter(const Collision& c) {
    if (Ignored(c) || c.relativeVelocity.magnitude() < crashMinSpeed) return;
    // Hits inside the interval are dropped without extending it: after one at 10.0 s, a hit at
    // 10.3 is ignored and one at 10.5 counts. The very low starting value of lastCrash_ lets the
    // first hit through.
    if (Time::time - lastCrash_ < crashInterval) return;
    lastCrash_ = Time::time;
    // Counted before the sound test, so crashes() also includes hits that were muted or had no
    // clip.
    ++crashes_;
    if (AudioSource* fx = effects_.get(); fx && crashClip && SoundOn()) {
        fx->volume = crashVolume * SettingsVolume();
        fx->PlayOneShot(crashClip);
    }
}

void VehicleSounds::Reflect(ComponentBuilder<VehicleSounds>& r) {
    r.FIELD(engineClip);
    r.FIELD(crashClip);
    r.FIELD(skidClip);
    r.FIELD(engineVolume);
    r.FIELD(minPitch);
    r.FIELD(maxPitch);
    r.FIELD(fullPitchSpeed);
    r.FIELD(crashVolume);
    r.FIELD(skidVolume);
    r.FIELD(skidMinSlide);
    r.FIELD(skidFullSlide);
    r.FIELD(skidHandbrakeSpeed);
    r.FIELD(crashMinSpeed);
    r.FIELD(crashInterval);
}
