// Start-up of the audio folder: component types, the clip loader, the mixer's
// frame hook and the resets of its statics. Safe to call more than once.
#pragma once

namespace platform {

void InstallAudio();

}  // namespace platform
