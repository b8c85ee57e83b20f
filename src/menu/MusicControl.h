// The two volume sliders of the settings (the menu's settings panel and the
// level's pause panel): they start at the stored volumes and store every
// change at once, with the sound and music switches following them (a slider
// at 0 switches its kind off).
#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Slider.h"

class MusicControl : public platform::Behaviour {
public:
    CARPARK_REFLECT(MusicControl);

    static constexpr std::string_view SoundVolumeKey = "SoundVolume";
    static constexpr std::string_view MusicVolumeKey = "MusicVolume";

    platform::Ref<platform::Slider> soundSlider;
    platform::Ref<platform::Slider> musicSlider;

    void Start() override;
    void OnDestroy() override;

    void SoundChanged(float value);
    void MusicChanged(float value);

private:
    int soundListener_ = -1;
    int musicListener_ = -1;
};
