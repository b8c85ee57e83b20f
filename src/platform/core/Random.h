// The one seeded random generator of the game and the engine. Every random
// choice goes through it so that a headless run repeats bit for bit.
#pragma once

#include <cstdint>

namespace platform {

class Random {
public:
    static void InitState(uint64_t seed);
    // Float in [min, max] (inclusive, as the engine's float Range).
    static float Range(float min, float max);
    // Int in [min, max) (exclusive upper bound, as the engine's int Range); min when max <= min.
    static int Range(int min, int max);
    // Float in [0, 1].
    static float value();
    static uint64_t NextU64();
};

}  // namespace platform
