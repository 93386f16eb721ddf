/*
 * Culls boxes against planes read straight from a view-projection matrix. A clip-space point is
 * inside while x, y and z lie between -w and w, so each plane is the fourth row plus or minus
 * another.
 */
#include "engine/render/Frustum.h"

namespace dg {

Frustum Frustum::FromMatrix(const Mat4& m) {
    Frustum f;
    const Vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    f.planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    return f;
}

bool Frustum::Visible(const Bounds& b) const {
    if (b.empty()) return false;
    for (const Vec4& p : planes) {
        const Vec3 n(p);
        // This is the corner furthest along the normal; if even it lies behind the plane, the
        // whole box does. Only the sign matters, so the planes need no normalizing.
        const Vec3 v(n.x >= 0 ? b.max.x : b.min.x, n.y >= 0 ? b.max.y : b.min.y,
                     n.z >= 0 ? b.max.z : b.min.z);
        if (glm::dot(n, v) + p.w < 0.0f) return false;
    }
    return true;
}

}  // namespace dg
