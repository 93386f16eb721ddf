/*
 * Converts Euler angles in degrees to quaternions and back. Both directions assume the product Y *
 * X * Z, so they must change together.
 */
#include "engine/math/Math.h"

#include <cmath>

namespace dg {

Quat QuatFromEuler(const Vec3& degrees) {
    const Vec3 r = degrees * kDeg2Rad;
    const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

Vec3 EulerFromQuat(const Quat& qIn) {
    const Quat q = glm::normalize(qIn);
    // Inverse of Y * X * Z.
    const Mat4 m = glm::mat4_cast(q);
    const float sx = -m[2][1];
    float x, y, z;
    // Near a pitch of 90 degrees either way, Y and Z turn about the same axis; z is then set to 0
    // and y takes the whole turn.
    if (std::fabs(sx) < 0.99999f) {
        x = std::asin(glm::clamp(sx, -1.0f, 1.0f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        x = sx > 0 ? kPi / 2 : -kPi / 2;
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float deg) {
        // std::fmod keeps the sign, so -30 stays -30 and becomes 330 below.
        deg = std::fmod(deg, 360.0f);
        return deg < 0 ? deg + 360.0f : deg;
    };
    return {wrap(x * kRad2Deg), wrap(y * kRad2Deg), wrap(z * kRad2Deg)};
}

}  // namespace dg
