#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/vehicle/RacingLine.h"

namespace dg {
namespace {

// A rounded rectangle driven clockwise seen from above (right-hand bends), sampled every `step` metres:
// straights of `a` and `b` metres joined by quarter circles of radius `r`.
struct Loop {
    std::vector<Vec2> points, rights;
    float length = 0.0f;
};

Loop RoundedRectangle(float a, float b, float r, float step) {
    const float hx = 0.5f * a, hz = 0.5f * b, quarter = 0.5f * kPi * r;
    struct Piece {
        bool bend;
        Vec2 from;    // a straight's start, or a bend's centre
        Vec2 dir;     // a straight's direction
        float angle;  // a bend's starting angle, radians (it turns clockwise)
        float length;
    };
    const Piece pieces[8] = {
        {false, {-hx, hz + r}, {1, 0}, 0, a},  {true, {hx, hz}, {}, 0.5f * kPi, quarter},
        {false, {hx + r, hz}, {0, -1}, 0, b},  {true, {hx, -hz}, {}, 0.0f, quarter},
        {false, {hx, -hz - r}, {-1, 0}, 0, a}, {true, {-hx, -hz}, {}, -0.5f * kPi, quarter},
        {false, {-hx - r, -hz}, {0, 1}, 0, b}, {true, {-hx, hz}, {}, kPi, quarter},
    };
    Loop loop;
    loop.length = 2.0f * (a + b + 2.0f * quarter);
    const int n = static_cast<int>(std::round(loop.length / step / 16.0f)) * 16;
    const float ds = loop.length / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        float d = static_cast<float>(i) * ds;
        size_t k = 0;
        while (k < 7 && d > pieces[k].length)
            d -= pieces[k++].length;
        const Piece& pc = pieces[k];
        Vec2 p, dir;
        if (pc.bend) {
            const float t = pc.angle - d / r;
            p = pc.from + Vec2(std::cos(t), std::sin(t)) * r;
            dir = Vec2(std::sin(t), -std::cos(t));
        } else {
            p = pc.from + pc.dir * d;
            dir = pc.dir;
        }
        loop.points.push_back(p);
        loop.rights.push_back(Vec2(dir.y, -dir.x));
    }
    return loop;
}

TEST(RacingLine, TheLineRunsWideIntoABendInsideAtItsApexAndWideOut) {
    const Loop loop = RoundedRectangle(450.0f, 260.0f, 70.0f, 2.5f);
    const float w = 5.6f;
    const std::vector<float> n = RacingLine::LeastBendingOffsets(loop.points, loop.rights, w);
    ASSERT_EQ(n.size(), loop.points.size());
    for (float o : n)
        EXPECT_LE(std::fabs(o), w + 1e-4f);
    auto at = [&](float d) {
        const size_t i = static_cast<size_t>(std::round(d / (loop.length / static_cast<float>(n.size()))));
        return n[i % n.size()];
    };
    // The first bend starts at 450 m and is 110 m long (right-hand: inside is positive).
    const float quarter = 0.5f * kPi * 70.0f;
    struct Case {
        float along;
        float atLeast, atMost;
    };
    for (const Case& c : {Case{420.0f, -w, -3.0f}, Case{450.0f + quarter * 0.5f, 3.0f, w},
                          Case{450.0f + quarter + 30.0f, -w, -3.0f}, Case{225.0f, -w, -w + 0.5f}}) {
        EXPECT_GE(at(c.along), c.atLeast) << c.along;
        EXPECT_LE(at(c.along), c.atMost) << c.along;
    }
    // Bending less than the centre line: never sharper, and far less in all.
    std::vector<Vec2> line;
    for (size_t i = 0; i < n.size(); ++i)
        line.push_back(loop.points[i] + loop.rights[i] * n[i]);
    const std::vector<float> k = RacingLine::Curvatures(line);
    const std::vector<float> k0 = RacingLine::Curvatures(loop.points);
    EXPECT_NEAR(*std::max_element(k0.begin(), k0.end()), 1.0f / 70.0f, 0.002f);
    EXPECT_LE(*std::max_element(k.begin(), k.end()), *std::max_element(k0.begin(), k0.end()));
    EXPECT_GT(*std::min_element(k.begin(), k.end()), -1e-3f) << "never bends left";
    float bending = 0.0f, bending0 = 0.0f;
    for (size_t i = 0; i < k.size(); ++i) {
        bending += k[i] * k[i];
        bending0 += k0[i] * k0[i];
    }
    EXPECT_LT(bending, 0.75f * bending0);
}

TEST(RacingLine, TheSpeedIsWhatTheGripAllowsAndBrakingReachesEveryBendInTime) {
    // A straight, a bend of radius 50 m, a straight: samples 2 m apart on a loop.
    std::vector<float> k(400, 0.0f);
    for (size_t i = 200; i < 240; ++i)
        k[i] = 1.0f / 50.0f;
    RacingLine::Settings s;
    s.lateralGrip = 8.0f;
    s.braking = 5.0f;
    s.topSpeed = 45.0f;
    const std::vector<float> v = RacingLine::SpeedProfile(k, 2.0f, s);
    EXPECT_NEAR(v[220], 20.0f, 1e-3f);  // sqrt(8 * 50)
    EXPECT_FLOAT_EQ(v[100], 45.0f);
    for (size_t i = 0; i + 1 < v.size(); ++i) {
        // Never more to shed over one sample than the braking allows.
        EXPECT_LE(v[i] * v[i] - v[i + 1] * v[i + 1], 2.0f * s.braking * 2.0f + 1e-2f) << i;
        EXPECT_LE(v[i], s.topSpeed);
    }
    // The braking for the bend starts (45² − 20²) / (2 · 5) = 162.5 m before it (two samples of slack for
    // the bend's neighbours that count as part of it).
    EXPECT_FLOAT_EQ(v[200 - 2 - 82], 45.0f);
    EXPECT_LT(v[200 - 2 - 80], 45.0f);
}

}  // namespace
}  // namespace dg
