// The cars a level's proof of being winnable drives it with: the smallest
// and the largest the garage sells. The sanitizer build (several times
// slower) drives each level once, the two cars taking turns by level number.
#pragma once

#include <vector>

#include "Sanitizers.h"

namespace carpark::testing {

constexpr int kSmallestCar = 0, kLargestCar = 9;

inline std::vector<int> ProvingCars(int level) {
#ifdef CARPARK_ASAN
    return {level % 2 ? kSmallestCar : kLargestCar};
#else
    (void)level;
    return {kSmallestCar, kLargestCar};
#endif
}

}  // namespace carpark::testing
