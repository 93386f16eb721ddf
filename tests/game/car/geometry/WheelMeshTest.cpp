/*
 * Checks the generated tyre, rim and brake meshes by measuring their geometry. The axle is the X
 * axis, so radii are taken in the YZ plane and the outboard side is -X. Tyres and brakes are
 * tested as closed solids, rims by a silhouette mask and by rays cast along X. Tests that reach a
 * generator by name through MeshGenerators call RegisterCarGenerators first; the Build functions
 * are called directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "MeshChecks.h"
#include "engine/core/ContentError.h"
#include "engine/render/MeshGenerators.h"
#include "game/car/geometry/BrakeMeshes.h"
#include "game/car/geometry/RegisterCarGenerators.h"
#include "game/car/geometry/RimMesh.h"
#include "game/car/geometry/TyreMesh.h"

namespace dg {
namespace {

float Radial(const Vec3& p) {
    return std::hypot(p.y, p.z);
}

// One entry per submesh, so that the checks see the mesh as a single surface; one submesh alone
// could show open edges where two meet.
std::vector<test::Range> All(const Mesh& m) {
    std::vector<test::Range> r;
    for (size_t s = 0; s < m.submeshCount(); ++s)
        r.push_back({s, -1});
    return r;
}

// The rim seen from outboard: coverage of the face inside the barrel.
std::vector<uint8_t> Face(const Mesh& rim) {
    // The window is 0.4 across on 64 cells, so a cell is 0.00625 wide. The design test turns cell
    // indices back into radii with the same numbers, so change both together.
    return test::Silhouette(rim, 0, {-0.2f, -0.2f}, {0.2f, 0.2f}, 64, 64);
}

TEST(TyreTest, SizesKeepTheOuterRadiusAndChangeTheSidewall) {
    float lastSidewall = 0.0f;
    for (const std::string& size : TyreSizeIds()) {
        TyreParams p;
        p.size = size;
        const auto tyre = BuildTyre(p);
        float outer = 0.0f, inner = 1e9f;
        for (const Vec3& v : tyre->positions) {
            outer = std::max(outer, Radial(v));
            inner = std::min(inner, Radial(v));
        }
        EXPECT_NEAR(outer, kTyreRadius, 0.004f) << size;
        EXPECT_NEAR(inner, kRimRadius * RimScaleForTyreSize(size), 0.002f) << size;
        const float sidewall = outer - inner;
        // The first size has no predecessor to compare with. The outer radius stays the same, so
        // this also requires TyreSizeIds to run from the largest rim to the smallest.
        if (size != TyreSizeIds().front()) {
            EXPECT_GT(sidewall, lastSidewall + 0.005f) << size;  // smaller rims, taller walls
        }
        lastSidewall = sidewall;
        EXPECT_NEAR(tyre->bounds().size().x, p.width, 0.002f);
        ASSERT_EQ(tyre->submeshCount(), 2u);
        EXPECT_GT(tyre->submesh(0).indexCount, 0u);
        EXPECT_GT(tyre->submesh(1).indexCount, 0u);
        EXPECT_LT(tyre->triangleCount(), 2000u);
        // A closed ring of rubber, facing out.
        const test::TriangleSoup soup = test::Collect(*tyre, All(*tyre));
        const test::Closure c = test::CheckClosure(soup);
        // The signed volume below means something only on a closed surface, so open, over-shared
        // and wrongly wound edges are counted first.
        EXPECT_EQ(c.boundaryEdges + c.nonManifoldEdges + c.flippedEdges, 0u) << size;
        EXPECT_GT(test::SignedVolume(soup), 0.0) << size;
        EXPECT_EQ(test::NormalsAgainstFaces(soup), 0u) << size;
        EXPECT_TRUE(test::AllFinite(*tyre));
    }
}

TEST(TyreTest, RimScaleTable) {
    // Unknown ids are not an error: the empty id and "40", which lacks the leading zero of "040",
    // both give 1.0.
    const std::pair<const char*, float> table[] = {
        {"010", 1.21f}, {"020", 1.17f}, {"030", 1.09f}, {"040", 1.0f}, {"050", 0.9f},
        {"060", 0.8f},  {"070", 0.75f}, {"080", 1.0f},  {"", 1.0f},    {"40", 1.0f}};
    for (const auto& [id, scale] : table)
        EXPECT_FLOAT_EQ(RimScaleForTyreSize(id), scale) << id;
}

TEST(TyreTest, TreadsDifferAndBadNamesAreRefused) {
    RegisterCarGenerators();
    const auto street = MeshGenerators::Generate("tyre", {{"tread", "street"}});
    const auto slick = MeshGenerators::Generate("tyre", {{"tread", "slick"}});
    EXPECT_NE(street->vertexCount(), slick->vertexCount());
    EXPECT_THROW(MeshGenerators::Generate("tyre", {{"tread", "chunky"}}), ContentError);
    EXPECT_THROW(MeshGenerators::Generate("tyre", {{"size", "010"}, {"radius", 0.28}}), ContentError);
    EXPECT_THROW(MeshGenerators::Generate("tyre", {{"colour", "black"}}), ContentError);
}

TEST(RimTest, EveryDesignIsARimThatFitsItsTyre) {
    const auto& designs = RimDesignNames();
    ASSERT_GE(designs.size(), 10u);
    for (const std::string& d : designs) {
        const auto rim = BuildRim(RimDesign(d));
        ASSERT_EQ(rim->submeshCount(), 2u) << d;
        EXPECT_GT(rim->submesh(0).indexCount, 0u) << d;
        EXPECT_GT(rim->submesh(1).indexCount, 0u) << d;
        EXPECT_TRUE(test::AllFinite(*rim)) << d;
        EXPECT_LT(rim->triangleCount(), 2000u) << d;
        float outer = 0.0f;
        for (const Vec3& v : rim->positions)
            outer = std::max(outer, Radial(v));
        // The lip overlaps the tyre's bead a little, as a real rim's flange does, and no more.
        EXPECT_GT(outer, kRimRadius);
        EXPECT_LT(outer, kRimRadius + 0.02f);
        EXPECT_LT(rim->bounds().size().x, 0.2f + 0.03f) << d;
        // The face is on the -X side: the outermost geometry there is the lip, the spokes sit behind it.
        EXPECT_LT(rim->bounds().min.x, -0.1f) << d;
        EXPECT_EQ(test::NormalsAgainstFaces(test::Collect(*rim, All(*rim))), 0u) << d;
        // Seen from outboard the face is partly open (the brake shows through) unless it is a disc.
        const auto face = Face(*rim);
        size_t covered = 0, cells = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                // Takes the cell centre's offset from the mask centre and scales it to mesh units:
                // cell (48, 32) is 16.5 and 0.5 off, giving about 16.51 / 32 * 0.2 = 0.103.
                const float r = std::hypot(x + 0.5f - 32.0f, y + 0.5f - 32.0f) / 32.0f * 0.2f;
                // Leaves out the hub and the lip, which would blur the share of open area between
                // the spokes.
                if (r < 0.08f || r > 0.19f) continue;
                ++cells;
                // Summing the mask relies on each covered cell holding exactly 1.
                covered += face[static_cast<size_t>(y * 64 + x)];
            }
        const double share = static_cast<double>(covered) / static_cast<double>(cells);
        EXPECT_GT(share, 0.1) << d;
        EXPECT_LT(share, 0.97) << d;
    }
}

TEST(RimTest, FaceLooksOutwardOnTheLeftWheels) {
    // Looking at the rim from outboard (-X), the first surface met is a front face, for every design.
    for (const std::string& d : RimDesignNames()) {
        const auto rim = BuildRim(RimDesign(d));
        // Casts a grid of 37 by 37 rays along X and keeps the nearest triangle for each, since a
        // back face hidden behind it does not matter.
        size_t hits = 0, fronts = 0;
        for (float y = -0.2f; y <= 0.2f; y += 0.011f)
            for (float z = -0.2f; z <= 0.2f; z += 0.011f) {
                float best = 1e9f;
                Vec3 normal(0.0f);
                for (size_t k = 0; k + 2 < rim->indices.size(); k += 3) {
                    const Vec3 a = rim->positions[rim->indices[k]], b = rim->positions[rim->indices[k + 1]],
                               c = rim->positions[rim->indices[k + 2]];
                    // Solves for the barycentric u and v in the YZ projection; det is twice the
                    // triangle's signed projected area.
                    const float det = (b.y - a.y) * (c.z - a.z) - (c.y - a.y) * (b.z - a.z);
                    // A triangle seen edge-on projects to a line, and dividing by its det would
                    // give useless coordinates.
                    if (std::fabs(det) < 1e-12f) continue;
                    const float u = ((y - a.y) * (c.z - a.z) - (c.y - a.y) * (z - a.z)) / det;
                    const float v = ((b.y - a.y) * (z - a.z) - (y - a.y) * (b.z - a.z)) / det;
                    if (u < 0 || v < 0 || u + v > 1) continue;
                    const float x = a.x + u * (b.x - a.x) + v * (c.x - a.x);
                    // The viewer is at -X, so the smallest x is the surface met first.
                    if (x < best) {
                        best = x;
                        // Left unnormalised, because only the sign of its x is used.
                        normal = glm::cross(b - a, c - a);
                    }
                }
                // The ray went through an opening, so it stays out of the ratio.
                if (best > 1e8f) continue;
                ++hits;
                fronts += normal.x < 0.0f;
            }
        ASSERT_GT(hits, 200u) << d;
        EXPECT_GT(static_cast<double>(fronts) / static_cast<double>(hits), 0.97) << d;
    }
}

TEST(RimTest, DesignsDiffer) {
    const auto& designs = RimDesignNames();
    // Masks are kept in the order of designs, so one index serves both lists.
    std::vector<std::vector<uint8_t>> faces;
    for (const std::string& d : designs)
        faces.push_back(Face(*BuildRim(RimDesign(d))));
    for (size_t i = 0; i < designs.size(); ++i)
        for (size_t j = i + 1; j < designs.size(); ++j)
            EXPECT_GT(test::MaskDifference(faces[i], faces[j]), 0.02) << designs[i] << " vs " << designs[j];
}

TEST(RimTest, NumbersOverrideTheDesign) {
    RegisterCarGenerators();
    const auto six = MeshGenerators::Generate("rim", {{"design", "straight"}});
    // Same design with one number replaced; if the override were ignored, the masks would be equal
    // and the next check would fail.
    const auto twelve = MeshGenerators::Generate("rim", {{"design", "straight"}, {"spokes", 12}});
    EXPECT_GT(test::MaskDifference(Face(*six), Face(*twelve)), 0.02);
    EXPECT_THROW(MeshGenerators::Generate("rim", {{"design", "wagonWheel"}}), ContentError);
    EXPECT_THROW(MeshGenerators::Generate("rim", {{"spokes", 0}}), ContentError);
    EXPECT_THROW(MeshGenerators::Generate("rim", {{"dish", 0.5}}), ContentError);
}

TEST(BrakeTest, DiscAndCaliperFitInsideTheSmallestRim) {
    const auto disc = BuildBrakeDisc({});
    const auto caliper = BuildCaliper({});
    // Applied to the rim's radii only; its x coordinates are compared unscaled.
    constexpr float smallest = 0.75f;  // rim scale of size "070"
    for (const auto& part : {disc, caliper}) {
        // The part's ring: its radial and axial extent.
        float r0 = 1e9f, r1 = 0.0f, x0 = 1e9f, x1 = -1e9f;
        for (const Vec3& v : part->positions) {
            r0 = std::min(r0, Radial(v));
            r1 = std::max(r1, Radial(v));
            x0 = std::min(x0, v.x);
            x1 = std::max(x1, v.x);
        }
        for (const std::string& d : RimDesignNames()) {
            const auto rim = BuildRim(RimDesign(d));
            for (const Vec3& v : rim->positions) {
                const float r = Radial(v) * smallest;
                // Skips rim points beside the part, or closer to the axle than its inner edge.
                // Every remaining point must clear the part's outer radius.
                if (v.x < x0 - 0.002f || v.x > x1 + 0.002f || r < r0 - 0.002f) continue;
                ASSERT_GT(r, r1 + 0.002f) << d << " at x " << v.x << " r " << r;
            }
        }
    }
    ASSERT_EQ(disc->submeshCount(), 2u);
    ASSERT_EQ(caliper->submeshCount(), 1u);
    // The caliper grips the disc's edge behind the axle, above it.
    const Vec3 c = caliper->bounds().center();
    EXPECT_GT(c.y, 0.0f);
    EXPECT_LT(c.z, 0.0f);
    for (const auto& m : {disc, caliper}) {
        const test::TriangleSoup soup = test::Collect(*m, All(*m));
        EXPECT_EQ(test::CheckClosure(soup).boundaryEdges, 0u);
        EXPECT_GT(test::SignedVolume(soup), 0.0);
    }
}

}  // namespace
}  // namespace dg
