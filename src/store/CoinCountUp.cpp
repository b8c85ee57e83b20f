/*
 * Animates a coin total on screen while the stored balance already includes the reward.
 */
#include "store/CoinCountUp.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "store/PlayerPrefsManager.h"

platform::Routine CountCoinsUp(int reward, float seconds, std::function<void(int)> show) {
    const int previous = PlayerPrefsManager::GetCoinsAmount();
    PlayerPrefsManager::ChangeCoinsAmount(reward);
    float elapsed = 0.0f;
    while (elapsed < seconds) {
        // Read afresh each frame, so coins earned or spent meanwhile move the target. From 100 to
        // 150, half the time shows 125.
        const int now = PlayerPrefsManager::GetCoinsAmount();
        const float t = std::clamp(elapsed / seconds, 0.0f, 1.0f);
        show(static_cast<int>(
            std::floor(static_cast<float>(previous) + static_cast<float>(now - previous) * t)));
        elapsed += platform::Time::deltaTime;
        co_await platform::WaitForEndOfFrame{};
    }
    show(PlayerPrefsManager::GetCoinsAmount());
}
