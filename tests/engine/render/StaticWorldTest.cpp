/*
 * Checks how static renderers are gathered into the cells of a grid and then picked for a camera.
 * Put places the pieces, Sync reads them from the shared RenderWorld, and Collect fills a View
 * with the batches and instances a frustum sees; moving and transparent pieces go to a separate
 * loose list. After objects change, Sync has to run before Collect or the build counts can show
 * it. Several tests compare triangle counts, since a merged batch no longer tells its objects
 * apart.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Frustum.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshGenerators.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/StaticWorld.h"
#include "support/TestEngine.h"

namespace dg {
namespace {

// Adding the component is what lists it in RenderWorld, so Sync finds the piece without being
// handed the result. The static flag and the place are set before that, the mesh and material
// after it, and all of them before the test calls Sync.
MeshRenderer* Put(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material,
                  const Vec3& at, bool isStatic = true) {
    GameObject* o = GameObject::Create("Piece");
    o->SetStatic(isStatic);
    o->transform().SetPosition(at);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->materials = {material};
    return r;
}

// Projection times view, in that order, takes a point from the world to the camera and then to
// clip space. The up direction is the y axis, so a view straight along y would leave lookAt with
// two parallel vectors; callers that look down shift the target or the eye a little in z for this
// reason.
Frustum ViewFrom(const Vec3& eye, const Vec3& target, float farClip = 400.0f) {
    const Mat4 proj = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, farClip);
    return Frustum::FromMatrix(proj * glm::lookAt(eye, target, Vec3(0, 1, 0)));
}

// Counts what would be drawn: a batch once, an instanced mesh once for each of its matrices. A
// mesh of 12 triangles with 5 matrices adds 60.
size_t TrianglesIn(const StaticWorld::View& v) {
    size_t n = 0;
    for (const auto* b : v.batches)
        n += static_cast<size_t>(b->triangles);
    for (const auto* s : v.instances)
        n += static_cast<size_t>(s->triangles) * s->matrices.size();
    return n;
}

// Whatever the per-object test would draw, the cell grid draws too: a table of cameras over a scattered
// town of boxes of varied height (tall ones stick far out of their cell's square) in two materials.
TEST(StaticWorld, CullingNeverDropsAnObjectTheCameraSees) {
    test::TestEngine t;
    auto brick = Material::Create("Standard");
    auto stone = Material::Create("Standard");
    std::vector<MeshRenderer*> pieces;
    uint32_t seed = 7;
    // A fixed seed gives the same sequence of numbers on every run. The unsigned product wraps
    // around by definition, and the shift keeps the upper 24 bits, which a float holds exactly;
    // divided by 2^24 they give a value from 0 up to, but not including, 1.
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f;
    };
    for (int i = 0; i < 300; ++i) {
        const Vec3 size(2.0f + next() * 20.0f, 1.0f + next() * 120.0f, 2.0f + next() * 20.0f);
        // Half the height as y stands each box on the ground, whatever its size.
        pieces.push_back(Put(meshgen::Box(size), i % 2 ? brick : stone,
                             {next() * 1000.0f - 500.0f, size.y * 0.5f, next() * 1000.0f - 500.0f}));
    }
    StaticWorld world;
    world.Sync(RenderWorld::Get());
    ASSERT_EQ(world.gatheredCount(), pieces.size());
    EXPECT_TRUE(world.looseRenderers().empty());
    struct Case {
        Vec3 eye, target;
        float farClip;
    };
    const Case cases[] = {
        {{0, 2, 0}, {100, 2, 0}, 400},       {{0, 2, 0}, {-100, 30, 40}, 250},
        {{-480, 300, -480}, {0, 0, 0}, 900}, {{300, 1.5f, -200}, {300, 150, -190}, 400},
        {{0, 800, 0}, {1, 0, 0}, 1200},      {{490, 5, 490}, {-490, 5, -490}, 350},
    };
    StaticWorld::View view;
    for (const Case& c : cases) {
        const Frustum f = ViewFrom(c.eye, c.target, c.farClip);
        // The view is reused for each camera, so Collect has to start it afresh; cells left from
        // the previous camera would spoil the sum checked next.
        world.Collect(f, c.eye, -1, false, view);
        EXPECT_EQ(view.visibleCells + view.culledCells, static_cast<int>(world.cells().size()));
        int seen = 0;
        for (const MeshRenderer* r : pieces) {
            const Bounds wb = r->worldBounds();
            // The check runs one way: a box the frustum sees must be drawn, while the grid is free
            // to draw more than that.
            if (!f.Visible(wb)) continue;
            ++seen;
            bool drawn = false;
            // A box counts as drawn when a batch of its own material encloses both corners of its
            // bounds.
            for (const auto* b : view.batches)
                drawn |= b->material == r->materials[0] && b->bounds.Contains(wb.min) &&
                         b->bounds.Contains(wb.max);
            EXPECT_TRUE(drawn) << "a box at " << wb.center().x << ", " << wb.center().z << " seen from "
                               << c.eye.x << ", " << c.eye.y << ", " << c.eye.z << " was left out";
        }
        // Without this, a camera that saw no box at all would pass the loop above with nothing
        // checked.
        EXPECT_GT(seen, 0);
    }
    // Looking at the sky from the middle of a 1 km town leaves most cells out.
    world.Collect(ViewFrom({0, 2, 0}, {0, 100, 1}, 400.0f), {0, 2, 0}, -1, false, view);
    EXPECT_GT(view.culledCells, view.visibleCells);
}

// A ground larger than a cell is cut along the grid, and no triangle is lost or doubled; objects that move
// and transparent ones are drawn one by one.
TEST(StaticWorld, CutsLargeGroundsAndLeavesMovingAndSeeThroughObjectsLoose) {
    test::TestEngine t;
    auto grass = Material::Create("Standard");
    // Sixty divisions over 600 m make squares of 10 m, small enough to be shared out among cells
    // some 60 m wide.
    auto ground = meshgen::Plane({600.0f, 600.0f}, 60, 60);
    Put(ground, grass, {0, 0, 0});
    MeshRenderer* car = Put(meshgen::Box({2, 1, 4}), grass, {0, 1, 0}, false);
    MeshRenderer* glass = Put(meshgen::Box({2, 1, 4}), Material::Create("DriftGarage/Glass"), {5, 1, 0});
    StaticWorld world;
    world.Sync(RenderWorld::Get());
    EXPECT_GE(world.cells().size(), 100u) << "600 m across is about ten cells each way";
    StaticWorld::View view;
    // From 2000 m up, 60 degrees cover about 2300 m of ground in the narrower direction, so the
    // whole plane is in view. The triangle count must then match the source mesh: fewer would mean
    // lost triangles, more would mean doubled ones.
    world.Collect(ViewFrom({0, 2000, 0}, {0, 0, 0.01f}, 5000.0f), {0, 2000, 0}, -1, false, view);
    EXPECT_EQ(TrianglesIn(view), ground->triangleCount());
    EXPECT_EQ(view.culledCells, 0);
    const auto& loose = world.looseRenderers();
    EXPECT_NE(std::find(loose.begin(), loose.end(), car), loose.end());
    EXPECT_NE(std::find(loose.begin(), loose.end(), glass), loose.end());
    // Objects are counted, not pieces: the ground is one however many cells it is cut into.
    EXPECT_EQ(world.gatheredCount(), 1u);
}

// Props repeated often enough are kept once with every place; a rare one is merged.
TEST(StaticWorld, RepeatedPropsAreInstancedWithEveryPlace) {
    test::TestEngine t;
    auto metal = Material::Create("Standard");
    auto lamp = meshgen::Cylinder(0.1f, 6.0f, 8);
    std::vector<Vec3> places;
    for (int i = 0; i < 12; ++i)
        places.push_back({static_cast<float>(i) * 20.0f, 3.0f, 5.0f});
    for (const Vec3& p : places)
        Put(lamp, metal, p);
    auto bench = meshgen::Box({2, 0.5f, 0.5f});
    // One short of kMinInstances, the largest number of repeats that is still merged.
    for (int i = 0; i < StaticWorld::kMinInstances - 1; ++i)
        Put(bench, metal, {static_cast<float>(i) * 20.0f, 0.25f, -5.0f});
    StaticWorld world;
    world.Sync(RenderWorld::Get());
    StaticWorld::View view;
    // From 300 m up the view reaches about 300 m to either side in x, so the lamps from x = 0 to
    // 220 are all inside it.
    world.Collect(ViewFrom({100, 300, 0}, {100, 0, 0.01f}, 1000.0f), {100, 300, 0}, -1, false, view);
    std::vector<Vec3> drawn;
    for (const auto* s : view.instances) {
        EXPECT_EQ(s->mesh, lamp);
        // The fourth column of a matrix is its translation, which gives the place of the lamp.
        for (const Mat4& m : s->matrices)
            drawn.push_back(Vec3(m[3]));
    }
    ASSERT_EQ(drawn.size(), places.size()) << "every lamp is drawn once";
    for (const Vec3& p : places)
        EXPECT_NE(std::find(drawn.begin(), drawn.end(), p), drawn.end());
    size_t benchTriangles = 0;
    for (const auto* b : view.batches)
        benchTriangles += static_cast<size_t>(b->triangles);
    EXPECT_EQ(benchTriangles, bench->triangleCount() * (StaticWorld::kMinInstances - 1))
        << "three benches are merged, not instanced";
}

// Far versions switch where the camera is `farDistance` from the object's box, merged or on their own.
TEST(StaticWorld, FarVersionsSwitchAtTheirDistance) {
    test::TestEngine t;
    auto wall = Material::Create("Standard");
    auto detailed = meshgen::Sphere(5.0f, 24, 16);
    // Both shapes are 10 m across, so near and far versions fill the same box, with its near face
    // at x = -5.
    auto plain = meshgen::Box(Vec3(10.0f));
    MeshRenderer* building = Put(detailed, wall, {0, 5, 0});
    building->farMesh = plain;
    building->farDistance = 100.0f;
    MeshRenderer* moving = Put(detailed, wall, {0, 5, 40}, false);
    moving->farMesh = plain;
    moving->farDistance = 100.0f;
    StaticWorld world;
    world.Sync(RenderWorld::Get());
    StaticWorld::View view;
    struct Case {
        float distance;  // from the building's box
        size_t triangles;
    };
    for (const Case c : {Case{99.0f, detailed->triangleCount()}, Case{101.0f, plain->triangleCount()}}) {
        // For 99 m the eye stands at x = -104, which is 99 m from the box but 104 m from its
        // centre. Measuring from the centre would already choose the plain mesh here, so this case
        // tells the two apart.
        const Vec3 eye(-5.0f - c.distance, 5, 0);
        world.Collect(ViewFrom(eye, {0, 5, 0}, 1000.0f), eye, -1, false, view);
        EXPECT_EQ(TrianglesIn(view), c.triangles) << "at " << c.distance << " m";
    }
    // The moving sphere is loose and adds nothing to the view's triangles, so it is asked directly
    // which mesh it would show.
    EXPECT_EQ(moving->MeshSeenFrom({-5.0f - 99.0f, 5, 40}), detailed);
    EXPECT_EQ(moving->MeshSeenFrom({-5.0f - 101.0f, 5, 40}), plain);
    moving->farDistance = 0.0f;
    EXPECT_EQ(moving->MeshSeenFrom({-1000.0f, 5, 40}), detailed) << "no far distance, no switch";
}

// A far prop switched off and on again (by distance) redoes only its own cell; a scene's worth of new
// objects, or a change to a ground cut across cells, gathers everything again.
TEST(StaticWorld, GathersOnlyTheCellsOfObjectsSwitchedOnOrOff) {
    test::TestEngine t;
    auto m = Material::Create("Standard");
    auto box = meshgen::Box(Vec3(1.0f));
    std::vector<MeshRenderer*> boxes;
    // The row is almost 1.2 km long, so a single box touches a small part of the grid. Odd boxes
    // share one material and even ones have their own; box 7, switched below, is one of those that
    // share.
    for (int i = 0; i < 40; ++i)
        boxes.push_back(
            Put(box, i % 2 ? m : Material::Create("Standard"), {static_cast<float>(i) * 30.0f, 0, 0}));
    MeshRenderer* ground = Put(meshgen::Plane({300.0f, 300.0f}, 10, 10), m, {0, 0, 100});
    StaticWorld world;
    world.Sync(RenderWorld::Get());
    EXPECT_EQ(world.buildCount(), 1u);
    // Neither a second Sync without changes nor one after adding a moving box may build anything,
    // so full and partial builds still add up to the first one.
    world.Sync(RenderWorld::Get());
    Put(box, m, {0, 5, 0}, false);
    world.Sync(RenderWorld::Get());
    EXPECT_EQ(world.buildCount() + world.partialBuildCount(), 1u)
        << "a moving object does not touch the cells";

    StaticWorld::View view;
    const Vec3 eye(600, 1000, 1);
    // From 1000 m up the view spans about 1000 m to either side of x = 600, enough for the whole
    // row and the ground. The triangle count therefore changes with the objects and not with the
    // culling.
    const Frustum all = ViewFrom(eye, {600, 0, 0}, 3000.0f);
    world.Collect(all, eye, -1, false, view);
    const size_t full = TrianglesIn(view);
    boxes[7]->gameObject().SetActive(false);
    world.Sync(RenderWorld::Get());
    EXPECT_EQ(world.buildCount(), 1u);
    EXPECT_EQ(world.partialBuildCount(), 1u);
    world.Collect(all, eye, -1, false, view);
    EXPECT_EQ(TrianglesIn(view), full - box->triangleCount()) << "the box switched off is gone, nothing else";
    boxes[7]->gameObject().SetActive(true);
    world.Sync(RenderWorld::Get());
    world.Collect(all, eye, -1, false, view);
    EXPECT_EQ(TrianglesIn(view), full) << "and back";
    EXPECT_EQ(world.partialBuildCount(), 2u);

    ground->gameObject().SetActive(false);
    world.Sync(RenderWorld::Get());
    EXPECT_EQ(world.buildCount(), 2u) << "the ground lay in many cells";
    world.SetEnabled(false);
    world.Sync(RenderWorld::Get());
    // The 40 boxes and the moving one make 41; the ground is still inactive and so is not among
    // them.
    EXPECT_EQ(world.looseRenderers().size(), 41u) << "switched off, every renderer is drawn on its own";
}

}  // namespace
}  // namespace dg
