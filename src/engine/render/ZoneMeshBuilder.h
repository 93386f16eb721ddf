#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Mesh.h"

namespace dg {

// Builds a mesh whose sub-meshes are a fixed list of zones (one per material), in zone order, each
// present even when empty, so that a prefab can give sub-mesh k its material whatever the shape. Fronts
// wind clockwise in this engine's frame: the front normal of triangle (a, b, c) is cross(b - a, c - a).
class ZoneMeshBuilder {
  public:
    explicit ZoneMeshBuilder(int zoneCount);

    int zoneCount() const { return static_cast<int>(zones_.size()); }
    uint32_t Vertex(const Vec3& position, const Vec3& normal, const Vec2& uv = Vec2(0.0f));
    // Drops triangles with two corners at the same place (the collapsed parts of a grid).
    void Triangle(int zone, uint32_t a, uint32_t b, uint32_t c);
    // a b c d around the quad, clockwise from its front; split along the shorter diagonal.
    void Quad(int zone, uint32_t a, uint32_t b, uint32_t c, uint32_t d);
    const Vec3& position(uint32_t i) const { return positions_[i]; }
    size_t indexCount(int zone) const { return zones_[static_cast<size_t>(zone)].size(); }

    // A grid of rows x cols points; quad (r, c) joins points (r, c), (r + 1, c), (r + 1, c + 1), (r, c + 1)
    // and has that order clockwise from its front. With `wrapCols` the last column joins the first.
    // `zoneOf(r, c)` places each quad (-1 leaves it out). Vertex normals are smoothed across quads whose
    // faces differ by less than the crease angle and split where they differ more.
    struct Grid {
        int rows = 0;
        int cols = 0;
        bool wrapCols = false;
        std::vector<Vec3> positions;  // rows * cols
        std::vector<Vec2> uvs;        // rows * cols, or empty
        std::function<int(int r, int c)> zoneOf;
        float creaseDegrees = 55.0f;
    };
    void AddGrid(const Grid& grid);

    // A profile of (radius, offset along the axis) points swept about `axis` through `centre`, starting at
    // `reference` and turning toward cross(axis, reference). Drawn in a plane with the axial offset to
    // the right and the radius up, each face's front lies on the right of the profile's direction (so a
    // profile running toward -axis at constant radius faces away from the axis); `flip` turns every face
    // over. One zone per profile step (-1 leaves the step out). Uvs: u around, v along the profile.
    struct Lathe {
        Vec3 centre{0.0f};
        Vec3 axis{1, 0, 0};
        Vec3 reference{0, 1, 0};
        int segments = 24;
        float startDegrees = 0.0f;
        float sweepDegrees = 360.0f;
        std::vector<Vec2> profile;
        std::vector<int> zones;
        bool flip = false;
        float creaseDegrees = 50.0f;
    };
    void AddLathe(const Lathe& lathe);

    // The finished mesh (Apply called), its sub-meshes the zones in order.
    std::shared_ptr<Mesh> Build() const;

  private:
    std::vector<Vec3> positions_;
    std::vector<Vec3> normals_;
    std::vector<Vec2> uvs_;
    std::vector<std::vector<uint32_t>> zones_;
};

}  // namespace dg
