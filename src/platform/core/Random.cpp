/*
 * Produces a repeatable random sequence from one process-wide state. InitState fills the state
 * from a seed, NextU64 advances it, and the float and int draws all go through NextU64, so adding
 * or reordering a draw changes the ones after it. A static object seeds the state at start-up with
 * a fixed value.
 */
#include "platform/core/Random.h"

namespace platform {
namespace {
// xoshiro256** seeded through splitmix64.
uint64_t s[4];
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
struct Seeder {
    Seeder() { Random::InitState(12345); }
} seeder;
}  // namespace

void Random::InitState(uint64_t seed) {
    for (uint64_t& v : s) v = SplitMix(seed);
}
uint64_t Random::NextU64() {
    const uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}
// The top 24 bits divided by 2^24 - 1, so both 0 and 1 can come out.
float Random::value() { return static_cast<float>(NextU64() >> 40) / static_cast<float>((1u << 24) - 1); }
float Random::Range(float min, float max) { return min + (max - min) * value(); }
int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened before subtracting, because -2000000000 to 2000000000 spans more than an int holds.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(NextU64() % span));
}

}  // namespace platform
