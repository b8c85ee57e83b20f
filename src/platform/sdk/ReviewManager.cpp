/*
 * Runs the two steps of a review flow against ReviewSimulator: a successful request issues an info
 * id, and a launch spends it. Both methods count the call, return an unfinished operation at once
 * and finish it from a callback posted on the Review channel. Settings are copied at call time, so
 * a later change does not affect an operation already under way.
 */
#include "platform/sdk/ReviewManager.h"

#include "platform/sdk/ReviewSimulator.h"
#include "platform/sdk/SdkScheduler.h"

namespace platform::sdk {

std::string_view ReviewErrorCodeName(ReviewErrorCode code) {
    switch (code) {
        case ReviewErrorCode::NoError:
            return "NoError";
        case ReviewErrorCode::ErrorUnknown:
            return "ErrorUnknown";
        case ReviewErrorCode::PlayStoreNotFound:
            return "PlayStoreNotFound";
        case ReviewErrorCode::InvalidRequest:
            return "InvalidRequest";
        case ReviewErrorCode::InternalError:
            return "InternalError";
    }
    return "ErrorUnknown";
}

std::shared_ptr<PlayAsyncOperation<PlayReviewInfo>> ReviewManager::RequestReviewFlow() {
    ReviewSimulator::RecordRequest();
    auto op = std::make_shared<PlayAsyncOperation<PlayReviewInfo>>();
    const ReviewSimulator::Settings s = ReviewSimulator::settings;
    // The callback shares ownership of op, so the operation lives until it finishes even if the
    // caller drops its pointer.
    SdkScheduler::Post(SdkChannel::Review, s.latencySeconds, [op, error = s.requestError] {
        if (error != ReviewErrorCode::NoError)
            op->Finish(PlayReviewInfo{}, error);
        else
            op->Finish(PlayReviewInfo{ReviewSimulator::IssueInfo()}, ReviewErrorCode::NoError);
    });
    return op;
}

std::shared_ptr<PlayAsyncOperation<VoidResult>> ReviewManager::LaunchReviewFlow(
    const PlayReviewInfo& info) {
    ReviewSimulator::RecordLaunch();
    auto op = std::make_shared<PlayAsyncOperation<VoidResult>>();
    const ReviewSimulator::Settings s = ReviewSimulator::settings;
    // The info is taken when the launch starts, as the store consumes it.
    const bool valid = ReviewSimulator::UseInfo(info.id);
    SdkScheduler::Post(SdkChannel::Review, s.latencySeconds, [op, valid, error = s.launchError] {
        // An unusable info outranks the configured error: a spent id with launchError set to
        // InternalError still gives InvalidRequest.
        ReviewErrorCode result = !valid ? ReviewErrorCode::InvalidRequest : error;
        if (result == ReviewErrorCode::NoError) ReviewSimulator::RecordCardShown();
        op->Finish(VoidResult{}, result);
    });
    return op;
}

}  // namespace platform::sdk
