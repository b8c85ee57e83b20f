/*
 * Runs the in-app review as two coroutines: the first requests the review info, the second
 * launches the flow with it. Both results travel through members, so the launch may start only
 * after a request has succeeded.
 */
#include "services/ShowReviewManager.h"

#include <string>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/prefs/PlayerPrefs.h"
#include "store/StoreKeys.h"

using platform::Debug;
namespace sdk = platform::sdk;

void ShowReviewManager::Start() {
    // A second prompt object returns here: it neither replaces the registered one nor is kept
    // across scene loads.
    if (_instance) return;
    _instance = this;
    platform::DontDestroyOnLoad(gameObject());
}

void ShowReviewManager::showReviewCard() {
    StartCoroutine(requestFlowOperationRoutine());
}

platform::Routine ShowReviewManager::requestFlowOperationRoutine() {
    Debug::Log("requestFlowOperationRoutine");
    _myReviewManager = std::make_shared<sdk::ReviewManager>();
    auto request = _myReviewManager->RequestReviewFlow();
    co_await request;
    if (request->error() != sdk::ReviewErrorCode::NoError) {
        // Set for a failed request only; a failed launch further down is just logged.
        platform::PlayerPrefs::SetInt(StoreKeys::ReviewShowed, 1);
        Debug::Log("review info error: " + std::string(sdk::ReviewErrorCodeName(request->error())));
        co_return;
    }
    _myPlayReviewInfo = request->GetResult();
    StartCoroutine(launchFlowOperationRoutine());
}

platform::Routine ShowReviewManager::launchFlowOperationRoutine() {
    Debug::Log("launchFlowOperationRoutine");
    auto launch =
        _myReviewManager->LaunchReviewFlow(_myPlayReviewInfo.value_or(sdk::PlayReviewInfo{}));
    co_await launch;
    // Cleared before the error test, so the info is dropped after success and failure alike and
    // each prompt requests its own.
    _myPlayReviewInfo.reset();
    if (launch->error() != sdk::ReviewErrorCode::NoError) {
        Debug::Log("review launch error: " +
                   std::string(sdk::ReviewErrorCodeName(launch->error())));
        co_return;
    }
    co_await platform::NextFrame{};
}

void ShowReviewManager::Reflect(platform::ComponentBuilder<ShowReviewManager>& r) {
    r.METHOD(showReviewCard);
}
