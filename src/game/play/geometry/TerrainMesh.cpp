/*
 * Samples a TerrainShape on a regular grid and turns it into a mesh whose triangles are grouped by
 * surface. Heights come first, since the normals need the neighbours' values, then triangles are
 * sorted into three lists, and the part asked for decides which lists become sub-meshes. Every
 * part keeps the full set of vertices, so separately built ground and sand meshes meet exactly
 * along their borders.
 */
#include <array>
#include <string>
#include <vector>

#include "engine/core/ContentError.h"
#include "engine/render/Mesh.h"
#include "engine/resources/GeneratorParams.h"
#include "game/play/geometry/TerrainShape.h"
#include "game/play/geometry/WorldMeshes.h"

namespace dg {

std::shared_ptr<Mesh> GenerateTerrain(const GeneratorParams& p) {
    const TerrainShape t = TerrainShape::FromParams(p);
    const std::string part = p.String("part", "all");
    if (part != "all" && part != "ground" && part != "sand")
        throw ContentError("terrain: part must be \"all\", \"ground\" or \"sand\"");
    const int cols = t.columns(), rows = t.rows();
    auto m = std::make_shared<Mesh>();
    m->positions.reserve(static_cast<size_t>(cols) * static_cast<size_t>(rows));
    std::vector<float> heights(static_cast<size_t>(cols) * static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const float x = t.origin.x + static_cast<float>(c) * t.cellSize;
            const float z = t.origin.y + static_cast<float>(r) * t.cellSize;
            const float y = t.Height(x, z);
            // Heights and vertices both run row by row, so point (c, r) is at r * cols + c in
            // either; the triangle indices below rely on it.
            heights[static_cast<size_t>(r * cols + c)] = y;
            m->positions.emplace_back(x, y, z);
            m->uvs.emplace_back(x / 6.0f, -z / 6.0f);
        }
    // Clamping lets a border point stand in for the neighbour it lacks.
    auto at = [&](int c, int r) {
        c = std::clamp(c, 0, cols - 1);
        r = std::clamp(r, 0, rows - 1);
        return heights[static_cast<size_t>(r * cols + c)];
    };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const float dx = at(c + 1, r) - at(c - 1, r), dz = at(c, r + 1) - at(c, r - 1);
            // The height differences span two cells, hence the 2 * cellSize: with cells of 8 m, a
            // rise of 4 m across them gives a slope of 4 / 16. That middle term is above 0, so the
            // vector can be normalized.
            m->normals.push_back(glm::normalize(Vec3(-dx, 2.0f * t.cellSize, -dz)));
        }
    std::array<std::vector<uint32_t>, 3> bySurface;
    for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c + 1 < cols; ++c) {
            const auto i00 = static_cast<uint32_t>(r * cols + c);
            // Example with 126 columns: the first cell has corners 0, 1, 126 and 127 and gives
            // triangles (0, 126, 1) and (1, 126, 127), both facing up.
            const uint32_t i10 = i00 + 1, i01 = i00 + static_cast<uint32_t>(cols), i11 = i01 + 1;
            // Each triangle takes the surface at its own centre, so track edges run in steps of half a cell.
            const float x0 = t.origin.x + static_cast<float>(c) * t.cellSize;
            const float z0 = t.origin.y + static_cast<float>(r) * t.cellSize;
            const float third = t.cellSize / 3.0f;
            // Surface's result is used directly as the index, so a new surface number needs a
            // larger array.
            auto& first = bySurface[static_cast<size_t>(t.Surface(x0 + third, z0 + third))];
            first.insert(first.end(), {i00, i01, i10});
            auto& second = bySurface[static_cast<size_t>(t.Surface(x0 + 2.0f * third, z0 + 2.0f * third))];
            second.insert(second.end(), {i10, i01, i11});
        }
    auto emit = [&](const std::vector<uint32_t>& list) {
        SubMesh s;
        // The start has to be read before the list is appended.
        s.firstIndex = static_cast<uint32_t>(m->indices.size());
        s.indexCount = static_cast<uint32_t>(list.size());
        m->indices.insert(m->indices.end(), list.begin(), list.end());
        m->submeshes.push_back(s);
    };
    if (part == "all") {
        // An empty list still gets its sub-mesh, so the order grass, dirt, sand holds on terrain
        // without tracks or sand.
        for (const auto& list : bySurface)
            emit(list);
    } else if (part == "ground") {
        std::vector<uint32_t> both = bySurface[0];
        both.insert(both.end(), bySurface[1].begin(), bySurface[1].end());
        emit(both);
    } else {
        emit(bySurface[2]);
    }
    m->Apply();
    return m;
}

}  // namespace dg
