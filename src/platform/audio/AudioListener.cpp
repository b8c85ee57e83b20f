#include "platform/audio/AudioListener.h"

#include <algorithm>

namespace platform {
namespace {
std::vector<AudioListener*>& Registry() {
    static std::vector<AudioListener*> all;
    return all;
}
}  // namespace

AudioListener::~AudioListener() {
    if (listed_) std::erase(Registry(), this);
}

AudioListener* AudioListener::active() {
    return Registry().empty() ? nullptr : Registry().front();
}

void AudioListener::OnEnable() {
    if (!listed_) Registry().push_back(this);
    listed_ = true;
}

void AudioListener::OnDisable() {
    if (listed_) std::erase(Registry(), this);
    listed_ = false;
}

}  // namespace platform
