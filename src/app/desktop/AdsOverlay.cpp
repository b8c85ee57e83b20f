/*
 * Simulated ads come in through Update, which copies what the SDK simulator has on screen and
 * notes when a new ad began. OnPointer and Draw then work from that copy, so Update should run
 * first in a frame. The reward is paid from Update once the countdown is over, and a close is
 * passed on from OnPointer; the ad itself goes only when the simulator stops reporting it. Draw
 * also leaves behind the screen size that OnPointer needs.
 */
#include "app/desktop/AdsOverlay.h"

#include <algorithm>
#include <cmath>

#include "app/desktop/UIRenderer.h"

using namespace platform;
using platform::sdk::AdsSimulator;

namespace carpark::desktop {
namespace {

// rewardEarned is left out on purpose: it changes while one ad is up, and comparing it would
// restart the countdown.
bool SameAd(const sdk::ShownAd& a, const sdk::ShownAd& b) {
    return a.kind == b.kind && a.adUnitId == b.adUnitId && a.rewarded == b.rewarded;
}

}  // namespace

Rect AdsOverlay::CloseButton(int width, int height) {
    // On a 1280 x 720 screen s is 57.6, so the button starts at (1208, 648), a quarter of its side
    // from the top right corner, as y runs upwards.
    const float s = std::max(48.0f, std::min(width, height) * 0.08f);
    return Rect(width - s * 1.25f, height - s * 1.25f, s, s);
}

float AdsOverlay::countdown() const {
    if (!shown_ || !shown_->rewarded || shown_->rewardEarned) return 0.0f;
    return std::max(0.0f, rewardSeconds - (now_ - started_));
}

void AdsOverlay::Update(float now) {
    now_ = now;
    std::optional<sdk::ShownAd> ad = AdsSimulator::AdOnScreen();
    if (ad && (!shown_ || !SameAd(*ad, *shown_))) {
        started_ = now;
        pressedClose_ = false;
    }
    shown_ = ad;
    if (shown_ && shown_->rewarded && !shown_->rewardEarned && now - started_ >= rewardSeconds) {
        AdsSimulator::UserEarnReward();
        shown_->rewardEarned = true;  // the SDK reports it from its next tick
    }
}

bool AdsOverlay::OnPointer(Vector2 screen, TouchPhase phase) {
    if (!shown_) return false;
    const Rect close = CloseButton(width_, height_);
    if (phase == TouchPhase::Began) pressedClose_ = close.Contains(screen);
    // The press must begin and end on the button, so a finger that slides onto or off it closes
    // nothing.
    if ((phase == TouchPhase::Ended) && pressedClose_ && close.Contains(screen)) {
        pressedClose_ = false;
        AdsSimulator::UserClose();
    }
    return true;
}

void AdsOverlay::Draw(UIRenderer& ui, int width, int height) {
    // OnPointer gets no size, so it tests against the button as last drawn.
    width_ = width;
    height_ = height;
    for (const sdk::BannerPlacement& b : AdsSimulator::VisibleBanners()) {
        // Drawn on the box that also takes the banner's touches.
        const Rect& r = b.screenRect;
        ui.FillRect(r, Color(0.95f, 0.95f, 0.85f, 1.0f));
        ui.DrawText("Ad", r, std::max(10, b.size.height / 2), 4, Color(0.3f, 0.3f, 0.3f, 1.0f),
                    true);
    }
    if (!shown_) return;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    ui.FillRect(Rect(0, 0, w, h), Color(0.07f, 0.08f, 0.11f, 1.0f));
    const int big = std::max(14, static_cast<int>(std::min(w, h) * 0.07f));
    const int small = std::max(10, big / 2);
    const Rect card(w * 0.15f, h * 0.3f, w * 0.7f, h * 0.4f);
    ui.FillRect(card, Color(0.22f, 0.42f, 0.75f, 1.0f));
    ui.DrawText(shown_->rewarded ? "Rewarded ad" : "Advertisement",
                Rect(card.x, card.center().y, card.width, card.height * 0.5f), big, 4,
                Color::white(), true);
    // The seconds are rounded up: 4.2 left reads "5 s", and 0 is not shown while time remains.
    std::string line;
    if (shown_->rewarded)
        line = shown_->rewardEarned
                   ? "Reward earned - close to collect"
                   : "Reward in " + std::to_string(static_cast<int>(std::ceil(countdown()))) + " s";
    else
        line = "Close the ad to go back to the game";
    ui.DrawText(line, Rect(card.x, card.y, card.width, card.height * 0.5f), small, 4,
                Color::white());
    const Rect close = CloseButton(width, height);
    ui.FillRect(close, Color(0.9f, 0.9f, 0.9f, 1.0f));
    ui.DrawText("X", close, static_cast<int>(close.height * 0.6f), 4, Color(0.1f, 0.1f, 0.1f, 1.0f),
                true);
}

}  // namespace carpark::desktop
