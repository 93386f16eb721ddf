/*
 * Names the GLM types the engine uses and adds small helpers for angles and scalars.
 */
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace dg {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

// Euler angles in degrees applied Z, then X, then Y (the usual game-engine convention).
Quat QuatFromEuler(const Vec3& degrees);
// Negative angles come back wrapped, so -30 reads as 330.
Vec3 EulerFromQuat(const Quat& q);

inline float Clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}
// t is not clamped, so values outside 0 to 1 extrapolate.
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
// Expects maxDelta of at least 0. The last step lands on the target: 0.9 towards 1 by 0.3 gives 1.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (target - current > maxDelta) return current + maxDelta;
    if (current - target > maxDelta) return current - maxDelta;
    return target;
}

}  // namespace dg
