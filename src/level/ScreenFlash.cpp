/*
 * Stores the time in OnEnable and deactivates its object once duration has passed; each
 * reactivation restarts the count. Unscaled time keeps it independent of the game's time scale.
 */
#include "level/ScreenFlash.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"

void ScreenFlash::OnEnable() { shownAt_ = platform::Time::unscaledTime; }

void ScreenFlash::Update() {
    if (platform::Time::unscaledTime - shownAt_ >= duration) gameObject()->SetActive(false);
}

void ScreenFlash::Reflect(platform::ComponentBuilder<ScreenFlash>& r) { r.FIELD(duration); }
