/*
 * Adds three kinds of simple shape to a ZoneMeshBuilder: a patch laid over a surface, an ellipsoid
 * and a box. The patch asks a callback for points and normals, offsets them and emits its own
 * vertices and quads, as the box does, while the ellipsoid hands a grid of positions to the
 * builder. Nothing is kept between calls, but all three must wind their faces to look outward, and
 * each gets there in its own way.
 */
#include "game/car/geometry/SurfacePatch.h"

#include <cmath>
#include <vector>

namespace dg {

void AddSurfacePatch(ZoneMeshBuilder& out, const SurfacePatch& patch) {
    // Without a placing function there is no surface, so nothing is added.
    if (!patch.place) return;
    const int na = std::max(patch.stepsA, 1), nb = std::max(patch.stepsB, 1);
    std::vector<Vec3> pos;
    std::vector<Vec3> nrm;
    for (int j = 0; j <= nb; ++j)
        for (int i = 0; i <= na; ++i) {
            // Pull the corners in: a square mapped part-way to a disc.
            const float p =
                patch.fromCentre ? static_cast<float>(i) / na : 2.0f * static_cast<float>(i) / na - 1.0f;
            const float q = 2.0f * static_cast<float>(j) / nb - 1.0f;
            const float r = patch.roundness;
            // At roundness 1 the corner (1, 1) moves to (0.707, 0.707), on the unit circle, while
            // edge middles such as (1, 0) stay put; at 0 the square is unchanged. The max guards
            // the root against a large roundness.
            const float pr = p * std::sqrt(std::max(0.0f, 1.0f - 0.5f * r * q * q));
            const float qr = q * std::sqrt(std::max(0.0f, 1.0f - 0.5f * r * p * p));
            Vec3 at, n;
            patch.place(patch.fromCentre ? pr : 0.5f * (pr + 1.0f), 0.5f * (qr + 1.0f), at, n);
            // The dome uses the unrounded p and q, so it falls to exactly zero on the outer edge.
            // With fromCentre the first column has p = 0 and keeps the full height there.
            const float lift = patch.lift + patch.dome * (1.0f - p * p) * (1.0f - q * q);
            pos.push_back(at + n * lift);
            nrm.push_back(n);
        }
    const int row = na + 1;
    // Mirroring in x reverses the winding, so the second copy gets its own vertices and its own
    // flip test.
    for (int copy = 0; copy < (patch.mirror ? 2 : 1); ++copy) {
        const float sx = copy == 0 ? 1.0f : -1.0f;
        std::vector<uint32_t> v(pos.size());
        for (size_t k = 0; k < pos.size(); ++k)
            v[k] = out.Vertex({sx * pos[k].x, pos[k].y, pos[k].z}, {sx * nrm[k].x, nrm[k].y, nrm[k].z});
        // Wind so that the faces look along the normals.
        const int ci = na / 2, cj = nb / 2;
        const Vec3 a = out.position(v[static_cast<size_t>(cj * row + ci)]);
        const Vec3 b = out.position(v[static_cast<size_t>(cj * row + ci + 1)]);
        const Vec3 c = out.position(v[static_cast<size_t>((cj + 1) * row + ci + 1)]);
        const Vec3 n =
            Vec3(sx * nrm[static_cast<size_t>(cj * row + ci)].x, nrm[static_cast<size_t>(cj * row + ci)].y,
                 nrm[static_cast<size_t>(cj * row + ci)].z);
        const bool flip = glm::dot(glm::cross(b - a, c - a), n) < 0.0f;
        for (int j = 0; j < nb; ++j)
            for (int i = 0; i < na; ++i) {
                const uint32_t p00 = v[static_cast<size_t>(j * row + i)],
                               p10 = v[static_cast<size_t>(j * row + i + 1)];
                const uint32_t p11 = v[static_cast<size_t>((j + 1) * row + i + 1)],
                               p01 = v[static_cast<size_t>((j + 1) * row + i)];
                if (flip)
                    out.Quad(patch.zone, p00, p01, p11, p10);
                else
                    out.Quad(patch.zone, p00, p10, p11, p01);
            }
    }
}

void AddEllipsoid(ZoneMeshBuilder& out, int zone, const Vec3& centre, const Vec3& radii, int segments,
                  int rings) {
    ZoneMeshBuilder::Grid g;
    g.rows = rings + 1;
    g.cols = segments;
    g.wrapCols = true;
    g.creaseDegrees = 80.0f;
    for (int r = 0; r <= rings; ++r) {
        // The first and last rows are the poles, where all columns fall on one point; repeating it
        // keeps the grid rectangular.
        const float lat = kPi * static_cast<float>(r) / rings;  // from the top down
        for (int c = 0; c < segments; ++c) {
            // Longitude runs backwards so that the way down the rows crossed with the way along
            // the columns points outward: at lon 0, -y cross -z is +x.
            const float lon = -2.0f * kPi * static_cast<float>(c) / segments;
            const Vec3 unit(std::sin(lat) * std::cos(lon), std::cos(lat), std::sin(lat) * std::sin(lon));
            g.positions.push_back(centre + unit * radii);
        }
    }
    g.zoneOf = [zone](int, int) { return zone; };
    out.AddGrid(g);
}

void AddBox(ZoneMeshBuilder& out, int zone, const Vec3& centre, const Vec3& size, const Quat& rotation) {
    // Size holds full edge lengths. For (2, 4, 6) the +x face has its centre at (1, 0, 0) and
    // half-edges of 3 along z and 2 along y, before the rotation about the box's centre.
    const Vec3 h = size * 0.5f;
    struct Face {
        Vec3 n, u, v;
    };
    // v x u = n, so (c - u - v, c - u + v, c + u + v, c + u - v) winds clockwise seen from outside.
    const Face faces[6] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const Face& f : faces) {
        const Vec3 c = f.n * h, u = f.u * h, v = f.v * h;
        const Vec3 n = rotation * f.n;
        auto P = [&](const Vec3& q) { return centre + rotation * q; };
        // Corners are not shared between faces, since each face needs its own flat normal.
        const uint32_t a = out.Vertex(P(c - u - v), n), b = out.Vertex(P(c - u + v), n);
        const uint32_t cc = out.Vertex(P(c + u + v), n), d = out.Vertex(P(c + u - v), n);
        out.Quad(zone, a, b, cc, d);
    }
}

}  // namespace dg
