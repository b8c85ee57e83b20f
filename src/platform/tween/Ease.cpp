/*
 * Turns linear progress into eased progress with closed-form formulas that keep no state, so calls
 * don't depend on one another. EaseValue settles the two ends first and then picks the formula by
 * curve, which lets the formulas assume t strictly between 0 and 1. The power and bounce families
 * go through shared helpers, while the others are written out in the switch.
 */
#include "platform/tween/Ease.h"

#include <cmath>

namespace platform {
namespace {

constexpr float kPi = 3.14159265358979f;
// Back overshoot (10 %) and the elastic period of 0.3 with amplitude 1.
constexpr float kBack = 1.70158f;
// The in-out curve halves each side's output, so the constant is raised to about 2.595 to keep the
// dip near 10 %.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElastic = 2.0f * kPi / 3.0f;       // 2 pi / (10 * 0.3)
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;  // period 0.45 over the doubled rate

// Four parabolas that meet at 1. Since n equals d * d, the first reaches 1 at t = 1/d; the second
// starts there at 0.25 + 0.75 = 1, and the last ends at 0.015625 + 0.984375 = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Needs n >= 1: the product starts at t, so an n of 0 would give t, not 1.
float Pow(float t, int n) {
    float r = t;
    for (int i = 1; i < n; ++i) r *= t;
    return r;
}

float InPow(float t, int n) {
    return Pow(t, n);
}
float OutPow(float t, int n) {
    return 1.0f - Pow(1.0f - t, n);
}
float InOutPow(float t, int n) {
    if (t < 0.5f) return Pow(2.0f, n - 1) * Pow(t, n);
    return 1.0f - Pow(-2.0f * t + 2.0f, n) * 0.5f;
}

}  // namespace

// A NaN fails the first comparison and so returns 0. Without the end checks InExpo would start at
// 2^-10, about 0.001, instead of 0.
float EaseValue(Ease ease, float t) {
    // The ends are exact whatever the curve's float rounding would give.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) * 0.5f;
        case Ease::InQuad:
            return InPow(t, 2);
        case Ease::OutQuad:
            return OutPow(t, 2);
        case Ease::InOutQuad:
            return InOutPow(t, 2);
        case Ease::InCubic:
            return InPow(t, 3);
        case Ease::OutCubic:
            return OutPow(t, 3);
        case Ease::InOutCubic:
            return InOutPow(t, 3);
        case Ease::InQuart:
            return InPow(t, 4);
        case Ease::OutQuart:
            return OutPow(t, 4);
        case Ease::InOutQuart:
            return InOutPow(t, 4);
        case Ease::InQuint:
            return InPow(t, 5);
        case Ease::OutQuint:
            return OutPow(t, 5);
        case Ease::InOutQuint:
            return InOutPow(t, 5);
        case Ease::InExpo:
            return std::exp2(10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::exp2(20.0f * t - 10.0f) * 0.5f
                            : (2.0f - std::exp2(-20.0f * t + 10.0f)) * 0.5f;
        case Ease::InCirc:
            // The root's argument stays positive only because t is already below 1 here.
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f
                       ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) * 0.5f
                       : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) * 0.5f;
        case Ease::InElastic:
            return -std::exp2(10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * kElastic);
        case Ease::OutElastic:
            return std::exp2(-10.0f * t) * std::sin((t * 10.0f - 0.75f) * kElastic) + 1.0f;
        case Ease::InOutElastic:
            // At t = 0.5 the sine's angle is -1.125 * kElasticInOut = -pi/2, so both branches meet
            // at 0.5.
            return t < 0.5f ? -(std::exp2(20.0f * t - 10.0f) *
                                std::sin((20.0f * t - 11.125f) * kElasticInOut)) *
                                  0.5f
                            : std::exp2(-20.0f * t + 10.0f) *
                                      std::sin((20.0f * t - 11.125f) * kElasticInOut) * 0.5f +
                                  1.0f;
        case Ease::InBack:
            return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            if (t < 0.5f)
                return (4.0f * t * t * ((kBackInOut + 1.0f) * 2.0f * t - kBackInOut)) * 0.5f;
            // u runs from -1 to 0 over the second half; at -1 the result is 0.5, where the first
            // half ends.
            const float u = 2.0f * t - 2.0f;
            return (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f) * 0.5f;
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
    }
    // Reached only by a value outside the enumerators, which then eases linearly.
    return t;
}

}  // namespace platform
