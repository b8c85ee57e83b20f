/*
 * Stores each volume and pushes it at once to the sources assigned, skipping empty slots.
 */
#include "menu/AudioManager.h"

#include "platform/core/Reflection.h"

void AudioManager::Reflect(platform::ComponentBuilder<AudioManager>& r) {
    r.FIELD(musicSource).FIELD(soundSources).FIELD(soundVolume).FIELD(musicVolume);
    r.METHOD(SetSoundVolume).METHOD(SetMusicVolume);
}

void AudioManager::Awake() {
    if (!Instance) Instance = this;
}

void AudioManager::SetSoundVolume(float volume) {
    // Kept even when no source is listed, so the field holds the last volume asked for.
    soundVolume = volume;
    for (const auto& source : soundSources)
        if (source) source->volume = volume;
}

void AudioManager::SetMusicVolume(float volume) {
    musicVolume = volume;
    if (musicSource) musicSource->volume = volume;
}
