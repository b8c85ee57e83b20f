// Ease curves of the tween package: the standard (Penner) set. Every curve
// maps 0 to exactly 0 and 1 to exactly 1; elastic and back curves overshoot
// in between.
#pragma once

#include <cstdint>

namespace platform {

enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// How a looping tween starts its next loop.
enum class LoopType : uint8_t {
    Restart,      // jump back to the start
    Yoyo,         // run backwards, then forwards again
    Incremental,  // carry on from the end by the same change
};

// Eased progress for t in [0, 1]; t outside is clamped.
float EaseValue(Ease ease, float t);

}  // namespace platform
