// The player's car as it sounds: the engine's loop while it runs, played
// faster as it revs or speeds up (pitch from minPitch at idle to maxPitch at
// the top of the rev range or at fullPitchSpeed), the tyres' squeal while the
// car slides sideways or the handbrake drags moving wheels, and a thump when
// the car hits something hard enough, all
// at the settings' sound volume. It is silent while the settings' sound switch is off ("Sound" 1) and on a
// low-end device. Sits on the car beside its controller; the engine voice
// is an AudioSource of its own, made at start.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics/Collision.h"
#include "platform/vehiclekit/CarController.h"

class VehicleSounds : public platform::Behaviour {
public:
    CARPARK_REFLECT(VehicleSounds);

    std::shared_ptr<platform::AudioClip> engineClip;
    std::shared_ptr<platform::AudioClip> crashClip;
    std::shared_ptr<platform::AudioClip> skidClip;
    float engineVolume = 0.45f;
    float minPitch = 0.7f;
    float maxPitch = 2.4f;
    // Speed (km/h) at which the note reaches maxPitch even in a tall gear:
    // parking speeds keep the revs near idle, but the note still climbs.
    float fullPitchSpeed = 40.0f;
    float crashVolume = 1.0f;
    float skidVolume = 0.6f;
    // Sideways slide (m/s) where the squeal starts, and where it is loudest;
    // with the handbrake pulled it starts at skidHandbrakeSpeed (m/s) forwards.
    float skidMinSlide = 1.5f;
    float skidFullSlide = 5.0f;
    float skidHandbrakeSpeed = 3.0f;
    // Closing speed (m/s) of a contact that thumps, and the quiet time after one.
    float crashMinSpeed = 1.2f;
    float crashInterval = 0.4f;

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnCollisionEnter(const platform::Collision& c) override;

    // Pitch of the engine voice for the car's revolutions now.
    float EnginePitch() const;
    // How hard the tyres squeal now, 0 (silent) to 1.
    float SkidAmount() const;
    platform::AudioSource* engineSource() const { return engine_.get(); }
    platform::AudioSource* crashSource() const { return effects_.get(); }
    platform::AudioSource* skidSource() const { return skid_.get(); }
    int crashes() const { return crashes_; }

private:
    static bool SoundOn();
    // SoundOn, asked of the store again only when the store changed.
    bool SoundOnNow();
    // The settings' sound volume (the scene's AudioManager), 1 without one.
    static float SettingsVolume();

    platform::Ref<platform::CarController> car_;
    platform::Ref<platform::AudioSource> engine_;
    platform::Ref<platform::AudioSource> effects_;
    platform::Ref<platform::AudioSource> skid_;
    float lastCrash_ = -1e9f;
    int crashes_ = 0;
    uint64_t soundReadAt_ = 0;  // the store's revision soundOn_ was read at
    bool soundOn_ = false;
};
