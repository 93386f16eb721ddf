/*
 * Tests a spawn point by distance, then by the cone ahead of the player, then against the camera's
 * frustum, and refuses it at the first failure.
 */
#include "engine/traffic/SpawnRules.h"

#include <algorithm>
#include <cmath>

namespace dg {

bool OutsideView(const Mat4& m, const Vec3& c, float radius) {
    // The six planes from the rows of the matrix (GL clip space, -w <= x, y, z <= w).
    const Vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    const Vec4 planes[6] = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (const Vec4& p : planes) {
        const float n = glm::length(Vec3(p));
        // A plane without a normal (an infinite far plane, say) bounds nothing and would divide by
        // zero.
        if (n < 1e-9f) continue;
        // A sphere off a corner may lie behind no single plane; it then counts as in view, which
        // merely costs a spawn.
        if ((glm::dot(Vec3(p), c) + p.w) / n < -radius) return true;
    }
    return false;
}

bool SpawnAllowed(const SpawnRules& rules, const Vec3& p, const Vec3& player, const Vec3& heading,
                  bool hasView, const Mat4& viewProjection) {
    const Vec3 d = p - player;
    const float dist = glm::length(d);
    if (dist < std::max(rules.ringMin, SpawnRules::kHardMin) || dist > rules.ringMax) return false;
    const float h = glm::length(heading);
    if (h > 1e-3f && dist < rules.frontClear && glm::dot(d, heading) > rules.frontCosine * dist * h)
        return false;
    // At 100 m the default sphere has a radius of 3 + 0.12 * 100 = 15 m.
    if (hasView && !OutsideView(viewProjection, p, rules.carRadius + rules.viewMargin * dist)) return false;
    return true;
}

}  // namespace dg
