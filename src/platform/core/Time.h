// Game time. Scaled values stop while timeScale is 0; unscaled ones run on.
// Inside FixedUpdate, deltaTime reads fixedDeltaTime and time reads fixedTime.
#pragma once

namespace platform {

class Time {
public:
    static inline float deltaTime = 0.0f;
    static inline float unscaledDeltaTime = 0.0f;
    static inline float time = 0.0f;
    static inline float unscaledTime = 0.0f;
    static inline float realtimeSinceStartup = 0.0f;
    static inline float fixedDeltaTime = 0.02f;
    static inline float fixedTime = 0.0f;
    static inline float timeScale = 1.0f;
    static inline float maximumDeltaTime = 0.3333333f;
    static inline float smoothDeltaTime = 0.0f;
    static inline int frameCount = 0;
    static inline bool inFixedTimeStep = false;
};

}  // namespace platform
