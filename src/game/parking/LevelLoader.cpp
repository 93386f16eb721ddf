/*
 * Builds a whole parking level in code: the lot, the bay with its sensors, the obstacles, the
 * player's car and the interface. Build picks the level from the stored selection and creates the
 * ParkingManager first, because the later helpers need its pointer. The bay and the obstacles hand
 * that pointer to their sensors and collision items, while the screen builder fills the manager's
 * label and panel references. Placement comes from ParkingLevelData, and obstacles are lifted so
 * that they stand on their stored positions.
 */
#include "game/parking/LevelLoader.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshGenerators.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRoot.h"
#include "game/core/GameScenes.h"
#include "game/core/ProfileKeys.h"
#include "game/core/TheManager.h"
#include "game/parking/CollisionItem.h"
#include "game/parking/ParkingLevels.h"
#include "game/parking/ParkingManager.h"
#include "game/parking/ParkingScenes.h"
#include "game/parking/ParkingSensor.h"
#include "game/parking/ParkingUi.h"
#include "game/parking/VehicleLoader.h"

namespace dg {
namespace {

using parking::ui::Place;

std::shared_ptr<Material> Paint(const Color& c) {
    auto m = Material::Create("Standard");
    m->SetColor(c);
    return m;
}

// localPos is the centre of the box, not its base, so callers add half the height to stand
// something on the ground. With collider set, the collider takes the mesh's size, which keeps the
// drawn box and the solid box identical.
GameObject* Block(const std::string& name, Transform* parent, const Vec3& localPos, const Vec3& size,
                  std::shared_ptr<Material> mat, bool collider) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform().SetLocalPosition(localPos);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = meshgen::Box(size);
    r->materials = {std::move(mat)};
    if (collider) o->AddComponent<BoxCollider>()->size = size;
    return o;
}

void BuildLot(const parking::ParkingLevelData& level) {
    // Centred at y = -0.5 with a height of 1, the slab has its top at y = 0, which the other
    // heights here build on.
    GameObject* ground = Block("Ground", nullptr, Vec3(0, -0.5f, 10), Vec3(120, 1, 120),
                               Paint(Color(0.20f, 0.21f, 0.23f, 1)), true);
    ground->SetStatic(true);
    // Painted lines every 3 m across the lot, so the player can judge distances.
    auto line = Paint(Color(0.55f, 0.55f, 0.52f, 1));
    // Centres lie at x = i * 6 + 3, from -33 for i = -6 to 39 for i = 6. Each strip reaches from y
    // = 0 to 0.01 and has no collider, so it cannot bump the car.
    for (int i = -6; i <= 6; ++i) {
        GameObject* l = Block("LotLine" + std::to_string(i + 6), nullptr, Vec3(i * 6.0f + 3.0f, 0.005f, 10),
                              Vec3(0.08f, 0.01f, 80), line, false);
        l->SetStatic(true);
    }
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles(Vec3(55, -35, 0));
    auto* light = sun->AddComponent<Light>();
    light->shadows = LightShadows::Soft;
    light->shadowStrength = 0.7f;
    RenderSettings::Active().fog = false;
    (void)level;
}

// A parked car drawn as a catalogue body on four wheels inside its obstacle box (the box is what counts as
// a hit); bodies and paints vary along the row.
void DressParkedCar(GameObject& box, const Vec3& size, int n) {
    static const char* const kBodies[] = {"020", "040", "060", "030", "050"};
    static const Color kPaints[] = {Color(0.62f, 0.64f, 0.68f, 1), Color(0.08f, 0.09f, 0.10f, 1),
                                    Color(0.55f, 0.08f, 0.07f, 1), Color(0.90f, 0.90f, 0.88f, 1),
                                    Color(0.10f, 0.22f, 0.45f, 1)};
    // n counts obstacles of every kind, so the body depends on the place in the whole list. With n
    // = 1 the body is entry 1, "040", and the paint is (1 * 3 + 1) % 5, entry 4. Both repeat after
    // five, so a given body keeps the same paint.
    const std::string id = kBodies[n % 5];
    auto bodyMesh = Resources::Load<Mesh>("Meshes/Cars/" + id + "_Body");
    if (!bodyMesh) return;
    auto paint = Material::Create("DriftGarage/CarPaint");
    paint->SetColor(kPaints[(n * 3 + 1) % 5]);
    GameObject* body = GameObject::Create("Body", &box.transform());
    // The box's origin is its centre, so half the height is taken off to bring the body down to
    // the ground: with a height of 1.5 the box is lifted by 0.75 and the body lowered by 0.75
    // inside it.
    body->transform().SetLocalPosition(Vec3(0, -size.y * 0.5f, 0));
    auto* r = body->AddComponent<MeshRenderer>();
    r->mesh = bodyMesh;
    // Material slots go by position: 0 to 2 paint, 3 to 5 windows and headlight, 6 the brake light
    // for this body id, 7 to 10 the rest. Two loops are used because the brake light sits between
    // them; changing the order would put materials on the wrong slots.
    r->materials = {paint, paint, paint};
    for (const char* m : {"CarMaterials/carpaint_windows", "CarMaterials/carpaint_windows_sideback",
                          "CarMaterials/headlight"})
        r->materials.push_back(Resources::Load<Material>(m));
    r->materials.push_back(Resources::Load<Material>("BrakeLightMaterials/" + id));
    for (const char* m :
         {"CarMaterials/reverselight", "CarMaterials/trim", "CarMaterials/chrome", "CarMaterials/underside"})
        r->materials.push_back(Resources::Load<Material>(m));
    auto wheel = Resources::Load<Mesh>("Meshes/Race/Wheel");
    auto tyre = Resources::Load<Material>("Race/Tyre");
    // The body is already in place here, so a missing wheel mesh or tyre material leaves the car
    // drawn without wheels.
    if (!wheel || !tyre) return;
    for (const Vec2 at :
         {Vec2(0.765f, 1.29f), Vec2(-0.765f, 1.29f), Vec2(0.765f, -1.29f), Vec2(-0.765f, -1.29f)}) {
        GameObject* w = GameObject::Create("Wheel", &body->transform());
        w->transform().SetLocalPosition(Vec3(at.x, 0.33f, at.y));
        // A quarter turn about Z lays the mesh's Y axis across the car.
        w->transform().SetLocalEulerAngles(Vec3(0, 0, 90));
        auto* wr = w->AddComponent<MeshRenderer>();
        wr->mesh = wheel;
        wr->materials = {tyre};
    }
}

void BuildObstacles(const parking::ParkingLevelData& level, ParkingManager* manager) {
    // Obstacles of one kind share one material, so changing its colour would recolour the whole
    // group.
    auto cone = Paint(Color(1.0f, 0.45f, 0.08f, 1));
    auto barrier = Paint(Color(0.85f, 0.15f, 0.12f, 1));
    auto parked = Paint(Color(0.25f, 0.36f, 0.55f, 1));
    auto wall = Paint(Color(0.62f, 0.60f, 0.56f, 1));
    GameObject* parent = GameObject::Create("Obstacles");
    int n = 0;
    for (const parking::ParkingObstacle& o : level.obstacles) {
        auto mat = o.kind == "Cone"        ? cone
                   : o.kind == "Barrier"   ? barrier
                   : o.kind == "ParkedCar" ? parked
                                           : wall;
        // The name takes the count before the increment, starting at 0, while DressParkedCar below
        // gets the value after it, 1 for the first obstacle. Adding half the height puts the
        // block's base, not its centre, at the stored position.
        GameObject* b = Block(o.kind + "_" + std::to_string(n++), &parent->transform(),
                              o.position + Vec3(0, o.size.y * 0.5f, 0), o.size, mat, true);
        b->transform().SetEulerAngles(Vec3(0, o.heading, 0));
        b->AddComponent<CollisionItem>()->manager = manager;
        if (o.kind == "ParkedCar") {
            // The box only holds the collider; the car inside is what shows.
            b->GetComponent<MeshRenderer>()->SetEnabled(false);
            DressParkedCar(*b, o.size, n);
        }
    }
}

// The bay object takes the position and heading; fill, lines and sensors are its children in local
// coordinates, so they turn with it.
void BuildBay(const parking::ParkingLevelData& level, ParkingManager* manager) {
    GameObject* bay = GameObject::Create("ParkingBay");
    bay->transform().SetPosition(level.bay);
    bay->transform().SetEulerAngles(Vec3(0, level.bayHeading, 0));
    Transform* t = &bay->transform();
    manager->bayMaterial = Paint(Color(1, 1, 1, 1));
    // The fill stops 0.15 short of each edge: in a bay 3 wide it spans -1.35 to 1.35, while the
    // side lines begin at 1.425. With the bay at ground level its top, 0.015, lies above the lot
    // lines' 0.01 and below the bay lines' 0.025, which keeps the surfaces from flickering against
    // each other.
    Block("Fill", t, Vec3(0, 0.01f, 0), Vec3(level.baySize.x - 0.3f, 0.01f, level.baySize.y - 0.3f),
          manager->bayMaterial, false);
    auto lineMat = Paint(Color(1.0f, 0.85f, 0.2f, 1));
    const float hw = level.baySize.x * 0.5f, hl = level.baySize.y * 0.5f;
    Block("LineLeft", t, Vec3(-hw, 0.015f, 0), Vec3(0.15f, 0.02f, level.baySize.y), lineMat, false);
    Block("LineRight", t, Vec3(hw, 0.015f, 0), Vec3(0.15f, 0.02f, level.baySize.y), lineMat, false);
    Block("LineEnd", t, Vec3(0, 0.015f, hl), Vec3(level.baySize.x, 0.02f, 0.15f), lineMat, false);
    // The place in this list is also the index into level.sensors and the sensor's flag, so all
    // three orders must stay in step.
    const char* names[] = {"t0", "t1", "t2", "t3", "tFront", "tBack"};
    for (int i = 0; i < 6; ++i) {
        GameObject* s = GameObject::Create(std::string("Sensor_") + names[i], t);
        const Vec2 p = level.sensors[static_cast<size_t>(i)];
        s->transform().SetLocalPosition(Vec3(p.x, 0.4f, p.y));
        auto* sensor = s->AddComponent<ParkingSensor>();
        sensor->flag = i;
        sensor->manager = manager;
    }
}

// Creates the HUD and the menus and stores in the manager the parts it has to reach later. Buttons
// name their component and operation as text, so renaming a ParkingManager operation needs the
// same change here; the compiler will not catch a mismatch.
void BuildScreens(ParkingManager* m, GameObject* controller, int levelNumber) {
    using namespace parking::ui;
    GameObject* uiObj = GameObject::Create("ParkingUI");
    uiObj->AddComponent<UiRoot>();
    Transform* ui = &uiObj->transform();
    GameObject* hud = Group(ui, "ParkingHud", 1, true);
    Transform* h = &hud->transform();
    Box(h, "TopBack", {{0.5f, 1.0f}, {0, -34}, {620, 60}}, kPanel);
    m->levelLabel = Text(h, "LevelLabel", "LEVEL " + std::to_string(levelNumber),
                         {{0.5f, 1.0f}, {-200, -34}, {200, 44}}, 28);
    Text(h, "HitsTitle", "HITS", {{0.5f, 1.0f}, {-40, -34}, {80, 40}}, 22);
    m->collisionCountText = Text(h, "CollisionCount", "0/4", {{0.5f, 1.0f}, {30, -34}, {80, 44}}, 28, kGold);
    GameObject* clock = Group(h, "ClockPanel", 1, false);
    m->clockPanel = clock;
    m->clockText = Text(&clock->transform(), "Clock", "10:59", {{0.5f, 1.0f}, {200, -34}, {140, 44}}, 30);
    Button(h, "GarageButton", "GARAGE", {{0.0f, 1.0f}, {90, -40}, {150, 56}}, controller, "ParkingManager",
           "Exit", kButton);
    Button(h, "LevelsButton", "LEVELS", {{0.0f, 1.0f}, {250, -40}, {150, 56}}, controller, "ParkingManager",
           "LevelMenu", kButton);
    GameObject* snd = Button(h, "SoundButton", "SOUND ON", {{0.0f, 1.0f}, {100, -104}, {170, 52}}, controller,
                             "ParkingManager", "ToggleSound", kButton, -1, 22);
    m->soundButtonLabel =
        snd->transform().Find("Caption") ? &snd->transform().Find("Caption")->gameObject() : nullptr;
    GameObject* mus = Button(h, "MusicButton", "MUSIC ON", {{0.0f, 1.0f}, {280, -104}, {170, 52}}, controller,
                             "ParkingManager", "ToggleMusic", kButton, -1, 22);
    m->musicButtonLabel =
        mus->transform().Find("Caption") ? &mus->transform().Find("Caption")->gameObject() : nullptr;

    GameObject* cd = Group(ui, "CountDownPanel", 3, false);
    m->countDownPanel = cd;
    Box(&cd->transform(), "CountDownBack", {{0.5f, 0.5f}, {0, 120}, {260, 120}}, kPanel);
    Text(&cd->transform(), "CountDownTitle", "HOLD IT...", {{0.5f, 0.5f}, {0, 155}, {240, 36}}, 24);
    m->countDownText =
        Text(&cd->transform(), "CountDownText", "4", {{0.5f, 0.5f}, {0, 105}, {200, 70}}, 60, kGold);

    auto panel = [&](const char* name, const char* title, const Color& titleColor) {
        GameObject* g = Group(ui, name, 10, false);
        Transform* p = &g->transform();
        Box(p, std::string(name) + "Back", {{0.5f, 0.5f}, {0, 0}, {560, 420}}, kPanel);
        Text(p, "Title", title, {{0.5f, 0.5f}, {0, 160}, {520, 56}}, 44, titleColor);
        return g;
    };
    GameObject* fin = panel("FinishMenu", "PARKED!", kGold);
    m->finishMenu = fin;
    Transform* f = &fin->transform();
    const Color dim(0.3f, 0.3f, 0.32f, 1);
    // The dim slots lie at x = -110, 0 and 110, the same places as the three gold stars below, so
    // a slot marks the place of a star that is not shown.
    for (int i = 0; i < 3; ++i)
        Star(f, "StarSlot" + std::to_string(i + 1), {{0.5f, 0.5f}, {(i - 1) * 110.0f, 70}, {100, 100}}, dim);
    m->star1 = Star(f, "star1", {{0.5f, 0.5f}, {-110, 70}, {100, 100}}, kGold);
    m->star2 = Star(f, "star2", {{0.5f, 0.5f}, {0, 70}, {100, 100}}, kGold);
    m->star3 = Star(f, "star3", {{0.5f, 0.5f}, {110, 70}, {100, 100}}, kGold);
    Text(f, "CoinsTitle", "COINS", {{0.5f, 0.5f}, {-60, -10}, {140, 40}}, 26);
    m->finishScoreText = Text(f, "FinishScoreText", "0", {{0.5f, 0.5f}, {60, -10}, {100, 40}}, 32, kGold);
    Text(f, "TimeTitle", "TIME LEFT", {{0.5f, 0.5f}, {-120, -56}, {180, 32}}, 20);
    m->currentTimeText = Text(f, "CurrentTime", "--:--", {{0.5f, 0.5f}, {-120, -86}, {180, 32}}, 24);
    Text(f, "BestTitle", "BEST", {{0.5f, 0.5f}, {120, -56}, {180, 32}}, 20);
    m->bestTimeText = Text(f, "BestTime", "--:--", {{0.5f, 0.5f}, {120, -86}, {180, 32}}, 24);
    Button(f, "ContinueButton", "NEXT", {{0.5f, 0.5f}, {170, -160}, {160, 64}}, controller, "ParkingManager",
           "Continue", kGo);
    Button(f, "RetryButton", "RETRY", {{0.5f, 0.5f}, {0, -160}, {160, 64}}, controller, "ParkingManager",
           "Retry", kAccent);
    Button(f, "MenuButton", "LEVELS", {{0.5f, 0.5f}, {-170, -160}, {160, 64}}, controller, "ParkingManager",
           "LevelMenu", kButton);
    // Adds the reason and two buttons to the common panel, so the two fail menus differ only in
    // name and text.
    auto failPanel = [&](const char* name, const char* title, const char* why) {
        GameObject* g = panel(name, title, kAccent);
        Transform* p = &g->transform();
        Text(p, "Why", why, {{0.5f, 0.5f}, {0, 40}, {500, 80}}, 26);
        Button(p, "RetryButton", "RETRY", {{0.5f, 0.5f}, {100, -140}, {180, 64}}, controller,
               "ParkingManager", "Retry", kAccent);
        Button(p, "MenuButton", "LEVELS", {{0.5f, 0.5f}, {-100, -140}, {180, 64}}, controller,
               "ParkingManager", "LevelMenu", kButton);
        return g;
    };
    m->failedMenu = failPanel("FailedMenu", "FAILED", "FOUR HITS: THE CAR TOUCHED TOO MUCH");
    m->timeDownMenu = failPanel("TimeDownMenu", "TIME UP", "THE CLOCK RAN OUT BEFORE THE CAR WAS PARKED");
    GameObject* rate = panel("RateMenu", "ENJOYING THE GAME?", kGold);
    m->rateMenu = rate;
    Text(&rate->transform(), "RateText", "RATE US FIVE STARS", {{0.5f, 0.5f}, {0, 40}, {500, 60}}, 28);
    Button(&rate->transform(), "RateNowButton", "RATE", {{0.5f, 0.5f}, {100, -140}, {180, 64}}, controller,
           "ParkingManager", "RateNow", kGo);
    Button(&rate->transform(), "RateLaterButton", "LATER", {{0.5f, 0.5f}, {-100, -140}, {180, 64}},
           controller, "ParkingManager", "RateLater", kButton);
}

}  // namespace

void LevelLoader::Build(Scene&) {
    TheManager::currentScene = std::string(parking::kLevelScene);
    TheManager::menu = false;
    TheManager::trafficMode = false;
    // The time scale is global, so a value left by an earlier scene would otherwise carry into the
    // level.
    Time::SetTimeScale(1.0f);
    const auto levels = parking::ReadLevels();
    // Without levels no manager, car or screen is created, though the globals above are already
    // set.
    if (levels.empty()) return;
    const int index = parking::ClampLevelIndex(Prefs::GetInt(keys::kLevelIDSelected));
    // The second limit covers a list shorter than the clamped index: index 7 with 5 levels reads
    // entry 4. The reference points into the local list and is valid only until Build returns, so
    // helpers must copy whatever has to last.
    const parking::ParkingLevelData& level =
        levels[static_cast<size_t>(std::min<int>(index, static_cast<int>(levels.size()) - 1))];
    GameObject* controller = GameObject::Create("ParkingManager");
    auto* m = controller->AddComponent<ParkingManager>();
    auto* as = controller->AddComponent<AudioSource>();
    as->playOnAwake = false;
    as->spatialBlend = 0.0f;
    m->As = as;
    // Music has its own source, so its loop and lower volume leave the sounds played through As
    // alone.
    GameObject* musicObj = GameObject::Create("LevelMusic", &controller->transform());
    auto* music = musicObj->AddComponent<AudioSource>();
    music->playOnAwake = false;
    music->loop = true;
    music->volume = 0.4f;
    music->clip = Resources::Load<AudioClip>("Audios/Music/Loop");
    m->music = music;
    m->clipSucces = Resources::Load<AudioClip>("Audios/PickupDiamond");
    m->clipLost = Resources::Load<AudioClip>("Audios/CrashHuman");
    m->alarmSound = Resources::Load<AudioClip>("Audios/SpeedCaptured");
    BuildLot(level);
    BuildBay(level, m);
    BuildObstacles(level, m);
    GameObject* start = GameObject::Create("CarStart");
    // The start is raised by 0.2 above the stored point. Position and heading must both be set
    // before SpawnCar receives the transform.
    start->transform().SetPosition(level.start + Vec3(0, 0.2f, 0));
    start->transform().SetEulerAngles(Vec3(0, level.startHeading, 0));
    m->car = VehicleLoader::SpawnCar(&start->transform());
    BuildScreens(m, controller, level.number);
}

}  // namespace dg
