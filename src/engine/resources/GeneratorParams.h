#pragma once

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace dg {

// The parameters of a generated asset (a mesh or sound file), read with checks: a wrong type, or a name that
// no generator read, is a content error naming it.
class GeneratorParams {
  public:
    explicit GeneratorParams(const nlohmann::json& params) : json_(params) {}
    float Float(std::string_view name, float fallback) const;
    int Int(std::string_view name, int fallback, int min, int max) const;
    bool Bool(std::string_view name, bool fallback) const;
    Vec2 Vector2(std::string_view name, const Vec2& fallback) const;
    Vec3 Vector3(std::string_view name, const Vec3& fallback) const;
    std::string String(std::string_view name, std::string_view fallback) const;
    // A list of [x, y] pairs; empty when absent.
    std::vector<Vec2> Points(std::string_view name) const;
    bool Has(std::string_view name) const;
    // The parameter as it stands in the file (null when absent), marked read: for structured parameters a
    // generator checks itself.
    const nlohmann::json* Raw(std::string_view name) const { return Get(name); }
    const nlohmann::json& json() const { return json_; }
    // Throws ContentError for the first parameter nobody read.
    void CheckAllRead() const;

  private:
    const nlohmann::json* Get(std::string_view name) const;
    const nlohmann::json& json_;
    mutable std::set<std::string, std::less<>> read_;
};

}  // namespace dg
