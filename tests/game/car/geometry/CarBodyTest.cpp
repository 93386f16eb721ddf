/*
 * Checks the generated car bodies: closed shells, sizes, wheel arches, zones, vinyl coordinates,
 * anchors, presets and refused numbers. BuildCarBody turns parameters into one mesh with a submesh
 * for each zone, and shellIndexCount says how many indices at the start of a submesh belong to the
 * shell, with details such as lamps and mirrors after them. Closure and size are measured on the
 * shell alone, other checks on whole submeshes. The body has y up, its nose towards +z and z = 0
 * midway between the axles.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "MeshChecks.h"
#include "engine/core/ContentError.h"
#include "engine/render/MeshGenerators.h"
#include "game/car/geometry/CarAnchors.h"
#include "game/car/geometry/CarBodyMesh.h"
#include "game/car/geometry/CarBodyParams.h"
#include "game/car/geometry/RegisterCarGenerators.h"

namespace dg {
namespace {

// Index ranges that cover just the shell part of each zone, in the form test::Collect takes.
// Closure and volume are asked of the shell alone, so the details must stay out.
std::vector<test::Range> ShellRanges(const CarBodyMesh& body) {
    std::vector<test::Range> r;
    for (size_t z = 0; z < kCarBodyZoneCount; ++z)
        r.push_back({z, static_cast<int64_t>(body.shellIndexCount[z])});
    return r;
}

// Box around the shell, found by following each zone's leading shell indices to their vertices. A
// zone without a shell part adds nothing.
Bounds ShellBounds(const CarBodyMesh& body) {
    Bounds b;
    for (size_t z = 0; z < kCarBodyZoneCount; ++z) {
        const SubMesh sm = body.mesh->submesh(z);
        for (uint32_t k = 0; k < body.shellIndexCount[z]; ++k)
            b.Encapsulate(body.mesh->positions[body.mesh->indices[sm.firstIndex + k]]);
    }
    return b;
}

// Centroid of a zone's vertices.
Vec3 ZoneCentre(const Mesh& m, CarBodyZone zone, Bounds* box = nullptr) {
    const SubMesh sm = m.submesh(static_cast<size_t>(zone));
    // The sum runs over indices, so a vertex shared by several triangles counts several times and
    // the result leans towards finely meshed spots. An empty zone gives the origin and leaves
    // `box` as it was.
    Vec3 sum(0.0f);
    for (uint32_t k = 0; k < sm.indexCount; ++k) {
        const Vec3& p = m.positions[m.indices[sm.firstIndex + k]];
        sum += p;
        if (box) box->Encapsulate(p);
    }
    return sm.indexCount ? sum / static_cast<float>(sm.indexCount) : Vec3(0.0f);
}

class CarBodyPresetTest : public testing::TestWithParam<std::string> {
  protected:
    // Members are initialised in the order they are declared, so `params` must stay above `body`,
    // which is built from it.
    CarBodyParams params = CarBodyParams::Preset(GetParam());
    CarBodyMesh body = BuildCarBody(params);
};

TEST_P(CarBodyPresetTest, ShellIsClosedAndFacesOut) {
    const test::TriangleSoup shell = test::Collect(*body.mesh, ShellRanges(body));
    // In a closed shell each edge belongs to two triangles that run along it in opposite
    // directions, and the three zeros below ask for that.
    const test::Closure c = test::CheckClosure(shell);
    EXPECT_EQ(c.boundaryEdges, 0u) << "first open edge at " << c.firstBoundary.x << ", " << c.firstBoundary.y
                                   << ", " << c.firstBoundary.z;
    EXPECT_EQ(c.nonManifoldEdges, 0u);
    EXPECT_EQ(c.flippedEdges, 0u);
    // A shell turned inside out as a whole would still pass the edge counts, but its volume would
    // come out negative.
    EXPECT_GT(test::SignedVolume(shell), 0.0);
    Vec3 bad(0.0f);
    EXPECT_EQ(test::NormalsAgainstFaces(shell, 1e-7f, &bad), 0u)
        << "first at " << bad.x << ", " << bad.y << ", " << bad.z;
    EXPECT_TRUE(test::AllFinite(*body.mesh));
}

TEST_P(CarBodyPresetTest, DetailsFaceOut) {
    // Lamps, trim and mirrors face the way their normals say, like the shell.
    std::vector<test::Range> details;
    // The ranges take whole submeshes, so the shell is checked again together with the details.
    for (size_t z = 0; z < kCarBodyZoneCount; ++z) {
        const SubMesh sm = body.mesh->submesh(z);
        details.push_back({z, static_cast<int64_t>(sm.indexCount)});
    }
    EXPECT_EQ(test::NormalsAgainstFaces(test::Collect(*body.mesh, details)), 0u);
}

TEST_P(CarBodyPresetTest, SizeMatchesTheNumbers) {
    const Bounds b = ShellBounds(body);
    constexpr float tol = 0.02f;
    // Length, width and height describe the shell without mirrors or lamps. The ground is y = 0,
    // so the top lies at the full height and the lowest point at the ground clearance.
    EXPECT_NEAR(b.size().z, params.length, tol);
    EXPECT_NEAR(b.size().x, params.width, tol);
    EXPECT_NEAR(b.max.y, params.height, tol);
    EXPECT_NEAR(b.center().x, 0.0f, 1e-4f);
    // The nose lies half a wheelbase plus the front overhang ahead of the origin: a wheelbase of
    // 2.6 and an overhang of 0.9 would put it at z = 2.2.
    EXPECT_NEAR(b.max.z, 0.5f * params.wheelbase + params.frontOverhang, tol);
    EXPECT_NEAR(b.min.y, params.groundClearance, tol);
    // Lamps, exhaust tips and mirrors stay within a few centimetres of the shell (mirrors stick out
    // sideways).
    const Bounds all = body.mesh->bounds();
    EXPECT_LT(all.size().z, params.length + 0.04f);
    EXPECT_LT(all.max.y, params.height + 0.04f);
    EXPECT_LT(all.size().x, params.width + 0.45f);
    EXPECT_GE(all.min.y, 0.02f);
}

TEST_P(CarBodyPresetTest, WheelArchesClearTheWheels) {
    // Every vertex and edge midpoint across the tyre's width keeps clear of the tyre (plus 2 cm of travel).
    const CarAnchors anchors = ComputeCarAnchors(params);
    const Mesh& m = *body.mesh;
    // The tyre covers a band of |x| around half the track: a track of 1.5 and a tyre 0.2 wide
    // would give 0.65 to 0.85.
    const float inner = 0.5f * params.track - 0.5f * params.tyreWidth,
                outer = 0.5f * params.track + 0.5f * params.tyreWidth;
    for (const Vec3& wheel : anchors.wheels) {
        // If no point falls within the band, this stays at 1e9 and the upper limit below fails, so
        // a body with nothing around the wheel cannot pass.
        float closest = 1e9f;
        // Measures in side view, from the axle to the point in y and z. Points beside the tyre or
        // on the other side of the car are ignored.
        auto check = [&](const Vec3& p) {
            if (std::fabs(p.x) < inner || std::fabs(p.x) > outer || (p.x < 0) != (wheel.x < 0)) return;
            closest = std::min(closest, std::hypot(p.y - wheel.y, p.z - wheel.z));
        };
        for (size_t k = 0; k + 2 < m.indices.size(); k += 3)
            for (int e = 0; e < 3; ++e) {
                const Vec3& a = m.positions[m.indices[k + static_cast<size_t>(e)]];
                const Vec3& b = m.positions[m.indices[k + static_cast<size_t>((e + 1) % 3)]];
                check(a);
                // A long edge can cut across the arch although both its ends are clear, so its
                // midpoint is tested too.
                check(0.5f * (a + b));
            }
        EXPECT_GT(closest, params.wheelRadius + 0.02f) << "wheel at z " << wheel.z;
        // ... and the arch is no cave: the body comes down round the wheel within 15 cm.
        EXPECT_LT(closest, params.wheelRadius + params.archGap + 0.15f) << "wheel at z " << wheel.z;
    }
}

TEST_P(CarBodyPresetTest, ZonesInTheirPlaces) {
    const Mesh& m = *body.mesh;
    ASSERT_EQ(m.submeshCount(), static_cast<size_t>(kCarBodyZoneCount));
    // z falls towards the tail, so the rear end is the nose less the full length.
    const float front = 0.5f * params.wheelbase + params.frontOverhang, rear = front - params.length;
    for (int z = 0; z < kCarBodyZoneCount; ++z) {
        // Every zone is there, chrome included (exhaust tips, mirror glass).
        if (params.openTop &&
            (z == static_cast<int>(CarBodyZone::Roof) || z == static_cast<int>(CarBodyZone::RearGlass)))
            continue;
        EXPECT_GT(m.submesh(static_cast<size_t>(z)).indexCount, 0u) << "zone " << z;
    }
    Bounds head, tail, reverse, hood, roof, under, glass;
    const Vec3 headC = ZoneCentre(m, CarBodyZone::HeadLights, &head);
    const Vec3 tailC = ZoneCentre(m, CarBodyZone::TailLights, &tail);
    ZoneCentre(m, CarBodyZone::ReverseLights, &reverse);
    const Vec3 hoodC = ZoneCentre(m, CarBodyZone::Hood, &hood);
    const Vec3 underC = ZoneCentre(m, CarBodyZone::Underside, &under);
    const Vec3 glassC = ZoneCentre(m, CarBodyZone::FrontGlass, &glass);
    // The limits use the lamp corner farthest from its end of the car, so the whole lamp has to
    // lie within 45 cm of the nose or tail.
    EXPECT_GT(head.min.z, front - 0.45f);
    EXPECT_LT(tail.max.z, rear + 0.45f);
    EXPECT_LT(reverse.max.z, rear + 0.45f);
    // The whole hood lies ahead of the midpoint between the axles.
    EXPECT_GT(hood.min.z, 0.0f);
    EXPECT_GT(hoodC.y, params.bonnetHeight - 0.25f);
    EXPECT_LT(underC.y, params.groundClearance + params.wheelRadius + 0.2f);
    EXPECT_GT(glassC.y, 0.5f * (params.bonnetHeight + params.height) - 0.15f);
    EXPECT_GT(headC.y, tailC.y - 0.6f);
    if (!params.openTop) {
        Bounds r;
        const Vec3 roofC = ZoneCentre(m, CarBodyZone::Roof, &r);
        EXPECT_GT(roofC.y, params.height - 0.1f);
        EXPECT_NEAR(roofC.x, 0.0f, 0.01f);
    }
    // Pairs are mirror images.
    EXPECT_NEAR(headC.x, 0.0f, 0.01f);
    // A centre near x = 0 could also come from uneven lamps whose vertices balance out, so the
    // outer edges are compared as well.
    EXPECT_NEAR(head.min.x, -head.max.x, 0.01f);
}

TEST_P(CarBodyPresetTest, VinylLayoutRunsNoseToTailOnBothFlanks) {
    const Mesh& m = *body.mesh;
    const float front = 0.5f * params.wheelbase + params.frontOverhang;
    for (CarBodyZone zone : {CarBodyZone::Paint, CarBodyZone::Hood, CarBodyZone::Roof}) {
        const SubMesh sm = m.submesh(static_cast<size_t>(zone));
        // Only the shell part of the three vinyl zones follows the layout, so the loop stops
        // before the details.
        for (uint32_t k = 0; k < std::min(sm.indexCount, body.shellIndexCount[static_cast<size_t>(zone)]);
             ++k) {
            const uint32_t i = m.indices[sm.firstIndex + k];
            const Vec2 uv = m.uvs[i];
            // ASSERT ends the test at the first bad vertex, so one wrong layout does not print
            // thousands of failures.
            ASSERT_GE(uv.x, -1e-4f);
            ASSERT_LE(uv.x, 1.0f + 1e-4f);
            ASSERT_GE(uv.y, 0.0f);
            ASSERT_LE(uv.y, 1.0f);
            // u is the share of the length that lies behind the nose: 0 at the nose, 1 at the
            // tail, and 0.25 for a point 1 m back on a 4 m car. It depends on z alone, so the
            // picture runs the same way on both flanks.
            ASSERT_NEAR(uv.x, (front - m.positions[i].z) / params.length, 1e-3f);
        }
    }
    // The two flanks carry the same picture at mirrored points: find each right-hand shell vertex's mirror.
    std::vector<uint32_t> shell;
    for (CarBodyZone zone : {CarBodyZone::Paint, CarBodyZone::Hood, CarBodyZone::Roof}) {
        const SubMesh sm = m.submesh(static_cast<size_t>(zone));
        for (uint32_t k = 0; k < body.shellIndexCount[static_cast<size_t>(zone)]; ++k)
            shell.push_back(m.indices[sm.firstIndex + k]);
    }
    // Triangles share vertices, so the list repeats indices; sorting brings equal ones together
    // and lets unique drop them.
    std::sort(shell.begin(), shell.end());
    shell.erase(std::unique(shell.begin(), shell.end()), shell.end());
    size_t matched = 0;
    // The mirror search scans the entire list for each vertex, so only every seventh is tried and
    // the search ends after 200 matches.
    for (size_t n = 0; n < shell.size() && matched < 200; n += 7) {
        const uint32_t i = shell[n];
        const Vec3 p = m.positions[i];
        // Leaves out the left flank and the middle, where a point would lie close to its own
        // mirror image or be it.
        if (p.x < 0.3f) continue;
        for (uint32_t j : shell)
            if (std::fabs(m.positions[j].x + p.x) < 1e-5f && std::fabs(m.positions[j].y - p.y) < 1e-5f &&
                std::fabs(m.positions[j].z - p.z) < 1e-5f) {
                EXPECT_NEAR(glm::length(m.uvs[j] - m.uvs[i]), 0.0f, 1e-5f);
                ++matched;
                break;
            }
    }
    // Vertices without a mirror are passed over in silence, so this count is what fails a lopsided
    // shell.
    EXPECT_GT(matched, 50u);
}

TEST_P(CarBodyPresetTest, AnchorsSitOnTheBody) {
    const CarAnchors a = ComputeCarAnchors(params);
    const Mesh& m = *body.mesh;
    // Distance to the nearest vertex, not to the surface, so the limits below must leave room for
    // the spacing of the vertices. An empty zone gives 1e9 and fails.
    auto nearestInZone = [&](const Vec3& p, CarBodyZone zone) {
        const SubMesh sm = m.submesh(static_cast<size_t>(zone));
        float best = 1e9f;
        for (uint32_t k = 0; k < sm.indexCount; ++k)
            best = std::min(best, glm::length(m.positions[m.indices[sm.firstIndex + k]] - p));
        return best;
    };
    const float front = 0.5f * params.wheelbase + params.frontOverhang, rear = front - params.length;
    for (int side = 0; side < 2; ++side) {
        EXPECT_LT(nearestInZone(a.headLights[static_cast<size_t>(side)], CarBodyZone::HeadLights), 0.08f);
        EXPECT_LT(nearestInZone(a.brakeLights[static_cast<size_t>(side)], CarBodyZone::TailLights), 0.08f);
        EXPECT_LT(nearestInZone(a.reverseLights[static_cast<size_t>(side)], CarBodyZone::ReverseLights),
                  0.08f);
        // Index 0 is the side with negative x, and index 1 the other.
        EXPECT_EQ(a.headLights[static_cast<size_t>(side)].x < 0.0f, side == 0);
    }
    // Indicator 0 sits ahead of the middle of the car, and indicator 2 behind it.
    EXPECT_GT(a.indicators[0].z, 0.0f);
    EXPECT_LT(a.indicators[2].z, 0.0f);
    EXPECT_LT(std::fabs(a.indicators[0].x), 0.5f * params.width + 0.02f);
    // Without this an empty list would skip the loop below and pass.
    ASSERT_FALSE(a.exhausts.empty());
    for (const Vec3& e : a.exhausts) {
        EXPECT_LT(e.z, rear + 0.05f);
        EXPECT_LT(e.y, a.brakeLights[0].y);
        EXPECT_LT(nearestInZone(e, CarBodyZone::Chrome), 0.06f);
    }
    const Bounds b = body.mesh->bounds();
    // One centimetre of slack all round and 20 cm upwards, for anchors that sit just above the
    // body.
    const Bounds roomy{b.min - Vec3(0.01f), b.max + Vec3(0.01f, 0.2f, 0.01f)};
    for (const Vec3& p : {a.cameraTarget, a.hoodCamera, a.insideCamera, a.spoilerMount, a.roofScoop})
        EXPECT_TRUE(roomy.Contains(p)) << p.x << " " << p.y << " " << p.z;
    EXPECT_GT(a.hoodCamera.z, a.insideCamera.z);
    EXPECT_LT(a.insideCamera.x, 0.0f);  // left-hand drive
    EXPECT_LT(a.insideCamera.y, params.height);
    EXPECT_GT(a.insideCamera.y, params.bonnetHeight);
    EXPECT_LT(a.spoilerMount.z, 0.0f);
    // Two opposite corners inside a box mean that the whole collider is inside it.
    EXPECT_TRUE(b.Contains(a.collider.min) && b.Contains(a.collider.max));
    // Wheel 0 is on the negative x side and wheel 3 on the rear axle. Their centres lie one wheel
    // radius up, so the tyres touch y = 0.
    EXPECT_NEAR(a.wheels[0].x, -0.5f * params.track, 1e-6f);
    EXPECT_NEAR(a.wheels[3].z, -0.5f * params.wheelbase, 1e-6f);
    EXPECT_NEAR(a.wheels[1].y, params.wheelRadius, 1e-6f);
}

TEST_P(CarBodyPresetTest, StaysWithinTheTriangleBudget) {
    EXPECT_LT(body.mesh->triangleCount(), 6000u);
}

// No name function is given, so the tests are numbered by the preset's place in the list, and
// adding a preset in the middle shifts the numbers after it.
INSTANTIATE_TEST_SUITE_P(Presets, CarBodyPresetTest, testing::ValuesIn(CarBodyParams::PresetNames()));

TEST(CarBodyTest, PresetsLookDifferent) {
    // Side and front silhouettes, on a fixed grid, differ between every two presets.
    const auto& names = CarBodyParams::PresetNames();
    ASSERT_GE(names.size(), 9u);
    std::vector<std::vector<uint8_t>> side, front;
    for (const auto& n : names) {
        const CarBodyMesh b = BuildCarBody(CarBodyParams::Preset(n));
        // Both views use cells of 5 cm: 6 m over 120 and 2.1 m over 42 from the side, 2.4 m over
        // 48 from the front.
        side.push_back(test::Silhouette(*b.mesh, 0, {-3.0f, 0.0f}, {3.0f, 2.1f}, 120, 42));
        front.push_back(test::Silhouette(*b.mesh, 2, {-1.2f, 0.0f}, {1.2f, 2.1f}, 48, 42));
    }
    // Each pair is compared once, 36 pairs for nine presets. The two differences are added, so
    // cars may share one outline if the other differs enough.
    for (size_t i = 0; i < names.size(); ++i)
        for (size_t j = i + 1; j < names.size(); ++j)
            EXPECT_GT(test::MaskDifference(side[i], side[j]) + test::MaskDifference(front[i], front[j]), 0.03)
                << names[i] << " vs " << names[j];
}

TEST(CarBodyTest, OpenBedAndCockpitAreOpenToTheSky) {
    // Straight down the middle of the bed or cockpit the first surface is well below the rail.
    for (const char* name : {"pickup", "roadster"}) {
        const CarBodyParams p = CarBodyParams::Preset(name);
        const CarBodyMesh b = BuildCarBody(p);
        const test::TriangleSoup shell = test::Collect(*b.mesh, ShellRanges(b));
        const CarAnchors a = ComputeCarAnchors(p);
        // The bed is probed 10 cm behind the rear axle, the cockpit at the driver's eye.
        const float z = p.openBed ? -0.5f * p.wheelbase - 0.1f : a.insideCamera.z;
        float top = -1.0f;
        for (const auto& t : shell.tris) {
            // Highest crossing of the vertical line x = 0.2, z.
            const Vec2 q(0.2f, z);
            const Vec3 &A = shell.points[t[0]], &B = shell.points[t[1]], &C = shell.points[t[2]];
            // Twice the signed area of the triangle seen from above. Near zero the triangle stands
            // upright and the vertical line has no single crossing with it, so it is skipped
            // before the division.
            const float d = (B.x - A.x) * (C.z - A.z) - (C.x - A.x) * (B.z - A.z);
            if (std::fabs(d) < 1e-12f) continue;
            // u and v are the weights of B and C at the probe, whose y member holds z. With A (0,
            // 0), B (1, 0) and C (0, 1), the point (0.2, 0.3) gives u = 0.2 and v = 0.3. A
            // negative weight or a sum above 1 puts it outside.
            const float u = ((q.x - A.x) * (C.z - A.z) - (C.x - A.x) * (q.y - A.z)) / d;
            const float v = ((B.x - A.x) * (q.y - A.z) - (q.x - A.x) * (B.z - A.z)) / d;
            if (u < 0 || v < 0 || u + v > 1) continue;
            top = std::max(top, A.y + u * (B.y - A.y) + v * (C.y - A.y));
        }
        EXPECT_LT(top, (p.openBed ? p.tailHeight : p.bootHeight) - 0.25f) << name;
        // `top` starts at -1, so a body with no surface under the probe fails here, as does an
        // opening that goes down to the ground clearance.
        EXPECT_GT(top, p.groundClearance) << name;
    }
}

TEST(CarBodyTest, CarFilesNamePresetAndOverrideNumbers) {
    // The generator name "carBody" is known to MeshGenerators only once this has run.
    RegisterCarGenerators();
    const auto mesh = MeshGenerators::FromJson(
        {{"generator", "carBody"}, {"preset", "muscle"}, {"length", 5.1}, {"height", 1.3}});
    ASSERT_TRUE(mesh);
    // The bounds take in lamps and trim as well as the shell, hence the wider tolerance of 4 cm.
    EXPECT_NEAR(mesh->bounds().size().z, 5.1f, 0.04f);
    EXPECT_NEAR(mesh->bounds().max.y, 1.3f, 0.04f);
    EXPECT_EQ(mesh->submeshCount(), static_cast<size_t>(kCarBodyZoneCount));

    // The refusals have different causes: an unknown preset, an unknown key, a wheelbase that
    // leaves no room for the overhangs, two openings that exclude each other, and text for a
    // number. If unknown keys were ignored, the misspelt "lenght" would quietly leave the length
    // at its default.
    EXPECT_THROW(MeshGenerators::FromJson({{"generator", "carBody"}, {"preset", "limousine"}}), ContentError);
    EXPECT_THROW(MeshGenerators::FromJson({{"generator", "carBody"}, {"lenght", 4.0}}), ContentError);
    EXPECT_THROW(MeshGenerators::FromJson({{"generator", "carBody"}, {"wheelbase", 4.4}}), ContentError);
    EXPECT_THROW(MeshGenerators::FromJson({{"generator", "carBody"}, {"openBed", true}, {"openTop", true}}),
                 ContentError);
    EXPECT_THROW(CarBodyParams::FromJson({{"height", "tall"}}), ContentError);
}

TEST(CarBodyTest, PresetRowsAreCheckedWhenLoaded) {
    // Parameters built by default carry the preset name "sedan", which the case with the duplicate
    // relies on.
    const CarBodyParams sedan{};
    const CarBodyParams van{.preset = "van", .height = 1.96f};
    const struct {
        std::vector<CarBodyParams> rows;
        // Part of the expected message, enough to tell which row was refused and why.
        const char* fault;  // nullptr: the table loads
    } cases[] = {
        {{sedan, van}, nullptr},
        {{sedan, van, sedan}, "preset \"sedan\" is listed twice"},
        {{sedan, {.preset = "short", .wheelbase = 4.4f}}, "preset \"short\": car body: the overhangs"},
        {{{.preset = ""}}, "has no name"},
    };
    for (const auto& c : cases) {
        if (!c.fault) {
            EXPECT_EQ(CarBodyParams::CheckPresets(c.rows).size(), c.rows.size());
            continue;
        }
        try {
            CarBodyParams::CheckPresets(c.rows);
            // Reached only if nothing was thrown. The failure is not fatal, so the remaining cases
            // still run.
            ADD_FAILURE() << "accepted a table with: " << c.fault;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
        }
    }
}

TEST(CarBodyTest, SameNumbersSameMesh) {
    const CarBodyMesh a = BuildCarBody(CarBodyParams::Preset("coupe"));
    const CarBodyMesh b = BuildCarBody(CarBodyParams::Preset("coupe"));
    ASSERT_EQ(a.mesh->positions.size(), b.mesh->positions.size());
    // Compared exactly, without a tolerance, so the builder must not let addresses, hash order or
    // leftover state affect its output.
    EXPECT_TRUE(a.mesh->positions == b.mesh->positions);
    EXPECT_TRUE(a.mesh->indices == b.mesh->indices);
}

}  // namespace
}  // namespace dg

namespace dg {
namespace {

TEST(CarBodyTest, VariedNumbersStillMakeAClosedBody) {
    // Presets with their numbers pushed about (a fixed sequence): whatever a car file says within reason,
    // the shell stays closed and outward, or the numbers are refused.
    uint32_t state = 12345u;
    // A linear congruential generator whose unsigned arithmetic wraps at 32 bits. The upper 24
    // bits, which a float holds exactly, become a share from 0 up to just under 1. The first call
    // leaves the state at 87628868, a share of about 0.0204, so the first length is scaled by
    // about 0.904.
    auto next = [&state](float lo, float hi) {
        state = state * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    int built = 0;
    for (int k = 0; k < 200; ++k) {
        const auto& names = CarBodyParams::PresetNames();
        // The presets take turns, so each of them gets many variants.
        CarBodyParams p = CarBodyParams::Preset(names[static_cast<size_t>(k) % names.size()]);
        // Each draw moves the sequence on, so adding, removing or reordering a line here changes
        // the numbers of all later variants.
        p.length *= next(0.9f, 1.1f);
        p.width *= next(0.95f, 1.05f);
        p.height *= next(0.92f, 1.08f);
        p.wheelbase *= next(0.94f, 1.04f);
        p.groundClearance *= next(0.7f, 1.4f);
        p.archFlare = next(0.0f, 0.06f);
        p.fenderRise = next(0.0f, 0.06f);
        p.bonnetBulge = next(0.0f, 0.05f);
        p.roofTaper = next(0.7f, 0.95f);
        p.rearWindowCurve = next(0.0f, 0.5f);
        p.noseRound = next(0.2f, 0.5f);
        p.tailRound = next(0.15f, 0.4f);
        // Depends on the length and wheelbase already changed above. A length of 4.5 and a
        // wheelbase of 2.7 leave 0.9 at each end, which the draw moves to between 0.765 and 1.035.
        p.frontOverhang = 0.5f * (p.length - p.wheelbase) * next(0.85f, 1.15f);
        CarBodyMesh body;
        try {
            body = BuildCarBody(p);
        } catch (const ContentError&) {
            // Refusing the numbers is a valid outcome, but an exception of another type ends the
            // test as a failure.
            continue;
        }
        ++built;
        const test::TriangleSoup shell = test::Collect(*body.mesh, ShellRanges(body));
        const test::Closure c = test::CheckClosure(shell);
        EXPECT_EQ(c.boundaryEdges + c.nonManifoldEdges + c.flippedEdges, 0u)
            << "variant " << k << " (" << p.preset << ")";
        EXPECT_GT(test::SignedVolume(shell), 0.0) << "variant " << k;
        EXPECT_EQ(test::NormalsAgainstFaces(shell), 0u) << "variant " << k << " (" << p.preset << ")";
        EXPECT_TRUE(test::AllFinite(*body.mesh)) << "variant " << k;
    }
    // More than 120 of the 200 variants must be built, so the test cannot pass by refusing nearly
    // everything.
    EXPECT_GT(built, 120);
}

}  // namespace
}  // namespace dg
