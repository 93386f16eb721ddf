/*
 * Measures meshes for the geometry tests. Collect welds vertices by position and gathers the
 * chosen triangles into a soup, which the closure, volume and normal checks then read. Welding
 * comes first because those edge checks compare point indices, and vertices duplicated at a seam
 * would otherwise look like open edges. AllFinite and Silhouette work on the mesh directly, and
 * MaskDifference compares two silhouettes.
 */
#include "MeshChecks.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace dg::test {

TriangleSoup Collect(const Mesh& mesh, const std::vector<Range>& ranges, float weld) {
    TriangleSoup soup;
    std::map<std::tuple<int64_t, int64_t, int64_t>, uint32_t> index;
    // Positions are snapped to a grid of step weld: at 1e-5, both 0.5 and 0.500002 round to 50000
    // and share a point. The first vertex in a grid cell supplies the stored position.
    auto key = [weld](const Vec3& p) {
        return std::make_tuple(static_cast<int64_t>(std::llround(p.x / weld)),
                               static_cast<int64_t>(std::llround(p.y / weld)),
                               static_cast<int64_t>(std::llround(p.z / weld)));
    };
    std::vector<uint32_t> welded(mesh.positions.size());
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        auto [it, fresh] =
            index.try_emplace(key(mesh.positions[i]), static_cast<uint32_t>(soup.points.size()));
        if (fresh) soup.points.push_back(mesh.positions[i]);
        welded[i] = it->second;
    }
    for (const Range& r : ranges) {
        const SubMesh sm = mesh.submesh(r.submesh);
        const uint32_t count = r.indexCount < 0 ? sm.indexCount : static_cast<uint32_t>(r.indexCount);
        // Indices count from the sub-mesh's start, and a leftover of one or two at the end is
        // dropped.
        for (uint32_t k = 0; k + 2 < count; k += 3) {
            const uint32_t* i = &mesh.indices[sm.firstIndex + k];
            soup.tris.push_back({welded[i[0]], welded[i[1]], welded[i[2]]});
            // Normals come from the original vertices, so a hard crease keeps a separate normal
            // for each side even though its points are welded.
            soup.normals.push_back({mesh.normals[i[0]], mesh.normals[i[1]], mesh.normals[i[2]]});
        }
    }
    return soup;
}

Closure CheckClosure(const TriangleSoup& soup) {
    // Directed edge counts.
    std::map<std::pair<uint32_t, uint32_t>, int> directed;
    for (const auto& t : soup.tris)
        for (int e = 0; e < 3; ++e) {
            const uint32_t a = t[static_cast<size_t>(e)], b = t[static_cast<size_t>((e + 1) % 3)];
            // Welding can collapse a thin triangle's side to a single point, which is no edge.
            if (a != b) ++directed[{a, b}];
        }
    Closure c;
    std::map<std::pair<uint32_t, uint32_t>, bool> seen;
    for (const auto& [edge, n] : directed) {
        const auto undirected = std::minmax(edge.first, edge.second);
        // An edge used both ways appears twice in directed, so seen makes sure it is judged once.
        if (seen[undirected]) continue;
        seen[undirected] = true;
        auto it = directed.find({edge.second, edge.first});
        const int back = it == directed.end() ? 0 : it->second;
        // Neighbours with matching fronts run along their shared edge in opposite directions,
        // giving n = 1 and back = 1. Two uses in the same direction give 2 and 0, which counts as
        // flipped; a lone use gives 1 and 0, a boundary.
        const int total = n + back;
        if (total == 1) {
            if (c.boundaryEdges == 0) c.firstBoundary = soup.points[edge.first];
            ++c.boundaryEdges;
        } else if (total > 2) {
            ++c.nonManifoldEdges;
        } else if (n != 1 || back != 1) {
            ++c.flippedEdges;
        }
    }
    return c;
}

// Sums the signed tetrahedra between the origin and each triangle, so the result is a true volume
// only for a closed soup. For corners (1, 0, 0), (0, 1, 0), (0, 0, 1) the product is 1 and the
// share 1/6. Reversed winding flips the sign.
double SignedVolume(const TriangleSoup& soup) {
    double v = 0.0;
    for (const auto& t : soup.tris) {
        const glm::dvec3 a(soup.points[t[0]]), b(soup.points[t[1]]), c(soup.points[t[2]]);
        // Fronts wind clockwise (left-handed): the outward normal is cross(b - a, c - a).
        v += glm::dot(a, glm::cross(b, c));
    }
    return v / 6.0;
}

size_t NormalsAgainstFaces(const TriangleSoup& soup, float minArea, Vec3* firstBad) {
    size_t bad = 0;
    for (size_t k = 0; k < soup.tris.size(); ++k) {
        const auto& t = soup.tris[k];
        const Vec3 n =
            glm::cross(soup.points[t[1]] - soup.points[t[0]], soup.points[t[2]] - soup.points[t[0]]);
        // The cross product's length is twice the area. Slivers are skipped because their
        // direction is mostly rounding noise.
        if (0.5f * glm::length(n) < minArea) continue;
        for (const Vec3& vn : soup.normals[k])
            if (glm::dot(vn, n) < 0.0f) {
                if (bad == 0 && firstBad)
                    *firstBad = (soup.points[t[0]] + soup.points[t[1]] + soup.points[t[2]]) / 3.0f;
                ++bad;
                // One bad corner condemns the triangle, so the result counts triangles, not
                // corners.
                break;
            }
    }
    return bad;
}

bool AllFinite(const Mesh& mesh) {
    auto finite = [](const auto& v) {
        for (int i = 0; i < v.length(); ++i)
            if (!std::isfinite(v[i])) return false;
        return true;
    };
    for (const auto& p : mesh.positions)
        if (!finite(p)) return false;
    for (const auto& n : mesh.normals)
        if (!finite(n)) return false;
    for (const auto& uv : mesh.uvs)
        if (!finite(uv)) return false;
    return true;
}

std::vector<uint8_t> Silhouette(const Mesh& mesh, int axis, const Vec2& min, const Vec2& max, int w, int h) {
    std::vector<uint8_t> mask(static_cast<size_t>(w * h), 0);
    // The kept axes are z and y for axis 0, x and z for axis 1, x and y for axis 2; min and max
    // must be given in that order.
    const int ua = axis == 0 ? 2 : 0, va = axis == 1 ? 2 : 1;
    auto cell = [&](const Vec3& p) {
        return Vec2((p[ua] - min.x) / (max.x - min.x) * w, (p[va] - min.y) / (max.y - min.y) * h);
    };
    for (size_t k = 0; k + 2 < mesh.indices.size(); k += 3) {
        const Vec2 a = cell(mesh.positions[mesh.indices[k]]), b = cell(mesh.positions[mesh.indices[k + 1]]),
                   c = cell(mesh.positions[mesh.indices[k + 2]]);
        const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        if (std::fabs(area) < 1e-9f) continue;
        // Clamping to the grid leaves an empty loop for a triangle wholly outside the window.
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
        const int x1 = std::min(w - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
        const int y1 = std::min(h - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const Vec2 p(x + 0.5f, y + 0.5f);
                // A cell is covered when its centre is inside the triangle. Dividing by the signed
                // area makes the weights positive for either winding, so front and back faces both
                // fill the mask.
                const float w0 = ((b.x - p.x) * (c.y - p.y) - (b.y - p.y) * (c.x - p.x)) / area;
                const float w1 = ((c.x - p.x) * (a.y - p.y) - (c.y - p.y) * (a.x - p.x)) / area;
                if (w0 >= 0 && w1 >= 0 && w0 + w1 <= 1) mask[static_cast<size_t>(y * w + x)] = 1;
            }
    }
    return mask;
}

double MaskDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    size_t diff = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        diff += a[i] != b[i];
    // The floor of 1 makes two empty masks give 0 instead of dividing by zero.
    return static_cast<double>(diff) / static_cast<double>(std::max<size_t>(a.size(), 1));
}

}  // namespace dg::test
