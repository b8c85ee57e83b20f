/*
 * Moves the player's settings between the store, the engine and the menu's mirrored fields.
 * Choices are written to the store, and the steering highlight is always drawn by reading the
 * store back. On a first run StoreFirstRunSettings therefore has to come before
 * MirrorFirstRunSettings, or the highlight would show an older scheme. A later run uses
 * ApplyStored, which also fills the two status fields from the store.
 */
#include "menu/MenuSettings.h"

#include "menu/MainMenuNEW.h"
#include "platform/core/Reflection.h"
#include "platform/device/SystemInfo.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/QualitySettings.h"
#include "store/PlayerPrefsManager.h"
#include "store/StoreKeys.h"

using platform::PlayerPrefs;
using P = PlayerPrefsManager;

namespace {

// Devices with this much memory start on the higher graphics level.
constexpr int kHighGraphicsMemoryMB = 3000;
// The steering wheel.
constexpr int kFirstRunControls = 1;

}  // namespace

void MenuSettings::CheckControls() {
    const int scheme = P::GetControls();
    // Empty slots still count as positions. A stored scheme with no matching index, such as 3 with
    // three images, leaves every highlight disabled.
    for (int i = 0; i < static_cast<int>(selectedControlsImage.size()); ++i)
        if (platform::Image* img = selectedControlsImage[static_cast<size_t>(i)].get())
            img->SetEnabled(i == scheme);
}

void MenuSettings::ChangeSelectedControls(int v) {
    P::SetControls(v);
    CheckControls();
}

void MenuSettings::ChangeGraphicsQuality(int a) {
    P::SetGraphics(a);
    // A level outside the engine's three is kept but not applied.
    if (a >= 0 && a <= 2) platform::QualitySettings::SetQualityLevel(a);
}

void MenuSettings::StoreFirstRunSettings() {
    P::SetControls(kFirstRunControls);
    // The limit is inclusive: 3000 MB gives level 1, 2999 MB gives level 0.
    P::SetGraphics(platform::SystemInfo::systemMemorySize() >= kHighGraphicsMemoryMB ? 1 : 0);
    PlayerPrefs::SetInt(StoreKeys::Sound, ON);
    PlayerPrefs::SetInt(StoreKeys::Music, ON);
    PlayerPrefs::SetFloat(StoreKeys::SoundVolume, 1.0f);
    PlayerPrefs::SetFloat(StoreKeys::MusicVolume, 1.0f);
}

void MenuSettings::MirrorFirstRunSettings() {
    CheckControls();
    soundStatus = musicStatus = ON;
}

void MenuSettings::ApplyStored() {
    CheckControls();
    // Going through the handler puts the stored level under the same 0 to 2 check as a chosen one;
    // the value just read is written back unchanged.
    ChangeGraphicsQuality(P::GetGraphics());
    soundStatus = PlayerPrefs::GetInt(StoreKeys::Sound);
    musicStatus = PlayerPrefs::GetInt(StoreKeys::Music);
}

void MenuSettings::RefreshAtStart() {
    CheckControls();
    if (P::GetGraphics() == 1) {
        P::SetGraphics(1);
        platform::QualitySettings::SetQualityLevel(1);
    }
}

void MenuSettings::StoreSwitchesOff() {
    PlayerPrefs::SetInt(StoreKeys::Sound, OFF);
    PlayerPrefs::SetInt(StoreKeys::Music, OFF);
}

void MenuSettings::ToggleSound() {
    // The store decides here, not soundStatus. After StoreSwitchesOff the field can still say ON,
    // yet the stored OFF makes this call switch sound on.
    soundStatus = PlayerPrefs::GetInt(StoreKeys::Sound) == ON ? OFF : ON;
    PlayerPrefs::SetInt(StoreKeys::Sound, soundStatus);
}

void MenuSettings::ToggleMusic(platform::AudioSource* music) {
    // Without a source the switch still flips and is stored below; only the playback is left out.
    if (PlayerPrefs::GetInt(StoreKeys::Music) != ON) {
        musicStatus = ON;
        if (music) music->Play();
    } else {
        musicStatus = OFF;
        if (music) music->Stop();
    }
    PlayerPrefs::SetInt(StoreKeys::Music, musicStatus);
}

void MenuSettings::Reflect(platform::ComponentBuilder<MainMenuNEW>& r) {
    r.FIELD(selectedControlsImage);
    r.FIELD(soundStatus);
    r.FIELD(musicStatus);
    r.METHOD(CheckControls);
    r.METHOD(ChangeSelectedControls);
    r.METHOD(ChangeGraphicsQuality);
}
