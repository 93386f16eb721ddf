#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <variant>

namespace dg {

// One stored value: the three kinds of the profile.
using PrefsValue = std::variant<std::int32_t, float, std::string>;

// Same kind and same bits (a NaN equals itself, -0 differs from +0).
inline bool SameValue(const PrefsValue& a, const PrefsValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

}  // namespace dg
