/*
 * Gives culling and placement code an axis-aligned box that grows by points or other boxes and can
 * be tested or moved by a matrix. Emptiness is judged by x alone, which suffices because growing
 * by a point sets all three axes together.
 */
#pragma once

#include <algorithm>

#include "engine/math/Math.h"

namespace dg {

// An axis-aligned box. An empty box (min above max) grows to hold the first point added.
struct Bounds {
    Vec3 min{1e30f};
    Vec3 max{-1e30f};

    static Bounds FromCenterSize(const Vec3& center, const Vec3& size) {
        return {center - size * 0.5f, center + size * 0.5f};
    }
    bool empty() const { return min.x > max.x; }
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return empty() ? Vec3(0.0f) : max - min; }
    Vec3 extents() const { return size() * 0.5f; }

    void Encapsulate(const Vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void Encapsulate(const Bounds& b) {
        // The inverted corners of an empty box (1e30 and -1e30) would otherwise stretch this one
        // across the world.
        if (b.empty()) return;
        Encapsulate(b.min);
        Encapsulate(b.max);
    }
    bool Contains(const Vec3& p) const {
        return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
    }
    bool Intersects(const Bounds& b) const {
        return !empty() && !b.empty() && min.x <= b.max.x && max.x >= b.min.x && min.y <= b.max.y &&
               max.y >= b.min.y && min.z <= b.max.z && max.z >= b.min.z;
    }
    // The box holding this box moved by a matrix.
    Bounds Transformed(const Mat4& m) const {
        if (empty()) return {};
        const Vec3 c = Vec3(m * Vec4(center(), 1.0f));
        const Vec3 e = extents();
        Vec3 r(0.0f);
        // Absolute entries give the largest reach per axis: extents (2, 1, 1) turned 90 degrees
        // about z become (1, 2, 1).
        for (int i = 0; i < 3; ++i)
            r[i] = std::abs(m[0][i]) * e.x + std::abs(m[1][i]) * e.y + std::abs(m[2][i]) * e.z;
        return {c - r, c + r};
    }
};

}  // namespace dg
