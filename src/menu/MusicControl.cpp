/*
 * Links two sliders to the stored volumes and the AudioManager. Start passes the stored values to
 * both, then subscribes; from then on each slider change is stored and applied by SoundChanged or
 * MusicChanged.
 */
#include "menu/MusicControl.h"

#include "menu/AudioManager.h"
#include "platform/core/Reflection.h"
#include "platform/prefs/PlayerPrefs.h"
#include "store/StoreKeys.h"

using platform::PlayerPrefs;

namespace {

// "Sound" and "Music": 0 on, 1 off; a volume of exactly 0 is off.
int SwitchFor(float volume) { return volume == 0.0f ? 1 : 0; }

}  // namespace

void MusicControl::Reflect(platform::ComponentBuilder<MusicControl>& r) {
    r.FIELD(soundSlider).FIELD(musicSlider);
    r.METHOD(SoundChanged).METHOD(MusicChanged);
}

void MusicControl::Start() {
    // With nothing stored, both volumes read as 0.
    const float sound = PlayerPrefs::GetFloat(SoundVolumeKey, 0.0f);
    const float music = PlayerPrefs::GetFloat(MusicVolumeKey, 0.0f);
    // Set without notifying, since showing a stored value is not a change and needs no writing
    // back.
    if (soundSlider) soundSlider->SetValueWithoutNotify(sound);
    if (musicSlider) musicSlider->SetValueWithoutNotify(music);
    if (AudioManager* audio = AudioManager::Instance.get()) {
        audio->SetSoundVolume(sound);
        audio->SetMusicVolume(music);
    }
    // The returned number is kept because OnDestroy needs it to remove this listener. The lambda
    // holds this, so it must not outlive the component.
    if (soundSlider) soundListener_ = soundSlider->onValueChanged.AddListener([this](float v) { SoundChanged(v); });
    if (musicSlider) musicListener_ = musicSlider->onValueChanged.AddListener([this](float v) { MusicChanged(v); });
}

void MusicControl::OnDestroy() {
    // -1 means that Start never subscribed, so there is nothing to remove.
    if (soundSlider && soundListener_ >= 0) soundSlider->onValueChanged.RemoveListener(soundListener_);
    if (musicSlider && musicListener_ >= 0) musicSlider->onValueChanged.RemoveListener(musicListener_);
}

void MusicControl::SoundChanged(float value) {
    PlayerPrefs::SetFloat(SoundVolumeKey, value);
    if (AudioManager* audio = AudioManager::Instance.get()) audio->SetSoundVolume(value);
    // The switch is derived from the volume: 0.3 stores 0 (on), 0 stores 1 (off).
    PlayerPrefs::SetInt(StoreKeys::Sound, SwitchFor(value));
}

void MusicControl::MusicChanged(float value) {
    PlayerPrefs::SetFloat(MusicVolumeKey, value);
    if (AudioManager* audio = AudioManager::Instance.get()) audio->SetMusicVolume(value);
    PlayerPrefs::SetInt(StoreKeys::Music, SwitchFor(value));
}
