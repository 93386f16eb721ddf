/*
 * Builds a demonstration yard in code and runs it: textures are computed pixel by pixel, meshes
 * come from generators, and only the sounds are loaded. RegisterShowcaseScene makes the
 * controller's operations known and registers BuildScene, which creates the car, props, lights and
 * UI and stores what must change later in a ShowcaseController. The controller's Update then
 * follows the sky for the clock and the day or night look, while the button and slider reach it
 * through operations bound by name. Materials are shared between objects, so one change on the
 * controller shows on every object that uses them.
 */
#include "game/dev/Showcase.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/OperationBinding.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshGenerators.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SkidTrail.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/sky/SkyController.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiSprite.h"
#include "engine/ui/UiTexture.h"

namespace dg {
namespace {

// Xorshift state shared by the texture makers below. It must not be zero, since zero would stay
// zero for ever. The makers that draw noise set their own seed first, so their pixels come out the
// same whatever was built before.
uint32_t gSeed = 0x2545F491u;
float Noise01() {
    gSeed ^= gSeed << 13;
    gSeed ^= gSeed >> 17;
    gSeed ^= gSeed << 5;
    // Keeps the top 24 bits, which a float holds exactly, and divides by 2^24, so the result is at
    // least 0 and always below 1.
    return static_cast<float>(gSeed >> 8) / 16777216.0f;
}

std::shared_ptr<Texture> GroundTexture() {
    const int n = 256;
    auto t = std::make_shared<Texture>(n, n);
    gSeed = 12345u;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // The plain surface stays between 0.27 and 0.39: the noise adds up to 0.06 and the
            // slow wave adds or takes up to 0.03. Lines at 0.82 to 0.87 therefore stand out
            // clearly, and the blue channel's factor of 1.02 still keeps it below 1.
            float v =
                0.30f + 0.06f * Noise01() +
                0.03f * std::sin(static_cast<float>(x) * 0.21f) * std::cos(static_cast<float>(y) * 0.17f);
            // Painted bay lines every quarter tile.
            const bool line = (x % 128) < 3 || ((y % 64) < 2 && (x % 128) < 40);
            if (line) v = 0.82f + 0.05f * Noise01();
            t->SetPixel(x, y, {v, v, v * 1.02f, 1.0f});
        }
    t->Apply();
    return t;
}

// Two stripes along the middle, with thin pin stripes beside them.
std::shared_ptr<Texture> VinylTexture() {
    const int n = 128;
    auto t = std::make_shared<Texture>(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(n);
            const float d = std::abs(v - 0.5f);
            float a = 0.0f;
            // The second test cuts a gap along the centre line. With 128 rows, the rows on either
            // side lie at d = 0.0039, 0.0117, 0.0195 and so on; the first three fall within 0.01
            // of 0.012 and stay clear, and the next six, 0.0273 to 0.0664, are painted. That gives
            // two stripes of six rows with six clear rows between them.
            if (d < 0.07f && std::abs(d - 0.012f) > 0.01f) a = 1.0f;
            // The pin stripes take the rows at d = 0.0977 and 0.1055, so each is two rows wide.
            if (std::abs(d - 0.1f) < 0.008f) a = 1.0f;
            t->SetPixel(x, y, {1.0f, 1.0f, 1.0f, a});
        }
    t->Apply();
    return t;
}

// Building walls: `night` gives dark walls with lit windows, day grey walls with dark glass.
std::shared_ptr<Texture> BuildingAtlas(bool night) {
    const int n = 128;
    auto t = std::make_shared<Texture>(n, n);
    gSeed = 777u;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Each 16 by 16 cell holds one window, 9 pixels wide and 8 high, with wall around it.
            const bool window = (x % 16) >= 4 && (x % 16) < 13 && (y % 16) >= 4 && (y % 16) < 12;
            const float lit = Noise01();
            Color c;
            // Whether a window is lit depends on its cell, not on the noise, so a whole pane has
            // one colour. Cell (0, 0) gives 0 % 5 = 0 and is lit; cell (1, 1) gives (1 + 3) % 5 =
            // 4 and is dark. Three cells out of five in a repeating run are lit.
            if (night)
                c = window ? (((x / 16 + y / 16 * 3) % 5) < 3 ? Color(1.0f, 0.85f, 0.55f, 1)
                                                              : Color(0.05f, 0.06f, 0.09f, 1))
                           : Color(0.06f, 0.06f, 0.08f, 1);
            else
                c = window ? Color(0.24f + 0.05f * lit, 0.30f + 0.05f * lit, 0.36f, 1)
                           : Color(0.70f, 0.66f, 0.60f, 1);
            t->SetPixel(x, y, c);
        }
    t->Apply();
    return t;
}

// The UI's sprites: a rounded panel (0..32 px) and a disc (32..64 px).
std::shared_ptr<Texture> UiImage() {
    const int w = 64, h = 32;
    auto t = std::make_shared<Texture>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float a;
            if (x < 32) {
                const float r = 10.0f;
                // Clamping the pixel centre to 10..22 gives the nearest point of an inner square,
                // and the distance d to it rounds the corners. Pixel (0, 0) has d of about 13.4
                // and alpha 0, while pixel (0, 16) at the middle of an edge has d = 9.5 and alpha
                // 1. The half pixel in the next step softens the curve.
                const float cx = std::clamp(static_cast<float>(x) + 0.5f, r, 32.0f - r);
                const float cy = std::clamp(static_cast<float>(y) + 0.5f, r, 32.0f - r);
                const float d =
                    std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
                a = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
            } else {
                const float d = std::hypot(static_cast<float>(x - 32) + 0.5f - 16.0f,
                                           static_cast<float>(y) + 0.5f - 16.0f);
                // The disc is centred in its own half of the image, and alpha falls from 1 to 0
                // over the last pixel, between d = 14.5 and 15.5.
                a = std::clamp(15.5f - d, 0.0f, 1.0f);
            }
            t->SetPixel(x, y, {1.0f, 1.0f, 1.0f, a});
        }
    t->SetMipmaps(false);
    t->Apply();
    return t;
}

// Registers the generated image only if the path has no resource yet, so building the scene again
// reuses it. The JSON refers to the image by the same path, so the two strings must match. The
// panel's border of 12 is wider than its corner radius of 10, so sliced panels stretch without
// distorting the corners.
std::shared_ptr<UiAtlas> ShowcaseAtlas() {
    static const char* kImagePath = "Showcase/UiImage";
    if (!Resources::Load(kImagePath)) Resources::Add(kImagePath, UiImage());
    return UiAtlas::Parse(R"({"texture": "Showcase/UiImage", "sprites": {
        "Panel": {"rect": [0, 0, 32, 32], "border": [12, 12, 12, 12]},
        "Disc": {"rect": [32, 0, 32, 32]}}})",
                          "showcase atlas");
}

std::shared_ptr<Material> Mat(const char* shader, const Color& c) {
    auto m = Material::Create(shader);
    m->SetColor(c);
    return m;
}

// Position and angles are relative to the parent; without one they are world values.
GameObject* Object(const std::string& name, const Vec3& pos, const Vec3& euler = Vec3(0.0f),
                   Transform* parent = nullptr) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform().SetLocalPosition(pos);
    o->transform().SetLocalEulerAngles(euler);
    return o;
}

// The renderer is returned so that a caller can change its shadow casting in the same statement.
MeshRenderer* Draw(GameObject* o, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> m) {
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->materials = {std::move(m)};
    return r;
}

// A side profile of a coupe: (forward, up) in metres, nose at +2.2.
std::vector<Vec2> BodyProfile() {
    return {{-2.08f, 0.26f}, {2.10f, 0.26f},  {2.22f, 0.40f},  {2.20f, 0.58f},
            {2.02f, 0.70f},  {1.40f, 0.78f},  {0.92f, 0.84f},  {-1.42f, 0.88f},
            {-1.96f, 0.91f}, {-2.20f, 0.84f}, {-2.24f, 0.62f}, {-2.20f, 0.36f}};
}
// The lower edge, at 0.82 to 0.86, lies just below the body's top line, so the two meshes overlap
// and no gap shows between them.
std::vector<Vec2> CabinProfile() {
    return {{-1.46f, 0.86f}, {0.95f, 0.82f}, {0.08f, 1.27f}, {-0.92f, 1.26f}};
}
// The slab starts a little below the cabin's top and ends a little above it, so its painted top
// covers the glass without the two surfaces coinciding.
std::vector<Vec2> RoofProfile() {
    return {{-0.96f, 1.245f}, {0.12f, 1.255f}, {0.04f, 1.30f}, {-0.90f, 1.295f}};
}

GameObject* BuildCar(ShowcaseController& ctl, const Vec3& at, float yaw) {
    GameObject* car = Object("Car", at, {0, yaw, 0});
    Transform* ct = &car->transform();
    // The body's outline is drawn in XY and pulled along Z; turn it so that its X becomes forward.
    const Mat4 toCar = glm::mat4_cast(QuatFromEuler({0, -90, 0}));
    auto body = std::make_shared<Mesh>();
    body->Append(*meshgen::Extrude(BodyProfile(), 1.82f), toCar, true);
    body->Apply();
    Draw(Object("Body", {0, 0, 0}, {0, 0, 0}, ct), body, ctl.paint);

    auto cabin = std::make_shared<Mesh>();
    cabin->Append(*meshgen::Extrude(CabinProfile(), 1.56f), toCar, true);
    cabin->Apply();
    auto glass = Material::Create("DriftGarage/Glass");
    glass->SetColor({0.08f, 0.10f, 0.13f, 0.72f});
    Draw(Object("Windows", {0, 0, 0}, {0, 0, 0}, ct), cabin, glass)->castShadows = ShadowCasting::On;
    auto roof = std::make_shared<Mesh>();
    roof->Append(*meshgen::Extrude(RoofProfile(), 1.50f), toCar, true);
    roof->Apply();
    Draw(Object("Roof", {0, 0, 0}, {0, 0, 0}, ct), roof, ctl.paint);

    auto tyre = Mat("Standard", {0.05f, 0.05f, 0.055f, 1});
    tyre->SetFloat(kPropGlossiness, 0.2f);
    auto rim = Mat("DriftGarage/CarPaint", {0.78f, 0.80f, 0.83f, 1});
    rim->SetFloat(kPropMetallic, 0.9f);
    rim->SetFloat(kPropGlossiness, 0.8f);
    const auto wheel = meshgen::Cylinder(0.34f, 0.26f, 28, true);
    const auto rimDisc = meshgen::Cylinder(0.22f, 0.27f, 20, true);
    for (int i = 0; i < 4; ++i) {
        // Even indices are on the left and odd ones on the right; 0 and 1 are the front wheels.
        const float x = (i % 2 == 0) ? -0.88f : 0.88f;
        const float z = i < 2 ? 1.36f : -1.34f;
        // The turn of 90 degrees lays the upright cylinder on its side, with its axis across the
        // car. The centre height equals the radius, 0.34, so the tyre just touches the ground at y
        // = 0.
        GameObject* w = Object("Wheel" + std::to_string(i), {x, 0.34f, z}, {0, 0, 90}, ct);
        Draw(w, wheel, tyre);
        // The rim is 0.27 wide and the tyre 0.26, so the rim's faces stand out by 0.005 on each
        // side instead of sharing a plane with the tyre's.
        Draw(Object("Rim", {0, 0, 0}, {0, 0, 0}, &w->transform()), rimDisc, rim);
    }
    // Tail lights with their glow.
    for (int side = -1; side <= 1; side += 2) {
        GameObject* lamp = Object(side < 0 ? "BrakeLightL" : "BrakeLightR",
                                  {0.60f * static_cast<float>(side), 0.72f, -2.225f}, {0, 0, 0}, ct);
        // Both lamps use the controller's material, so SetBrakeIntensity changes the two together.
        Draw(lamp, meshgen::Box({0.46f, 0.09f, 0.04f}), ctl.brakeLight);
        GameObject* fl = Object("Flare", {0, 0, -0.05f}, {0, 0, 0}, &lamp->transform());
        auto* f = fl->AddComponent<LensFlare>();
        f->color = {1.0f, 0.15f, 0.08f, 1.0f};
        f->brightness = 0.6f;
        f->size = 0.8f;
    }
    // Blob shadow and LED under-glow, thrown straight down.
    GameObject* blob = Object("BlobShadow", {0, 1.5f, 0}, {90, 0, 0}, ct);
    auto* bp = blob->AddComponent<Projector>();
    bp->material = Material::Create("Projector/Shadow");
    bp->material->SetFloat(kPropAlpha, 0.85f);
    bp->orthographicSize = 2.6f;
    bp->aspectRatio = 0.58f;
    // Measured from a height of 1.5, this reaches 0.5 below the ground under the car. The glow
    // further down starts at 0.3 and reaches to -0.7, so both projections meet the road.
    bp->farClipPlane = 2.0f;
    bp->ignoreLayers = 1 << 8;
    GameObject* led = Object("LedGlow", {0, 0.3f, 0}, {90, 0, 0}, ct);
    auto* lp = led->AddComponent<Projector>();
    lp->material = Material::Create("Projector/Light");
    lp->material->SetColor({0.1f, 0.85f, 1.0f, 1});
    lp->material->SetFloat(kPropAlpha, 0.9f);
    lp->orthographicSize = 2.7f;
    lp->aspectRatio = 0.72f;
    lp->farClipPlane = 1.0f;
    lp->ignoreLayers = 1 << 8;
    // The car's own parts do not take its projections.
    for (Transform* c : ct->children())
        c->gameObject().SetLayer(8);
    // Rims and flares sit one level deeper than the first loop reaches. Both loops must run after
    // the parts have been added, and a part nested deeper still would need another level, or it
    // would receive the shadow and the glow.
    for (Transform* c : ct->children())
        for (Transform* cc : c->children())
            cc->gameObject().SetLayer(8);
    return car;
}

// Fills the controller's materials before BuildCar, which hands them to the car's renderers. The
// other references are stored as their objects are made, and the controller checks each for null
// when it uses it.
void BuildScene(Scene&) {
    GameObject* controller = GameObject::Create("Showcase");
    auto* ctl = controller->AddComponent<ShowcaseController>();

    ctl->paint = Material::Create("DriftGarage/CarPaint");
    // The same red is the first entry of kPaints in NextPaint; change both together, or the colour
    // will not come back when the paints wrap round.
    ctl->paint->SetColor({0.78f, 0.06f, 0.05f, 1});
    ctl->paint->SetFloat(kPropGlossiness, 0.97f * 0.92f);
    ctl->paint->SetFloat(kPropReflectionGlossiness, 0.97f);
    ctl->paint->SetFloat(kPropMetallic, 0.25f);
    ctl->paint->SetTexture(kPropOverlayMainTex, VinylTexture());
    ctl->paint->SetColor(kPropOverlayColor, {0.96f, 0.96f, 0.96f, 1});
    ctl->brakeLight = Material::Create("DriftGarage/BrakeLight");
    ctl->brakeLight->SetColor({0.9f, 0.06f, 0.03f, 1});
    ctl->brakeLight->SetFloat(kPropIntensity, 1.0f);
    ctl->dayAtlas = BuildingAtlas(false);
    ctl->nightAtlas = BuildingAtlas(true);
    ctl->buildings = Material::Create("Mobile/DiffuseCustom");
    ctl->buildings->SetMainTexture(ctl->dayAtlas);
    ctl->buildings->SetVector(kPropMainTexScale, {2, 3, 0, 0});

    // Camera behind the car's left shoulder, the sun over the camera's left.
    GameObject* camObj = Object("Main Camera", {-4.3f, 1.55f, -4.6f});
    camObj->SetTag("MainCamera");
    camObj->transform().LookAt({0.55f, 0.72f, 0.35f});
    auto* cam = camObj->AddComponent<Camera>();
    cam->fieldOfView = 55.0f;
    cam->farClipPlane = 400.0f;
    camObj->AddComponent<AudioListener>();
    auto* blur = camObj->AddComponent<BlurEffect>();
    // Added switched off, so the view stays sharp until StartFreeze asks for a blur.
    blur->SetEnabled(false);
    camObj->AddComponent<AmbientOcclusionEffect>();
    ctl->camera = cam;
    ctl->blur = blur;

    GameObject* sunObj = Object("Sun", {0, 30, 0});
    auto* sun = sunObj->AddComponent<Light>();
    sun->shadows = LightShadows::Soft;
    sun->shadowStrength = 0.85f;
    auto* sunFlare = sunObj->AddComponent<LensFlare>();
    sunFlare->directional = true;
    sunFlare->brightness = 0.5f;
    ctl->sunFlare = sunFlare;
    auto* sky = sunObj->AddComponent<SkyController>();
    sky->sun = sun;
    sky->maxElevation = 48.0f;
    sky->northYaw = 82.0f;
    ctl->sky = sky;
    RenderSettings& rs = RenderSettings::Active();
    rs.fog = true;
    // The buildings stand less than 60 from the camera and so stay clear of the fog. It is full at
    // 260, well before the far plane at 400, which hides the edge where the ground is cut off.
    rs.fogStartDistance = 60.0f;
    rs.fogEndDistance = 260.0f;

    // Ground and props.
    auto groundMat = Material::Create("Mobile/DiffuseCustom");
    groundMat->SetMainTexture(GroundTexture());
    groundMat->SetVector(kPropMainTexScale, {75, 75, 0, 0});
    Draw(Object("Ground", {0, 0, 0}), meshgen::Plane({500, 500}, 4, 4), groundMat)->castShadows =
        ShadowCasting::Off;

    auto concrete = Mat("Standard", {0.72f, 0.72f, 0.70f, 1});
    concrete->SetFloat(kPropGlossiness, 0.15f);
    auto blue = Mat("Standard", {0.12f, 0.32f, 0.75f, 1});
    blue->SetFloat(kPropGlossiness, 0.6f);
    auto yellow = Mat("Standard", {0.95f, 0.72f, 0.10f, 1});
    yellow->SetFloat(kPropGlossiness, 0.5f);
    auto orange = Mat("Standard", {1.0f, 0.38f, 0.05f, 1});
    auto chrome = Mat("Standard", {0.9f, 0.9f, 0.92f, 1});
    chrome->SetFloat(kPropMetallic, 1.0f);
    chrome->SetFloat(kPropGlossiness, 0.9f);
    // These solids are centred on their origin, so y is half the height to rest them on the
    // ground: 0.7 for the 1.4 crate, 0.55 for the 1.1 drum. The cones and the ramp have outlines
    // that start at height 0, so they are placed at y = 0.
    Draw(Object("Crate", {-3.6f, 0.7f, 2.6f}, {0, -30, 0}), meshgen::Box({1.4f, 1.4f, 1.4f}), concrete);
    Draw(Object("Crate2", {-2.5f, 0.35f, 3.7f}, {0, -10, 0}), meshgen::Box({0.7f, 0.7f, 0.7f}), blue);
    Draw(Object("Ball", {3.4f, 0.75f, 2.4f}), meshgen::Sphere(0.75f, 32, 20), chrome);
    Draw(Object("Drum", {4.6f, 0.55f, 4.6f}), meshgen::Cylinder(0.45f, 1.1f, 28), yellow);
    const std::vector<Vec2> cone = {
        {0.0f, 0.75f}, {0.08f, 0.72f}, {0.26f, 0.06f}, {0.34f, 0.04f}, {0.34f, 0.0f}};
    for (int i = 0; i < 3; ++i)
        Draw(Object("Cone" + std::to_string(i),
                    {1.6f + 0.9f * static_cast<float>(i), 0.0f, -2.2f + 0.5f * static_cast<float>(i)}),
             meshgen::Lathe(cone, 24), orange);
    // A wedge rising 0.55 over 2.6, about 12 degrees. The yaw of -90 turns its X to +z, as for the
    // car's body, so it climbs away from the camera.
    const std::vector<Vec2> ramp = {{0, 0}, {2.6f, 0}, {2.6f, 0.55f}};
    Draw(Object("Ramp", {5.8f, 0, 4.5f}, {0, -90, 0}), meshgen::Extrude(ramp, 2.0f), concrete);

    // Buildings behind the yard.
    for (int i = 0; i < 5; ++i) {
        // The remainder varies the heights without noise: i = 0 to 4 gives 9, 24, 19, 14 and 9.
        // The centre is placed at half of h to stand each block on the ground.
        const float h = 9.0f + 5.0f * static_cast<float>((i * 7) % 4);
        Draw(Object("Building" + std::to_string(i), {-26.0f + 13.0f * static_cast<float>(i), h * 0.5f,
                                                     34.0f + 4.0f * static_cast<float>(i % 2)}),
             meshgen::Box({10.0f, h, 8.0f}), ctl->buildings);
    }

    // A street lamp: brighter at night.
    GameObject* lamp = Object("StreetLamp", {1.2f, 0, 5.2f});
    Draw(Object("Pole", {0, 2.2f, 0}, {0, 0, 0}, &lamp->transform()), meshgen::Cylinder(0.07f, 4.4f, 12),
         chrome);
    GameObject* bulb = Object("Bulb", {0, 4.45f, 0}, {0, 0, 0}, &lamp->transform());
    // The light sits at the centre of this sphere, so the bulb must not cast a shadow around it.
    Draw(bulb, meshgen::Sphere(0.2f, 16, 10), Mat("Unlit/Color", {1.0f, 0.93f, 0.72f, 1}))->castShadows =
        ShadowCasting::Off;
    auto* lampLight = bulb->AddComponent<Light>();
    lampLight->type = LightType::Point;
    lampLight->range = 11.0f;
    lampLight->color = {1.0f, 0.82f, 0.55f, 1};
    ctl->lampLight = lampLight;
    // ApplyLook finds this flare through the light's own object, so the two components must stay
    // together on the bulb.
    auto* lampFlare = bulb->AddComponent<LensFlare>();
    lampFlare->color = {1.0f, 0.86f, 0.6f, 1};
    lampFlare->brightness = 0.5f;

    GameObject* car = BuildCar(*ctl, {0.0f, 0, 0.0f}, 28.0f);
    // The car idles; the panel's button clicks.
    auto* engineSound = car->AddComponent<AudioSource>();
    engineSound->clip = Resources::Load<AudioClip>("Sounds/Engine010");
    engineSound->loop = true;
    engineSound->spatialBlend = 1.0f;
    engineSound->minDistance = 3.0f;
    engineSound->volume = 0.6f;
    auto* clickPlayer = controller->AddComponent<AudioSource>();
    // This source only plays single clicks on request, so it must not start by itself with the
    // scene.
    clickPlayer->playOnAwake = false;
    ctl->clickSound = Resources::Load<AudioClip>("Audios/GeneralClick");
    ctl->clicker = clickPlayer;

    // Tyre smoke from the rear wheel and the marks of the slide that made it.
    GameObject* smokeObj = Object("TyreSmoke", {-0.88f, 0.15f, -1.4f}, {-150, 0, 0}, &car->transform());
    auto* smoke = smokeObj->AddComponent<ParticleSystem>();
    // The preset is applied first so that the values set below it stay in force.
    smoke->ApplyPreset(ParticlePreset::Smoke);
    smoke->emissionRate = 14.0f;
    // At 14 particles a second the cap is reached only if they live longer than about 3.4 seconds.
    smoke->maxParticles = 48;
    smoke->startSpeed = {1.0f, 2.0f};
    smoke->startSize = {0.4f, 0.7f};
    smoke->endSizeMultiplier = 2.4f;
    smoke->startColor = {0.93f, 0.93f, 0.95f, 0.6f};
    ctl->smoke = smoke;
    GameObject* trailObj = Object("SkidMarks", {0, 0, 0});
    auto* trail = trailObj->AddComponent<SkidTrail>();
    trail->material = Material::Create("DriftGarage/Skidmark");
    const Vec3 behind = car->transform().TransformDirection({0, 0, -1});
    const Vec3 right = car->transform().TransformDirection({1, 0, 0});
    for (float x : {-0.88f, 0.88f}) {
        const Vec3 wheel = car->transform().TransformPoint({x, 0, -1.34f});
        // Starting again from -1 for each wheel keeps the left and right marks from being joined.
        int last = -1;
        // Marks are laid from the far end towards the wheel, the order in which the slide would
        // have made them, and each one links to the index returned for the one before.
        for (int k = 40; k >= 0; --k) {
            const float s = static_cast<float>(k) / 40.0f;
            // The sideways part grows with the square of s, which bends the track: halfway, at s =
            // 0.5, it is 3.5 behind and 0.875 to the right, and at s = 1 it is 7 behind and 3.5 to
            // the right.
            const Vec3 p = wheel + behind * (s * 7.0f) + right * (s * s * 3.5f);
            // The strength rises from 0.17 at the far end to its full 0.85 at s = 0.8, so the mark
            // fades in over its first fifth.
            last = trail->AddSkidMark(p, {0, 1, 0}, 0.85f * std::min(1.0f, (1.0f - s) * 4.0f + 0.2f), last);
        }
    }

    // The UI: a panel with text, a button, a slider and a radial timer; and the frozen view behind all.
    auto atlas = ShowcaseAtlas();
    GameObject* uiObj = GameObject::Create("UI");
    uiObj->AddComponent<UiRoot>();
    Transform* ui = &uiObj->transform();

    GameObject* frozen = Object("FrozenView", {0, 0, 0}, {0, 0, 0}, ui);
    auto* fv = frozen->AddComponent<UiTexture>();
    fv->depth = -100;
    fv->anchor.target = UiAnchorTarget::Screen;
    fv->anchor.min = Vec2(0.0f);
    fv->anchor.max = Vec2(1.0f);
    // Hidden until FreezeFrame gives it a picture to show.
    frozen->SetActive(false);
    ctl->frozenView = fv;

    // The panel: a bare anchored widget holding a translucent background and its controls (children of
    // a translucent sprite would inherit its alpha).
    GameObject* panel = Object("Panel", {0, 0, 0}, {0, 0, 0}, ui);
    auto* pw = panel->AddComponent<UiWidget>();
    pw->width = 380;
    pw->height = 260;
    pw->anchor.target = UiAnchorTarget::Screen;
    // Both anchors are the top left corner of the screen, so the offsets alone set the size: 400 -
    // 20 = 380 wide and 280 - 20 = 260 high. They must agree with the width and height above.
    pw->anchor.min = pw->anchor.max = Vec2(0.0f, 1.0f);
    pw->anchor.offsetMin = {20, -280};
    pw->anchor.offsetMax = {400, -20};
    Transform* pt = &panel->transform();
    GameObject* bg = Object("Background", {0, 0, 0}, {0, 0, 0}, pt);
    auto* ps = bg->AddComponent<UiSprite>();
    ps->atlas = atlas;
    ps->spriteName = "Panel";
    ps->type = UiSpriteType::Sliced;
    ps->width = 380;
    ps->height = 260;
    ps->color = {0.03f, 0.05f, 0.09f, 0.62f};

    // Positions are relative to the middle of the panel, and the label is returned so that its
    // text can be changed later.
    auto label = [&](const char* name, const std::string& text, Vec2 pos, float size, bool bold, Color c) {
        GameObject* o = Object(name, {pos.x, pos.y, 0}, {0, 0, 0}, pt);
        auto* l = o->AddComponent<UiLabel>();
        l->text = text;
        l->fontSize = size;
        l->bold = bold;
        l->width = 340;
        l->height = size * 1.4f;
        l->color = c;
        l->alignment = UiTextAlign::Left;
        l->depth = 2;
        return l;
    };
    label("Title", "DRIFT GARAGE", {0, 95}, 34, true, {1, 1, 1, 1});
    ctl->hourLabel = label("Hour", "12:00  DAY", {0, 58}, 22, false, {0.75f, 0.88f, 1.0f, 1});

    GameObject* button = Object("PaintButton", {-95, 5, 0}, {0, 0, 0}, pt);
    auto* bs = button->AddComponent<UiSprite>();
    bs->atlas = atlas;
    bs->spriteName = "Panel";
    bs->type = UiSpriteType::Sliced;
    bs->width = 150;
    bs->height = 52;
    bs->color = {0.95f, 0.32f, 0.12f, 1};
    bs->hitArea = true;
    bs->depth = 1;
    auto* bb = button->AddComponent<UiButton>();
    // The binding finds the operation by these strings, so they must match the names registered in
    // ShowcaseController::Reflect.
    bb->onClick.push_back(OperationBinding::Make(controller, "ShowcaseController", "NextPaint"));
    GameObject* bl = Object("Label", {0, 0, 0}, {0, 0, 0}, &button->transform());
    auto* bll = bl->AddComponent<UiLabel>();
    bll->text = "PAINT";
    bll->bold = true;
    bll->fontSize = 24;
    bll->width = 150;
    bll->height = 40;
    bll->depth = 3;

    GameObject* timer = Object("Timer", {110, 5, 0}, {0, 0, 0}, pt);
    auto* back = timer->AddComponent<UiSprite>();
    back->atlas = atlas;
    back->spriteName = "Disc";
    back->width = back->height = 60;
    back->color = {1, 1, 1, 0.18f};
    back->depth = 1;
    // A sibling of the faint disc, not its child, so that it does not take on the alpha of 0.18.
    GameObject* fillObj = Object("TimerFill", {110, 5, 0}, {0, 0, 0}, pt);
    auto* fill = fillObj->AddComponent<UiSprite>();
    fill->atlas = atlas;
    fill->spriteName = "Disc";
    fill->type = UiSpriteType::Filled;
    fill->fillDirection = UiFillDirection::Radial360;
    fill->fillAmount = 0.7f;
    fill->width = fill->height = 60;
    fill->color = {0.2f, 0.9f, 0.55f, 1};
    fill->depth = 2;
    ctl->radialFill = fill;

    label("BrakeText", "BRAKE LIGHT", {0, -52}, 18, false, {0.85f, 0.85f, 0.85f, 1});
    GameObject* track = Object("BrakeSlider", {0, -88, 0}, {0, 0, 0}, pt);
    auto* ts = track->AddComponent<UiSprite>();
    ts->atlas = atlas;
    ts->spriteName = "Panel";
    ts->type = UiSpriteType::Sliced;
    ts->width = 330;
    ts->height = 16;
    ts->color = {0.32f, 0.34f, 0.40f, 1};
    // The track takes the pointer input; the foreground and thumb are drawn above it by their
    // higher depths.
    ts->hitArea = true;
    ts->depth = 1;
    GameObject* fg = Object("Foreground", {0, 0, 0}, {0, 0, 0}, &track->transform());
    auto* fgs = fg->AddComponent<UiSprite>();
    fgs->atlas = atlas;
    fgs->spriteName = "Panel";
    fgs->type = UiSpriteType::Filled;
    fgs->fillDirection = UiFillDirection::Horizontal;
    fgs->width = 330;
    fgs->height = 16;
    fgs->color = {1.0f, 0.2f, 0.12f, 1};
    fgs->depth = 2;
    GameObject* thumb = Object("Thumb", {0, 0, 0}, {0, 0, 0}, &track->transform());
    auto* th = thumb->AddComponent<UiSprite>();
    th->atlas = atlas;
    th->spriteName = "Disc";
    th->width = th->height = 30;
    th->depth = 3;
    auto* slider = track->AddComponent<UiSlider>();
    slider->foreground = fgs;
    slider->thumb = &thumb->transform();
    // OnBrakeSlider doubles the value, so 0.5 stands for an intensity of 1.0, the value the brake
    // material was given at the start.
    slider->value = 0.5f;
    slider->onChange.push_back(OperationBinding::Make(controller, "ShowcaseController", "OnBrakeSlider"));
    ctl->brakeSlider = slider;
}

}  // namespace

void ShowcaseController::Reflect() {
    TypeBuilder<ShowcaseController>("ShowcaseController")
        .Field("paintIndex", &ShowcaseController::paintIndex)
        .Operation("NextPaint", &ShowcaseController::NextPaint)
        .Operation("OnBrakeSlider", &ShowcaseController::OnBrakeSlider)
        .Operation("SetBrakeIntensity", &ShowcaseController::SetBrakeIntensity)
        .Operation("StartFreeze", &ShowcaseController::StartFreeze)
        .Operation("Unfreeze", &ShowcaseController::Unfreeze);
}

void RegisterShowcaseScene() {
    // The operations are registered before the scene, since the button and slider built in it
    // refer to them by name.
    ShowcaseController::Reflect();
    SceneManager::Register(kShowcaseScene, BuildScene);
}

void ShowcaseController::Start() {
    // Sets the clock and the day or night look at once instead of leaving the values from the
    // build until the next update.
    Update();
}

void ShowcaseController::NextPaint() {
    static const Color kPaints[] = {{0.78f, 0.06f, 0.05f, 1},
                                    {0.05f, 0.22f, 0.62f, 1},
                                    {0.95f, 0.75f, 0.05f, 1},
                                    {0.06f, 0.06f, 0.07f, 1},
                                    {0.92f, 0.92f, 0.94f, 1}};
    // Steps on before applying the colour and wraps round: index 4 gives (4 + 1) % 5 = 0.
    paintIndex = (paintIndex + 1) % static_cast<int>(std::size(kPaints));
    if (paint) paint->SetColor(kPaints[paintIndex]);
    if (AudioSource* s = clicker.Get()) s->PlayOneShot(clickSound);
}

void ShowcaseController::OnBrakeSlider() {
    if (UiSlider* s = brakeSlider.Get()) SetBrakeIntensity(s->value * 2.0f);
}

void ShowcaseController::SetBrakeIntensity(float intensity) {
    if (brakeLight) brakeLight->SetFloat(kPropIntensity, intensity);
}

// True from the moment FreezeFrame creates the texture until Unfreeze drops it, so it is still
// false just after StartFreeze.
bool ShowcaseController::frozen() const {
    return static_cast<bool>(frozenTexture);
}

// A blurSize of 0 or less freezes a sharp picture. A capture still in progress is stopped first,
// so two routines never drive the camera at once.
void ShowcaseController::StartFreeze(float blurSize) {
    if (BlurEffect* b = blur.Get()) {
        b->blurSize = blurSize;
        b->SetEnabled(blurSize > 0.0f);
    }
    if (freeze_) StopRoutine(freeze_);
    freeze_ = StartRoutine(FreezeFrame());
}

Routine ShowcaseController::FreezeFrame() {
    co_await NextFrame{};
    // The texture takes the current screen size, so the still picture fills the screen at full
    // resolution.
    frozenTexture = std::make_shared<RenderTexture>(Screen::width(), Screen::height(), 24);
    if (Camera* c = camera.Get()) c->targetTexture = frozenTexture;
    if (UiTexture* v = frozenView.Get()) {
        v->SetTexture(frozenTexture);
        v->gameObject().SetActive(true);
    }
    // The camera needs a frame to draw into the texture; switching it off before this wait would
    // leave nothing to show.
    co_await NextFrame{};
    if (Camera* c = camera.Get()) c->SetEnabled(false);
}

void ShowcaseController::Unfreeze() {
    // The routine is stopped first, because a capture that resumed later would switch the camera
    // off again.
    if (freeze_) StopRoutine(freeze_);
    freeze_ = {};
    if (Camera* c = camera.Get()) {
        // The camera goes back to drawing on the screen before the controller lets go of the
        // texture.
        c->targetTexture = nullptr;
        c->SetEnabled(true);
    }
    if (UiTexture* v = frozenView.Get()) v->gameObject().SetActive(false);
    if (BlurEffect* b = blur.Get()) b->SetEnabled(false);
    frozenTexture.reset();
}

void ShowcaseController::ApplyLook(bool night) {
    const int look = night ? 1 : 0;
    // Update asks for a look every frame; this leaves the materials and lights alone unless day
    // and night have changed over.
    if (look == look_) return;
    look_ = look;
    if (buildings) {
        buildings->SetMainTexture(night ? nightAtlas : dayAtlas);
        // The shader changes together with the texture, so that the lit windows of the night atlas
        // glow by themselves.
        buildings->SetShader(night ? "Legacy Shaders/Self-Illumin/Diffuse" : "Mobile/DiffuseCustom");
    }
    if (LensFlare* f = sunFlare.Get()) f->brightness = night ? 0.2f : 0.5f;
    if (Light* l = lampLight.Get()) {
        l->intensity = night ? 2.2f : 0.4f;
        if (LensFlare* f = l->GetComponent<LensFlare>()) f->brightness = night ? 1.0f : 0.3f;
    }
}

void ShowcaseController::Update() {
    // One turn takes four seconds: at a time of 6, the value 1.5 leaves a fill of 0.5. It runs
    // even when there is no sky.
    if (UiSprite* f = radialFill.Get()) f->fillAmount = std::fmod(Time::time() * 0.25f, 1.0f);
    SkyController* s = sky.Get();
    if (!s) return;
    // When the sky reports neither night nor day, no look is applied, so dawn keeps the night look
    // and dusk the day look.
    if (s->IsNight()) ApplyLook(true);
    if (s->IsDay()) ApplyLook(false);
    if (UiLabel* l = hourLabel.Get()) {
        const int h = static_cast<int>(s->hour);
        // The fraction of the hour becomes minutes, rounded down: 13.75 gives h = 13 and m = 45.
        const int m = static_cast<int>((s->hour - static_cast<float>(h)) * 60.0f);
        char buf[32];
        std::snprintf(buf, sizeof buf, "%02d:%02d  %s", h, m,
                      s->IsDay() ? "DAY" : (s->IsNight() ? "NIGHT" : (s->IsDawn() ? "DAWN" : "DUSK")));
        // The text is set only when it differs, so the label is not changed every frame.
        if (l->text != buf) l->SetText(buf);
    }
}

}  // namespace dg
