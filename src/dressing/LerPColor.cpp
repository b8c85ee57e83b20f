/*
 * Blends a material's colour between two endpoints, with the share taken from absolute game time
 * by a triangle wave. Since nothing accumulates between frames, pulses of equal duration stay in
 * step.
 */
#include "dressing/LerPColor.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Reflection.h"
#include "platform/core/Time.h"

void LerPColor::Start() {
    // A renderer assigned beforehand is kept.
    if (!rend) rend = GetComponent<platform::Renderer>();
}

float LerPColor::Phase(float time, float duration) {
    // The negated test also catches NaN, along with zero and negative durations, before the
    // division.
    if (!(duration > 0.0f)) return 0.0f;
    // Ping-pong: up from 0 to duration, then down again.
    const float period = 2.0f * duration;
    // With duration 2 the period is 4: time 1 gives 0.5, and time 3 folds back to 1 and gives 0.5
    // again.
    float t = std::fmod(time, period);
    if (t < 0.0f) t += period;
    const float p = t <= duration ? t : period - t;
    return std::clamp(p / duration, 0.0f, 1.0f);
}

void LerPColor::Update() {
    platform::Renderer* r = rend.get();
    if (!r) return;
    auto m = r->material();
    if (!m) return;
    const float t = Phase(platform::Time::time, duration);
    m->SetColor(platform::Color(colorStart.r + (colorEnd.r - colorStart.r) * t,
                                colorStart.g + (colorEnd.g - colorStart.g) * t,
                                colorStart.b + (colorEnd.b - colorStart.b) * t,
                                colorStart.a + (colorEnd.a - colorStart.a) * t));
}

void LerPColor::Reflect(platform::ComponentBuilder<LerPColor>& r) {
    r.FIELD(colorStart);
    r.FIELD(colorEnd);
    r.FIELD(duration);
    r.FIELD(rend);
}
