#include "platform/audio/AudioListener.h"

#include <algorithm>

#include "platform/core/Reflection.h"

namespace platform {
namespace {
EnabledList<AudioListener>& Registry() {
    // Never destroyed: objects torn down after static destruction began (a process
    // that exits without Shutdown) still leave it.
    static EnabledList<AudioListener>& all = *new EnabledList<AudioListener>;
    return all;
}
}  // namespace

AudioListener* AudioListener::active() {
    return Registry().items().empty() ? nullptr : Registry().items().front();
}

void AudioListener::OnEnable() {
    listing_.Join(Registry(), this);
}

void AudioListener::OnDisable() {
    listing_.Leave();
}

void AudioListener::Reflect(ComponentBuilder<AudioListener>& /*r*/) {}

}  // namespace platform
