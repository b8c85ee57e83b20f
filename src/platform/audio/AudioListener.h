// The ears of the scene (on the camera) and the global volume and pause that
// every source not told to ignore them follows.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EnabledList.h"

namespace platform {

class AudioListener : public Behaviour {
public:
    CARPARK_REFLECT(AudioListener);

    static inline float volume = 1.0f;  // 0..1
    static inline bool pause = false;

    // The first enabled listener of an active object (its position is where
    // 3D sound is heard), or null.
    static AudioListener* active();

    void OnEnable() override;
    void OnDisable() override;

private:
    EnabledList<AudioListener>::Membership listing_;
};

}  // namespace platform
