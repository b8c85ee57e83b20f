#include "services/Register.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "services/AdsCallerManager.h"
#include "services/AnalyticsStartup.h"
#include "services/ConsentFormManager.h"
#include "services/DeviceVibrationController.h"
#include "services/RewardFlags.h"
#include "services/ShowReviewManager.h"

using platform::TypeRegistry;

namespace {

void RegisterAdsCallerManager() {
    using M = AdsCallerManager;
    TypeRegistry::Register<M>("AdsCallerManager")
        .Field("Android_AdmobAppId", &M::Android_AdmobAppId)
        .Field("Android_AdmobBannerAdId", &M::Android_AdmobBannerAdId)
        .Field("Android_AdmobRectangleBannerAdId", &M::Android_AdmobRectangleBannerAdId)
        .Field("Android_AdmobSmallBannerAdId", &M::Android_AdmobSmallBannerAdId)
        .Field("Android_AdmobIntestritialAdId", &M::Android_AdmobIntestritialAdId)
        .Field("Android_RewardedAdmobIntestritialAdID", &M::Android_RewardedAdmobIntestritialAdID)
        .Field("Android_OpenAdId", &M::Android_OpenAdId)
        .Field("ios_AdmobAppId", &M::ios_AdmobAppId)
        .Field("ios_AdmobBannerAdId", &M::ios_AdmobBannerAdId)
        .Field("ios_AdmobRectangleBannerAdId", &M::ios_AdmobRectangleBannerAdId)
        .Field("ios_AdmobSmallBannerAdId", &M::ios_AdmobSmallBannerAdId)
        .Field("ios_AdmobIntestritialAdId", &M::ios_AdmobIntestritialAdId)
        .Field("ios_RewardedAdmobIntestritialAdID", &M::ios_RewardedAdmobIntestritialAdID)
        .Field("ios_OpenAdId", &M::ios_OpenAdId)
        .Field("UseBanner", &M::UseBanner)
        .Field("Use2ndBannerBool", &M::Use2ndBannerBool)
        .Method("ShowBanner", &M::ShowBanner)
        .Method("HideBanner", &M::HideBanner)
        .Method("ShowBanner_2", &M::ShowBanner_2)
        .Method("HideBanner_2", &M::HideBanner_2)
        .Method("RewardedAdShowMultiple", &M::RewardedAdShowMultiple)
        .Method("RewardedAdShow_Menu", &M::RewardedAdShow_Menu)
        .Method("LevelCompleteAdCall", &M::LevelCompleteAdCall)
        .Method("LevelFailedAdCall", &M::LevelFailedAdCall)
        .Method("PauseAdCall", &M::PauseAdCall)
        .Method("RequestInterstitial", &M::RequestInterstitial)
        .Method("RequestAndLoadRewardedInterstitialAd", &M::RequestAndLoadRewardedInterstitialAd)
        .Method("InitBanner", &M::InitBanner)
        .Method("RequestBanner_2", &M::RequestBanner_2)
        .Method("InitSamllBanner", &M::InitSamllBanner)
        .Method("HideSamllBanner", &M::HideSamllBanner)
        .Method("ShowSmallBanner", &M::ShowSmallBanner)
        .Method("RequestAndLoadAppOpenAd", &M::RequestAndLoadAppOpenAd)
        .Method("DestroyAppOpenAd", &M::DestroyAppOpenAd)
        .Method("ShowAppOpenAd", &M::ShowAppOpenAd);
}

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
    RegisterAdsCallerManager();
    TypeRegistry::Register<ConsentFormManager>("ConsentFormManager")
        .Field("TestBool", &ConsentFormManager::TestBool)
        .Field("TestDeviceHashedId", &ConsentFormManager::TestDeviceHashedId);
    TypeRegistry::Register<AnalyticsStartup>("AnalyticsStartup");
    TypeRegistry::Register<ShowReviewManager>("ShowReviewManager")
        .Method("showReviewCard", &ShowReviewManager::showReviewCard);
    TypeRegistry::Register<DeviceVibrationController>("DeviceVibrationController")
        .Method("HapticOnSuccess", &DeviceVibrationController::HapticOnSuccess)
        .Method("HapticOnFailure", &DeviceVibrationController::HapticOnFailure)
        .Method("HapticOnSpeedBump", &DeviceVibrationController::HapticOnSpeedBump)
        .Method("HapticOnGearChange", &DeviceVibrationController::HapticOnGearChange)
        .Method("HapticOnTouchReleasedOrBrake",
                &DeviceVibrationController::HapticOnTouchReleasedOrBrake)
        .Method("HapticOnCollission", &DeviceVibrationController::HapticOnCollission)
        .Method("SimpleVibrate", &DeviceVibrationController::SimpleVibrate);

    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        platform::Engine::AddResetHook(ResetStatics);
    }
}
