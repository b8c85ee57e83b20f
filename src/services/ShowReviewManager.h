// The store's in-app review prompt. The first prompt object registers itself
// and survives scene loads; screens reach it through _instance. A request
// that fails marks "ReviewShowed" so that the game stops asking; whether the
// card really appears after a successful request is the store's decision.
#pragma once

#include <memory>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/sdk/ReviewManager.h"

class ShowReviewManager : public platform::MonoBehaviour {
public:
    CARPARK_REFLECT(ShowReviewManager);
    static inline platform::Ref<ShowReviewManager> _instance;

    std::shared_ptr<platform::sdk::ReviewManager> _myReviewManager;
    std::optional<platform::sdk::PlayReviewInfo> _myPlayReviewInfo;

    void Start() override;
    // Starts the review flow and returns at once.
    void showReviewCard();

private:
    platform::Routine requestFlowOperationRoutine();
    platform::Routine launchFlowOperationRoutine();
};
