#include "menu/Register.h"

#include "menu/DeviceChecker.h"
#include "menu/LoadNextScene.h"
#include "platform/core/Reflection.h"

void RegisterBootTypes() {
    platform::RegisterTypes<DeviceChecker, LoadNextScene>();
}
