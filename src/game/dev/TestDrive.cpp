/*
 * Builds a drivable scene in code: a textured ground, a sun with sky and fog, and the player's
 * stored car with its camera, controls and play controller. RegisterScene hands the scene manager
 * a builder, and BuildTestDrive does the work in a fixed order. The ground's colliders come first,
 * since DrawGround makes visible meshes out of them; the car comes later, so that its own
 * colliders are not drawn as ground. If the stored car cannot be built, a test car with a plain
 * camera takes its place and the play controller is left out.
 */
#include "game/dev/TestDrive.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshGenerators.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/sky/SkyController.h"
#include "engine/vehicle/VehicleCamera.h"
#include "game/car/CarAssembly.h"
#include "game/car/CarCatalogue.h"
#include "game/car/CarPaint.h"
#include "game/car/CarPerformance.h"
#include "game/car/FirstRun.h"
#include "game/core/GameScenes.h"
#include "game/core/ProfileKeys.h"
#include "game/core/TheManager.h"
#include "game/dev/ProvingGroundPlaces.h"
#include "scenarios/ProvingGround.h"

namespace dg::proving {
namespace {

// A pale grid on dark asphalt, one cell a tile, so the player can feel the speed.
std::shared_ptr<Texture> GridTexture(Color base, Color line) {
    constexpr int kSize = 64;
    auto t = std::make_shared<Texture>(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Two texels along two sides are enough: the repeated tiles close each cell with their
            // neighbour's line.
            const bool edge = x < 2 || y < 2;
            const unsigned hash =
                (static_cast<unsigned>(x) * 73856093u) ^ (static_cast<unsigned>(y) * 19349663u);
            // The hash gives the same speckle on every run, from 0 up to 16/17 of 0.05. At x 1, y
            // 0 the remainder is 1, so each channel gains about 0.003.
            const float grain = static_cast<float>(hash % 17u) / 17.0f * 0.05f;
            Color c = edge ? line : base;
            t->SetPixel(x, y, Color(c.r + grain, c.g + grain, c.b + grain, 1.0f));
        }
    t->Apply();
    return t;
}

std::shared_ptr<Material> Surface(Color base, Color line, float tiling) {
    auto m = Material::Create("Mobile/DiffuseCustom");
    m->SetMainTexture(GridTexture(base, line));
    // The first two numbers scale the UVs, which DrawGround takes from positions. A tiling of 4
    // gives a scale of 0.25, so one grid cell spans 4 units and x = 8 lands on u = 2.
    m->SetVector("_MainTex_ST", Vec4(1.0f / tiling, 1.0f / tiling, 0.0f, 0.0f));
    return m;
}

// Draws every collider of the ground with a material for its kind of ground.
void DrawGround(Scene& scene) {
    // These materials are made once and shared by all the ground below, so a change to one shows
    // on every object that uses it.
    auto road = Surface(Color(0.22f, 0.22f, 0.23f), Color(0.55f, 0.55f, 0.5f), 4.0f);
    auto sand = Surface(Color(0.78f, 0.66f, 0.45f), Color(0.72f, 0.6f, 0.4f), 4.0f);
    auto rough = Surface(Color(0.32f, 0.42f, 0.2f), Color(0.28f, 0.36f, 0.18f), 4.0f);
    auto concrete = Material::Create("Standard");
    concrete->SetColor(Color(0.7f, 0.68f, 0.64f, 1.0f));
    std::vector<GameObject*> ground;
    for (const auto& o : scene.objects())
        ground.push_back(o.get());
    for (GameObject* o : ground) {
        if (auto* mc = o->GetComponent<MeshCollider>()) {
            auto mesh = std::make_shared<Mesh>();
            mesh->positions = mc->vertices;
            mesh->uvs.reserve(mc->vertices.size());
            // Height is added to z so that an upright face across z does not squeeze the grid into
            // a single row: at z 10, heights 0 and 2 give v 10 and 12.
            for (const Vec3& v : mc->vertices)
                mesh->uvs.emplace_back(v.x, v.z + v.y);
            for (int32_t i : mc->indices)
                mesh->indices.push_back(static_cast<uint32_t>(i));
            // The colliders wind their triangles for the physics; the renderer wants them clockwise from
            // above.
            for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3)
                std::swap(mesh->indices[i + 1], mesh->indices[i + 2]);
            mesh->RecalculateNormals();
            // Some meshes come out upside down after the swap above. A single normal pointing
            // clearly down (y below -0.5) turns the whole mesh back, and the normals are then
            // worked out again to match the new winding.
            bool facesDown = false;
            for (const Vec3& n : mesh->normals)
                facesDown |= n.y < -0.5f;
            if (facesDown) {
                for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3)
                    std::swap(mesh->indices[i + 1], mesh->indices[i + 2]);
                mesh->RecalculateNormals();
            }
            mesh->Apply();
            // The ground never moves: the renderer merges it into cells and culls what is out of view.
            o->SetStatic(true);
            auto* r = o->AddComponent<MeshRenderer>();
            r->mesh = mesh;
            const GroundKind kind = mc->material.ground;
            // Any kind other than Sand and OffRoad gets the road look.
            r->materials = {kind == GroundKind::Sand ? sand : kind == GroundKind::OffRoad ? rough : road};
            // The object's name decides this: a mesh casts a shadow only if its name contains
            // "Ramp", so renaming a ramp removes its shadow.
            r->castShadows =
                o->name().find("Ramp") != std::string::npos ? ShadowCasting::On : ShadowCasting::Off;
        } else if (auto* box = o->GetComponent<BoxCollider>()) {
            o->SetStatic(true);
            auto* r = o->AddComponent<MeshRenderer>();
            r->mesh = meshgen::Box(box->size);
            r->materials = {concrete};
        }
    }
}

void AddSun() {
    GameObject* sunObj = GameObject::Create("Sun");
    sunObj->transform().SetPosition(Vec3(0, 40, 0));
    auto* sun = sunObj->AddComponent<Light>();
    sun->shadows = LightShadows::Soft;
    sun->shadowStrength = 0.8f;
    auto* flare = sunObj->AddComponent<LensFlare>();
    flare->directional = true;
    flare->brightness = 0.4f;
    auto* sky = sunObj->AddComponent<SkyController>();
    sky->sun = sun;
    // An hour of 0 or less counts as not set and becomes noon, so exact midnight cannot be shown
    // here; 18.5 is used as it is.
    sky->SetHour(TheManager::theGameHour > 0.0f ? TheManager::theGameHour : 12.0f);
    RenderSettings& rs = RenderSettings::Active();
    rs.fog = true;
    rs.fogStartDistance = 80.0f;
    rs.fogEndDistance = 400.0f;
}

// The profile of a player who never opened the garage still has a car to drive, and a car chosen
// without its stock choices (a profile edited by hand or a script) gets them as a purchase would.
void EnsureProfile() {
    // A status of 0 marks a profile without a first car. If the catalogue has no entry for that
    // car, nothing is written and the stored car may still fail to build.
    if (Prefs::GetInt(keys::kGameStatus) == 0) {
        if (auto entry = CarCatalogue::ReadEntry(first_run::kFirstCarID))
            first_run::WriteFirstRunProfile(*entry);
    }
    // The car ID is read only now because the first-run profile may just have been written.
    first_run::EnsureStockChoices(Prefs::GetString(keys::kCurrentCarID));
}

// Returns false only when the car itself cannot be built; a missing camera or controls prefab is
// skipped and still counts as success. On failure the CarStart object stays in the scene.
bool SpawnStoredCar() {
    EnsureProfile();
    GameObject* start = GameObject::Create("CarStart");
    start->transform().SetPosition(Vec3(0.0f, 0.2f, 0.0f));
    if (!CarAssembly::CreateCarForGamePlay(&start->transform())) return false;
    CarPerformance::EnableCarSounds(true);
    CarPaint::SetBrakeMaterial(TheManager::brakeLightsOnDefaultEmmision);
    // Looked up after the car is built. Without a vehicle camera, the main camera and camera
    // position keep their earlier values.
    if (VehicleCamera* cam = TheManager::drivo_camera.Get()) {
        TheManager::mainGamePlayCam = cam->gameObject().GetComponentInChildren<Camera>(true);
        if (Camera* lens = TheManager::mainGamePlayCam.Get()) TheManager::cameraPosition = &lens->transform();
    }
    if (auto controls = Resources::Load<Prefab>("UI/DriveControls")) Resources::Instantiate(*controls);
    return true;
}

// The play controller runs the drive as in the open world: HUD, pause, scoring and the car's contacts.
void AddPlayController() {
    if (auto play = Resources::Load<Prefab>("Play/MenuController")) Resources::Instantiate(*play);
    GameObject::Create("ProvingGroundPlaces")->AddComponent<ProvingGroundPlaces>();
}

}  // namespace

void BuildTestDrive(Scene& scene) {
    // The mode flags and time scale outlive a scene, so they are reset before anything is built; a
    // time scale left at 0 by a pause would otherwise freeze the drive.
    TheManager::currentScene = std::string(scenes::kGameplay);
    TheManager::menu = false;
    TheManager::driftMode = false;
    TheManager::driftExtremeMode = false;
    Time::SetTimeScale(1.0f);
    BuildGround();
    DrawGround(scene);
    AddSun();
    if (!SpawnStoredCar()) {
        Log::Warning("The stored car could not be built; the proving ground shows its test car");
        TestCar car = SpawnTestCar(Vec3(0.0f), 0.0f);
        GameObject* cam = GameObject::Create("VehicleCamera");
        cam->AddComponent<VehicleCamera>()->SetTarget(car.root.Get());
        GameObject::Create("Lens", &cam->transform())->AddComponent<Camera>();
        return;
    }
    AddPlayController();
}

// Registering builds nothing yet: the scene is put together when the manager runs the lambda, so
// the profile and game hour are read at that moment.
void RegisterScene() {
    SceneManager::Register(std::string(kSceneName), [](Scene& s) { BuildTestDrive(s); });
}

}  // namespace dg::proving
