/*
 * Registers the agent type on each call, but hooks up the mesh's resets and the fixed-step crowd
 * update only once, however often it is called.
 */
#include "platform/nav/Install.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"

namespace platform {

void InstallNav() {
    RegisterTypes<NavMeshAgent>();
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    NavMesh::Install();
    Engine::AddHook(Hook::FixedStep, [] { NavMesh::UpdateCrowd(Time::fixedDeltaTime); });
}

}  // namespace platform
