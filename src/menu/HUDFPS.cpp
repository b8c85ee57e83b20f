/*
 * Turns the latest frame's duration into a whole number, not an average over the interval.
 */
#include "menu/HUDFPS.h"

#include <string>

#include "platform/core/Reflection.h"
#include "platform/core/Time.h"

void HUDFPS::Update() {
    using platform::Time;
    if (Time::unscaledTime <= _timer) return;
    const float dt = Time::unscaledDeltaTime;
    // Truncated: 0.016 s gives 62. A zero duration shows 0 instead of dividing.
    const int fps = dt > 0.0f ? static_cast<int>(1.0f / dt) : 0;
    if (_fpsText) _fpsText->text = "FPS: " + std::to_string(fps);
    _timer = Time::unscaledTime + _hudRefreshRate;
}

void HUDFPS::Reflect(platform::ComponentBuilder<HUDFPS>& r) {
    r.FIELD(_fpsText);
    r.FIELD(_hudRefreshRate);
    r.FIELD(_timer);
}
