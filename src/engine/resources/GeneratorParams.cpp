/*
 * Reads a generator's named parameters from a JSON value, returning the fallback for an absent
 * name and throwing ContentError for a value of the wrong kind or range. The typed readers all go
 * through Get, which notes each name asked for. CheckAllRead compares the file's keys with those
 * notes, so it must run after the reads.
 */
#include "engine/resources/GeneratorParams.h"

#include <cmath>

#include "engine/core/ContentError.h"
#include "engine/core/FieldTraits.h"

namespace dg {

namespace {
// Numbers follow the one rule of every data file (field_detail): a whole number may be written 3 or 3.0, a
// float must be finite. Generators add their own bounds on top.
constexpr double kMaxMagnitude = 1e6;

[[noreturn]] void Fail(std::string_view name, const std::string& what) {
    throw ContentError("parameter \"" + std::string(name) + "\": " + what);
}

float ReadNumber(const nlohmann::json& j, std::string_view name) {
    float v = 0.0f;
    // The error is caught and thrown again so that the message names the parameter.
    try {
        v = field_detail::ReadFloat(j);
    } catch (const ContentError& e) {
        Fail(name, e.what());
    }
    // The limit holds for both signs, and exactly one million still passes.
    if (std::fabs(v) > kMaxMagnitude) Fail(name, "the number " + j.dump() + " is out of range");
    return v;
}
}  // namespace

const nlohmann::json* GeneratorParams::Get(std::string_view name) const {
    // The name is noted even when the key is absent. The returned pointer refers into json_ and is
    // not a copy.
    read_.emplace(name);
    if (!json_.is_object()) return nullptr;
    auto it = json_.find(name);
    return it == json_.end() ? nullptr : &*it;
}

// Leaves no note in read_, so a key that is only tested here still counts as unknown in
// CheckAllRead.
bool GeneratorParams::Has(std::string_view name) const {
    return json_.is_object() && json_.contains(name);
}

float GeneratorParams::Float(std::string_view name, float fallback) const {
    const auto* j = Get(name);
    return j ? ReadNumber(*j, name) : fallback;
}

int GeneratorParams::Int(std::string_view name, int fallback, int min, int max) const {
    const auto* j = Get(name);
    // The fallback is returned as it is, without being held to min and max.
    if (!j) return fallback;
    int v = 0;
    try {
        v = field_detail::ReadInteger<int>(*j);
    } catch (const ContentError& e) {
        Fail(name, e.what());
    }
    // Both bounds are allowed values, and a number outside them is refused, not clamped.
    if (v < min || v > max)
        throw ContentError("parameter \"" + std::string(name) + "\" must be within " + std::to_string(min) +
                           " ... " + std::to_string(max));
    return static_cast<int>(v);
}

bool GeneratorParams::Bool(std::string_view name, bool fallback) const {
    const auto* j = Get(name);
    if (!j) return fallback;
    if (!j->is_boolean()) throw ContentError("parameter \"" + std::string(name) + "\" must be true or false");
    return j->get<bool>();
}

namespace {
template <int N>
glm::vec<N, float> ReadVec(const nlohmann::json& j, std::string_view name) {
    // The length must match exactly: a Vector2 refuses [1, 2, 3] as well as [1].
    if (!j.is_array() || j.size() != N)
        throw ContentError("parameter \"" + std::string(name) + "\" must be " + std::to_string(N) +
                           " numbers");
    glm::vec<N, float> v;
    for (int i = 0; i < N; ++i)
        v[i] = ReadNumber(j[static_cast<size_t>(i)], name);
    return v;
}
}  // namespace

Vec2 GeneratorParams::Vector2(std::string_view name, const Vec2& fallback) const {
    const auto* j = Get(name);
    return j ? ReadVec<2>(*j, name) : fallback;
}

Vec3 GeneratorParams::Vector3(std::string_view name, const Vec3& fallback) const {
    const auto* j = Get(name);
    return j ? ReadVec<3>(*j, name) : fallback;
}

std::string GeneratorParams::String(std::string_view name, std::string_view fallback) const {
    const auto* j = Get(name);
    if (!j) return std::string(fallback);
    if (!j->is_string()) throw ContentError("parameter \"" + std::string(name) + "\" must be a text");
    return j->get<std::string>();
}

std::vector<Vec2> GeneratorParams::Points(std::string_view name) const {
    const auto* j = Get(name);
    std::vector<Vec2> out;
    if (!j) return out;
    if (!j->is_array())
        throw ContentError("parameter \"" + std::string(name) + "\" must be a list of [x, y]");
    // The count is checked before any point is converted, so an oversized list costs no further
    // work.
    if (j->size() > 100000) throw ContentError("parameter \"" + std::string(name) + "\" has too many points");
    for (const auto& p : *j)
        out.push_back(ReadVec<2>(p, name));
    return out;
}

void GeneratorParams::CheckAllRead() const {
    // When the value is not an object there are no keys to reject, and each read has already given
    // its fallback.
    if (!json_.is_object()) return;
    for (const auto& [key, value] : json_.items())
        if (!read_.contains(key)) throw ContentError("unknown parameter \"" + key + "\"");
}

}  // namespace dg
