#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/FieldTraits.h"

namespace dg {

// Field traits for an enum written by name in data files ("center", "sliced" ...); the position in the
// name list is the enum value. An unknown name is a load error.
template <class E, size_t N, const std::array<std::string_view, N>& Names>
struct NamedEnumField {
    static constexpr const char* kName = "enum";
    static void Read(const nlohmann::json& j, E& out, FieldReadContext&) {
        if (j.is_string()) {
            const std::string s = j.get<std::string>();
            for (size_t i = 0; i < N; ++i) {
                if (Names[i] == s) {
                    out = static_cast<E>(i);
                    return;
                }
            }
            std::string known;
            for (size_t i = 0; i < N; ++i)
                known += (i ? ", " : "") + std::string(Names[i]);
            field_detail::Fail("unknown value \"" + s + "\" (expected one of " + known + ")");
        }
        field_detail::Fail("expected a name, got " + j.dump());
    }
    static nlohmann::json Write(const E& v) {
        const auto i = static_cast<size_t>(v);
        return i < N ? nlohmann::json(std::string(Names[i])) : nlohmann::json(static_cast<int>(v));
    }
};

}  // namespace dg
