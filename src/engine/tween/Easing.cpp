/*
 * Computes easing curves as plain functions of a time fraction and translates between curves and
 * their text names. One name table serves both directions of the translation, with a curve's enum
 * value as its index. Nothing here keeps state, so a caller works out the fraction itself, asks
 * for the progress and scales its own values by the result.
 */
#include "engine/tween/Easing.h"

#include <array>
#include <cmath>

#include "engine/math/Math.h"

namespace dg {
namespace {

// Entry i names the enum value i, so this order must follow Ease exactly. The array takes its size
// from Ease::Count: a surplus name fails to compile, but a forgotten one just leaves an empty
// entry at the end.
constexpr std::array<std::string_view, static_cast<size_t>(Ease::Count)> kNames = {
    "linear",         "easeInQuad",    "easeOutQuad",  "easeInOutQuad",  "easeInCubic", "easeOutCubic",
    "easeInOutCubic", "easeInQuart",   "easeOutQuart", "easeInOutQuart", "easeInQuint", "easeOutQuint",
    "easeInOutQuint", "easeInSine",    "easeOutSine",  "easeInOutSine",  "easeInExpo",  "easeOutExpo",
    "easeInOutExpo",  "easeInCirc",    "easeOutCirc",  "easeInOutCirc",  "easeInBack",  "easeOutBack",
    "easeInOutBack",  "easeOutBounce", "spring",
};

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

// The in-out form of a power curve: the in curve over the first half, mirrored over the second.
float InOutPow(float t, float p) {
    // With p = 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875; both halves meet at 0.5.
    return t < 0.5f ? 0.5f * std::pow(2.0f * t, p) : 1.0f - 0.5f * std::pow(2.0f * (1.0f - t), p);
}

}  // namespace

// Most curves take t as it comes, without clamping, so callers keep it within 0 to 1.
float Evaluate(Ease ease, float t) {
    constexpr float kBack = 1.70158f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::EaseInQuad:
            return t * t;
        case Ease::EaseOutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::EaseInOutQuad:
            return InOutPow(t, 2);
        case Ease::EaseInCubic:
            return t * t * t;
        case Ease::EaseOutCubic:
            return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::EaseInOutCubic:
            return InOutPow(t, 3);
        case Ease::EaseInQuart:
            return std::pow(t, 4.0f);
        case Ease::EaseOutQuart:
            return 1.0f - std::pow(1.0f - t, 4.0f);
        case Ease::EaseInOutQuart:
            return InOutPow(t, 4);
        case Ease::EaseInQuint:
            return std::pow(t, 5.0f);
        case Ease::EaseOutQuint:
            return 1.0f - std::pow(1.0f - t, 5.0f);
        case Ease::EaseInOutQuint:
            return InOutPow(t, 5);
        case Ease::EaseInSine:
            return 1.0f - std::cos(t * kPi / 2);
        case Ease::EaseOutSine:
            return std::sin(t * kPi / 2);
        case Ease::EaseInOutSine:
            return 0.5f * (1.0f - std::cos(kPi * t));
        case Ease::EaseInExpo:
            // The power alone would give 2^-10, about 0.001, at t = 0; the test makes the curve
            // start at exactly 0. The other exponential curves pin their ends for the same reason.
            return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::EaseOutExpo:
            return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::EaseInOutExpo:
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f)
                            : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
        case Ease::EaseInCirc:
            // The max keeps the root's argument from going negative, which would give NaN, when t
            // lies slightly outside the range.
            return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
        case Ease::EaseOutCirc:
            return std::sqrt(std::max(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f)));
        case Ease::EaseInOutCirc:
            return t < 0.5f
                       ? 0.5f * (1.0f - std::sqrt(std::max(0.0f, 1.0f - 4.0f * t * t)))
                       : 0.5f *
                             (std::sqrt(std::max(0.0f, 1.0f - (2.0f * t - 2.0f) * (2.0f * t - 2.0f))) + 1.0f);
        case Ease::EaseInBack:
            // Dips below 0 before it rises: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about
            // -0.088.
            return t * t * ((kBack + 1.0f) * t - kBack);
        case Ease::EaseOutBack: {
            const float u = t - 1.0f;
            return 1.0f + u * u * ((kBack + 1.0f) * u + kBack);
        }
        case Ease::EaseInOutBack: {
            constexpr float s = kBack * 1.525f;
            if (t < 0.5f) {
                const float u = 2.0f * t;
                return 0.5f * u * u * ((s + 1.0f) * u - s);
            }
            const float u = 2.0f * t - 2.0f;
            return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
        }
        case Ease::EaseOutBounce:
            return OutBounce(t);
        case Ease::Spring: {
            // The clamp is needed because a negative base with the exponent 2.2 gives NaN. The
            // curve passes 1 on its way (about 1.05 at 0.5) and ends at exactly 1, where the
            // sine's factor is 0.
            const float c = std::clamp(t, 0.0f, 1.0f);
            const float v = (std::sin(c * kPi * (0.2f + 2.5f * c * c * c)) * std::pow(1.0f - c, 2.2f) + c) *
                            (1.0f + 1.2f * (1.0f - c));
            return v;
        }
        case Ease::Count:
            break;
    }
    // Count and values outside the enum behave as linear, matching the fallback in EaseName.
    return t;
}

std::optional<Ease> EaseFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Ease>(i);
    // An alias outside the table, so it is not preserved: a curve read as "default" is written
    // back under its real name.
    if (name == "default") return kDefaultEase;
    return std::nullopt;
}

std::string_view EaseName(Ease ease) {
    const auto i = static_cast<size_t>(ease);
    return i < kNames.size() ? kNames[i] : "linear";
}

}  // namespace dg
