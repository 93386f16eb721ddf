#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/physics/PhysicMaterial.h"

namespace dg {

class GameObject;
class RigidBody;
class VehicleController;
class WheelCollider;

// The proving ground: the ground features and the test car the driving checks and the benchmarks use, built
// from engine parts only. Its layout is fixed, so tests can name places on it.
namespace proving {

// Feature places (world space).
inline constexpr float kSlopeAngles[3] = {5.0f, 10.0f, 20.0f};
Vec3 SlopeCenter(int index);                           // a point on slope `index`'s surface
Vec3 SlopeNormal(int index);                           // its up direction; the slope rises toward +z
inline constexpr Vec3 kRampStart{150.0f, 0.0f, 0.0f};  // the ramp rises along +z from here
inline constexpr float kRampLength = 12.0f;
inline constexpr float kRampHeight = 2.5f;
inline constexpr float kRampWidth = 8.0f;
// A long, gentle kicker for full-size cars (the short ramp's lip catches their bumpers).
inline constexpr Vec3 kLaunchRampStart{220.0f, 0.0f, -60.0f};  // rises along +z from here
inline constexpr float kLaunchRampLength = 30.0f;
inline constexpr float kLaunchRampHeight = 3.0f;
inline constexpr float kLaunchRampWidth = 10.0f;
inline constexpr Vec3 kBumpsStart{100.0f, 0.0f, -60.0f};  // bumps run along +z from here
inline constexpr float kBumpsLength = 120.0f;
inline constexpr float kBumpHeight = 0.12f;
inline constexpr float kBumpWavelength = 3.0f;
inline constexpr Vec3 kSandCenter{-45.0f, 0.0f, 0.0f};
inline constexpr Vec3 kOffroadCenter{-45.0f, 0.0f, 40.0f};
inline constexpr float kPatchSize = 30.0f;
inline constexpr Vec3 kWallCenter{0.0f, 2.0f, -120.0f};  // 40 m wide along x, 4 m high, 1 m thick
inline constexpr float kGroundSize = 600.0f;

// Adds a flat triangle-mesh ground of size × size metres in `cells` × `cells` squares, centred at `center`.
GameObject* AddFlatGround(Vec3 center, float size, int cells, const PhysicMaterial& material = {});
// Adds a mesh of `columns` × `rows` squares of `cell` metres whose corner is at `origin`, heights from
// `height(x, z)` (local metres).
template <class F>
GameObject* AddHeightMesh(const char* name, Vec3 origin, int columns, int rows, float cellX, float cellZ,
                          F height, const PhysicMaterial& material = {});
GameObject* AddMeshObject(const char* name, std::vector<Vec3> vertices, std::vector<int32_t> indices,
                          const PhysicMaterial& material);

// Builds the whole ground into the active scene (without a car).
void BuildGround();

struct TestCarOptions {
    float mass = 1200.0f;
    bool withController = true;
    float wheelDampingRate = 0.25f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
};

// The 1,200 kg test car: a 1.8 × 0.6 × 4.2 m body on four 0.34 m wheels (2.7 m wheelbase, 1.6 m track).
struct TestCar {
    Ref<GameObject> root;
    Ref<RigidBody> body;
    Ref<VehicleController> controller;
    std::array<Ref<WheelCollider>, 4> wheels;  // front left, front right, rear left, rear right
};
inline constexpr float kWheelRadius = 0.34f;
inline constexpr float kSuspensionDistance = 0.2f;
inline constexpr float kWheelbase = 2.7f;
inline constexpr float kTrack = 1.6f;
inline constexpr float kWheelMass = 20.0f;
// Height of the car's origin above flat ground when it rests on its springs.
inline constexpr float kRestHeight = kWheelRadius + 0.5f * kSuspensionDistance;

// A car standing on a surface with the given up direction, its nose turned `yawDegrees` about that up.
TestCar SpawnTestCar(Vec3 surfacePoint, float yawDegrees, const TestCarOptions& options = {},
                     Vec3 surfaceUp = Vec3(0, 1, 0));

}  // namespace proving

template <class F>
GameObject* proving::AddHeightMesh(const char* name, Vec3 origin, int columns, int rows, float cellX,
                                   float cellZ, F height, const PhysicMaterial& material) {
    std::vector<Vec3> v;
    std::vector<int32_t> idx;
    v.reserve(static_cast<size_t>((columns + 1) * (rows + 1)));
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= columns; ++c) {
            const float x = static_cast<float>(c) * cellX;
            const float z = static_cast<float>(r) * cellZ;
            v.push_back(origin + Vec3(x, height(x, z), z));
        }
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const int a = r * (columns + 1) + c, b = a + 1, d = a + columns + 1, e = d + 1;
            // Wound so the faces look up.
            idx.insert(idx.end(), {a, d, b, b, d, e});
        }
    return AddMeshObject(name, std::move(v), std::move(idx), material);
}

}  // namespace dg
