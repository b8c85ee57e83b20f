/*
 * Records the initialize call at once, then reports both adapters as ready from a callback that
 * AdsSimulator delivers after the configured latency.
 */
#include "platform/sdk/MobileAds.h"

#include "platform/sdk/AdsSimulator.h"

namespace platform::sdk {

void MobileAds::Initialize(std::function<void(InitializationStatus)> onComplete) {
    AdsSimulator::RecordInitialize();
    const float latency = AdsSimulator::GetSettings().latencySeconds;
    AdsSimulator::Deliver(latency, [onComplete = std::move(onComplete)] {
        // Marked before onComplete runs, so that handler already finds the SDK initialized.
        AdsSimulator::MarkInitialized();
        InitializationStatus status({
            {"MobileAds", {AdapterStatus::State::Ready, "Ready", 0}},
            {"MediationAdapter", {AdapterStatus::State::Ready, "Ready", 0}},
        });
        if (onComplete) onComplete(status);
    });
}

}  // namespace platform::sdk
