#pragma once

#include <btBulletDynamicsCommon.h>

#include "engine/math/Math.h"

// Conversions between our maths types and Bullet's (both use the same axes).
namespace dg::bt {

inline btVector3 V(const Vec3& v) {
    return {v.x, v.y, v.z};
}
inline Vec3 V(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion Q(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat Q(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform T(const Vec3& p, const Quat& q) {
    return btTransform(Q(q), V(p));
}

}  // namespace dg::bt
