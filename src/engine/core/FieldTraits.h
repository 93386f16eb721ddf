/*
 * Turns JSON values from data files into typed C++ fields and back, with one FieldTraits
 * specialisation chosen at compile time by the field's type. Read checks the JSON kind and range
 * before storing a value, and a mismatch ends in a ContentError thrown through Fail. Numbers in
 * vectors, rotations, colours and enums pass through the shared helpers in field_detail, while
 * lists and arrays call the traits of their element type, so nested containers work by recursion.
 * References are resolved through the FieldReadContext, which can also ask for a check only: the
 * path is then verified but the field is left null.
 */
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace dg {

// How a field type is read from a data file and written back. Specialise for new field types.
template <class T, class Enable = void>
struct FieldTraits;

namespace field_detail {
[[noreturn]] inline void Fail(const std::string& what) {
    throw ContentError(what);
}

// Reads as double first, so the size is tested before narrowing. For example 1e39 is a valid
// double but lies above the float maximum of about 3.4e38, so it is refused instead of being
// converted out of range.
inline float ReadFloat(const nlohmann::json& j) {
    if (!j.is_number()) Fail("expected a number, got " + j.dump());
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        Fail("the number " + j.dump() + " does not fit a float");
    return static_cast<float>(d);
}

template <class I>
I ReadInteger(const nlohmann::json& j) {
    if (j.is_number_integer() || j.is_number_unsigned()) {
        // The unsigned case comes first because is_number_integer() is also true for unsigned
        // values. The nlohmann parser stores non-negative whole numbers as unsigned, and reading a
        // very large one as int64_t would turn it negative before the range test.
        if (j.is_number_unsigned()) {
            const auto u = j.get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<I>::max()))
                Fail("the number " + j.dump() + " does not fit its field");
            return static_cast<I>(u);
        }
        const auto v = j.get<int64_t>();
        if (v < static_cast<int64_t>(std::numeric_limits<I>::min()) ||
            v > static_cast<int64_t>(std::numeric_limits<I>::max()))
            Fail("the number " + j.dump() + " does not fit its field");
        return static_cast<I>(v);
    }
    // A number written with a decimal point is accepted when it has no fraction: 3.0 gives 3,
    // while 3.5 differs from its floor and throws.
    if (j.is_number_float()) {
        const double d = j.get<double>();
        if (d != std::floor(d) || d < static_cast<double>(std::numeric_limits<I>::min()) ||
            d > static_cast<double>(std::numeric_limits<I>::max()))
            Fail("the number " + j.dump() + " does not fit a whole-number field");
        return static_cast<I>(d);
    }
    // Fail is [[noreturn]], so this path needs no return value.
    Fail("expected a whole number, got " + j.dump());
}

// The length must be exactly N; a shorter list is not padded and a longer one is not cut.
template <size_t N>
std::array<float, N> ReadFloats(const nlohmann::json& j) {
    if (!j.is_array() || j.size() != N) Fail("expected " + std::to_string(N) + " numbers, got " + j.dump());
    std::array<float, N> out{};
    for (size_t i = 0; i < N; ++i)
        out[i] = ReadFloat(j[i]);
    return out;
}
}  // namespace field_detail

template <>
struct FieldTraits<bool> {
    static constexpr const char* kName = "bool";
    static void Read(const nlohmann::json& j, bool& out, FieldReadContext&) {
        // Only JSON booleans pass: 0, 1 and "true" are refused, so a wrong kind of value shows up
        // when the file is read.
        if (!j.is_boolean()) field_detail::Fail("expected true or false, got " + j.dump());
        out = j.get<bool>();
    }
    static nlohmann::json Write(const bool& v) { return v; }
};

// bool counts as an integral type in C++, so it is excluded here and keeps its own specialisation,
// which takes no numbers.
template <class I>
struct FieldTraits<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
    static constexpr const char* kName = "int";
    static void Read(const nlohmann::json& j, I& out, FieldReadContext&) {
        out = field_detail::ReadInteger<I>(j);
    }
    static nlohmann::json Write(const I& v) { return v; }
};

// A double field goes through ReadFloat too, so it takes the range and precision of a float. Whole
// numbers are welcome: 2 in the file becomes 2.0.
template <class F>
struct FieldTraits<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    static constexpr const char* kName = "float";
    static void Read(const nlohmann::json& j, F& out, FieldReadContext&) {
        out = static_cast<F>(field_detail::ReadFloat(j));
    }
    static nlohmann::json Write(const F& v) { return v; }
};

template <>
struct FieldTraits<std::string> {
    static constexpr const char* kName = "string";
    static void Read(const nlohmann::json& j, std::string& out, FieldReadContext&) {
        if (!j.is_string()) field_detail::Fail("expected a text, got " + j.dump());
        out = j.get<std::string>();
    }
    static nlohmann::json Write(const std::string& v) { return v; }
};

template <>
struct FieldTraits<Vec2> {
    static constexpr const char* kName = "vector2";
    static void Read(const nlohmann::json& j, Vec2& out, FieldReadContext&) {
        auto a = field_detail::ReadFloats<2>(j);
        out = {a[0], a[1]};
    }
    // Braces around plain numbers build a JSON array. nlohmann makes an object from such a list
    // only when every element is itself a pair starting with a text.
    static nlohmann::json Write(const Vec2& v) { return {v.x, v.y}; }
};

template <>
struct FieldTraits<Vec3> {
    static constexpr const char* kName = "vector3";
    static void Read(const nlohmann::json& j, Vec3& out, FieldReadContext&) {
        auto a = field_detail::ReadFloats<3>(j);
        out = {a[0], a[1], a[2]};
    }
    static nlohmann::json Write(const Vec3& v) { return {v.x, v.y, v.z}; }
};

template <>
struct FieldTraits<Vec4> {
    static constexpr const char* kName = "vector4";
    static void Read(const nlohmann::json& j, Vec4& out, FieldReadContext&) {
        auto a = field_detail::ReadFloats<4>(j);
        out = {a[0], a[1], a[2], a[3]};
    }
    static nlohmann::json Write(const Vec4& v) { return {v.x, v.y, v.z, v.w}; }
};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldTraits<Quat> {
    static constexpr const char* kName = "rotation";
    static void Read(const nlohmann::json& j, Quat& out, FieldReadContext&) {
        auto a = field_detail::ReadFloats<3>(j);
        out = QuatFromEuler({a[0], a[1], a[2]});
    }
    // The angles written may differ from those that were read, because several Euler triples
    // describe the same rotation; 0 and 360 degrees about an axis are one example.
    static nlohmann::json Write(const Quat& q) {
        const Vec3 e = EulerFromQuat(q);
        return {e.x, e.y, e.z};
    }
};

// Colours are four numbers, or three with alpha 1.
template <>
struct FieldTraits<Color> {
    static constexpr const char* kName = "colour";
    static void Read(const nlohmann::json& j, Color& out, FieldReadContext&) {
        // Only a list of exactly three takes this branch. Everything else, including values that
        // are not lists, falls through to ReadFloats<4>, which reports that 4 numbers were
        // expected.
        if (j.is_array() && j.size() == 3) {
            auto a = field_detail::ReadFloats<3>(j);
            out = {a[0], a[1], a[2], 1.0f};
            return;
        }
        auto a = field_detail::ReadFloats<4>(j);
        out = {a[0], a[1], a[2], a[3]};
    }
    // Alpha is written even when it is 1, so a colour read from three numbers is written back with
    // four.
    static nlohmann::json Write(const Color& c) { return {c.r, c.g, c.b, c.a}; }
};

// A reference to an object of the same file, by its path from the file's root ("" is the root).
template <>
struct FieldTraits<Ref<GameObject>> {
    static constexpr const char* kName = "object";
    static constexpr bool kRefersToObjects = true;
    // Null clears the reference. Any other value must be the path of an existing object, so a
    // context without objects can accept nothing but null.
    static void Read(const nlohmann::json& j, Ref<GameObject>& out, FieldReadContext& ctx) {
        if (j.is_null()) {
            out = nullptr;
            return;
        }
        if (!j.is_string()) field_detail::Fail("expected an object path, got " + j.dump());
        const std::string path = j.get<std::string>();
        if (!ctx.objects || !ctx.objects->Exists(path))
            field_detail::Fail("no object at the path '" + path + "'");
        // By now the path is known to exist. A check-only read stops here with a null reference
        // and does not call Resolve.
        out = ctx.checkOnly ? nullptr : ctx.objects->Resolve(path);
    }
    static nlohmann::json Write(const Ref<GameObject>& r) {
        return r ? nlohmann::json(r->transform().HierarchyPath()) : nlohmann::json();
    }
};

// A reference to a component: the first component of that type on the object at the path.
template <class C>
struct FieldTraits<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static constexpr const char* kName = "component";
    static constexpr bool kRefersToObjects = true;
    // Works like the object reference, but also checks that the object at the path has the
    // component, so a wrong path and a missing component give different errors.
    static void Read(const nlohmann::json& j, Ref<C>& out, FieldReadContext& ctx) {
        if (j.is_null()) {
            out = nullptr;
            return;
        }
        if (!j.is_string()) field_detail::Fail("expected an object path, got " + j.dump());
        const std::string path = j.get<std::string>();
        if (!ctx.objects || !ctx.objects->Exists(path))
            field_detail::Fail("no object at the path '" + path + "'");
        // GameObject::Create gives each object a Transform, so asking for one needs no check.
        if constexpr (!std::is_same_v<C, Transform>) {
            // The check needs a type record. When C has none, it is skipped, and an object without
            // such a component gives a null reference below.
            const TypeInfo* type = TypeRegistry::Find(typeid(C));
            if (type && !ctx.objects->HasComponent(path, *type))
                field_detail::Fail("the object at '" + path + "' has no " + type->name);
        }
        if (ctx.checkOnly) {
            out = nullptr;
            return;
        }
        // A Transform is taken straight from the object; other types are searched with
        // GetComponent, which returns the first match in the order the components were attached.
        GameObject* o = ctx.objects->Resolve(path);
        if constexpr (std::is_same_v<C, Transform>)
            out = o ? &o->transform() : nullptr;
        else
            out = o ? o->GetComponent<C>() : nullptr;
    }
    static nlohmann::json Write(const Ref<C>& r) {
        return r ? nlohmann::json(r->transform().HierarchyPath()) : nlohmann::json();
    }
};

// Whether a field type holds references to scene objects (a copy of an object tree must remap them).
template <class T, class = void>
struct RefersToObjects : std::false_type {};
// Chosen only when the traits declare kRefersToObjects; all other traits fall back to false above.
// Containers pass on the answer of their element type, so a vector of vectors of Ref<GameObject>
// gives true and a vector of int gives false.
template <class T>
struct RefersToObjects<T, std::void_t<decltype(FieldTraits<T>::kRefersToObjects)>>
    : std::bool_constant<FieldTraits<T>::kRefersToObjects> {};

template <class T>
struct FieldTraits<std::vector<T>> {
    static constexpr const char* kName = "list";
    static constexpr bool kRefersToObjects = RefersToObjects<T>::value;
    static void Read(const nlohmann::json& j, std::vector<T>& out, FieldReadContext& ctx) {
        if (!j.is_array()) field_detail::Fail("expected a list, got " + j.dump());
        // Items are collected in a local list and moved to out after the last one succeeds, so a
        // bad item leaves the field's former contents in place.
        std::vector<T> items(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            try {
                FieldTraits<T>::Read(j[i], items[i], ctx);
            } catch (const ContentError& e) {
                // Each list level puts its zero-based index in front of the message. In a list of
                // lists, a text where a number belongs could be reported as "item 2: item 0:
                // expected a number, got ...".
                field_detail::Fail("item " + std::to_string(i) + ": " + e.what());
            }
        }
        out = std::move(items);
    }
    static nlohmann::json Write(const std::vector<T>& v) {
        nlohmann::json a = nlohmann::json::array();
        for (const auto& item : v)
            a.push_back(FieldTraits<T>::Write(item));
        return a;
    }
};

template <class T, size_t N>
struct FieldTraits<std::array<T, N>> {
    static constexpr const char* kName = "array";
    static constexpr bool kRefersToObjects = RefersToObjects<T>::value;
    // The size is fixed by the type, so the file must give exactly N elements. They are read
    // straight into out, which means that elements before a failing one have already been
    // replaced.
    static void Read(const nlohmann::json& j, std::array<T, N>& out, FieldReadContext& ctx) {
        if (!j.is_array() || j.size() != N)
            field_detail::Fail("expected a list of " + std::to_string(N) + ", got " + j.dump());
        for (size_t i = 0; i < N; ++i)
            FieldTraits<T>::Read(j[i], out[i], ctx);
    }
    static nlohmann::json Write(const std::array<T, N>& v) {
        nlohmann::json a = nlohmann::json::array();
        for (const auto& item : v)
            a.push_back(FieldTraits<T>::Write(item));
        return a;
    }
};

// Enums are stored as their whole-number value.
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr const char* kName = "enum";
    static void Read(const nlohmann::json& j, E& out, FieldReadContext&) {
        // The range is that of the underlying type, not the set of named enumerators, so a number
        // without a name is stored as it is.
        out = static_cast<E>(field_detail::ReadInteger<std::underlying_type_t<E>>(j));
    }
    static nlohmann::json Write(const E& v) { return static_cast<std::underlying_type_t<E>>(v); }
};

}  // namespace dg
