#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Mesh.h"
#include "engine/resources/GeneratorParams.h"

namespace dg {

// Meshes made from a few numbers. Every mesh is centred on the origin unless told otherwise, with
// outward normals, clockwise fronts and uvs.
namespace meshgen {
// A box of the given size.
std::shared_ptr<Mesh> Box(const Vec3& size = Vec3(1.0f));
// A flat rectangle in the XZ plane facing +Y, cut into segments; uvs repeat `uvTiling` times.
std::shared_ptr<Mesh> Plane(const Vec2& size = Vec2(10.0f), int segmentsX = 1, int segmentsZ = 1,
                            const Vec2& uvTiling = Vec2(1.0f));
// An upright cylinder (axis +Y) with optional caps.
std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24, bool caps = true);
std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
// A closed outline in the XY plane (any winding, may be concave) pulled along Z from -depth/2 to
// +depth/2, with flat caps.
std::shared_ptr<Mesh> Extrude(std::span<const Vec2> outline, float depth, bool caps = true);
// A profile of (radius, height) points swept around the Y axis.
std::shared_ptr<Mesh> Lathe(std::span<const Vec2> profile, int segments = 24, float sweepDegrees = 360.0f);
// A flat disc in the XZ plane facing +Y.
std::shared_ptr<Mesh> Disc(float radius = 0.5f, int segments = 24);
// Triangulates a simple polygon (ear clipping): index triples into the outline, each facing -Z (clockwise
// seen from a viewer looking along +Z).
std::vector<uint32_t> TriangulatePolygon(std::span<const Vec2> outline);
}  // namespace meshgen

// Named generators for mesh files (".mesh": {"generator": "box", "size": [2, 1, 4]}). The engine
// registers box, plane, cylinder, sphere, extrude, lathe and disc; game code adds its own (car body,
// rim, tyre, building, road ...).
class MeshGenerators {
  public:
    using Generator = std::function<std::shared_ptr<Mesh>(const GeneratorParams& params)>;
    static void Register(std::string name, Generator generator);
    static bool Has(std::string_view name);
    // Throws ContentError for an unknown generator or bad parameters.
    static std::shared_ptr<Mesh> Generate(std::string_view name, const nlohmann::json& params);
    // Parses a whole mesh file.
    static std::shared_ptr<Mesh> FromJson(const nlohmann::json& file);
};

}  // namespace dg
