// Entry of the simulated mobile ads SDK. The completion callback comes after
// the SDK's latency, on the SDK's callback path (possibly a worker thread).
#pragma once

#include <functional>

#include "platform/sdk/AdTypes.h"

namespace platform::sdk {

class MobileAds {
public:
    MobileAds() = delete;
    static void Initialize(std::function<void(InitializationStatus)> onComplete);
};

}  // namespace platform::sdk
