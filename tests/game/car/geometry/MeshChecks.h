#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Mesh.h"

namespace dg::test {

// Triangles picked out of a mesh (by sub-mesh and index range), positions welded.
struct TriangleSoup {
    std::vector<Vec3> points;                   // welded positions
    std::vector<std::array<uint32_t, 3>> tris;  // into points
    std::vector<std::array<Vec3, 3>> normals;   // the mesh's vertex normals at each corner
};

// Collects triangles [first, first + count) of each listed sub-mesh (count -1 = all).
struct Range {
    size_t submesh;
    int64_t indexCount = -1;
};
TriangleSoup Collect(const Mesh& mesh, const std::vector<Range>& ranges, float weld = 1e-5f);

struct Closure {
    size_t boundaryEdges = 0;     // used by one triangle
    size_t nonManifoldEdges = 0;  // used by more than two
    size_t flippedEdges = 0;      // used twice in the same direction (neighbours disagree on their front)
    Vec3 firstBoundary{0.0f};
};
Closure CheckClosure(const TriangleSoup& soup);

// Signed volume enclosed (positive when the fronts face out).
double SignedVolume(const TriangleSoup& soup);

// Triangles whose face normal disagrees with the vertex normals at their corners (dot < 0), counting
// only triangles with area above `minArea`.
size_t NormalsAgainstFaces(const TriangleSoup& soup, float minArea = 1e-7f, Vec3* firstBad = nullptr);

// Non-finite numbers anywhere in positions, normals or uvs.
bool AllFinite(const Mesh& mesh);

// A coverage mask of the mesh projected along an axis (0 = x, 1 = y, 2 = z) onto a grid over `min`..`max`
// of the other two axes.
std::vector<uint8_t> Silhouette(const Mesh& mesh, int axis, const Vec2& min, const Vec2& max, int w, int h);
// Fraction of cells that differ between two masks.
double MaskDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b);

}  // namespace dg::test
