/*
 * Builds the garage in code: the room with its props and lamps, a turntable, the camera rig, the
 * manager with its audio sources, and the UI root. BuildGarage wires things as it goes: the camera
 * and its effects are made first, then handed to the manager's rig and settings, and the screens
 * are built last. Mesh objects go through Solid, which takes a mesh, a material and a world
 * position. All the registered scene names lead to this one builder.
 */
#include "game/garage/GarageScene.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshGenerators.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/sky/SkyController.h"
#include "engine/ui/UiRoot.h"
#include "game/core/GameScenes.h"
#include "game/core/TheManager.h"
#include "game/garage/GarageCameraRig.h"
#include "game/garage/GarageSettings.h"
#include "game/garage/MainGarageManager.h"

namespace dg::garage {
namespace {

std::shared_ptr<Material> Lit(const Color& c, float gloss) {
    auto m = Material::Create("Standard");
    m->SetColor(c);
    m->SetFloat("_Glossiness", gloss);
    return m;
}

// An unlit material shows its colour whatever the lamps do, which makes the strips and the
// turntable ring look as if they glow.
std::shared_ptr<Material> Glow(const Color& c) {
    auto m = Material::Create("Unlit/Color");
    m->SetColor(c);
    return m;
}

// The position is in world space even though the object has a parent, while the rotation is local
// to that parent. Objects come out static, so a part that has to move needs the flag cleared
// afterwards.
GameObject* Solid(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat, const Vec3& at,
                  Transform* parent, const Vec3& euler = Vec3(0.0f)) {
    GameObject* o = GameObject::Create(name, parent);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->materials = {std::move(mat)};
    o->transform().SetPosition(at);
    o->transform().SetLocalEulerAngles(euler);
    o->SetStatic(true);
    return o;
}

// The room: a polished floor, walls and ceiling, light strips, and the props of a working garage.
void BuildRoom() {
    GameObject* room = GameObject::Create("GarageRoom");
    Transform* r = &room->transform();
    const auto floor = Lit(Color(0.20f, 0.21f, 0.23f, 1.0f), 0.75f);
    const auto wall = Lit(Color(0.36f, 0.38f, 0.42f, 1.0f), 0.2f);
    const auto trim = Lit(Color(0.95f, 0.42f, 0.10f, 1.0f), 0.5f);
    const auto dark = Lit(Color(0.06f, 0.06f, 0.07f, 1.0f), 0.3f);
    const auto steel = Lit(Color(0.55f, 0.57f, 0.60f, 1.0f), 0.8f);
    const auto red = Lit(Color(0.70f, 0.10f, 0.09f, 1.0f), 0.6f);
    const auto light = Glow(Color(1.0f, 0.97f, 0.90f, 1.0f));
    // Boxes are placed by their centre: 0.2 thick at -0.1 puts the floor's surface at y = 0, the
    // height the props below are measured from. The ceiling's underside is at 6.5 in the same way.
    Solid("Floor", meshgen::Box(Vec3(28.0f, 0.2f, 28.0f)), floor, Vec3(0.0f, -0.1f, 0.0f), r);
    Solid("Ceiling", meshgen::Box(Vec3(28.0f, 0.2f, 28.0f)), wall, Vec3(0.0f, 6.6f, 0.0f), r);
    // This is the distance to the middle of a wall. Walls are 0.3 thick, so their inner faces are
    // at 12.85.
    const float half = 13.0f;
    Solid("WallNorth", meshgen::Box(Vec3(28.0f, 6.6f, 0.3f)), wall, Vec3(0.0f, 3.3f, half), r);
    Solid("WallSouth", meshgen::Box(Vec3(28.0f, 6.6f, 0.3f)), wall, Vec3(0.0f, 3.3f, -half), r);
    Solid("WallEast", meshgen::Box(Vec3(0.3f, 6.6f, 28.0f)), wall, Vec3(half, 3.3f, 0.0f), r);
    Solid("WallWest", meshgen::Box(Vec3(0.3f, 6.6f, 28.0f)), wall, Vec3(-half, 3.3f, 0.0f), r);
    // At 12.8 and 0.1 thick, a stripe reaches from 12.75 to 12.85: its back meets the wall's face
    // and the rest stands out into the room.
    for (float z : {-half + 0.2f, half - 0.2f})
        Solid("Stripe", meshgen::Box(Vec3(27.0f, 0.25f, 0.1f)), trim, Vec3(0.0f, 1.2f, z), r);
    for (float x : {-half + 0.2f, half - 0.2f})
        Solid("Stripe", meshgen::Box(Vec3(0.1f, 0.25f, 27.0f)), trim, Vec3(x, 1.2f, 0.0f), r);
    for (float x : {-6.0f, 0.0f, 6.0f})
        Solid("LightStrip", meshgen::Box(Vec3(0.4f, 0.08f, 18.0f)), light, Vec3(x, 6.45f, 0.0f), r);
    // Tyre stacks, tool cabinets, a workbench and shelving along the walls.
    for (int s = 0; s < 3; ++s)
        for (int k = 0; k < 4; ++k)
            Solid("Tyre", meshgen::Cylinder(0.36f, 0.24f, 24), dark,
                  Vec3(-10.5f + s * 1.0f, 0.12f + k * 0.25f, 10.8f - s * 0.3f), r);
    // Cabinets 1.2 wide at steps of 1.3 leave a gap of 0.1, and a centre at half their height of
    // 1.1 stands them on the floor.
    for (int i = 0; i < 3; ++i)
        Solid("ToolCabinet", meshgen::Box(Vec3(1.2f, 1.1f, 0.6f)), red, Vec3(5.0f + i * 1.3f, 0.55f, 12.4f),
              r);
    // The bench top's underside is at 0.9, exactly the top of the base below it; change one height
    // and the other must follow.
    Solid("Workbench", meshgen::Box(Vec3(3.5f, 0.1f, 0.9f)), steel, Vec3(-3.0f, 0.95f, 12.2f), r);
    Solid("WorkbenchBase", meshgen::Box(Vec3(3.3f, 0.9f, 0.8f)), dark, Vec3(-3.0f, 0.45f, 12.2f), r);
    for (int i = 0; i < 3; ++i)
        Solid("Shelf", meshgen::Box(Vec3(0.5f, 0.06f, 6.0f)), steel, Vec3(12.5f, 1.0f + i * 1.0f, -4.0f), r);
    // i % 3 picks the shelf, so the crates go to shelves 0, 1, 2, 0, 1. The first has its
    // underside at 1.04, just above that shelf's top at 1.03; both use the same step of 1.0 in
    // height.
    for (int i = 0; i < 5; ++i)
        Solid("Crate", meshgen::Box(Vec3(0.45f, 0.4f, 0.5f)), i % 2 ? red : steel,
              Vec3(12.45f, 1.24f + (i % 3) * 1.0f, -6.0f + i * 1.1f), r);
    for (int i = 0; i < 4; ++i)
        Solid("Poster", meshgen::Box(Vec3(1.6f, 1.1f, 0.05f)), i % 2 ? trim : steel,
              Vec3(-8.0f + i * 4.5f, 3.6f, -half + 0.2f), r);
    Solid("Lift", meshgen::Box(Vec3(0.3f, 2.4f, 0.3f)), trim, Vec3(-9.0f, 1.2f, -7.0f), r);
    Solid("LiftArm", meshgen::Box(Vec3(2.4f, 0.12f, 0.3f)), steel, Vec3(-8.0f, 0.6f, -7.0f), r);
    // Point lights over the car and in the corners (on the medium and high levels).
    const Vec3 lamps[] = {{0, 5.5f, 0}, {-7, 5, 7}, {7, 5, 7}, {-7, 5, -7}, {7, 5, -7}};
    for (const Vec3& at : lamps) {
        GameObject* o = GameObject::Create("Lamp", r);
        o->transform().SetPosition(at);
        auto* l = o->AddComponent<Light>();
        l->type = LightType::Point;
        l->range = 14.0f;
        // Only the lamp over the car has x = 0, so the test picks it out as the brighter one.
        // Moving it sideways would drop it to 0.9.
        l->intensity = at.x == 0.0f ? 1.6f : 0.9f;
        l->color = Color(1.0f, 0.95f, 0.88f, 1.0f);
    }
}

void BuildGarage(Scene&) {
    RenderSettings& look = RenderSettings::Active();
    look.ambientLight = Color(0.46f, 0.48f, 0.54f, 1.0f);
    look.ambientIntensity = 1.1f;
    look.fog = false;

    GameObject* sunObj = GameObject::Create("Directional Light");
    auto* sun = sunObj->AddComponent<Light>();
    sun->shadows = LightShadows::None;  // the room's roof would shade everything
    sun->intensity = 0.7f;
    auto* sky = sunObj->AddComponent<SkyController>();
    sky->sun = sun;
    sky->driveFog = false;

    BuildRoom();

    // The turntable's top stands 4 cm above the floor, where the car's wheels rest.
    GameObject* turntable = GameObject::Create("CarPosition");
    turntable->transform().SetPosition(Vec3(0.0f, 0.04f, 0.0f));
    Solid("Turntable", meshgen::Cylinder(3.2f, 0.08f, 64), Lit(Color(0.12f, 0.13f, 0.15f, 1.0f), 0.85f),
          Vec3(0.0f, 0.0f, 0.0f), &turntable->transform());
    // The ring is 0.1 wider than the turntable, and its top is at 0.025 against the turntable's
    // 0.04. It therefore shows as a lower bright rim and the two top faces do not coincide.
    Solid("TurntableRing", meshgen::Cylinder(3.3f, 0.05f, 64), Glow(Color(0.98f, 0.45f, 0.10f, 1.0f)),
          Vec3(0.0f, 0.0f, 0.0f), &turntable->transform());
    // Solid has just marked both parts static, so this loop has to come after them. A part added
    // below it would stay static.
    for (int i = 0; i < turntable->transform().childCount(); ++i)
        turntable->transform().GetChild(i)->gameObject().SetStatic(false);  // they turn with the car

    // The camera rig: centre, orbit pivot, camera.
    GameObject* center = GameObject::Create("CameraCenter");
    // The rig is nested so each level has one job: the centre sets the point looked at and the
    // starting angle, the pivot carries the orbit component, and the camera sits back along the
    // pivot's z axis.
    center->transform().SetPosition(Vec3(0.0f, 0.7f, 0.0f));
    center->transform().SetLocalEulerAngles(Vec3(6.0f, -140.0f, 0.0f));
    GameObject* pivot = GameObject::Create("CameraRotatePivot", &center->transform());
    auto* orbit = pivot->AddComponent<CameraRotateAroundObject>();
    GameObject* cam = GameObject::Create("Main Camera", &pivot->transform());
    cam->SetTag("MainCamera");
    const Vec2 screen = UiRoot::screenSize();
    // Squarer screens show less width: the camera backs off.
    const float z = screen.y > 0.0f && screen.x / screen.y <= 1.5f ? -7.4f : -6.6f;
    // A 4:3 screen has a ratio of 1.33 and gets -7.4; 16:9 has 1.78 and gets -6.6. The height is
    // tested first, so a screen size of zero causes no division and takes -6.6.
    cam->transform().SetLocalPosition(Vec3(0.0f, 0.0f, z));
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = 40.0f;
    camera->nearClipPlane = 0.1f;
    // The room is 28 across and less than 7 high, so 80 reaches its far corner from any point
    // inside.
    camera->farClipPlane = 80.0f;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0.05f, 0.05f, 0.06f, 1.0f);
    auto* ao = cam->AddComponent<AmbientOcclusionEffect>();
    auto* blur = cam->AddComponent<BlurEffect>();
    // The blur starts off; the rig receives it below.
    blur->SetEnabled(false);
    // This is a static member, so each build has to set it again for the new camera.
    TheManager::cameraPosition = &cam->transform();

    GameObject* managerObj = GameObject::Create("MainGarageManager");
    auto* m = managerObj->AddComponent<MainGarageManager>();
    m->turntable = turntable;
    m->rig().cameraCenter = center;
    m->rig().cameraRotatePivot = pivot;
    m->rig().myCamera = cam;
    m->rig().mainCamera = camera;
    m->rig().orbit = orbit;
    m->rig().blur = blur;
    m->settings().ambientOcclusion = ao;
    // Makes a silent source as a child of the manager object. With playOnAwake off, nothing sounds
    // until a clip is played on it.
    auto source = [&](const char* name) {
        GameObject* o = GameObject::Create(name, &managerObj->transform());
        auto* s = o->AddComponent<AudioSource>();
        s->playOnAwake = false;
        return s;
    };
    m->clickAudioSource = source("ClickAudioSource");
    m->effectAudioSource = source("EffectAudioSource");
    m->backgroundMusicSource = source("BackgroundMusicSource");
    m->backgroundMusicSource.Get()->volume = 0.6f;

    GameObject* uiObj = GameObject::Create("GarageUI");
    uiObj->AddComponent<UiRoot>();
    // This comes last, so the rig, the settings' ambient occlusion and the audio sources are
    // already in place while the screens are built.
    m->BuildScreens(&uiObj->transform());
}

}  // namespace

void RegisterGarageScenes() {
    // The builder ignores its scene argument, so the room is the same under each name. The names
    // are plain text and must match those used to load the scenes.
    for (const char* name : {"MainGarage", "CarShop", "TuningShop"})
        SceneManager::Register(name, BuildGarage);
}

}  // namespace dg::garage
