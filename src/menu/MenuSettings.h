// The player's settings as the menu holds and applies them: the steering-type
// highlight, the graphics level, and the sound and music switches the menu
// mirrors from the store ("Sound" and "Music": 0 is on).
//
// A collaborator of the menu controller: MainMenuNEW derives from it, so its
// fields are the controller's fields in the scene file and its public
// operations the controller's settings handlers. The controller's start-up
// applies the stored settings through the protected operations below.
#pragma once

#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Reflect.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"

class MainMenuNEW;

class MenuSettings {
public:
    // "Sound" and "Music" coding: 0 is on.
    static constexpr int ON = 0;
    static constexpr int OFF = 1;

    // One highlight per steering type; the stored type's is enabled.
    std::vector<platform::Ref<platform::Image>> selectedControlsImage;
    int soundStatus = ON;
    int musicStatus = ON;

    void CheckControls();
    void ChangeSelectedControls(int v);
    // Stores the graphics level; applies it when the engine has it (0-2).
    void ChangeGraphicsQuality(int a);

    // The settings' fields and handlers, registered as the menu controller's.
    static void Reflect(platform::ComponentBuilder<MainMenuNEW>& r);

protected:
    MenuSettings() = default;
    ~MenuSettings() = default;
    MenuSettings(const MenuSettings&) = delete;
    MenuSettings& operator=(const MenuSettings&) = delete;

    bool SoundOn() const { return soundStatus == ON; }
    bool MusicOn() const { return musicStatus == ON; }

    // The first run of an installation, stored: the steering wheel, the
    // graphics level the device's memory affords, sound and music on at full
    // volume.
    static void StoreFirstRunSettings();
    // The first run, mirrored: the steering highlight, sound and music on.
    void MirrorFirstRunSettings();
    // Every later run: the stored highlight, graphics level and switches.
    void ApplyStored();
    // Every run, once the first or later run is set up: the highlight again,
    // and the higher graphics level applied again when it is the stored one.
    void RefreshAtStart();
    // Sound and music stored off; what is mirrored and playing now stays.
    void StoreSwitchesOff();
    // Settings buttons 4 and 5: "Sound" flipped (0 becomes 1, anything else
    // 0) and mirrored; "Music" flipped and the menu music started or stopped.
    void ToggleSound();
    void ToggleMusic(platform::AudioSource* music);

private:
    using ReflectSelf = MenuSettings;
};
