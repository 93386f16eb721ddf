/*
 * Spawns the prefabs of the chosen car and wires them together through TheManager's static fields,
 * where later steps find what earlier ones stored. The play build makes the camera first, then the
 * car prefab, then the body parts, and turns the car to its start direction only after that,
 * because some positions are worked out along the world axes. The display build spawns the simple
 * parts instead of a car prefab and shares the body-part step, which branches on its flag. A
 * required resource that does not load ends the build with a logged message and false, while
 * optional ones are passed over.
 */
#include "game/car/CarAssembly.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Projector.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/vehicle/TyreEffects.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleRecovery.h"
#include "game/car/CarCollision.h"
#include "game/car/CarKeepers.h"
#include "game/car/CarPaint.h"
#include "game/car/CarPerformance.h"
#include "game/car/CarResourcePaths.h"
#include "game/car/CarSounds.h"
#include "game/car/CrashSparks.h"
#include "game/car/FrontLens.h"
#include "game/car/NosFlames.h"
#include "game/car/SceneEditors.h"
#include "game/car/StockCarProperties.h"
#include "game/core/ProfileKeys.h"
#include "game/core/TheManager.h"

namespace dg {
namespace {

// Returns false so that a caller can log the cause and fail in a single return statement.
bool Missing(const std::string& what) {
    Log::Error("The car build stopped: " + what + " is missing");
    return false;
}

// Gives null when the prefab does not load and logs nothing itself. The caller decides whether
// that ends the build through Missing or the object is simply left out.
GameObject* Spawn(std::string_view path, const Vec3& position, const Quat& rotation, Transform* parent) {
    auto prefab = Resources::Load<Prefab>(path);
    return prefab ? Resources::Instantiate(*prefab, position, rotation, parent) : nullptr;
}

const Quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

// Null when there is no vehicle yet or the vehicle has no such wheel, so callers test the result
// and skip that wheel.
WheelCollider* Wheel(int k) {
    VehicleController* vc = TheManager::drivo_controller.Get();
    return vc ? vc->wheel(k) : nullptr;
}

// Left wheels (0, 2) move by −d, right wheels (1, 3) by +d.
void MoveBySide(Transform& t, int k, const Vec3& d) {
    // With d.x = 0.05, wheel 0 at x = -0.8 goes to -0.85 and wheel 1 at 0.8 goes to 0.85, so the
    // track widens evenly on both sides.
    t.SetLocalPosition(t.localPosition() + (k % 2 == 0 ? -d : d));
}

}  // namespace

// Looks the size ID up by exact match. An unknown ID falls through to 1.0, the same scale as
// "040", so the rim keeps its authored size.
float CarAssembly::CurrentRimSize(const std::string& tireSizeID) {
    static constexpr std::pair<std::string_view, float> kScales[] = {
        {"010", 1.21f}, {"020", 1.17f}, {"030", 1.09f}, {"040", 1.0f},
        {"050", 0.9f},  {"060", 0.8f},  {"070", 0.75f}};
    for (const auto& [id, scale] : kScales)
        if (id == tireSizeID) return scale;
    return 1.0f;
}

// Places the wheels from the stock x positions rather than from where they are now, so repeated
// calls do not add up. The rear moves twice as far per unit of camber as the front: with camber 4
// and a stock x of 0.8 on both axles, the front wheels stand at ±0.81 and the rear ones at ±0.82.
// The stock values must be stored before the first call.
void CarAssembly::SetSuspension(float camberValue, float heightValue) {
    const float c = camberValue;
    const float x[4] = {
        -c / 400.0f - TheManager::stockFrontPositionX, c / 400.0f + TheManager::stockFrontPositionX,
        -c / 200.0f - TheManager::stockRearPositionX, c / 200.0f + TheManager::stockRearPositionX};
    for (int k = 0; k < 4; ++k) {
        WheelCollider* w = Wheel(k);
        if (!w) continue;
        w->camber = c;
        Transform& t = w->transform();
        const Vec3 p = t.localPosition();
        t.SetLocalPosition(Vec3(x[k], p.y, p.z));
        // Replaces the travel that InstantiateBodyParts halved. The chassis lift worked out there
        // from the halved value is not recomputed.
        w->suspensionDistance = heightValue;
    }
}

void CarAssembly::InstantiateCarParts(const std::string&, PartKeeperSimple*) {}

// Without a position the parts stand at the world origin. The parts keeper is stored unchecked
// here, and InstantiateBodyParts reports it if it is null.
bool CarAssembly::InstantiateCarPartsSimple(Transform* simplePartPosition) {
    const std::string path = carpaths::CarPartsSimple(TheManager::currentCarID);
    const Vec3 at = simplePartPosition ? simplePartPosition->position() : Vec3(0.0f);
    GameObject* parts = Spawn(path, at, kIdentity, nullptr);
    if (!parts) return Missing(path);
    TheManager::carPartsSimple = parts;
    TheManager::currentPartKeeperSimple = parts->GetComponent<PartKeeperSimple>();
    return true;
}

// Expects TheManager::drivo_camera to be set already, since the follow target and view distance
// are applied here. Without a camera both steps are skipped and the build still succeeds.
bool CarAssembly::InstantiateCarPrefab(Transform* carPosition) {
    const std::string path = carpaths::CarPrefab(TheManager::currentCarID);
    const Vec3 at = carPosition ? carPosition->position() : Vec3(0.0f);
    GameObject* car = Spawn(path, at, kIdentity, nullptr);
    if (!car) return Missing(path);
    TheManager::carObject = car;
    TheManager::drivo_controller = car->GetComponent<VehicleController>();
    TheManager::carCollision = car->GetComponent<CarCollision>();
    TheManager::carKeeper = car->GetComponent<CarKeeper>();
    TheManager::currentPartKeeperSimple = car->GetComponent<PartKeeperSimple>();
    // The rest of the build dereferences the controller and the keeper without another test, so it
    // must stop here if either is absent. CarCollision is not required.
    if (!TheManager::drivo_controller || !TheManager::carKeeper || !TheManager::currentPartKeeperSimple)
        return Missing(path + "'s vehicle or keepers");

    if (VehicleCamera* cam = TheManager::drivo_camera.Get()) {
        if (Transform* follow = car->transform().Find("c")) cam->SetTarget(&follow->gameObject());
    }
    if (auto* flares = car->GetComponent<LensFlaresArray>()) {
        // Switches a group and hands the same reference back, so one line both sets the starting
        // state and stores the group. Only the back lights start on. An empty reference passes
        // through unchanged.
        auto show = [](const Ref<GameObject>& group, bool on) {
            if (GameObject* g = group.Get()) g->SetActive(on);
            return group;
        };
        TheManager::brakeLensFlares = show(flares->brakelights, false);
        TheManager::backLensFlares = show(flares->backlights, true);
        TheManager::reverseLensFlares = show(flares->reverselights, false);
        TheManager::indicatorLensFlares = show(flares->indicators, false);
        TheManager::headLensFlares = show(flares->headlights, false);
    }
    TheManager::carStartTransform = carPosition;

    if (VehicleCamera* cam = TheManager::drivo_camera.Get()) {
        // The stored multiplier scales distance and height around different neutral points, 0.87
        // and 0.97. At m = 1.07 the distance grows by 0.2 * 1.5 to 1.3 times the car's own value,
        // while the height grows by 0.1 * 0.2 to 1.02 times. A car without a catalogue entry
        // starts from the camera's present distance.
        const float m = Prefs::GetFloat(keys::PerPlayer(keys::kCarViewDistanceMultiplier));
        const auto* entry = car->GetComponent<StockCarProperties>();
        const float d = entry ? entry->stockCarViewDistance : cam->TPSDistance;
        cam->TPSDistance = d * ((m - 0.87f) * 1.5f + 1.0f);
        cam->TPSHeight = cam->TPSHeight * ((m - 0.97f) * 0.2f + 1.0f);
    }
    CarKeeper& keeper = *TheManager::carKeeper;
    for (const auto& anchor : {keeper.hoodCameraTransform, keeper.insideCameraTransform})
        if (Transform* t = anchor.Get()) t->gameObject().SetActive(true);

    if (GameObject* sound =
            Spawn(carpaths::kOffroadSound, car->transform().position(), kIdentity, &car->transform())) {
        // The audio source is fetched before the object is switched off, so the sound starts
        // inactive but can be reached through TheManager.
        TheManager::offroadAudioSource = sound->GetComponent<AudioSource>();
        sound->SetActive(false);
    }
    if (WheelCollider* rearLeft = Wheel(2)) {
        const Vec3 rl = rearLeft->transform().position();
        // Takes x from the car and y and z from the rear left wheel, which puts the sand on the
        // centre line at the rear axle. This holds because the car was spawned with no rotation
        // and is turned only later.
        const Vec3 sandAt(car->transform().position().x, rl.y, rl.z);
        if (GameObject* sand = Spawn(carpaths::kWheelSand, sandAt, kIdentity, &car->transform())) {
            if (auto* sounds = car->GetComponent<CarSounds>()) sounds->offroadParticles = sand;
        }
    }
    TheManager::skidMat = Resources::Load<Material>(carpaths::kSkidMat);
    // The empty test must come before the clamp, whose upper bound would otherwise be -1, below
    // its lower bound. With 21 entries, a level of 25 uses index 20.
    if (keeper.updateEnginePitch && !keeper.enginePitch.empty()) {
        const size_t level = static_cast<size_t>(
            std::clamp(TheManager::currentEngineLevel, 0, static_cast<int>(keeper.enginePitch.size()) - 1));
        TheManager::drivo_controller->maxEngineSoundPitch = keeper.enginePitch[level];
    }
    return true;
}

// Needs the parts keeper that InstantiateCarPrefab or InstantiateCarPartsSimple stored. The play
// build also relies on the vehicle controller, which is why wheels and chassis are adjusted only
// when there is one.
bool CarAssembly::InstantiateBodyParts(bool menuBuild) {
    PartKeeperSimple* keeper = TheManager::currentPartKeeperSimple.Get();
    if (!keeper) return Missing("the parts keeper");
    TheManager::currentPartsPosition = keeper->partsParentPosition;
    TheManager::currentWheelPositions = keeper->wheelPositions;
    GameObject* parts = TheManager::currentPartsPosition.Get();
    if (!parts) return Missing("the parts parent");
    VehicleController* vc = TheManager::drivo_controller.Get();

    if (!menuBuild) {
        GameObject* heads = TheManager::headLensFlares.Get();
        // The light takes its height and depth from the first head-flare child, or from the parts
        // parent if there is none. Its local x is then set to zero, so one light sits midway
        // across the chassis.
        const Vec3 lightAt = heads && heads->transform().childCount() > 0
                                 ? heads->transform().GetChild(0)->position()
                                 : parts->transform().position();
        Transform* chassis = vc && vc->chassis ? &vc->chassis->transform() : &parts->transform();
        GameObject* light = Spawn(carpaths::kHeadLight, lightAt, kIdentity, chassis);
        if (!light) return Missing(std::string(carpaths::kHeadLight));
        TheManager::headLightsParent = light;
        light->SetName("HeadLight");
        const Vec3 lp = light->transform().localPosition();
        light->transform().SetLocalPosition(Vec3(0.0f, lp.y, lp.z));
        GameObject* frontLeft = TheManager::currentWheelPositions[0].Get();
        const Vec3 pp = parts->transform().position();
        // The camera positions sit half a unit above the front left wheel anchor, or above the
        // parts parent when that anchor is missing.
        const Vec3 camAt(pp.x, (frontLeft ? frontLeft->transform().position().y : pp.y) + 0.5f, pp.z);
        TheManager::cinematicCameraPositionsParent = Spawn(
            carpaths::kCinematicCameraPositions, camAt, parts->transform().rotation(), &parts->transform());
        // The light points 10 degrees down; y and z carry the quaternion's components, as authored.
        const Quat q = light->transform().localRotation();
        light->transform().SetLocalEulerAngles(Vec3(10.0f, q.y, q.z));
        TheManager::headLight = light->GetComponent<Light>();
        if (!TheManager::headLight) TheManager::headLight = light->GetComponentInChildren<Light>(true);
    }

    CarKeeper* ck = TheManager::carKeeper.Get();
    if (ck && Prefs::GetInt(keys::PerCar(TheManager::currentCarID, keys::kCarLedEnabled)) == 1) {
        if (GameObject* shadow = ck->shadowProjector.Get()) {
            Transform& st = shadow->transform();
            // The glow is a copy of the shadow projector, 0.1 lower and 15% larger, with the LED
            // material. The copy has to be made before the shadow is destroyed, and it then takes
            // the shadow's place.
            GameObject* led = Resources::Instantiate(*shadow, st.position() - Vec3(0.0f, 0.1f, 0.0f),
                                                     st.rotation(), st.parent());
            if (auto* projector = led->GetComponentInChildren<Projector>(true)) {
                projector->orthographicSize *= 1.15f;
                projector->material = TheManager::carLedMat;
                ck->ledProjector = &projector->gameObject();
            }
            GameObject::Destroy(shadow);
        }
    }

    const float rimScale = CurrentRimSize(TheManager::currentTireSizeID);
    const std::string rimPath = carpaths::Rim(TheManager::currentRimID);
    const std::string tirePath = carpaths::Tire(TheManager::currentTireType, TheManager::currentTireSizeID);
    for (int k = 0; k < 4; ++k) {
        GameObject* anchor = TheManager::currentWheelPositions[static_cast<size_t>(k)].Get();
        if (!anchor) return Missing("wheel anchor " + std::to_string(k));
        // Right-hand wheels face outward.
        const Quat facing = QuatFromEuler(Vec3(0.0f, k % 2 == 0 ? 0.0f : 180.0f, 0.0f));
        GameObject* rim = Spawn(rimPath, anchor->transform().position(), facing, &anchor->transform());
        if (!rim) return Missing(rimPath);
        TheManager::rims[static_cast<size_t>(k)] = rim;
        GameObject* tire = Spawn(tirePath, anchor->transform().position(), facing, &anchor->transform());
        if (!tire) return Missing(tirePath);
        TheManager::tires[static_cast<size_t>(k)] = tire;
        tire->transform().SetLocalScale(Vec3(1.0f));
    }
    // Scales only y and z, so the rim's diameter changes and its width stays. The tyres keep scale
    // 1 because their size ID is already part of the prefab path.
    for (const auto& rim : TheManager::rims)
        if (GameObject* r = rim.Get()) r->transform().SetLocalScale(Vec3(1.0f, rimScale, rimScale));

    const Vec3 d(TheManager::currentWideBodyWidth * TheManager::widthFactorForWideBodies, 0.0f, 0.0f);
    // Cleared first so that calipers of an earlier build do not shift the indices. The order in
    // which the tagged objects are found decides which wheel each one gets: the third found goes
    // to wheel 2.
    TheManager::calipers.clear();
    for (GameObject* c : GameObject::FindGameObjectsWithTag("caliper"))
        TheManager::calipers.emplace_back(c);

    if (menuBuild) {
        GameObject* simple = TheManager::carPartsSimple.Get();
        if (!simple) return Missing("the simple parts");
        const std::string shadowPath = carpaths::CarShadow(TheManager::currentCarID);
        if (!Spawn(shadowPath, simple->transform().position(), kIdentity, &simple->transform()))
            return Missing(shadowPath);
        // The display build has no wheel colliders to move, so the anchors carrying the rims and
        // tyres take the wide-body offset themselves.
        for (int k = 0; k < 4; ++k)
            if (GameObject* anchor = TheManager::currentWheelPositions[static_cast<size_t>(k)].Get())
                MoveBySide(anchor->transform(), k, d);
        if (auto* editor = simple->GetComponent<MeshShadowEditor>()) {
            editor->EditRenderers();
            GameObject::Destroy(editor);
        }
    } else if (vc) {
        // Here the colliders take the wide-body offset. A wheel without a matching caliper keeps
        // the one it had.
        for (int k = 0; k < 4; ++k) {
            WheelCollider* w = vc->wheel(k);
            if (!w) continue;
            MoveBySide(w->transform(), k, d);
            if (static_cast<size_t>(k) < TheManager::calipers.size())
                w->caliper = TheManager::calipers[static_cast<size_t>(k)];
            w->caliperIsLeft = k % 2 == 0;
            w->alignCaliper = true;
        }
        // Wheels 1 and 3 are on the right, so their calipers are mirrored across x.
        for (size_t k : {size_t{1}, size_t{3}})
            if (k < TheManager::calipers.size() && TheManager::calipers[k])
                TheManager::calipers[k]->transform().SetLocalScale(Vec3(-1.0f, 1.0f, 1.0f));
    }

    auto* layers = parts->AddComponent<LayerEditor>();
    layers->layerNo = 9;
    layers->callManually = true;
    layers->EditLayers();

    if (!menuBuild && vc) {
        if (GameObject* chassis = vc->chassis.Get()) {
            if (auto* collider = chassis->GetComponentInChildren<Collider>(true)) {
                Transform& ct = collider->transform();
                const Vec3 s = ct.localScale();
                // Widens the collider along with the body: a width of 0.5 adds 0.05 to its x
                // scale.
                ct.SetLocalScale(Vec3(s.x + TheManager::currentWideBodyWidth / 10.0f, s.y, s.z));
            }
            // The travel is halved before the chassis is raised, and the lift uses the halved
            // value: 0.34 becomes 0.17, which lifts the chassis by 0.17 / 1.7 = 0.1.
            for (int k = 0; k < 4; ++k)
                if (WheelCollider* w = vc->wheel(k)) w->suspensionDistance *= 0.5f;
            if (WheelCollider* fl = vc->wheel(0)) {
                Transform& t = chassis->transform();
                t.SetLocalPosition(t.localPosition() + Vec3(0.0f, fl->suspensionDistance / 1.7f, 0.0f));
            }
        }
    }
    if (vc) {
        if (WheelCollider* fl = vc->wheel(0)) {
            // Copies the front left spring, changes only the damper and gives the result to all
            // four wheels, so the rear wheels lose any spring values of their own.
            JointSpring spring = fl->suspensionSpring;
            spring.damper = 3000.0f;
            for (int k = 0; k < 4; ++k)
                if (WheelCollider* w = vc->wheel(k)) w->suspensionSpring = spring;
        }
    }
    // Set only at the very end, so a build that stopped early does not raise this flag.
    TheManager::carInstantiated = true;
    return true;
}

bool CarAssembly::CreateCarForGamePlay(Transform* carPrefabPosition) {
    // The materials must be loaded before SetPartColors, which skips those that are null. The
    // current car's values are read in between, because the colour keys contain the car ID.
    CarPaint::GetMaterials();
    TheManager::GetCurrentCarValues(true);
    CarPaint::SetPartColors();
    GameObject* camera = Spawn(carpaths::kDrivoCamera, Vec3(0.0f), kIdentity, nullptr);
    if (!camera) return Missing(std::string(carpaths::kDrivoCamera));
    TheManager::drivo_camera = camera->GetComponent<VehicleCamera>();
    if (!InstantiateCarPrefab(carPrefabPosition)) return false;
    if (!InstantiateBodyParts(false)) return false;
    CarPerformance::SetCarPerformance();
    const Quat start = carPrefabPosition ? carPrefabPosition->rotation() : kIdentity;
    // Turned only now, after the parts were placed on the unrotated car. The camera gets the same
    // rotation so that both face the start direction.
    TheManager::carObject->transform().SetRotation(start);
    camera->transform().SetRotation(start);
    // Read from the right-hand wheels, whose x SetSuspension negates for the left.
    // InstantiateBodyParts has already moved them, so these values include the wide-body offset.
    if (WheelCollider* fr = Wheel(1)) TheManager::stockFrontPositionX = fr->transform().localPosition().x;
    if (WheelCollider* rr = Wheel(3)) TheManager::stockRearPositionX = rr->transform().localPosition().x;
    const std::string id = TheManager::currentCarID;
    const float camber = Prefs::GetFloat(keys::PerCar(id, keys::kCurrentCamberValue));
    const float height = Prefs::GetFloat(keys::PerCar(id, keys::kCurrentSuspensionHeightValue));
    // The clamp keeps some travel even when the stored height is 0, which becomes 0.02.
    SetSuspension(camber, std::clamp(height, 0.02f, 0.5f));

    GameObject* parts = TheManager::currentPartsPosition.Get();
    GameObject* head = GameObject::Create("HeadLensPivot", parts ? &parts->transform() : nullptr);
    GameObject* rear = GameObject::Create("RearLensPivot", parts ? &parts->transform() : nullptr);
    // The pivots lie 4.5 units ahead of and behind the parts parent and 1 above it. The keeper,
    // TheManager and the flare classes all share these two.
    head->transform().SetLocalPosition(Vec3(0.0f, 1.0f, 4.5f));
    rear->transform().SetLocalPosition(Vec3(0.0f, 1.0f, -4.5f));
    TheManager::carKeeper->headLensPivot = &head->transform();
    TheManager::carKeeper->rearLensPivot = &rear->transform();
    TheManager::headLensPivot = TheManager::carKeeper->headLensPivot;
    FrontLens::pivot = TheManager::carKeeper->headLensPivot;
    RearLensFlare::pivot = TheManager::carKeeper->rearLensPivot;
    // A car that falls out of the world, or lands on its roof, comes back on the road it left.
    GameObject* car = TheManager::carObject.Get();
    // Each component is added only if the prefab has none, so one authored on the car keeps its
    // settings. For the same reason the tyre materials are set only on a TyreEffects added here.
    if (!car->GetComponent<VehicleRecovery>()) car->AddComponent<VehicleRecovery>();
    if (!car->GetComponent<CrashSparks>()) car->AddComponent<CrashSparks>();
    if (!car->GetComponent<NosFlames>()) car->AddComponent<NosFlames>();
    if (!car->GetComponent<TyreEffects>()) {
        TyreEffects* tyres = car->AddComponent<TyreEffects>();
        tyres->skidMaterial = TheManager::skidMat;
        tyres->smokeMaterial = Resources::Load<Material>(carpaths::kSmokeParticleMat);
    }
    return true;
}

// Loads no materials and applies no colours, unlike the play build. The simple parts must come
// first, as they supply the parts keeper and the parent for the shadow.
bool CarAssembly::CreateCarForMenu(Transform* carPartsPosition, bool getCar) {
    TheManager::GetCurrentCarValues(getCar);
    if (!InstantiateCarPartsSimple(carPartsPosition)) return false;
    return InstantiateBodyParts(true);
}

}  // namespace dg
