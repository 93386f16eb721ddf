/*
 * Checks the shapes made by the mesh generators, the JSON front end that picks a generator by
 * name, and the rules Mesh keeps for its streams. The two helpers below test any mesh for winding
 * and for outward normals, and most tests end in the first of them, since a triangle wound the
 * wrong way is not drawn. Sizes are compared through the bounds. Bad parameters must throw
 * ContentError, and broken streams are refused by Apply.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/ContentError.h"
#include "engine/render/MeshGenerators.h"

namespace dg {
namespace {

// Every triangle's front (clockwise, left-handed) must face the way its vertex normals point, or the
// renderer culls it away.
void ExpectFrontsFollowNormals(const Mesh& m, const std::string& what) {
    // The loop reads three indices at a time, so a count that is not a multiple of three would run
    // past the end.
    ASSERT_EQ(m.indices.size() % 3, 0u) << what;
    int wrong = 0;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        const uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
        // With a clockwise front in left-handed space, this product points out of the front. For
        // the corners (0,0,0), (0,1,0), (3,1,0) it is (0,0,-3), toward a viewer on the -Z side.
        const Vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        // The three normals are added because on a smooth shape they differ from corner to corner.
        // A triangle without area gives 0 and counts as wrong too.
        if (glm::dot(face, m.normals[a] + m.normals[b] + m.normals[c]) <= 0.0f) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << what << ": triangles facing against their normals";
}

// Normals point away from the mesh's centre (closed convex shapes).
void ExpectOutwardNormals(const Mesh& m, const std::string& what) {
    const Vec3 c = m.bounds().center();
    int inward = 0;
    // Works only where every surface point looks away from the centre, so callers leave it out for
    // open shapes. The small margin allows for rounding when a normal is at right angles to the
    // line from the centre.
    for (size_t i = 0; i < m.positions.size(); ++i)
        if (glm::dot(m.positions[i] - c, m.normals[i]) < -1e-4f) ++inward;
    EXPECT_EQ(inward, 0) << what;
}

// One shape to test: how to make it, the size its bounds should have, and whether the check for
// outward normals applies to it.
struct Case {
    const char* name;
    std::function<std::shared_ptr<Mesh>()> make;
    Vec3 size;
    bool convex;
};

TEST(MeshGenerators, ShapesFaceOutwardAndHaveTheirSize) {
    // Outline points are radius and height. A largest radius of 0.5 and a height of 1 give the
    // size {1, 1, 1} expected below. The two outlines run in opposite directions, and both must
    // still come out facing outward.
    const std::vector<Vec2> cone = {{0.0f, 1.0f}, {0.5f, 0.0f}};               // runs down the axis
    const std::vector<Vec2> cup = {{0.0f, 0.0f}, {0.5f, 0.2f}, {0.5f, 1.0f}};  // runs up it
    const std::vector<Vec2> square = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    const Case cases[] = {
        {"box",
         [] {
             return meshgen::Box({2, 1, 4});
         },
         {2, 1, 4},
         true},
        {"plane",
         [] {
             return meshgen::Plane({10, 6}, 3, 2);
         },
         {10, 0, 6},
         false},
        {"cylinder", [] { return meshgen::Cylinder(0.5f, 2.0f, 16); }, {1, 2, 1}, true},
        {"sphere", [] { return meshgen::Sphere(1.0f, 16, 8); }, {2, 2, 2}, true},
        {"disc", [] { return meshgen::Disc(1.0f, 12); }, {2, 0, 2}, false},
        {"lathe", [&] { return meshgen::Lathe(cone, 16); }, {1, 1, 1}, true},
        {"lathe up", [&] { return meshgen::Lathe(cup, 16); }, {1, 1, 1}, true},
        // Half way round, from +X toward +Z.
        {"lathe half", [&] { return meshgen::Lathe(cup, 16, 180.0f); }, {1, 1, 0.5f}, false},
        {"extrude", [&] { return meshgen::Extrude(square, 3.0f); }, {2, 2, 3}, true},
    };
    for (const Case& c : cases) {
        const auto m = c.make();
        ASSERT_TRUE(m) << c.name;
        ASSERT_FALSE(m->indices.empty()) << c.name;
        ExpectFrontsFollowNormals(*m, c.name);
        if (c.convex) ExpectOutwardNormals(*m, c.name);
        const Vec3 size = m->bounds().size();
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(size[k], c.size[k], 0.05f) << c.name << " axis " << k;
    }
    // The size alone cannot show this: a half turn toward -Z would be 0.5 deep as well.
    EXPECT_GT(meshgen::Lathe(cup, 16, 180.0f)->bounds().min.z, -1e-4f) << "a part sweep turns toward +Z";
}

TEST(MeshGenerators, ConcaveOutlineCapsCoverItsAreaOnly) {
    // An L shape of area 3 (a 2x2 square missing one 1x1 corner), wound either way.
    std::vector<Vec2> l = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    // The outline is reversed at the end of each pass, so both windings are tried and it is back
    // in its first order for the extrusion below.
    for (int pass = 0; pass < 2; ++pass) {
        const std::vector<uint32_t> tris = meshgen::TriangulatePolygon(l);
        // Six points give 6 - 2 = 4 triangles, or 12 indices.
        ASSERT_EQ(tris.size(), 12u) << "n - 2 triangles";
        float area = 0.0f;
        for (size_t t = 0; t < tris.size(); t += 3) {
            const Vec2 a = l[tris[t]], b = l[tris[t + 1]], c = l[tris[t + 2]];
            // Twice the signed area of the triangle, negative when it runs clockwise. That is why
            // the sum below takes -cross * 0.5.
            const float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
            EXPECT_LT(cross, 0.0f) << "each triangle faces -Z";
            area += -cross * 0.5f;
        }
        // The square of 4 less the corner of 1. Filling the notch out to the straight line between
        // its ends would give 3.5.
        EXPECT_NEAR(area, 3.0f, 1e-4f);
        std::reverse(l.begin(), l.end());
    }
    ExpectFrontsFollowNormals(*meshgen::Extrude(l, 1.0f), "extruded L");
}

TEST(MeshGenerators, MeshFilesNameAGeneratorAndCheckTheirParameters) {
    auto box = MeshGenerators::FromJson(nlohmann::json::parse(R"({"generator": "box", "size": [2, 3, 4]})"));
    EXPECT_NEAR(box->bounds().size().y, 3.0f, 1e-5f);
    const char* bad[] = {
        R"({"size": [1, 1, 1]})",                                    // no generator
        R"({"generator": "teapot"})",                                // unknown generator
        R"({"generator": "box", "sise": [1, 1, 1]})",                // misspelt parameter
        R"({"generator": "box", "size": [1, 1]})",                   // wrong shape
        R"({"generator": "sphere", "segments": 2})",                 // out of range
        R"({"generator": "extrude", "outline": [[0, 0], [1, 0]]})",  // too few points
    };
    // An unknown parameter is an error and not ignored: "sise" would otherwise give a box of the
    // default size with no hint why.
    for (const char* text : bad)
        EXPECT_THROW(MeshGenerators::FromJson(nlohmann::json::parse(text)), ContentError) << text;
}

TEST(MeshGenerators, GameCodeAddsItsOwnGenerators) {
    // After registering, the generator is reached by its name in the same way as a built-in one,
    // and reads its parameters through GeneratorParams with a default for those left out.
    MeshGenerators::Register("testWedge", [](const GeneratorParams& p) {
        MeshBuilder b;
        const float w = p.Float("width", 1.0f);
        // The corners go up, right and down, which is clockwise for a viewer on the -Z side, so
        // the quad's normal must be (0, 0, -1).
        b.FlatQuad({0, 0, 0}, {0, 1, 0}, {w, 1, 0}, {w, 0, 0});
        return b.Build();
    });
    auto m = MeshGenerators::Generate("testWedge", nlohmann::json::parse(R"({"width": 3})"));
    EXPECT_NEAR(m->bounds().size().x, 3.0f, 1e-5f);
    ExpectFrontsFollowNormals(*m, "builder quad");
    EXPECT_NEAR(m->normals[0].z, -1.0f, 1e-5f) << "a clockwise quad seen from -Z faces -Z";
}

TEST(Mesh, AppendKeepsStreamsAlignedAndMirrorsFlipWinding) {
    Mesh m;
    m.Append(*meshgen::Box(Vec3(1.0f)));
    // A scale of -1 on one axis turns clockwise triangles into counter-clockwise ones. Append has
    // to swap their order back, or the second box would fail the check below.
    m.Append(*meshgen::Box(Vec3(1.0f)), glm::scale(Mat4(1.0f), Vec3(-1, 1, 1)));
    m.Apply();
    EXPECT_EQ(m.submeshCount(), 2u);
    EXPECT_EQ(m.normals.size(), m.positions.size());
    ExpectFrontsFollowNormals(m, "box and its mirror");
}

TEST(Mesh, ApplyRejectsBrokenStreams) {
    Mesh m;
    m.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // Three positions allow the indices 0 to 2, so 3 points past the end.
    m.indices = {0, 1, 3};
    EXPECT_THROW(m.Apply(), std::invalid_argument);
    // The indices are put right first, so the next throw can only come from the texture
    // coordinates: one entry for three positions.
    m.indices = {0, 1, 2};
    m.uvs = {{0, 0}};
    EXPECT_THROW(m.Apply(), std::invalid_argument);
    // An empty stream is allowed and means the mesh has none. Only one whose length differs from
    // the positions is refused.
    m.uvs.clear();
    EXPECT_NO_THROW(m.Apply());
}

}  // namespace
}  // namespace dg
