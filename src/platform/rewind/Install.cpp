/*
 * Start-up step that adds RewindRecorder to the platform's registered types.
 */
#include "platform/rewind/Install.h"

#include "platform/core/Reflection.h"
#include "platform/rewind/RewindRecorder.h"

namespace platform {

void InstallRewind() { platform::RegisterTypes<RewindRecorder>(); }

}  // namespace platform
