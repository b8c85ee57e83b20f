// The kinds of vehicle modification; the value picks the key suffix of the
// modification keys, so the numbers are part of the stored format.
#pragma once

#include <cstdint>

enum class ModificationType : int32_t { Camber = 0, Paints = 1, Rims = 2 };
