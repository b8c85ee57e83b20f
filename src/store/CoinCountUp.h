#pragma once

#include <functional>

#include "platform/core/Routine.h"

// Pays `reward` coins into the stored balance at once, then every frame while
// less than `seconds` of game time have passed hands `show` the amount to
// display: floor(old + (balance - old) * elapsed / seconds). It ends by showing
// the balance: the summed frame times can fall just short of `seconds` in the
// frame of a caller's final refresh, which the count would then overwrite.
platform::Routine CountCoinsUp(int reward, float seconds, std::function<void(int)> show);
