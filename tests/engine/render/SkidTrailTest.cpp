/*
 * Lays skid marks and reads back the mesh they produce. AddSkidMark returns the index of a mark,
 * and the next call takes that index as the mark to join on to, with -1 starting a new strip. The
 * mesh holds four vertices and six indices for a mark, which is how the tests find its colours and
 * triangles.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkidTrail.h"
#include "support/TestEngine.h"

namespace dg {
namespace {

class SkidTrailTest : public ::testing::Test {
  protected:
    test::TestEngine t;
    SkidTrail* trail = GameObject::Create("Skids")->AddComponent<SkidTrail>();
};

TEST_F(SkidTrailTest, AStripGrowsOneQuadPerMarkFacingUp) {
    int last = -1;
    for (int i = 0; i < 5; ++i)
        last = trail->AddSkidMark({0.0f, 0.0f, static_cast<float>(i)}, {0, 1, 0}, 1.0f, last);
    EXPECT_EQ(trail->markCount(), 5);
    const Mesh& m = trail->mesh();
    int up = 0, drawn = 0;
    for (size_t q = 0; q < 5; ++q)
        for (size_t k = 0; k < 6; k += 3) {
            const uint32_t a = m.indices[q * 6 + k], b = m.indices[q * 6 + k + 1],
                           c = m.indices[q * 6 + k + 2];
            // The cross product of two edges points to the side from which the corners run
            // anticlockwise, so a positive y means the triangle faces up. Its length is twice the
            // area, which is why a length near zero marks a triangle that draws nothing.
            const Vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
            if (glm::length(face) < 1e-6f) continue;  // the strip's first mark draws nothing
            ++drawn;
            if (face.y > 0.0f) ++up;
        }
    EXPECT_EQ(drawn, 8) << "four segments of two triangles";
    EXPECT_EQ(up, drawn);
    EXPECT_NEAR(m.bounds().size().x, trail->markWidth, 1e-4f);
    EXPECT_NEAR(m.bounds().min.y, trail->groundOffset, 1e-5f) << "lifted off the ground";
}

TEST_F(SkidTrailTest, MarksTooCloseToTheLastAreNotLaid) {
    const int a = trail->AddSkidMark({0, 0, 0}, {0, 1, 0}, 1.0f, -1);
    // 5 cm on is too near, so the call gives back the old index, and a caller that passes it on
    // continues the same strip.
    const int b = trail->AddSkidMark({0, 0, 0.05f}, {0, 1, 0}, 1.0f, a);
    EXPECT_EQ(b, a);
    EXPECT_EQ(trail->markCount(), 1);
}

TEST_F(SkidTrailTest, IntensityIsTheMarksOpacity) {
    int last = trail->AddSkidMark({0, 0, 0}, {0, 1, 0}, 0.2f, -1);
    last = trail->AddSkidMark({0, 0, 1}, {0, 1, 0}, 0.8f, last);
    const Mesh& m = trail->mesh();
    // The mark with index 1 owns vertices 4 to 7: vertex 4 lies at the end shared with the
    // previous mark, vertex 7 at its own end.
    const size_t v = static_cast<size_t>(last) * 4;
    EXPECT_FLOAT_EQ(m.colors[v].a, 0.2f) << "the segment starts at the last mark's opacity";
    EXPECT_FLOAT_EQ(m.colors[v + 3].a, 0.8f);
    const int next = trail->AddSkidMark({0, 0, 2}, {0, 1, 0}, 4.0f, last);
    EXPECT_FLOAT_EQ(m.colors[static_cast<size_t>(next) * 4 + 3].a, 1.0f) << "clamped to 1";
}

TEST_F(SkidTrailTest, TheOldestMarksGiveWayInTheRing) {
    trail->maxMarks = 8;
    trail->Clear();
    int last = -1;
    for (int i = 0; i < 20; ++i)
        last = trail->AddSkidMark({0.0f, 0.0f, static_cast<float>(i)}, {0, 1, 0}, 1.0f, last);
    EXPECT_EQ(trail->markCount(), 8);
    // Marks are numbered from 0, so the twentieth is number 19 and lands in slot 3 after two full
    // rounds of eight.
    EXPECT_EQ(last, 19 % 8);
    trail->Clear();
    EXPECT_EQ(trail->markCount(), 0);
}

}  // namespace
}  // namespace dg
