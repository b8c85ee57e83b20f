/*
 * Registers the path follower for reflection, with its loop type's names in enum order.
 */
#include "platform/paths/Install.h"

#include "platform/core/Reflection.h"
#include "platform/paths/PathFollower.h"

namespace platform {

void InstallPaths() {
    EnumNames<PathLoopType>("None Loop");
    RegisterTypes<PathFollower>();
}

}  // namespace platform
