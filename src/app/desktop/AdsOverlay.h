// The simulated ads as a player meets them. A full-screen ad covers the
// screen with a close button; a rewarded one counts down first and pays
// its reward when the countdown ends (closing before that forgoes it).
// While a full-screen ad is up it takes every touch. Banners the game
// shows appear as boxes where the ads SDK places them (the engine's input
// gives the touches on those boxes to the banners).
#pragma once

#include <optional>
#include <string>

#include "platform/core/Math.h"
#include "platform/sdk/AdsSimulator.h"
#include "platform/ui/Input.h"

namespace carpark::desktop {

class UIRenderer;

class AdsOverlay {
public:
    // Seconds a rewarded ad runs before its reward is earned.
    float rewardSeconds = 5.0f;

    // Follows what the SDK shows; `now` is the unscaled game clock.
    void Update(float now);
    void Draw(UIRenderer& ui, int width, int height);
    // A pointer event while an ad is up: true when the overlay took it.
    bool OnPointer(platform::Vector2 screen, platform::TouchPhase phase);

    bool showing() const { return shown_.has_value(); }
    // Seconds left of the reward countdown (0 when none runs).
    float countdown() const;
    // The close button in screen pixels for a screen of that size.
    static platform::Rect CloseButton(int width, int height);

private:
    std::optional<platform::sdk::ShownAd> shown_;
    float started_ = 0.0f;
    float now_ = 0.0f;
    bool pressedClose_ = false;
    int width_ = 0, height_ = 0;
};

}  // namespace carpark::desktop
