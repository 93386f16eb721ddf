/*
 * Builds a synthetic city and airport apron from generated meshes and registers it as a loadable
 * scene, along with a camera path through it. The builder makes its materials and the repeated
 * meshes once, then places thousands of objects that share them, while each building gets geometry
 * of its own. Random sizes, counts and positions come from one generator that runs through the
 * whole build, so the order of the draws decides the layout. The path function serves twice: here
 * for the camera's starting pose, and in the benchmark loop for the measured frames.
 */
#include "bench_render/BenchCity.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshGenerators.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

namespace dg::bench {
namespace {

constexpr float kBlock = 100.0f;  // street spacing
constexpr int kStreets = 9;       // lines each way, from -400 to 400 m
// Half the span of the street lines: (9 - 1) * 100 / 2 = 400. It isn't derived from kStreets and
// kBlock, so the three must change together, and the points in CameraOnPath with them.
constexpr float kCityHalf = 400.0f;
constexpr float kRoadWidth = 12.0f;
const Vec3 kApronCentre{700.0f, 0.0f, 0.0f};
constexpr float kApronSize = 420.0f;

// A fixed sequence, so every run draws the same city.
struct Lcg {
    uint32_t state = 20261225u;
    float Next() {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits over 2^24: a float holds each such value exactly, so the result can be 0
        // but stays below 1. The building count in BuildCity relies on that.
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
};

// The world's surfaces are matte, as the generated city's shared building material is.
std::shared_ptr<Material> Lit(const Color& c) {
    auto m = Material::Create("Mobile/DiffuseCustom");
    m->SetColor(c);
    return m;
}

// Meshes and materials are shared through their pointers, so over a thousand lane marks hold one
// mesh, and each call adds only an object and its renderer.
void Place(const char* name, const std::shared_ptr<Mesh>& mesh,
           std::vector<std::shared_ptr<Material>> materials, const Vec3& at, float yawDegrees = 0.0f,
           const std::shared_ptr<Mesh>& farMesh = nullptr, float farDistance = 0.0f) {
    GameObject* o = GameObject::Create(name);
    o->SetStatic(true);
    o->transform().SetPosition(at);
    if (yawDegrees != 0.0f) o->transform().SetEulerAngles({0.0f, yawDegrees, 0.0f});
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->materials = std::move(materials);
    r->farMesh = farMesh;
    r->farDistance = farDistance;
}

// A building: a block with a parapet on its roof and bands of windows; the far version is the block alone.
std::shared_ptr<Mesh> BuildingMesh(const Vec3& size, Lcg& rng) {
    auto mesh = std::make_shared<Mesh>();
    // The box is centred on its origin, so lifting it by half its height puts the base at y = 0,
    // and BuildCity can place buildings at ground level.
    mesh->Append(*meshgen::Box(size), glm::translate(Mat4(1.0f), Vec3(0, size.y * 0.5f, 0)), true);
    const float rim = 0.4f;
    // Each row is a size and a centre. The rims are 1 m high and centred 0.5 m above the roof, so
    // they stand on it.
    const Vec3 parapets[4][2] = {
        {{size.x, 1.0f, rim}, {0, size.y + 0.5f, size.z * 0.5f}},
        {{size.x, 1.0f, rim}, {0, size.y + 0.5f, -size.z * 0.5f}},
        {{rim, 1.0f, size.z}, {size.x * 0.5f, size.y + 0.5f, 0}},
        {{rim, 1.0f, size.z}, {-size.x * 0.5f, size.y + 0.5f, 0}},
    };
    for (const auto& p : parapets)
        mesh->Append(*meshgen::Box(p[0]), glm::translate(Mat4(1.0f), p[1]), true);
    // One band per 3.5 m of height: the 18 m terminal gets int(5.14) = 5, at y = 2, 5.5, 9, 12.5
    // and 16.
    const int bands = std::max(1, static_cast<int>(size.y / 3.5f));
    for (int b = 0; b < bands; ++b) {
        const float y = 2.0f + static_cast<float>(b) * 3.5f;
        // Takes effect only for blocks under 3 m, whose single band would come within 1 m of the
        // roof; the ones built here are 8 m or more.
        if (y > size.y - 1.0f) break;
        // Leaves out about 35% of the bands. The number is drawn either way, so a building's
        // height decides how many it uses up, and a change here shifts everything placed at random
        // afterwards.
        if (rng.Next() < 0.35f) continue;
        mesh->Append(*meshgen::Box({size.x + 0.3f, 0.3f, size.z + 0.3f}),
                     glm::translate(Mat4(1.0f), Vec3(0, y, 0)), true);
    }
    mesh->Apply();
    return mesh;
}

void BuildCity() {
    Lcg rng;
    auto asphalt = Lit({0.2f, 0.2f, 0.22f, 1});
    auto paint = Lit({0.9f, 0.9f, 0.85f, 1});
    auto grass = Lit({0.3f, 0.42f, 0.22f, 1});
    auto concrete = Lit({0.62f, 0.6f, 0.57f, 1});
    auto metal = Lit({0.35f, 0.36f, 0.38f, 1});
    auto bark = Lit({0.35f, 0.25f, 0.15f, 1});
    auto leaves = Lit({0.2f, 0.45f, 0.18f, 1});
    auto orange = Lit({0.95f, 0.45f, 0.1f, 1});
    const std::shared_ptr<Material> facades[3] = {Lit({0.72f, 0.66f, 0.58f, 1}), Lit({0.55f, 0.6f, 0.66f, 1}),
                                                  Lit({0.68f, 0.5f, 0.42f, 1})};

    Place("Ground", meshgen::Plane({1400.0f, 1400.0f}, 70, 70), {grass}, {250.0f, -0.05f, 0.0f});

    // Streets: one piece per block side, lane marks every 10 m.
    auto road = meshgen::Box({kBlock, 0.1f, kRoadWidth});
    // 0.02 m high and placed at y = 0.11, so it rests on the road's top at 0.1.
    auto mark = meshgen::Box({3.0f, 0.02f, 0.15f});
    auto lampPost = meshgen::Cylinder(0.12f, 7.0f, 10);
    lampPost->Append(*meshgen::Box({1.2f, 0.25f, 0.4f}), glm::translate(Mat4(1.0f), Vec3(0.5f, 3.5f, 0)),
                     true);
    lampPost->Apply();
    auto bollard = meshgen::Cylinder(0.15f, 1.0f, 8);
    for (int line = 0; line < kStreets; ++line) {
        const float c = -kCityHalf + static_cast<float>(line) * kBlock;
        for (int seg = 0; seg < kStreets - 1; ++seg) {
            const float along = -kCityHalf + (static_cast<float>(seg) + 0.5f) * kBlock;
            for (int dir = 0; dir < 2; ++dir) {
                const Vec3 at = dir == 0 ? Vec3(along, 0.05f, c) : Vec3(c, 0.05f, along);
                const float yaw = dir == 0 ? 0.0f : 90.0f;
                Place("Road", road, {asphalt}, at, yaw);
                for (int k = 0; k < 10; ++k) {
                    // Runs from -45 to 45 in a 100 m piece, so the 10 m spacing carries on across
                    // the joint with the next piece.
                    const float o = -45.0f + static_cast<float>(k) * 10.0f;
                    Place("LaneMark", mark, {paint},
                          dir == 0 ? Vec3(along + o, 0.11f, c) : Vec3(c, 0.11f, along + o), yaw);
                }
                for (int k = 0; k < 4; ++k) {
                    const float o = -37.5f + static_cast<float>(k) * 25.0f;
                    for (float side : {-1.0f, 1.0f}) {
                        // 1 m beyond the road's edge: 6 + 1 = 7 m from the centre line.
                        const float off = side * (kRoadWidth * 0.5f + 1.0f);
                        const Vec3 lamp =
                            dir == 0 ? Vec3(along + o, 3.5f, c + off) : Vec3(c + off, 3.5f, along + o);
                        Place("StreetLamp", lampPost, {metal}, lamp, yaw + (side > 0 ? 180.0f : 0.0f));
                        const Vec3 b = dir == 0 ? Vec3(along + o + 12.0f, 0.5f, c + off)
                                                : Vec3(c + off, 0.5f, along + o + 12.0f);
                        Place("Bollard", bollard, {metal}, b);
                    }
                }
            }
        }
    }

    // Blocks: buildings round the edge of each, trees between them.
    auto tree = meshgen::Cylinder(0.2f, 3.0f, 8);
    // Appended without the `true` that the other meshes pass; the tree is also the one object
    // placed with two materials, for trunk and crown.
    tree->Append(*meshgen::Sphere(1.8f, 10, 7), glm::translate(Mat4(1.0f), Vec3(0, 3.2f, 0)));
    tree->Apply();
    for (int bx = 0; bx < kStreets - 1; ++bx)
        for (int bz = 0; bz < kStreets - 1; ++bz) {
            // For the first block -400 + 6 + 4 = -390. With inner = 80 the usable square ends at
            // -310, again 4 m short of the next road.
            const Vec3 corner(-kCityHalf + static_cast<float>(bx) * kBlock + kRoadWidth * 0.5f + 4.0f, 0.0f,
                              -kCityHalf + static_cast<float>(bz) * kBlock + kRoadWidth * 0.5f + 4.0f);
            const float inner = kBlock - kRoadWidth - 8.0f;
            // Gives 4, 5 or 6; over 64 blocks that comes to about 320 buildings.
            const int count = 4 + static_cast<int>(rng.Next() * 3.0f);
            for (int i = 0; i < count; ++i) {
                const Vec3 size(rng.Range(12.0f, 26.0f), rng.Range(8.0f, 60.0f), rng.Range(12.0f, 26.0f));
                const float u = (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
                const bool rowA = i % 2 == 0;
                // Even buildings stand along the low-z side of the block, odd ones along the
                // high-x side. Both share one count, so with four buildings the even ones sit 10
                // and 50 m along, the odd ones 30 and 70 m.
                const Vec3 at = corner + Vec3(rowA ? u * inner : inner - size.x * 0.5f, 0.0f,
                                              rowA ? size.z * 0.5f : u * inner);
                Place("Building", BuildingMesh(size, rng), {facades[i % 3]}, at, 0.0f, meshgen::Box(size),
                      160.0f);
            }
            for (int t = 0; t < 10; ++t)
                Place("Tree", tree, {bark, leaves},
                      corner + Vec3(rng.Range(30.0f, inner - 10.0f), 1.5f, rng.Range(30.0f, inner - 10.0f)),
                      rng.Range(0.0f, 360.0f));
        }

    // The apron: tarmac, hangars, a terminal, marks, carts and cones.
    Place("Apron", meshgen::Box({kApronSize, 0.1f, kApronSize}), {concrete},
          kApronCentre + Vec3(0, 0.05f, 0));
    for (int h = 0; h < 4; ++h)
        Place("Hangar", meshgen::Box({60.0f, 22.0f, 45.0f}), {metal},
              kApronCentre + Vec3(-150.0f + static_cast<float>(h) * 100.0f, 11.0f, 170.0f));
    Place("Terminal", BuildingMesh({300.0f, 18.0f, 30.0f}, rng), {facades[1]},
          kApronCentre + Vec3(0, 0, -180.0f));
    auto cart = meshgen::Box({2.0f, 1.4f, 3.5f});
    auto cone = meshgen::Cylinder(0.25f, 0.8f, 8);
    for (int i = 0; i < 40; ++i)
        for (int k = 0; k < 8; ++k)
            Place("ApronMark", mark, {paint},
                  kApronCentre + Vec3(-195.0f + static_cast<float>(i) * 10.0f, 0.11f, -120.0f + k * 35.0f));
    // Heights here are half the object plus the apron's 0.1 m thickness: 0.7 + 0.1 for a cart, 0.4
    // + 0.1 for a cone.
    for (int i = 0; i < 120; ++i)
        Place("Cart", cart, {orange},
              kApronCentre + Vec3(rng.Range(-190.0f, 190.0f), 0.8f, rng.Range(-150.0f, 140.0f)),
              rng.Range(0, 360));
    for (int i = 0; i < 300; ++i)
        Place("Cone", cone, {orange},
              kApronCentre + Vec3(rng.Range(-200.0f, 200.0f), 0.5f, rng.Range(-160.0f, 150.0f)));
    for (int i = 0; i < 24; ++i)
        Place("ApronLamp", lampPost, {metal},
              kApronCentre + Vec3(-190.0f + static_cast<float>(i) * 16.5f, 3.5f, 150.0f));
}

}  // namespace

// Moves at constant speed, as t is a share of the path's whole length and not of its number of
// legs. Values outside 0...1 stay at the ends.
void CameraOnPath(float t, Vec3& position, Vec3& lookAt) {
    // Down the middle street (z = 0) from one end of the city to the other, then over the apron.
    const Vec3 points[] = {
        {-380.0f, 1.8f, 3.0f}, {380.0f, 1.8f, 3.0f}, {520.0f, 2.5f, 0.0f}, {890.0f, 2.5f, 20.0f}};
    float lengths[3], total = 0.0f;
    for (int i = 0; i < 3; ++i)
        total += lengths[i] = glm::length(points[i + 1] - points[i]);
    float d = std::clamp(t, 0.0f, 1.0f) * total;
    int i = 0;
    // The legs are about 760, 140 and 371 m. At t = 0.75, d is 953, which leaves 53 m into the
    // last leg. Stopping at i = 2 keeps points[i + 1] inside the array.
    while (i < 2 && d > lengths[i])
        d -= lengths[i++];
    const Vec3 dir = glm::normalize(points[i + 1] - points[i]);
    position = points[i] + dir * d;
    // 20 m ahead and 1 m down, so the view tilts about 3 degrees below the direction of travel.
    lookAt = position + dir * 20.0f + Vec3(0.0f, -1.0f, 0.0f);
}

void RegisterBenchCity() {
    // The lambda captures nothing and BuildCity starts a new generator, so each load builds the
    // world anew from the same seed.
    SceneManager::Register(kBenchCityScene, [](Scene&) {
        BuildCity();
        GameObject* sunObj = GameObject::Create("Sun");
        sunObj->transform().SetEulerAngles({50.0f, 30.0f, 0.0f});
        auto* sun = sunObj->AddComponent<Light>();
        sun->shadows = LightShadows::Soft;
        sun->shadowStrength = 0.8f;
        // RenderBench finds the camera by this name, so the two must match.
        GameObject* camObj = GameObject::Create("BenchCamera");
        auto* cam = camObj->AddComponent<Camera>();
        Vec3 at, look;
        // RenderBench moves the camera only in the measured frames, so its warm-up frames are
        // drawn from this first point.
        CameraOnPath(0.0f, at, look);
        camObj->transform().SetPosition(at);
        camObj->transform().LookAt(look);
        // Medium graphics: the world is seen 350 m far.
        RenderSettings::Active().SetViewDistance(*cam, 350.0f);
    });
}

}  // namespace dg::bench
