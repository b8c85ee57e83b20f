#include "platform/audio/Install.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixerModel.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"

namespace platform {
namespace {

void ResetStatics() {
    AudioListener::volume = 1.0f;
    AudioListener::pause = false;
    AudioMixerModel::Reset();
}

}  // namespace

void InstallAudio() {
    platform::EnumNames<AudioRolloffMode>("Logarithmic Linear Custom");
    platform::RegisterTypes<AudioSource, AudioListener>();
    Resources::RegisterLoader(typeid(AudioClip), {".wav", ".clip.json"}, [](const std::string& f) {
        return std::static_pointer_cast<void>(AudioClip::LoadFile(f));
    });
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    ResetStatics();
    // Before Start and Update, so a frame's logic sees the time that passed
    // up to it (a clip played last frame has advanced by this frame's delta).
    Engine::AddHook(Hook::SceneActivation,
                    [] { AudioMixerModel::Advance(Time::unscaledDeltaTime); });
    Engine::AddResetHook(ResetStatics);
}

}  // namespace platform
