// The volumes of a scene's sounds: the music source and the sound-effect
// sources listed with it. The first manager of a scene that finds no live one
// becomes the Instance; the settings sliders set the volumes through it.
#pragma once

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class AudioManager : public platform::Behaviour {
public:
    CARPARK_REFLECT(AudioManager);

    static inline platform::Ref<AudioManager> Instance;

    platform::Ref<platform::AudioSource> musicSource;
    std::vector<platform::Ref<platform::AudioSource>> soundSources;
    float soundVolume = 1.0f;
    float musicVolume = 1.0f;

    void Awake() override;

    void SetSoundVolume(float volume);
    void SetMusicVolume(float volume);
};
