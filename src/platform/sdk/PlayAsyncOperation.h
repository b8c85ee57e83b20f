// An operation of the simulated store SDK (the in-app review): finished after
// the SDK's latency with a result or an error. Routines can co_await it.
#pragma once

#include "platform/core/AsyncOperation.h"

namespace platform::sdk {

// The store's error codes; NoError when the operation succeeded.
enum class ReviewErrorCode {
    NoError,
    ErrorUnknown,
    PlayStoreNotFound,
    InvalidRequest,
    InternalError
};

// For operations that have nothing to hand back.
struct VoidResult {};

template <typename TResult>
class PlayAsyncOperation : public AsyncOperation {
public:
    // Valid once done without an error.
    const TResult& GetResult() const { return result_; }
    ReviewErrorCode error() const { return error_; }

    // SDK side.
    void Finish(TResult result, ReviewErrorCode error) {
        result_ = std::move(result);
        error_ = error;
        SetProgress(1.0f);
        Complete();
    }

private:
    TResult result_{};
    ReviewErrorCode error_ = ReviewErrorCode::NoError;
};

}  // namespace platform::sdk
