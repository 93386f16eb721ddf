/*
 * Builds a ribbon mesh along a closed loop of points, between two sideways offsets from it. Every
 * point gets a right-hand direction, each leg becomes a top quad, and a positive height adds both
 * side walls. With a stripe length, the legs alternate between two submeshes, so each band can
 * have its own material.
 */
#include "game/race/geometry/TrackStripMesh.h"

#include <cmath>
#include <vector>

#include "engine/core/ContentError.h"

namespace dg {
namespace {

// A quad through four corners in order around it, turned to face `towards`.
void Facing(MeshBuilder& b, const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3,
            const Vec3& towards, const Vec2& uvMin, const Vec2& uvMax) {
    // Reversing the corner order flips the quad's face; callers need not care about winding.
    if (glm::dot(glm::cross(p1 - p0, p2 - p0), towards) >= 0.0f)
        b.FlatQuad(p0, p1, p2, p3, uvMin, uvMax);
    else
        b.FlatQuad(p0, p3, p2, p1, uvMin, uvMax);
}

}  // namespace

std::shared_ptr<Mesh> GenerateTrackStrip(const GeneratorParams& p) {
    const std::vector<Vec2> pts = p.Points("points");
    const float inner = p.Float("inner", -5.0f);
    const float outer = p.Float("outer", 5.0f);
    const float y = p.Float("y", 0.0f);
    const float stripe = p.Float("stripe", 0.0f);
    const float height = p.Float("height", 0.0f);
    if (pts.size() < 3) throw ContentError("trackStrip: at least 3 points");
    // Written as a negation so that NaN is rejected too.
    if (!(outer > inner)) throw ContentError("trackStrip: outer must lie right of inner");
    if (stripe < 0.0f || height < 0.0f) throw ContentError("trackStrip: stripe and height are not negative");
    const size_t n = pts.size();
    // The right of the driving direction at every point, averaged over its two legs (+y up).
    std::vector<Vec2> right(n);
    for (size_t i = 0; i < n; ++i) {
        // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero at point
        // 0. Driving along (0, 1) gives the right as (1, 0).
        const Vec2 d = glm::normalize(pts[(i + 1) % n] - pts[(i + n - 1) % n]);
        right[i] = Vec2(d.y, -d.x);
    }
    auto at = [&](size_t i, float offset, float h) {
        const Vec2 q = pts[i % n] + right[i % n] * offset;
        return Vec3(q.x, h, q.y);
    };
    MeshBuilder b;
    const int passes = stripe > 0.0f ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        if (pass > 0) b.NextSubMesh();
        float run = 0.0f;
        for (size_t i = 0; i < n; ++i) {
            const float leg = glm::length(pts[(i + 1) % n] - pts[i]);
            // The leg's midpoint picks the band, so a leg is never split. With stripe 2 and legs
            // of 1, the midpoints 0.5, 1.5, 2.5 and 3.5 give 0, 0, 1, 1.
            const int band =
                stripe > 0.0f ? static_cast<int>(std::floor((run + 0.5f * leg) / stripe)) % 2 : 0;
            const Vec2 uv0(run / 4.0f, 0.0f), uv1((run + leg) / 4.0f, (outer - inner) / 4.0f);
            // Advanced before the skip below, so both passes measure the same distances.
            run += leg;
            if (band != pass) continue;
            const float top = y + height;
            Facing(b, at(i, inner, top), at(i + 1, inner, top), at(i + 1, outer, top), at(i, outer, top),
                   Vec3(0, 1, 0), uv0, uv1);
            if (height <= 0.0f) continue;
            // Only the sign of its dot product matters, so the right at the leg's first point is
            // enough.
            const Vec3 outward(right[i].x, 0.0f, right[i].y);
            Facing(b, at(i, outer, y), at(i + 1, outer, y), at(i + 1, outer, top), at(i, outer, top), outward,
                   uv0, uv1);
            Facing(b, at(i, inner, y), at(i + 1, inner, y), at(i + 1, inner, top), at(i, inner, top),
                   -outward, uv0, uv1);
        }
    }
    return b.Build();
}

}  // namespace dg
