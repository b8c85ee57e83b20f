/*
 * Registers the boot scene's components and the view components for levels, and has the engine's
 * reset clear the static flag of MirrorReflection.
 */
#include "menu/Register.h"

#include "menu/DeviceChecker.h"
#include "menu/GraphicsQualityCheckMenu.h"
#include "menu/HUDFPS.h"
#include "menu/LoadNextScene.h"
#include "menu/LowEndAnimChecks.h"
#include "menu/MirrorReflection.h"
#include "menu/ScreenON.h"
#include "menu/SideMirrorRender.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"

void RegisterBootTypes() {
    platform::RegisterTypes<DeviceChecker, LoadNextScene>();
    // The device tier's adaptations and the view components used in levels.
    platform::RegisterTypes<LowEndAnimChecks, GraphicsQualityCheckMenu, HUDFPS, ScreenON,
                            SideMirrorRender, MirrorReflection>();

    // Survives between calls, so that repeated registration adds the reset hook just once.
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        platform::Engine::AddResetHook([] { MirrorReflection::s_InsideRendering = false; });
    }
}
