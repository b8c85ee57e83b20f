// The gearbox mode the player chooses, stored under "GearBoxEntry": 0 manual,
// 1 semi-automatic, 2 automatic (any other stored value acts as 2). With no
// stored choice the mode is semi-automatic, and reading it writes nothing.
// Shared by the gearbox displays of the settings and of a level.
#pragma once

#include <string_view>

namespace GearboxMode {

constexpr int Manual = 0;
constexpr int SemiAuto = 1;
constexpr int Automatic = 2;

// The stored mode, or semi-automatic when none is stored.
int Stored();
// Stores a mode (as given) and applies it.
void Store(int mode);
// The vehicle controller's gearbox settings for a mode: automatic gear for
// all but manual, automatic reverse for automatic only.
void Apply(int mode);
// The mode after `mode` in the toggle's order, wrapping from 2 to 0.
int Next(int mode);
// "MANUAL", "SEMI - AUTO" or "AUTOMATIC".
std::string_view Label(int mode);

}  // namespace GearboxMode
