#pragma once

#include <utility>
#include "engine/math/Math.h"

#include "engine/render/Mesh.h"

namespace dg::faces {

// A flat quad around `center` spanning ±halfRight and ±halfUp, facing right × up's normal (the side a
// viewer sees it from with `halfRight` to their right). uvMin is the top-left corner of the image.
inline void Quad(MeshBuilder& b, const Vec3& center, const Vec3& halfRight, const Vec3& halfUp,
                 const Vec2& uvMin = Vec2(0.0f), const Vec2& uvMax = Vec2(1.0f)) {
    b.FlatQuad(center - halfRight - halfUp, center - halfRight + halfUp, center + halfRight + halfUp,
               center + halfRight - halfUp, uvMin, uvMax);
}

// A quad facing up, from (x0, z0) to (x1, z1) at height y, uvs from the world position × uvScale.
inline void Ground(MeshBuilder& b, float x0, float z0, float x1, float z1, float y, float uvScale) {
    const Vec3 c((x0 + x1) * 0.5f, y, (z0 + z1) * 0.5f);
    Quad(b, c, Vec3((x1 - x0) * 0.5f, 0, 0), Vec3(0, 0, (z1 - z0) * 0.5f), Vec2(x0, -z1) * uvScale,
         Vec2(x1, -z0) * uvScale);
}

// The four sides of an upright box (no top, no bottom) from y0 to y1, around (cx, cz).
inline void Sides(MeshBuilder& b, float cx, float cz, float halfX, float halfZ, float y0, float y1,
                  float uvScale) {
    const float hy = (y1 - y0) * 0.5f, my = (y0 + y1) * 0.5f;
    struct Side {
        Vec3 n, u;
        float half, along;
    };
    const Side sides[4] = {{{0, 0, -1}, {1, 0, 0}, halfX, halfZ},
                           {{0, 0, 1}, {-1, 0, 0}, halfX, halfZ},
                           {{1, 0, 0}, {0, 0, 1}, halfZ, halfX},
                           {{-1, 0, 0}, {0, 0, -1}, halfZ, halfX}};
    for (const Side& s : sides) {
        const Vec3 c = Vec3(cx, my, cz) + s.n * s.along;
        Quad(b, c, s.u * s.half, Vec3(0, hy, 0), Vec2(0.0f), Vec2(2.0f * s.half, 2.0f * hy) * uvScale);
    }
}

}  // namespace dg::faces

namespace dg::faces {

// A quad through four corners in order around it, turned to face `towards`.
inline void Facing(MeshBuilder& b, const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3,
                   const Vec3& towards, const Vec2& uvMin = Vec2(0.0f), const Vec2& uvMax = Vec2(1.0f)) {
    if (glm::dot(glm::cross(p1 - p0, p2 - p0), towards) >= 0.0f)
        b.FlatQuad(p0, p1, p2, p3, uvMin, uvMax);
    else
        b.FlatQuad(p0, p3, p2, p1, uvMin, uvMax);
}

// A flat-shaded triangle turned to face away from `inside`.
inline void Outward(MeshBuilder& b, Vec3 p0, Vec3 p1, Vec3 p2, const Vec3& inside) {
    Vec3 n = glm::cross(p1 - p0, p2 - p0);
    if (glm::dot(n, (p0 + p1 + p2) / 3.0f - inside) < 0.0f) {
        std::swap(p1, p2);
        n = -n;
    }
    const float l = glm::length(n);
    if (l < 1e-9f) return;
    n /= l;
    b.Triangle(b.Vertex(p0, n, Vec2(0.0f)), b.Vertex(p1, n, Vec2(1.0f, 0.0f)),
               b.Vertex(p2, n, Vec2(0.5f, 1.0f)));
}

}  // namespace dg::faces
