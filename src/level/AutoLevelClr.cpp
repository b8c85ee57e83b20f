/*
 * Schedules ClearLevel once from Start; when it runs, it calls LevelClear on the assigned
 * controller, if there is one.
 */
#include "level/AutoLevelClr.h"

#include "platform/core/Reflection.h"

void AutoLevelClr::Start() { Invoke(&AutoLevelClr::ClearLevel, kDelay); }

void AutoLevelClr::ClearLevel() {
    if (GameControllerNEW* gc = _gameManager.get()) gc->LevelClear();
}

void AutoLevelClr::Reflect(platform::ComponentBuilder<AutoLevelClr>& r) {
    r.FIELD(_gameManager);
    r.METHOD(ClearLevel);
}
