#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/FieldTraits.h"

namespace dg {

// The one reader of enum fields in data files: a value is written by its name ("SolidColor") or by its
// number; a name or a number that names no value is a load error listing the names. Writes the name.
template <class E>
struct NamedEnumTraits {
    using Names = std::span<const std::pair<E, std::string_view>>;
    static constexpr const char* kName = "enum";

    static void ReadFrom(const nlohmann::json& j, E& out, Names names) {
        if (j.is_string()) {
            const std::string s = j.get<std::string>();
            for (const auto& [value, name] : names)
                if (name == s) {
                    out = value;
                    return;
                }
            std::string known;
            for (const auto& [value, name] : names)
                known += (known.empty() ? "" : ", ") + std::string(name);
            field_detail::Fail("unknown value \"" + s + "\" (expected one of " + known + ")");
        }
        const int v = field_detail::ReadInteger<int>(j);
        for (const auto& [value, name] : names)
            if (static_cast<int>(value) == v) {
                out = value;
                return;
            }
        field_detail::Fail("the number " + j.dump() + " names no value");
    }
    static nlohmann::json WriteFrom(const E& v, Names names) {
        for (const auto& [value, name] : names)
            if (value == v) return std::string(name);
        return static_cast<int>(v);
    }
};

// Field traits for an enum whose values count up from 0 in the order of a name list ("center", "sliced" ...).
template <class E, size_t N, const std::array<std::string_view, N>& Names>
struct NamedEnumField {
    static constexpr const char* kName = "enum";
    static constexpr std::array<std::pair<E, std::string_view>, N> kNames = [] {
        std::array<std::pair<E, std::string_view>, N> names{};
        for (size_t i = 0; i < N; ++i)
            names[i] = {static_cast<E>(i), Names[i]};
        return names;
    }();
    static void Read(const nlohmann::json& j, E& out, FieldReadContext&) {
        NamedEnumTraits<E>::ReadFrom(j, out, kNames);
    }
    static nlohmann::json Write(const E& v) { return NamedEnumTraits<E>::WriteFrom(v, kNames); }
};

}  // namespace dg

// Declares the field traits of an enum from a table of {value, "Name"} pairs.
#define DG_NAMED_ENUM_FIELD(E, ...)                                                                  \
    namespace dg {                                                                                   \
    template <>                                                                                      \
    struct FieldTraits<E, void> {                                                                    \
        static constexpr const char* kName = "enum";                                                 \
        static constexpr std::pair<E, std::string_view> kNames[] = {__VA_ARGS__};                    \
        static void Read(const nlohmann::json& j, E& out, FieldReadContext&) {                       \
            NamedEnumTraits<E>::ReadFrom(j, out, kNames);                                            \
        }                                                                                            \
        static nlohmann::json Write(const E& v) { return NamedEnumTraits<E>::WriteFrom(v, kNames); } \
    };                                                                                               \
    }
