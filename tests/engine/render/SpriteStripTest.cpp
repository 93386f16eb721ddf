#include <gtest/gtest.h>

#include "engine/render/SdfShapes.h"
#include "engine/render/SpriteStrip.h"

namespace dg {
namespace {

TEST(SpriteStrip, CellsSitSideBySideWithYUpAndVDown) {
    // Cell 0: a disc of radius 6; cell 1: the upper half only; cell 2: a box in the right half. 16-pixel
    // cells.
    const auto t = DrawShapeStrip(16, 3, [](int cell, float x, float y) {
        if (cell == 0) return sdf::Circle(x, y, 6.0f);
        if (cell == 1) return std::max(sdf::Circle(x, y, 6.0f), -y);
        return sdf::Box(x - 4.0f, y, 4.0f, 8.0f);
    });
    ASSERT_EQ(t->width(), 48);
    ASSERT_EQ(t->height(), 16);
    const struct {
        int x, y;
        float alpha;
    } cases[] = {
        {8, 8, 1.0f},  {0, 0, 0.0f},   {15, 8, 0.0f},  // disc: centre in, corner and edge out
        {24, 4, 1.0f}, {24, 12, 0.0f},                 // upper half: the top rows are up
        {44, 8, 1.0f}, {36, 8, 0.0f},                  // box: right half of the third cell only
    };
    for (const auto& c : cases)
        EXPECT_NEAR(t->GetPixel(c.x, c.y).a, c.alpha, 1e-6f) << c.x << "," << c.y;
    EXPECT_NEAR(t->GetPixel(8, 8).r, 1.0f, 1e-6f);

    // u runs right and v down within each cell.
    const auto ramp = DrawSpriteStrip(
        4, 2, [](const SpriteSample& s) { return Color(s.u, s.v, static_cast<float>(s.cell), 1.0f); });
    EXPECT_NEAR(ramp->GetPixel(0, 0).r, 0.125f, 1e-2f);
    EXPECT_NEAR(ramp->GetPixel(3, 3).g, 0.875f, 1e-2f);
    EXPECT_NEAR(ramp->GetPixel(4, 0).r, 0.125f, 1e-2f);
    EXPECT_NEAR(ramp->GetPixel(4, 0).b, 1.0f, 1e-2f);
}

TEST(SdfShapes, ConvexPolygonsInEitherWindingAgree) {
    const std::array<float, 6> clockwise = {-10, -10, 0, 10, 10, -10};
    const std::array<float, 6> anticlockwise = {-10, -10, 10, -10, 0, 10};
    const float points[][2] = {{0, 0}, {0, 12}, {-9, -9}, {20, 0}, {0, -11}};
    for (const auto& p : points) {
        const float a = sdf::Convex<3>(p[0], p[1], clockwise);
        EXPECT_NEAR(a, sdf::Convex<3>(p[0], p[1], anticlockwise), 1e-4f);
        EXPECT_EQ(a<0.0f, p[1]> - 10.0f && p[1] < 10.0f - 2.0f * std::fabs(p[0])) << p[0] << "," << p[1];
    }
}

}  // namespace
}  // namespace dg
