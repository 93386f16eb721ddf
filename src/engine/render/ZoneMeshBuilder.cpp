/*
 * Builds a mesh whose triangles are sorted into zones, each zone becoming one sub-mesh over a
 * shared vertex list. AddLathe turns a profile around an axis into a grid of points; AddGrid gives
 * those points normals, splitting vertices at sharp creases, and hands each quad to Quad. Quad
 * picks the better diagonal and passes two triangles to Triangle, which drops degenerate ones.
 * Build copies what has been gathered so far and leaves the builder unchanged, so more can be
 * added afterwards.
 */
#include "engine/render/ZoneMeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace dg {

// A count of zero or less still gives one zone, so zone 0 is valid in every builder.
ZoneMeshBuilder::ZoneMeshBuilder(int zoneCount) : zones_(static_cast<size_t>(std::max(zoneCount, 1))) {}

uint32_t ZoneMeshBuilder::Vertex(const Vec3& position, const Vec3& normal, const Vec2& uv) {
    positions_.push_back(position);
    normals_.push_back(normal);
    uvs_.push_back(uv);
    return static_cast<uint32_t>(positions_.size() - 1);
}

// A zone out of range drops the triangle silently, but the vertex indices are not checked and must
// come from earlier Vertex calls.
void ZoneMeshBuilder::Triangle(int zone, uint32_t a, uint32_t b, uint32_t c) {
    if (zone < 0 || zone >= zoneCount()) return;
    const Vec3 &pa = positions_[a], &pb = positions_[b], &pc = positions_[c];
    // Compares positions, not indices, because separate vertices can share a place, as where a
    // lathe's profile touches its axis and a ring shrinks to a point.
    if (pa == pb || pb == pc || pa == pc) return;
    auto& list = zones_[static_cast<size_t>(zone)];
    list.push_back(a);
    list.push_back(b);
    list.push_back(c);
}

void ZoneMeshBuilder::Quad(int zone, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    // The split whose smaller triangle is larger (so that no flat sliver doubles back over a
    // neighbour), then the shorter diagonal.
    auto area = [&](uint32_t p, uint32_t q, uint32_t r) {
        // This is twice the triangle's area, which does not matter as the values are only compared
        // with each other.
        return glm::length(glm::cross(positions_[q] - positions_[p], positions_[r] - positions_[p]));
    };
    const float minAc = std::min(area(a, b, c), area(a, c, d));
    const float minBd = std::min(area(a, b, d), area(b, c, d));
    const float ac = glm::dot(positions_[c] - positions_[a], positions_[c] - positions_[a]);
    const float bd = glm::dot(positions_[d] - positions_[b], positions_[d] - positions_[b]);
    // A squared length has the same unit as an area, so the tolerance below works alike for tiny
    // and huge quads.
    const float scale = std::max(ac, bd);
    // A unit square ties on area (1 and 1) and on squared diagonal (2 and 2), so it is split along
    // a-c; the tolerances keep rounding noise from deciding.
    bool splitAc = std::fabs(minAc - minBd) > 1e-4f * scale ? minAc > minBd : ac <= bd * 1.0001f;
    // A quad bent back on itself (one corner reflex) must be split through that corner, or one half
    // would face the other way.
    const Vec3 n = glm::cross(positions_[c] - positions_[a], positions_[d] - positions_[b]);
    auto agrees = [&](uint32_t p, uint32_t q, uint32_t r) {
        return glm::dot(glm::cross(positions_[q] - positions_[p], positions_[r] - positions_[p]), n) >= 0.0f;
    };
    const bool acOk = agrees(a, b, c) && agrees(a, c, d);
    const bool bdOk = agrees(a, b, d) && agrees(b, c, d);
    // With a (0,0), b (4,0), c (1,1), d (0,4) the corner c is reflex. The areas (4 against 8)
    // favour b-d, but triangle b, c, d then faces backwards, so a-c wins. If both splits or
    // neither agree, the choice by area stands.
    if (acOk != bdOk) splitAc = acOk;
    if (splitAc) {
        Triangle(zone, a, b, c);
        Triangle(zone, a, c, d);
    } else {
        Triangle(zone, a, b, d);
        Triangle(zone, b, c, d);
    }
}

void ZoneMeshBuilder::AddGrid(const Grid& g) {
    if (g.rows < 2 || g.cols < 2) return;
    // The lookups below do not check their index, so the count must match; uvs, when given,
    // likewise need one entry per point.
    if (g.positions.size() != static_cast<size_t>(g.rows) * static_cast<size_t>(g.cols))
        throw std::invalid_argument("grid: wrong number of points");
    // A wrapped grid has one more quad per row, joining the last column to the first: with 4
    // columns, quad 3 uses columns 3 and 0 through the modulo in `at`.
    const int quadCols = g.wrapCols ? g.cols : g.cols - 1;
    const int quadRows = g.rows - 1;
    auto at = [&](int r, int c) -> const Vec3& {
        return g.positions[static_cast<size_t>(r * g.cols + c % g.cols)];
    };

    // Face normals, area-weighted (the cross product of the diagonals).
    std::vector<Vec3> face(static_cast<size_t>(quadRows * quadCols));
    std::vector<int> zone(face.size());
    for (int r = 0; r < quadRows; ++r)
        for (int c = 0; c < quadCols; ++c) {
            const size_t q = static_cast<size_t>(r * quadCols + c);
            // Uses the same diagonals in the same order as Quad, so normals and triangle winding
            // agree. A quad with two corners in one place still gets a usable normal.
            face[q] = glm::cross(at(r + 1, c + 1) - at(r, c), at(r, c + 1) - at(r + 1, c));
            zone[q] = g.zoneOf ? g.zoneOf(r, c) : 0;
        }
    // The cosine falls as the angle grows, so two faces count as smooth when their dot product is
    // at least this value.
    const float creaseCos = std::cos(g.creaseDegrees * kDeg2Rad);
    auto unit = [](const Vec3& v) {
        const float l = glm::length(v);
        return l > 1e-12f ? v / l : Vec3(0.0f);
    };

    // Per point, one vertex per group of adjacent faces that bend less than the crease angle.
    // corner[q][k]: the vertex quad q uses at its k-th corner (0: (r,c), 1: (r+1,c), 2: (r+1,c+1), 3:
    // (r,c+1)).
    std::vector<std::array<uint32_t, 4>> corner(face.size());
    for (int r = 0; r < g.rows; ++r)
        for (int c = 0; c < g.cols; ++c) {
            // Quads touching point (r, c) and which of their corners it is.
            struct Touch {
                size_t q;
                int k;
            };
            Touch touch[4];
            int n = 0;
            auto add = [&](int qr, int qc, int k) {
                if (qr < 0 || qr >= quadRows) return;
                // Brings column -1 round to the last quad: with 4 quads, (-1 + 4) % 4 = 3.
                if (g.wrapCols) qc = (qc + quadCols) % quadCols;
                if (qc < 0 || qc >= quadCols) return;
                touch[n++] = {static_cast<size_t>(qr * quadCols + qc), k};
            };
            add(r, c, 0);
            add(r - 1, c, 1);
            add(r - 1, c - 1, 2);
            add(r, c - 1, 3);
            const Vec3 p = at(r, c);
            const Vec2 uv = g.uvs.empty() ? Vec2(0.0f) : g.uvs[static_cast<size_t>(r * g.cols + c)];
            Vec3 all(0.0f);
            for (int i = 0; i < n; ++i)
                all += face[touch[i].q];
            std::vector<std::pair<Vec3, uint32_t>> made;
            for (int i = 0; i < n; ++i) {
                const Vec3 own = unit(face[touch[i].q]);
                Vec3 sum(0.0f);
                // A face without area has no direction to compare, so it takes the sum of all
                // faces around the point.
                if (own == Vec3(0.0f)) {
                    sum = all;
                } else {
                    for (int j = 0; j < n; ++j) {
                        const Vec3 other = unit(face[touch[j].q]);
                        // Adds the face normal at its full length, so larger faces pull the result
                        // more.
                        if (glm::dot(own, other) >= creaseCos) sum += face[touch[j].q];
                    }
                }
                Vec3 normal = unit(sum);
                if (normal == Vec3(0.0f)) normal = Vec3(0, 1, 0);
                uint32_t v = 0;
                bool found = false;
                // Faces that end up with nearly the same normal (within about 0.8 degrees) share a
                // vertex. A smooth point thus gets one vertex, and a point on a sharp edge one for
                // each side.
                for (const auto& m : made)
                    if (glm::dot(m.first, normal) > 0.9999f) {
                        v = m.second;
                        found = true;
                        break;
                    }
                if (!found) {
                    v = Vertex(p, normal, uv);
                    made.emplace_back(normal, v);
                }
                corner[touch[i].q][static_cast<size_t>(touch[i].k)] = v;
            }
        }
    for (size_t q = 0; q < face.size(); ++q) {
        // A negative zone leaves a hole, though its face has already counted towards the normals
        // of its neighbours.
        if (zone[q] < 0) continue;
        const auto& v = corner[q];
        Quad(zone[q], v[0], v[1], v[2], v[3]);
    }
}

void ZoneMeshBuilder::AddLathe(const Lathe& l) {
    const int n = static_cast<int>(l.profile.size());
    if (n < 2 || l.segments < 1) return;
    const bool full = std::fabs(l.sweepDegrees) >= 359.999f;
    Grid g;
    g.rows = n;
    // A full turn reuses the first column to close itself, while a partial sweep needs an end
    // column of its own: 8 segments make 8 columns or 9.
    g.cols = full ? l.segments : l.segments + 1;
    g.wrapCols = full;
    g.creaseDegrees = l.creaseDegrees;
    const Vec3 axis = glm::normalize(l.axis);
    // Removes the part of the reference that lies along the axis, so that angle 0 points straight
    // out from it. The reference must not be parallel to the axis, or nothing is left to
    // normalise.
    const Vec3 ref = glm::normalize(l.reference - axis * glm::dot(l.reference, axis));
    const Vec3 side = glm::cross(axis, ref);
    // Profile length for v.
    std::vector<float> along(static_cast<size_t>(n), 0.0f);
    for (int k = 1; k < n; ++k)
        along[static_cast<size_t>(k)] =
            along[static_cast<size_t>(k - 1)] +
            glm::length(l.profile[static_cast<size_t>(k)] - l.profile[static_cast<size_t>(k - 1)]);
    // The floor avoids a division by zero when all profile points coincide.
    const float total = std::max(along.back(), 1e-6f);
    for (int k = 0; k < n; ++k)
        for (int c = 0; c < g.cols; ++c) {
            const float t = static_cast<float>(c) / static_cast<float>(l.segments);
            const float a = (l.startDegrees + t * l.sweepDegrees) * kDeg2Rad;
            const Vec2 pr = l.profile[static_cast<size_t>(k)];
            // A profile point holds the radius in x and the height along the axis in y: (2, 3) at
            // 90 degrees lies 3 along the axis and 2 along `side`.
            g.positions.push_back(l.centre + axis * pr.y + (ref * std::cos(a) + side * std::sin(a)) * pr.x);
            g.uvs.emplace_back(t, along[static_cast<size_t>(k)] / total);
        }
    // Reversing the rows turns the winding round, and with it the normals; each uv moves along
    // with its point.
    if (l.flip) {
        // Reverse the profile direction by mirroring the rows.
        std::vector<Vec3> p(g.positions.size());
        std::vector<Vec2> u(g.uvs.size());
        for (int k = 0; k < n; ++k)
            for (int c = 0; c < g.cols; ++c) {
                p[static_cast<size_t>(k * g.cols + c)] =
                    g.positions[static_cast<size_t>((n - 1 - k) * g.cols + c)];
                u[static_cast<size_t>(k * g.cols + c)] = g.uvs[static_cast<size_t>((n - 1 - k) * g.cols + c)];
            }
        g.positions = std::move(p);
        g.uvs = std::move(u);
    }
    const std::vector<int> zones = l.zones;
    const bool flip = l.flip;
    g.zoneOf = [zones, flip, n](int r, int) {
        // Undoes the reversal so zones stay with their profile steps: with 4 points, flipped row 0
        // is step 2. Steps beyond the list repeat its last zone, and an empty list means zone 0.
        const int step = flip ? n - 2 - r : r;
        return step < static_cast<int>(zones.size()) ? zones[static_cast<size_t>(step)]
                                                     : (zones.empty() ? 0 : zones.back());
    };
    AddGrid(g);
}

std::shared_ptr<Mesh> ZoneMeshBuilder::Build() const {
    auto m = std::make_shared<Mesh>();
    m->positions = positions_;
    m->normals = normals_;
    m->uvs = uvs_;
    for (const auto& z : zones_) {
        // Read before the insert, so it marks where this zone starts: zones of 6 and 3 indices
        // give {0, 6} and {6, 3}. An empty zone still gets a sub-mesh, which keeps sub-mesh
        // numbers equal to zone numbers.
        const auto first = static_cast<uint32_t>(m->indices.size());
        m->indices.insert(m->indices.end(), z.begin(), z.end());
        m->submeshes.push_back({first, static_cast<uint32_t>(z.size())});
    }
    m->Apply();
    return m;
}

}  // namespace dg
