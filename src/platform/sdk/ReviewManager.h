// The store's in-app review manager, simulated. A review flow is requested
// first; the info it gives launches the flow (once). Whether the store really
// shows its card is the store's business: the simulator records it.
//
//   auto request = manager.RequestReviewFlow();
//   co_await request;
//   if (request->error() != ReviewErrorCode::NoError) ...
//   auto launch = manager.LaunchReviewFlow(request->GetResult());
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/sdk/PlayAsyncOperation.h"

namespace platform::sdk {

std::string_view ReviewErrorCodeName(ReviewErrorCode code);

struct PlayReviewInfo {
    uint64_t id = 0;  // 0: no info
};

class ReviewManager {
public:
    std::shared_ptr<PlayAsyncOperation<PlayReviewInfo>> RequestReviewFlow();
    // An info that was never handed out, or was launched already, fails with
    // InvalidRequest.
    std::shared_ptr<PlayAsyncOperation<VoidResult>> LaunchReviewFlow(const PlayReviewInfo& info);
};

}  // namespace platform::sdk
