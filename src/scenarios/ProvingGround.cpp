/*
 * Assembles a driving ground from mesh colliders and one box wall, and a car from a rigid body, a
 * box body and four wheel colliders. Ground meshes reach a MeshCollider through AddMeshObject:
 * regular grids by way of AddHeightMesh, the tilted slopes and the sheer ramp ends with triangles
 * listed here. SlopeCenter and SlopeNormal use the same angles as the slope meshes, so a car
 * spawned from them stands flush on the surface. SpawnTestCar needs only a point and an up
 * direction, and never looks the ground up.
 */
#include "scenarios/ProvingGround.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/vehicle/VehicleController.h"

namespace dg::proving {

namespace {
constexpr float kSlopeWidth = 30.0f;
constexpr float kSlopeLength = 40.0f;
// High enough to keep the steepest slope off the flat ground: at 20 degrees its low edge lies 20 *
// sin(20°) = 6.8 m below the centre, so about 1.2 m up.
constexpr float kSlopeCenterHeight = 8.0f;
}  // namespace

// Indices 0, 1 and 2 give z = -100, 0 and 100. With slopes 40 m long, that leaves at least 60 m
// between neighbours.
Vec3 SlopeCenter(int index) {
    return {-150.0f, kSlopeCenterHeight, -100.0f + 100.0f * static_cast<float>(index)};
}

// Perpendicular to the climb direction (0, sin a, cos a) used in BuildGround; the two must change
// together. The index is not checked and must be 0 to 2.
Vec3 SlopeNormal(int index) {
    const float a = kSlopeAngles[index] * kDeg2Rad;
    return {0.0f, std::cos(a), -std::sin(a)};
}

GameObject* AddMeshObject(const char* name, std::vector<Vec3> vertices, std::vector<int32_t> indices,
                          const PhysicMaterial& material) {
    GameObject* o = GameObject::Create(name);
    auto* mesh = o->AddComponent<MeshCollider>();
    mesh->material = material;
    mesh->SetTriangles(std::move(vertices), std::move(indices));
    return o;
}

// The height function returns 0, so the whole surface lies at center.y. Half the size is taken off
// x and z because AddHeightMesh wants a corner; `cells` must be above zero, as it divides the
// size.
GameObject* AddFlatGround(Vec3 center, float size, int cells, const PhysicMaterial& material) {
    const float cell = size / static_cast<float>(cells);
    return AddHeightMesh(
        "Ground", center - Vec3(size * 0.5f, 0.0f, size * 0.5f), cells, cells, cell, cell,
        [](float, float) { return 0.0f; }, material);
}

void BuildGround() {
    AddFlatGround(Vec3(0.0f), kGroundSize, 60);

    for (int i = 0; i < 3; ++i) {
        // A tilted plane: along +z it climbs at the slope's angle.
        const float a = kSlopeAngles[i] * kDeg2Rad;
        const Vec3 c = SlopeCenter(i);
        const Vec3 along(0.0f, std::sin(a), std::cos(a));
        std::vector<Vec3> v;
        std::vector<int32_t> idx;
        const int cols = 6, rows = 8;
        for (int r = 0; r <= rows; ++r)
            for (int k = 0; k <= cols; ++k) {
                const float x = (static_cast<float>(k) / cols - 0.5f) * kSlopeWidth;
                // Measured along the incline, not along z, so the surface is 40 m long at every
                // angle and covers less ground the steeper it is.
                const float d = (static_cast<float>(r) / rows - 0.5f) * kSlopeLength;
                v.push_back(c + Vec3(x, 0, 0) + along * d);
            }
        for (int r = 0; r < rows; ++r)
            for (int k = 0; k < cols; ++k) {
                // The four corners of a square, with cols + 1 = 7 vertices to a row: r = 1, k = 2
                // gives 9, 10, 16 and 17. The order p, s, q makes the faces look up, as in
                // AddHeightMesh.
                const int p = r * (cols + 1) + k, q = p + 1, s = p + cols + 1, t = s + 1;
                idx.insert(idx.end(), {p, s, q, q, s, t});
            }
        static constexpr const char* kNames[3] = {"Slope5", "Slope10", "Slope20"};
        AddMeshObject(kNames[i], std::move(v), std::move(idx), {});
    }

    // Two columns of 4 m and twelve rows of 1 m, starting half a width to the left so that
    // kRampStart is the middle of the low edge. Halfway up, at z = 6, the height is 1.25 m.
    AddHeightMesh("Ramp", kRampStart - Vec3(kRampWidth * 0.5f, 0.0f, 0.0f), 2, 12, kRampWidth * 0.5f,
                  kRampLength / 12.0f, [](float, float z) { return kRampHeight * z / kRampLength; });
    // The ramp's far end is a sheer face down to the ground.
    {
        const Vec3 a = kRampStart + Vec3(-kRampWidth * 0.5f, 0.0f, kRampLength);
        std::vector<Vec3> v{a, a + Vec3(0, kRampHeight, 0), a + Vec3(kRampWidth, 0, 0),
                            a + Vec3(kRampWidth, kRampHeight, 0)};
        // This winding turns the face toward +z, away from the ramp.
        AddMeshObject("RampEnd", std::move(v), {0, 2, 1, 1, 2, 3}, {});
    }

    // Rows of 1 m again, but a grade of 3 / 30, about 5.7 degrees against the short ramp's 11.8.
    AddHeightMesh("LaunchRamp", kLaunchRampStart - Vec3(kLaunchRampWidth * 0.5f, 0.0f, 0.0f), 2, 30,
                  kLaunchRampWidth * 0.5f, kLaunchRampLength / 30.0f,
                  [](float, float z) { return kLaunchRampHeight * z / kLaunchRampLength; });
    {
        const Vec3 a = kLaunchRampStart + Vec3(-kLaunchRampWidth * 0.5f, 0.0f, kLaunchRampLength);
        std::vector<Vec3> v{a, a + Vec3(0, kLaunchRampHeight, 0), a + Vec3(kLaunchRampWidth, 0, 0),
                            a + Vec3(kLaunchRampWidth, kLaunchRampHeight, 0)};
        AddMeshObject("LaunchRampEnd", std::move(v), {0, 2, 1, 1, 2, 3}, {});
    }

    // 120 / 0.25 = 480 rows, which gives each 3 m wave twelve steps.
    const int bumpRows = static_cast<int>(kBumpsLength / 0.25f);
    AddHeightMesh("Bumps", kBumpsStart - Vec3(4.0f, 0.0f, 0.0f), 4, bumpRows, 2.0f, 0.25f,
                  [](float, float z) {
                      // A raised cosine that starts level with the ground: 0 at z = 0, the full
                      // 0.12 m at z = 1.5 and 0 again at z = 3.
                      return kBumpHeight * 0.5f * (1.0f - std::cos(2.0f * kPi * z / kBumpWavelength));
                  });

    PhysicMaterial sand;
    sand.ground = GroundKind::Sand;
    sand.offroadStrength = 1.0f;
    // Lifted 5 mm so that the patch lies over the main ground instead of coinciding with it. It is
    // renamed because AddFlatGround calls every mesh "Ground".
    AddFlatGround(kSandCenter + Vec3(0, 0.005f, 0), kPatchSize, 6, sand)->SetName("Sand");
    PhysicMaterial rough;
    rough.ground = GroundKind::OffRoad;
    rough.offroadStrength = 2.0f;
    AddFlatGround(kOffroadCenter + Vec3(0, 0.005f, 0), kPatchSize, 6, rough)->SetName("OffRoad");

    GameObject* wall = GameObject::Create("Wall");
    wall->transform().SetPosition(kWallCenter);
    wall->AddComponent<BoxCollider>()->size = Vec3(40.0f, 4.0f, 1.0f);
}

TestCar SpawnTestCar(Vec3 surfacePoint, float yawDegrees, const TestCarOptions& options, Vec3 surfaceUp) {
    TestCar car;
    const Vec3 up = glm::normalize(surfaceUp);
    // The turn that takes straight up onto the surface's up.
    const Vec3 axis = glm::cross(Vec3(0, 1, 0), up);
    // The cross product's length is the sine of the tilt and up.y its cosine, so atan2 gives the
    // angle. For a vertical up the axis has no length, and the identity avoids dividing by zero.
    const float s = glm::length(axis);
    const Quat tilt = s > 1e-6f ? glm::angleAxis(std::atan2(s, up.y), axis / s) : Quat(1, 0, 0, 0);
    // The yaw applies first and the tilt second, so the nose turns about the surface's up, not the
    // world's.
    const Quat rot = tilt * glm::angleAxis(yawDegrees * kDeg2Rad, Vec3(0, 1, 0));
    GameObject* root = GameObject::Create("TestCar");
    root->transform().SetPositionAndRotation(surfacePoint + up * kRestHeight, rot);
    auto* rb = root->AddComponent<RigidBody>();
    rb->mass = options.mass;
    rb->drag = options.drag;
    rb->angularDrag = options.angularDrag;
    rb->SetCenterOfMass(Vec3(0.0f, 0.1f, 0.0f));
    GameObject* body = GameObject::Create("Body", &root->transform());
    body->transform().SetLocalPosition(Vec3(0.0f, 0.4f, 0.0f));
    BoxCollider* box = body->AddComponent<BoxCollider>();
    box->size = Vec3(1.8f, 0.6f, 4.2f);
    // Slippery and a little springy, like the catalogue cars' bodies.
    box->material.dynamicFriction = box->material.staticFriction = 0.2f;
    box->material.bounciness = 0.2f;
    GameObject::Create("c", &root->transform())->transform().SetLocalPosition(Vec3(0.0f, 0.6f, 0.0f));
    static constexpr const char* kNames[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    for (int i = 0; i < 4; ++i) {
        GameObject* w = GameObject::Create(kNames[i], &root->transform());
        // Even indices are left and the first two are front: i = 0 gives x = -0.8, z = 1.35, and i
        // = 3 gives x = 0.8, z = -1.35. The names and TestCar::wheels rely on this order.
        const float x = (i % 2 == 0 ? -0.5f : 0.5f) * kTrack;
        const float z = (i < 2 ? 0.5f : -0.5f) * kWheelbase;
        w->transform().SetLocalPosition(Vec3(x, 0.0f, z));
        auto* wc = w->AddComponent<WheelCollider>();
        wc->radius = kWheelRadius;
        wc->suspensionDistance = kSuspensionDistance;
        wc->mass = kWheelMass;
        wc->wheelDampingRate = options.wheelDampingRate;
        car.wheels[static_cast<size_t>(i)] = wc;
    }
    // Without a controller, car.controller stays unset, and the caller works the wheel colliders
    // directly.
    if (options.withController) {
        auto* vc = root->AddComponent<VehicleController>();
        for (size_t i = 0; i < 4; ++i)
            vc->wheels[i] = car.wheels[i];
        vc->chassis = body;
        car.controller = vc;
    }
    car.root = root;
    car.body = rb;
    return car;
}

}  // namespace dg::proving
