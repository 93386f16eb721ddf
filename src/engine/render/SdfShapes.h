#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace dg::sdf {

// Signed distances in pixels (negative inside) of the simple shapes icons are drawn from, and the coverage
// of a pixel by a shape, for sprites drawn in code.

// How much of a pixel whose centre lies `d` from the edge the shape covers.
inline float Coverage(float d) {
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}
// A box of half sizes hx, hy about the origin, its corners rounded by r.
inline float Box(float x, float y, float hx, float hy, float r = 0.0f) {
    const float qx = std::fabs(x) - (hx - r), qy = std::fabs(y) - (hy - r);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}
inline float Circle(float x, float y, float r) {
    return std::hypot(x, y) - r;
}
// A ring of radius r, w either side of it.
inline float Ring(float x, float y, float r, float w) {
    return std::fabs(std::hypot(x, y) - r) - w;
}
// A stroke from a to b, w either side of it, with round ends.
inline float Segment(float x, float y, float ax, float ay, float bx, float by, float w) {
    const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    const float h = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - dx * h, py - dy * h) - w;
}
// A convex polygon of N corners (x, y pairs) by its half-planes, in either winding.
template <size_t N>
float Convex(float x, float y, const std::array<float, N * 2>& p) {
    auto outside = [&](float qx, float qy, float sign) {
        float d = -1e9f;
        for (size_t i = 0; i < N; ++i) {
            const float ax = p[i * 2], ay = p[i * 2 + 1];
            const float bx = p[((i + 1) % N) * 2], by = p[((i + 1) % N) * 2 + 1];
            const float ex = bx - ax, ey = by - ay, len = std::hypot(ex, ey);
            d = std::max(d, sign * ((qx - ax) * ey - (qy - ay) * ex) / len);
        }
        return d;
    };
    float cx = 0.0f, cy = 0.0f;
    for (size_t i = 0; i < N; ++i) {
        cx += p[i * 2] / static_cast<float>(N);
        cy += p[i * 2 + 1] / static_cast<float>(N);
    }
    return outside(cx, cy, 1.0f) < 0.0f ? outside(x, y, 1.0f) : outside(x, y, -1.0f);
}

}  // namespace dg::sdf
