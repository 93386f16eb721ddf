/*
 * Builds hoods and spoilers for several body presets and measures them against the body's own
 * surface. The body shell is first reduced to a triangle soup, which SurfaceAbove then probes with
 * a vertical line at each sampled vertex. Hoods must lie close to that surface, while spoilers
 * must sit near the computed mount and differ from each other in side silhouette. The last test
 * goes through the named generators instead of calling the builders.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MeshChecks.h"
#include "engine/core/ContentError.h"
#include "engine/render/MeshGenerators.h"
#include "game/car/geometry/CarAnchors.h"
#include "game/car/geometry/CarBodyMesh.h"
#include "game/car/geometry/CarParts.h"
#include "game/car/geometry/RegisterCarGenerators.h"

namespace dg {
namespace {

// Height of the body's surface straight above (x, z): the highest crossing of the vertical line.
float SurfaceAbove(const test::TriangleSoup& s, float x, float z) {
    // If no triangle covers (x, z) this value is returned, so a hood vertex off the body gets a
    // gap near 1e9 and fails the upper limit.
    float top = -1e9f;
    for (const auto& t : s.tris) {
        const Vec3 &A = s.points[t[0]], &B = s.points[t[1]], &C = s.points[t[2]];
        // d is twice the signed area seen from above; u and v are the weights of B and C. With A
        // (0, 0), B (2, 0), C (0, 2) in x and z, the point (0.5, 0.5) gives d = 4 and u = v =
        // 0.25, so corner heights 1, 2 and 3 put the surface at 1.75.
        const float d = (B.x - A.x) * (C.z - A.z) - (C.x - A.x) * (B.z - A.z);
        // A triangle standing upright has no area from above, and dividing by its d would blow up.
        if (std::fabs(d) < 1e-12f) continue;
        const float u = ((x - A.x) * (C.z - A.z) - (C.x - A.x) * (z - A.z)) / d;
        const float v = ((B.x - A.x) * (z - A.z) - (x - A.x) * (B.z - A.z)) / d;
        if (u < 0 || v < 0 || u + v > 1) continue;
        top = std::max(top, A.y + u * (B.y - A.y) + v * (C.y - A.y));
    }
    return top;
}

test::TriangleSoup Shell(const CarBodyMesh& body) {
    // Zone z is sub-mesh z, and only its leading shellIndexCount indices are read, so anything
    // stored after them does not count as body surface.
    std::vector<test::Range> r;
    for (size_t z = 0; z < kCarBodyZoneCount; ++z)
        r.push_back({z, static_cast<int64_t>(body.shellIndexCount[z])});
    return test::Collect(*body.mesh, r);
}

class HoodTest : public testing::TestWithParam<std::string> {};

TEST_P(HoodTest, EveryStyleSitsOnTheBonnetOfEveryBody) {
    for (const char* preset : {"sedan", "muscle", "supercar", "pickup"}) {
        const CarBodyParams p = CarBodyParams::Preset(preset);
        const test::TriangleSoup body = Shell(BuildCarBody(p));
        const auto hood = BuildHood(p, GetParam());
        ASSERT_EQ(hood->submeshCount(), 2u);
        EXPECT_TRUE(test::AllFinite(*hood));
        // Every point lies between the body's bonnet (the underside may tuck into it by its thickness) and a
        // little above it (a scoop stands higher); the panel's top face clears the body.
        const float highest = GetParam() == "scooped" ? 0.1f : 0.03f;
        float lowestTop = 1e9f;
        for (size_t i = 0; i < hood->positions.size(); i += 2) {
            const Vec3 v = hood->positions[i];
            const float gap = v.y - SurfaceAbove(body, v.x, v.z);
            ASSERT_GT(gap, -0.017f) << preset << " at " << v.x << ", " << v.z;
            ASSERT_LT(gap, highest) << preset << " at " << v.x << ", " << v.z;
            // A normal with y above 0.9 leans less than about 26 degrees from vertical, which
            // picks the top face and leaves out the rim and underside.
            if (hood->normals[i].y > 0.9f) lowestTop = std::min(lowestTop, gap);
        }
        EXPECT_GT(lowestTop, 0.0f) << preset;
        EXPECT_GT(hood->bounds().min.z, 0.0f);
        EXPECT_LT(hood->bounds().size().x, p.width);
        // The panel itself is a closed slab.
        const auto closure =
            test::CheckClosure(test::Collect(*hood, {{GetParam() == "carbon" ? 1u : 0u, -1}}));
        // The slab was read from sub-mesh 1 for carbon and sub-mesh 0 otherwise; only these two
        // styles are required to have no open edges.
        if (GetParam() == "stock" || GetParam() == "carbon") {
            EXPECT_EQ(closure.boundaryEdges, 0u) << preset;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, HoodTest, testing::ValuesIn(HoodStyleNames()));

TEST(HoodTest, StylesDifferAndCarbonUsesItsOwnMaterial) {
    const CarBodyParams p = CarBodyParams::Preset("coupe");
    std::vector<std::shared_ptr<Mesh>> hoods;
    for (const auto& s : HoodStyleNames())
        hoods.push_back(BuildHood(p, s));
    // Each pair is compared once, and styles with equal vertex counts still pass if they put
    // different amounts into sub-mesh 1.
    for (size_t i = 0; i < hoods.size(); ++i)
        for (size_t j = i + 1; j < hoods.size(); ++j)
            EXPECT_TRUE(hoods[i]->vertexCount() != hoods[j]->vertexCount() ||
                        hoods[i]->submesh(1).indexCount != hoods[j]->submesh(1).indexCount)
                << HoodStyleNames()[i] << " vs " << HoodStyleNames()[j];
    // These indices rely on the order of HoodStyleNames: stock first, carbon fourth.
    EXPECT_EQ(hoods[0]->submesh(1).indexCount, 0u);  // stock: all paint
    EXPECT_EQ(hoods[3]->submesh(0).indexCount, 0u);  // carbon: all carbon
}

TEST(SpoilerTest, EveryShapeSitsAtTheMountAndAboveTheBody) {
    for (const char* preset : {"sedan", "hatchback", "coupe", "supercar"}) {
        const CarBodyParams p = CarBodyParams::Preset(preset);
        const test::TriangleSoup body = Shell(BuildCarBody(p));
        const CarAnchors a = ComputeCarAnchors(p);
        std::vector<std::vector<uint8_t>> sides;
        for (const auto& shape : SpoilerShapeNames()) {
            const auto s = BuildSpoiler(p, shape);
            ASSERT_EQ(s->submeshCount(), 2u);
            EXPECT_GT(s->submesh(0).indexCount, 0u);
            EXPECT_TRUE(test::AllFinite(*s));
            const Bounds b = s->bounds();
            EXPECT_LT(b.size().x, p.width) << preset << " " << shape;
            EXPECT_NEAR(b.center().x, 0.0f, 0.01f);
            EXPECT_LT(std::fabs(b.center().z - a.spoilerMount.z), 0.35f) << preset << " " << shape;
            EXPECT_GT(b.max.y, a.spoilerMount.y + 0.02f) << preset << " " << shape;
            // The wing's underside is clear of the body (stands excepted).
            if (shape == "wing" || shape == "gt") {
                const SubMesh sm = s->submesh(0);
                // Stepping by 5 thins the samples yet still reaches all three triangle corners in
                // turn: indices 0, 5 and 10 are corners 0, 2 and 1.
                for (uint32_t k = 0; k < sm.indexCount; k += 5) {
                    const Vec3 v = s->positions[s->indices[sm.firstIndex + k]];
                    EXPECT_GT(v.y, SurfaceAbove(body, v.x, v.z) + 0.05f) << preset << " " << shape;
                }
            }
            // Looking along x ignores width and compares side profiles only. The window is 1.0 by
            // 0.7 around the mount, so 50 by 35 cells are 0.02 square.
            sides.push_back(test::Silhouette(*s, 0, {a.spoilerMount.z - 0.5f, a.spoilerMount.y - 0.2f},
                                             {a.spoilerMount.z + 0.5f, a.spoilerMount.y + 0.5f}, 50, 35));
        }
        // Of 1750 cells, at least 18 must differ, as 17 give 0.0097.
        for (size_t i = 0; i < sides.size(); ++i)
            for (size_t j = i + 1; j < sides.size(); ++j)
                EXPECT_GT(test::MaskDifference(sides[i], sides[j]), 0.01) << preset;
    }
}

TEST(SpoilerTest, GeneratorsReadTheBodyNumbers) {
    // Registration has to come first, because Generate finds the builders by name.
    RegisterCarGenerators();
    const auto narrow =
        MeshGenerators::Generate("spoiler", {{"preset", "sedan"}, {"shape", "gt"}, {"width", 1.8}});
    const auto wide =
        MeshGenerators::Generate("spoiler", {{"preset", "sedan"}, {"shape", "gt"}, {"width", 2.0}});
    EXPECT_GT(wide->bounds().size().x, narrow->bounds().size().x + 0.15f);
    // An unknown shape, an unknown style and an extra key beside a valid style must each be
    // rejected.
    EXPECT_THROW(MeshGenerators::Generate("spoiler", {{"shape", "whaletail"}}), ContentError);
    EXPECT_THROW(MeshGenerators::Generate("hood", {{"style", "glass"}}), ContentError);
    EXPECT_THROW(MeshGenerators::Generate("hood", {{"style", "stock"}, {"colour", 1}}), ContentError);
}

}  // namespace
}  // namespace dg
