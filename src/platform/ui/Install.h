// Start-up of the UI folder: its component types, the input phase (input
// state, canvas layout, pointer events, control looks) and the resets of its
// statics. Safe to call more than once.
#pragma once

namespace platform {

void InstallUI();

}  // namespace platform
