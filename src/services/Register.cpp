/*
 * Announces the service components to the platform and has their static state cleared on an engine
 * reset.
 */
#include "services/Register.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "services/AdsCallerManager.h"
#include "services/AnalyticsStartup.h"
#include "services/ConsentFormManager.h"
#include "services/DeviceVibrationController.h"
#include "services/RewardFlags.h"
#include "services/ShowReviewManager.h"

namespace {

// Statics outlive the scene objects, so a new resettable static of these services must be added
// here or it carries its old value past a reset.
void ResetStatics() {
    AdsCallerManager::_instance = nullptr;
    AdsCallerManager::BannerAdCounter = 0;
    AdsCallerManager::BannerAdCounter_2 = 0;
    AdsCallerManager::SmallBannerAdCounter_3 = 0;
    ShowReviewManager::_instance = nullptr;
    RewardFlags::Reset();
}

}  // namespace

void RegisterServicesTypes() {
    platform::RegisterTypes<AdsCallerManager, ConsentFormManager, AnalyticsStartup,
                            ShowReviewManager, DeviceVibrationController>();

    // Repeated calls register the types again but add the hook once.
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        platform::Engine::AddResetHook(ResetStatics);
    }
}
