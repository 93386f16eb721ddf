#pragma once

#include <optional>
#include <string_view>

#include "engine/core/FieldTraits.h"

namespace dg {

// Easing curves by the names data and code use ("easeInOutCubic", "linear" ...). Each maps a time
// fraction 0 ... 1 to a progress fraction, 0 at 0 and 1 at 1 (the back and elastic curves overshoot).
enum class Ease : int {
    Linear,
    EaseInQuad,
    EaseOutQuad,
    EaseInOutQuad,
    EaseInCubic,
    EaseOutCubic,
    EaseInOutCubic,
    EaseInQuart,
    EaseOutQuart,
    EaseInOutQuart,
    EaseInQuint,
    EaseOutQuint,
    EaseInOutQuint,
    EaseInSine,
    EaseOutSine,
    EaseInOutSine,
    EaseInExpo,
    EaseOutExpo,
    EaseInOutExpo,
    EaseInCirc,
    EaseOutCirc,
    EaseInOutCirc,
    EaseInBack,
    EaseOutBack,
    EaseInOutBack,
    EaseOutBounce,
    Spring,
    Count
};

// The curve used when none is named: a quick start that settles gently.
inline constexpr Ease kDefaultEase = Ease::EaseOutExpo;

float Evaluate(Ease ease, float t);
// "linear", "easeInQuad" ...; "default" names kDefaultEase. Nothing for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

// Data files write curves by name; an unknown name is a load error.
template <>
struct FieldTraits<Ease> {
    static constexpr const char* kName = "ease";
    static void Read(const nlohmann::json& j, Ease& out, FieldReadContext&) {
        if (!j.is_string()) field_detail::Fail("expected the name of an easing curve, got " + j.dump());
        auto e = EaseFromName(j.get<std::string>());
        if (!e) field_detail::Fail("unknown easing curve \"" + j.get<std::string>() + "\"");
        out = *e;
    }
    static nlohmann::json Write(const Ease& e) { return std::string(EaseName(e)); }
};

}  // namespace dg
