// A banner ad view of the simulated ads SDK. Create it with std::make_shared:
// the SDK calls back into it after the load and must know whether it still
// exists. A loaded banner is visible unless hidden, as the real SDK shows a
// banner as soon as its ad arrives.
//
//   auto view = std::make_shared<BannerView>(adUnitId, AdSize::Banner, AdPosition::Top);
//   view->OnBannerAdLoaded += [] { ... };
//   view->LoadAd(AdRequest::Builder().Build());
#pragma once

#include <memory>
#include <string>

#include "platform/sdk/AdRequest.h"
#include "platform/sdk/AdTypes.h"
#include "platform/sdk/Event.h"

namespace platform::sdk {

class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    // The view stops for good: no further events, never on screen again.
    void Destroy();

    float GetWidthInPixels() const { return static_cast<float>(size_.width); }
    float GetHeightInPixels() const { return static_cast<float>(size_.height); }
    const std::string& GetAdUnitID() const { return adUnitId_; }
    AdSize adSize() const { return size_; }
    AdPosition adPosition() const { return position_; }

    Event<> OnBannerAdLoaded;
    Event<LoadAdError> OnBannerAdLoadFailed;
    Event<AdValue> OnAdPaid;
    Event<> OnAdImpressionRecorded;
    Event<> OnAdClicked;
    Event<> OnAdFullScreenContentOpened;
    Event<> OnAdFullScreenContentClosed;

    // Simulator side.
    bool isLoaded() const;
    bool isVisible() const;  // shown or not hidden; says nothing about loaded
    bool isDestroyed() const;
    bool isOnScreen() const;  // loaded, visible and not destroyed

private:
    void FinishLoad(bool filled, const std::string& error, int code);

    std::string adUnitId_;
    AdSize size_;
    AdPosition position_;
    bool loaded_ = false;
    bool visible_ = true;
    bool destroyed_ = false;
};

}  // namespace platform::sdk
