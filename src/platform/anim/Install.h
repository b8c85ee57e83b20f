// Start-up of the anim folder: Animator and Animation with their records.
// Safe to call more than once.
#pragma once

namespace platform {

void InstallAnim();

}  // namespace platform
