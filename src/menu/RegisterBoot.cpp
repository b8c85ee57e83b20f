#include "menu/Register.h"

#include "menu/DeviceChecker.h"
#include "menu/LoadNextScene.h"
#include "platform/core/Reflection.h"

using platform::TypeRegistry;

void RegisterBootTypes() {
    TypeRegistry::Register<DeviceChecker>("DeviceChecker")
        .Field("isLowEnd", &DeviceChecker::isLowEnd);
    TypeRegistry::Register<LoadNextScene>("LoadNextScene")
        .Field("isLowEndTest", &LoadNextScene::isLowEndTest)
        .Field("LowEndMenuIndex", &LoadNextScene::LowEndMenuIndex);
}
