// Value types of the simulated mobile ads SDK: errors, paid values, rewards,
// banner sizes and positions, and the initialisation status.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace platform::sdk {

enum class AdKind { Banner, Interstitial, RewardedInterstitial, AppOpen };
inline constexpr int kAdKindCount = 4;
std::string_view AdKindName(AdKind kind);

// Codes as the ads SDK reports them.
enum AdErrorCode : int {
    kErrorCodeInternalError = 0,
    kErrorCodeInvalidRequest = 1,
    kErrorCodeNetworkError = 2,
    kErrorCodeNoFill = 3,
    kErrorCodeAdAlreadyUsed = 19,
    kErrorCodeNotReady = 20,
    kErrorCodeAppNotForeground = 21,
};

class AdError {
public:
    AdError() = default;
    AdError(int code, std::string message, std::string domain = "MobileAds")
        : code_(code), message_(std::move(message)), domain_(std::move(domain)) {}
    int GetCode() const { return code_; }
    const std::string& GetMessage() const { return message_; }
    const std::string& GetDomain() const { return domain_; }
    std::string ToString() const {
        return "Code: " + std::to_string(code_) + ", Message: " + message_;
    }

private:
    int code_ = 0;
    std::string message_;
    std::string domain_;
};

// The error of a failed load; the SDK keeps it apart from show errors.
class LoadAdError : public AdError {
public:
    using AdError::AdError;
};

struct AdValue {
    enum class PrecisionType { Unknown, Estimated, PublisherProvided, Precise };
    PrecisionType precision = PrecisionType::Estimated;
    int64_t value = 0;  // micros of the currency
    std::string currencyCode;
};

struct Reward {
    std::string type;
    double amount = 0.0;
};

// A banner's size in density-independent pixels; the simulated screen has a
// density of 1, so these are also screen pixels.
struct AdSize {
    int width = 0;
    int height = 0;
    static const AdSize Banner;           // 320 x 50
    static const AdSize MediumRectangle;  // 300 x 250
    static const AdSize IABBanner;        // 468 x 60
    static const AdSize Leaderboard;      // 728 x 90
    bool operator==(const AdSize&) const = default;
};
inline const AdSize AdSize::Banner{320, 50};
inline const AdSize AdSize::MediumRectangle{300, 250};
inline const AdSize AdSize::IABBanner{468, 60};
inline const AdSize AdSize::Leaderboard{728, 90};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// The screen orientation an app-open ad is requested for.
enum class AdOrientation { Portrait, Landscape };

struct AdapterStatus {
    enum class State { NotReady, Ready };
    State initializationState = State::Ready;
    std::string description;
    int latencyMillis = 0;
};

class InitializationStatus {
public:
    InitializationStatus() = default;
    explicit InitializationStatus(std::map<std::string, AdapterStatus> adapters)
        : adapters_(std::move(adapters)) {}
    const std::map<std::string, AdapterStatus>& getAdapterStatusMap() const { return adapters_; }

private:
    std::map<std::string, AdapterStatus> adapters_;
};

}  // namespace platform::sdk
