/*
 * Sets the screen's sleep timeout once, in Start, with no work per frame.
 */
#include "menu/ScreenON.h"

#include "platform/core/Reflection.h"
#include "platform/render/Screen.h"

void ScreenON::Start() {
    platform::Screen::sleepTimeout = platform::SleepTimeout::NeverSleep;
}

void ScreenON::Reflect(platform::ComponentBuilder<ScreenON>&) {}
