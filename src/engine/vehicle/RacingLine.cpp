#include "engine/vehicle/RacingLine.h"

#include <algorithm>
#include <cmath>

#include "engine/vehicle/WaypointCircuit.h"

namespace dg {
namespace {

size_t Wrap(long i, size_t n) {
    const long m = static_cast<long>(n);
    return static_cast<size_t>(((i % m) + m) % m);
}

float Cross(const Vec2& a, const Vec2& b) {
    return a.x * b.y - a.y * b.x;
}

// Gauss-Seidel sweeps over every `stride`-th point: each offset in turn moves to where the bending around it
// (the squared second differences) is least, then is held within the width.
void Relax(const std::vector<Vec2>& p, const std::vector<Vec2>& r, std::vector<float>& n, size_t stride,
           float halfWidth, int sweeps) {
    const size_t m = p.size() / stride;
    if (m < 5) return;
    auto q = [&](size_t k) {
        const size_t i = (k % m) * stride;
        return p[i] + r[i] * n[i];
    };
    constexpr float kOverRelax = 1.5f;
    for (int s = 0; s < sweeps; ++s)
        for (size_t k = 0; k < m; ++k) {
            const size_t i = k * stride;
            const Vec2 qm2 = q(k + m - 2), qm1 = q(k + m - 1), qp1 = q(k + 1), qp2 = q(k + 2);
            const Vec2 c1 = qm2 - 2.0f * qm1 + p[i];
            const Vec2 c2 = qm1 - 2.0f * p[i] + qp1;
            const Vec2 c3 = p[i] - 2.0f * qp1 + qp2;
            const float best = -glm::dot(r[i], c1 - 2.0f * c2 + c3) / 6.0f;
            n[i] = std::clamp(n[i] + kOverRelax * (best - n[i]), -halfWidth, halfWidth);
        }
}

}  // namespace

std::vector<float> RacingLine::LeastBendingOffsets(const std::vector<Vec2>& points,
                                                   const std::vector<Vec2>& rights, float halfWidth) {
    const size_t n = points.size();
    std::vector<float> offsets(n, 0.0f);
    if (n < 5 || rights.size() != n || halfWidth <= 0.0f) return offsets;
    // Coarse to fine: the long bends settle on a coarse grid, the finer grids only refine them.
    size_t stride = 1;
    while (n % (stride * 2) == 0 && n / (stride * 2) >= 24 && stride < 16)
        stride *= 2;
    int sweeps = 3000;
    for (;; stride /= 2) {
        Relax(points, rights, offsets, stride, halfWidth, sweeps);
        if (stride == 1) break;
        // The points between take the mean of their neighbours on the coarser grid.
        const size_t half = stride / 2;
        for (size_t i = half; i < n; i += stride)
            offsets[i] = 0.5f * (offsets[i - half] + offsets[Wrap(static_cast<long>(i + half), n)]);
        sweeps = std::max(300, sweeps / 3);
    }
    return offsets;
}

std::vector<float> RacingLine::Curvatures(const std::vector<Vec2>& points) {
    const size_t n = points.size();
    std::vector<float> k(n, 0.0f);
    if (n < 3) return k;
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = points[Wrap(static_cast<long>(i) - 1, n)], b = points[i], c = points[(i + 1) % n];
        const Vec2 d1 = b - a, d2 = c - b;
        const float l1 = glm::length(d1), l2 = glm::length(d2);
        if (l1 <= 1e-6f || l2 <= 1e-6f) continue;
        const float turn = std::atan2(Cross(d1, d2), glm::dot(d1, d2));
        // A turn from +z toward +x (to the right) has a negative cross product.
        k[i] = -turn / (0.5f * (l1 + l2));
    }
    return k;
}

std::vector<float> RacingLine::SpeedProfile(const std::vector<float>& curvature, float spacing,
                                            const Settings& s) {
    const size_t n = curvature.size();
    std::vector<float> v(n, s.topSpeed);
    if (n == 0) return v;
    // The sharpest bend nearby sets the limit (single samples are noisy).
    for (size_t i = 0; i < n; ++i) {
        float k = 0.0f;
        for (long j = -2; j <= 2; ++j)
            k = std::max(k, std::fabs(curvature[Wrap(static_cast<long>(i) + j, n)]));
        if (k > 1e-6f) v[i] = std::min(s.topSpeed, std::sqrt(std::max(s.lateralGrip, 0.1f) / k));
    }
    // Backwards round the loop twice, so a bend just after the start line slows the end of the lap.
    const float reach = 2.0f * std::max(s.braking, 0.1f) * spacing;
    for (size_t pass = 0; pass < 2 * n; ++pass) {
        const size_t i = n - 1 - (pass % n);
        const float next = v[(i + 1) % n];
        v[i] = std::min(v[i], std::sqrt(next * next + reach));
    }
    return v;
}

void RacingLine::Build(const WaypointCircuit& circuit, const Settings& settings) {
    offsets_.clear();
    speeds_.clear();
    curvatures_.clear();
    length_ = circuit.Length();
    if (length_ <= 0.0f || circuit.pointCount() < 3) return;
    // A multiple of 16 samples, so every coarse grid lies on the fine one.
    const size_t n = 16 * static_cast<size_t>(std::max(
                              2.0f, std::round(length_ / (16.0f * std::max(settings.spacing, 0.5f)))));
    spacing_ = length_ / static_cast<float>(n);
    std::vector<Vec2> points(n), rights(n);
    for (size_t i = 0; i < n; ++i) {
        const auto rp = circuit.GetRoutePoint(static_cast<float>(i) * spacing_);
        points[i] = Vec2(rp.position.x, rp.position.z);
        Vec2 d(rp.direction.x, rp.direction.z);
        const float len = glm::length(d);
        d = len > 1e-6f ? d / len : Vec2(0.0f, 1.0f);
        rights[i] = Vec2(d.y, -d.x);
    }
    offsets_ = LeastBendingOffsets(points, rights, settings.halfWidth);
    std::vector<Vec2> line(n);
    for (size_t i = 0; i < n; ++i)
        line[i] = points[i] + rights[i] * offsets_[i];
    curvatures_ = Curvatures(line);
    speeds_ = SpeedProfile(curvatures_, spacing_, settings);
}

float RacingLine::Sample(const std::vector<float>& values, float distance) const {
    if (values.empty() || length_ <= 0.0f) return 0.0f;
    float d = std::fmod(distance, length_);
    if (d < 0.0f) d += length_;
    const float x = d / spacing_;
    const size_t i = std::min(static_cast<size_t>(x), values.size() - 1);
    const float t = x - static_cast<float>(i);
    return Lerp(values[i], values[(i + 1) % values.size()], t);
}

float RacingLine::OffsetAt(float distance) const {
    return Sample(offsets_, distance);
}
float RacingLine::SpeedAt(float distance) const {
    return Sample(speeds_, distance);
}
float RacingLine::CurvatureAt(float distance) const {
    return Sample(curvatures_, distance);
}

}  // namespace dg
