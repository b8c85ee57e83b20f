// Start-up of the time-rewind package: registers its recorder.
#pragma once

namespace platform {

void InstallRewind();

}  // namespace platform
