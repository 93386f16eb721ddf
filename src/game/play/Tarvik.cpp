/*
 * Prepares the open world in Awake, then keeps its lighting look matched to the sky. Awake picks
 * the start, builds the car there, places starters and cash, and settles the camera range before
 * anything reads it. The car comes before the camera and traffic steps, because both use what
 * TheManager holds about it. Start holds the car still and applies the first look, and Update
 * changes the look only when the sky crosses between day and night. Much of the result is left in
 * TheManager's statics and in `current` for other code to read.
 */
#include "game/play/Tarvik.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/resources/AssetField.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/sky/SkyController.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/car/CarAssembly.h"
#include "game/car/CarCatalogue.h"
#include "game/car/CarPerformance.h"
#include "game/car/FirstRun.h"
#include "game/core/GameScenes.h"
#include "game/core/ProfileKeys.h"
#include "game/core/TheManager.h"
#include "game/play/EventIcons.h"
#include "game/play/WorldClock.h"

namespace dg {

// Index into Vehicle. Awake resets it to 0 when the stored number does not fit the list.
int Tarvik::selectedLevel = 0;
Ref<Tarvik> Tarvik::current;
float Tarvik::defaultCameraFar = 0.0f;

namespace {
constexpr std::string_view kDayAtlas = "Misc/MainBuildingAtlasDay";
constexpr std::string_view kNightAtlas = "Misc/MainBuildingAtlasNight";
constexpr std::string_view kDayShader = "Mobile/DiffuseCustom";
constexpr std::string_view kNightShader = "Legacy Shaders/Self-Illumin/Diffuse";
constexpr std::string_view kNightTag = "no";

std::shared_ptr<Prefab> LoadIfPresent(const std::string& path) {
    return Resources::Load<Prefab>(path);
}

// Opened without the loading scene (a development start, a test), the stored car has not been read yet.
void ReadStoredCarIfNeeded() {
    // An empty current car ID is the sign that no car values have been loaded in this session.
    if (!TheManager::currentCarID.empty()) return;
    if (Prefs::GetInt(std::string(keys::kGameStatus)) == 0)
        if (auto entry = CarCatalogue::ReadEntry(first_run::kFirstCarID))
            first_run::WriteFirstRunProfile(*entry);
    // Read only after the first-run profile may have been written, so that a new player's stored
    // choices are in place before the car values are fetched.
    first_run::EnsureStockChoices(Prefs::GetString(std::string(keys::kCurrentCarID)));
    TheManager::GetCurrentCarValues(true);
}
}  // namespace

// Each slot count is also the range of slot numbers tried, 0 to slots - 1, so the five kinds make
// 29 lookups in PlaceStarters.
const std::vector<Tarvik::StarterKind>& Tarvik::StarterKinds() {
    // Street shows have slots of their own, so their starters can stand in the world too.
    static const std::vector<StarterKind> kinds = {
        {"TimeTrial", 7}, {"Parkour", 5}, {"SpeedCamera", 10}, {"DriftExtreme", 4}, {"StreetShow", 3}};
    return kinds;
}

void Tarvik::Awake() {
    current = this;
    // 1. The start: "LevelIDSelected" is also written by the parking levels, so it may not index this list.
    selectedLevel = Prefs::GetInt(std::string(keys::kLevelIDSelected));
    const int starts = static_cast<int>(Vehicle.size());
    // With an empty Vehicle list every index fails this test, so the index becomes 0 and the
    // origin fallback below supplies the start.
    if (selectedLevel < 0 || selectedLevel >= starts) {
        Log::Info("LevelIDSelected " + std::to_string(selectedLevel) + " names no start of this world (" +
                  std::to_string(starts) + " starts); the car starts at start 0");
        selectedLevel = 0;
    }
    GameObject* start = starts > 0 ? Vehicle[0].Get() : nullptr;
    // Start 0 is the fallback for a chosen entry whose reference is empty. In that case
    // selectedLevel still keeps the chosen number.
    if (starts > 0 && Vehicle[static_cast<size_t>(selectedLevel)].Get())
        start = Vehicle[static_cast<size_t>(selectedLevel)].Get();
    if (!start) {
        Log::Info("The world has no start position; the car starts at the origin");
        start = GameObject::Create("CarStartOrigin", &transform());
        start->transform().SetPosition(Vec3(0.0f, 0.5f, 0.0f));
    }
    carStartPositionMain = start;

    // 2. Night-only objects, 3. detail areas, 4. play state.
    nightObjects.clear();
    // Collected once here; the day and night looks later switch exactly these references, so an
    // object tagged afterwards is not included.
    for (GameObject* o : GameObject::FindGameObjectsWithTag(kNightTag))
        nightObjects.emplace_back(o);
    SetActiveAllDetailAreas(false);
    TheManager::currentScene = std::string(scenes::kGameplay);
    TheManager::menu = false;
    TheManager::driftExtremeMode = false;
    TheManager::driftMode = false;
    // Menus stop game time through the time scale, so play sets it back to normal speed.
    Time::SetTimeScale(1.0f);

    // 5. The player's car.
    ReadStoredCarIfNeeded();
    // The controller is taken from TheManager only after a successful build. On failure vehicle_
    // stays empty, and Start skips its step for the car.
    if (CarAssembly::CreateCarForGamePlay(&start->transform())) {
        vehicle_ = TheManager::drivo_controller;
        CarPerformance::EnableCarSounds(true);
    } else {
        Log::Error("The player's car could not be built for the world");
    }

    // 6. Icons face the vehicle camera; starters go under the events parent.
    if (VehicleCamera* cam = TheManager::drivo_camera.Get()) EventIconRotator::ct = &cam->transform();
    // Published before the starters are created, so the parent is already known while they are
    // being instantiated.
    TheManager::currentEventParent = eventsParent;
    PlaceStarters();
    PlaceCashLayout();

    // 9. to 11. The play camera and the graphics level.
    if (VehicleCamera* cam = TheManager::drivo_camera.Get())
        TheManager::mainGamePlayCam = cam->gameObject().GetComponentInChildren<Camera>(true);
    // Has to run before the far clip plane is read below, because it sets the plane for the
    // graphics level. Reading first would record the camera's old range as the default.
    ApplyGraphicsLevel();
    if (Camera* cam = TheManager::mainGamePlayCam.Get()) {
        // The base that the region views multiply. Without a play camera it is not written here,
        // and SetRegionView ignores a value of zero.
        defaultCameraFar = cam->farClipPlane;
        TheManager::cameraPosition = &cam->transform();
        // The world fades into the fog before the far clip plane cuts it.
        RenderSettings& rs = RenderSettings::Active();
        rs.fog = true;
        // At graphics level 1 the far plane is 350, so the fog starts at 140 and is complete at
        // 339.5.
        rs.fogStartDistance = defaultCameraFar * 0.4f;
        rs.fogEndDistance = defaultCameraFar * 0.97f;
    }
    SetUpTraffic();
    if (SkyController* sky = todSky.Get()) sky->hoursPerSecond = world_clock::kGameHoursPerSecond;
}

void Tarvik::PlaceStarters() {
    for (const StarterKind& k : StarterKinds())
        for (int n = 0; n < k.slots; ++n) {
            // The stored stage selects the prefab folder: with 2 under "TimeTrialLevel3", slot 3
            // loads "Events/EventStarters/2/TimeTrial/3".
            const int stage = Prefs::GetInt(std::string(k.kind) + "Level" + std::to_string(n));
            const std::string path = "Events/EventStarters/" + std::to_string(stage) + "/" +
                                     std::string(k.kind) + "/" + std::to_string(n);
            // A stage never authored (or an event done with) leaves its slot empty.
            if (auto starter = LoadIfPresent(path)) {
                // Without an events parent the starter is still created, only with no parent.
                GameObject* parent = eventsParent.Get();
                Resources::Instantiate(*starter, parent ? &parent->transform() : nullptr);
            }
        }
}

void Tarvik::PlaceCashLayout() {
    auto layout = LoadIfPresent("CashParents/0");
    if (!layout) {
        Log::Info("No cash layout CashParents/0; the world starts without cash pick-ups");
        return;
    }
    // Created at the world origin without rotation, so the positions inside the layout prefab act
    // as world positions.
    cashParent = Resources::Instantiate(*layout, Vec3(0.0f), Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void Tarvik::ApplyGraphicsLevel() {
    Camera* cam = TheManager::mainGamePlayCam.Get();
    if (cam) cam->clearFlags = CameraClearFlags::Skybox;
    const int level = TheManager::currentGraphicsLevel();
    // A level outside 0 to 2 would index past kFar, so the far plane and shadows keep what the
    // scene gave them. The skybox clear above still applies.
    if (level < 0 || level > 2) return;
    static constexpr float kFar[3] = {250.0f, 350.0f, 400.0f};
    if (cam) cam->farClipPlane = kFar[level];
    // Level 2 alone gets soft shadows; levels 0 and 1 switch the sun's shadows off.
    if (Light* sun = directionalLight.Get())
        sun->shadows = level == 2 ? LightShadows::Soft : LightShadows::None;
}

// With traffic off the scene's traffic manager is removed. With traffic on it stays and a spawner
// is attached to the car, so this must follow the car's creation.
void Tarvik::SetUpTraffic() {
    if (!TheManager::trafficMode) {
        if (GameObject* t = trafficManager.Get()) GameObject::Destroy(t);
        return;
    }
    GameObject* car = TheManager::carObject.Get();
    auto spawner = LoadIfPresent("Misc/TrafficSpawner");
    if (!spawner || !car) {
        Log::Warning(
            "Traffic is on but Misc/TrafficSpawner or the car is missing; the world runs without traffic");
        return;
    }
    GameObject* s = Resources::Instantiate(*spawner, &car->transform());
    // A zero local position puts the spawner on the car itself, and as its child it travels along.
    s->transform().SetLocalPosition(Vec3(0.0f));
    trafficSpawnerObject = s;
}

void Tarvik::Start() {
    // The play controller lets the player drive (the start screen, the market, an event).
    if (VehicleController* v = vehicle_.Get()) v->SetEnabled(false);
    SkyController* sky = todSky.Get();
    if (!sky) return;
    // The hour is set before day or night is asked for, so the first look fits the stored game
    // hour instead of the sky's own starting value.
    sky->SetHour(TheManager::theGameHour);
    if (sky->IsDay()) ApplyDayLook();
    // nightTime is not set here, so after a night start the first Update applies the night look
    // once more and then records it.
    if (sky->IsNight()) ApplyNightLook();
}

void Tarvik::Update() {
    // Runs ahead of the sky check, so the flare follows the sun's colour even in a world without a
    // sky controller.
    if (LensFlare* flare = directinalLightLensFlare.Get())
        if (Light* sun = directionalLight.Get()) flare->color = sun->color;
    SkyController* sky = todSky.Get();
    if (!sky) return;
    // nightTime remembers the look in force, so materials and objects are touched once per change
    // and not on every frame.
    if (sky->IsNight() && !nightTime) {
        ApplyNightLook();
        nightTime = true;
    }
    if (sky->IsDay() && nightTime) {
        ApplyDayLook();
        nightTime = false;
    }
}

void Tarvik::OnDestroy() {
    // Clears the pointer only while it still names this object; another instance may have set
    // itself as current in its own Awake.
    if (current == this) current = nullptr;
}

void Tarvik::SetActiveAllDetailAreas(bool active) {
    // Counts with the member `i`, which is also a reflected field, so the call leaves it equal to
    // the number of areas. Only the first child of each area is switched; the area object itself
    // stays as it was.
    for (i = 0; i < static_cast<int>(detailAreas.size()); ++i)
        if (GameObject* area = detailAreas[static_cast<size_t>(i)].Get())
            if (area->transform().childCount() > 0)
                area->transform().GetChild(0)->gameObject().SetActive(active);
}

void Tarvik::ApplyDayLook() {
    // An atlas assigned in the scene is used as it is. Otherwise it is loaded on first need and
    // kept for later changes.
    if (!mainBuildingAtlasDay) mainBuildingAtlasDay = Resources::Load<Texture>(kDayAtlas);
    if (mainBuildingMaterial) {
        mainBuildingMaterial->SetMainTexture(mainBuildingAtlasDay);
        mainBuildingMaterial->SetShader(kDayShader);
    }
    if (LensFlare* f = directinalLightLensFlare.Get()) f->brightness = 0.5f;
    for (const Ref<GameObject>& o : nightObjects)
        if (GameObject* g = o.Get()) g->SetActive(false);
}

void Tarvik::ApplyNightLook() {
    if (!mainBuildingAtlasNight) mainBuildingAtlasNight = Resources::Load<Texture>(kNightAtlas);
    if (mainBuildingMaterial) {
        // Texture and shader change together, since the night atlas is drawn with a
        // self-illuminated shader and the day atlas with a diffuse one.
        mainBuildingMaterial->SetMainTexture(mainBuildingAtlasNight);
        mainBuildingMaterial->SetShader(kNightShader);
    }
    if (LensFlare* f = directinalLightLensFlare.Get()) f->brightness = 0.2f;
    for (const Ref<GameObject>& o : nightObjects)
        if (GameObject* g = o.Get()) g->SetActive(true);
}

void Tarvik::Reflect() {
    // The names are strings separate from the C++ members, so renaming a member leaves its
    // registered name alone. The spelling "directinalLightLensFlare" is part of that name.
    TypeBuilder<Tarvik>("_Tarvik")
        .Order(-1000)
        .Field("Vehicle", &Tarvik::Vehicle)
        .Field("menuController", &Tarvik::menuController)
        .Field("eventsParent", &Tarvik::eventsParent)
        .Field("detailAreas", &Tarvik::detailAreas)
        .Field("directionalLight", &Tarvik::directionalLight)
        .Field("directinalLightLensFlare", &Tarvik::directinalLightLensFlare)
        .Field("todSky", &Tarvik::todSky)
        .Field("mainBuildingMaterial", &Tarvik::mainBuildingMaterial)
        .Field("mainBuildingAtlasDay", &Tarvik::mainBuildingAtlasDay)
        .Field("mainBuildingAtlasNight", &Tarvik::mainBuildingAtlasNight)
        .Field("cityParent", &Tarvik::cityParent)
        .Field("offroadParent", &Tarvik::offroadParent)
        .Field("airportParent", &Tarvik::airportParent)
        .Field("portParent", &Tarvik::portParent)
        .Field("cityAirportConnection", &Tarvik::cityAirportConnection)
        .Field("cityOffroadConnection", &Tarvik::cityOffroadConnection)
        .Field("airportOffroadConnection", &Tarvik::airportOffroadConnection)
        .Field("portCityConnection", &Tarvik::portCityConnection)
        .Field("cityDetailsParent", &Tarvik::cityDetailsParent)
        .Field("trafficManager", &Tarvik::trafficManager)
        .Field("carStartPositionMain", &Tarvik::carStartPositionMain)
        .Field("cashParent", &Tarvik::cashParent)
        .Field("trafficSpawnerObject", &Tarvik::trafficSpawnerObject)
        .Field("nightObjects", &Tarvik::nightObjects)
        .Field("nightTime", &Tarvik::nightTime)
        .Field("i", &Tarvik::i)
        .StaticField("selectedLevel", &Tarvik::selectedLevel)
        .StaticField("defaultCameraFar", &Tarvik::defaultCameraFar)
        .Operation("SetActiveAllDetailAreas", &Tarvik::SetActiveAllDetailAreas);
}

}  // namespace dg
