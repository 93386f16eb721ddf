/*
 * Builds the interior mesh of each named body preset, checks that it is a closed outward-facing
 * solid, then measures every vertex against the roof and glass limits that CarBodyShape gives at
 * that vertex's z.
 */
#include <gtest/gtest.h>

#include "MeshChecks.h"
#include "game/car/geometry/CarBodyParams.h"
#include "game/car/geometry/CarBodyShape.h"
#include "game/car/geometry/CarInterior.h"

namespace dg {
namespace {

// The interior fills each closed cabin as one closed solid facing out, and stays inside the body.
TEST(CarInteriorTest, FillsClosedCabinsInsideTheirGlass) {
    for (const std::string& name : CarBodyParams::PresetNames()) {
        SCOPED_TRACE(name);
        const CarBodyParams p = CarBodyParams::Preset(name);
        const auto mesh = BuildCarInterior(p);
        if (p.openTop) {
            EXPECT_EQ(mesh->triangleCount(), 0u);
            continue;
        }
        // ASSERT ends the test here, since an empty soup has no edges and would pass both closure
        // checks below.
        ASSERT_GT(mesh->triangleCount(), 0u);
        const auto soup = test::Collect(*mesh, {{0}});
        const auto closure = test::CheckClosure(soup);
        EXPECT_EQ(closure.boundaryEdges, 0u);
        EXPECT_EQ(closure.flippedEdges, 0u);
        EXPECT_GT(test::SignedVolume(soup), 0.5) << "a cabin-sized solid facing out";
        EXPECT_EQ(test::NormalsAgainstFaces(soup), 0u);
        const CarBodyShape shape(p);
        for (const Vec3& v : mesh->positions) {
            const BodySection s = shape.Section(v.z, false, false);
            EXPECT_LT(v.y, shape.TopY(v.z)) << "under the roof";
            // Dividing by s.plan undoes the scale that the glass check applies to glassFootX: |x|
            // 0.6 with plan 0.8 asks for the roof at 0.75.
            EXPECT_LT(v.y, shape.RoofY(s, std::fabs(v.x) / s.plan)) << "under the roof at its side";
            EXPECT_LE(std::fabs(v.x), s.glassFootX * s.plan) << "inside the glass";
        }
    }
}

}  // namespace
}  // namespace dg
