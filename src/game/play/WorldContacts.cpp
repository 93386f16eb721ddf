// The play controller's operations for what the car meets in the world: pick-ups, shops, locked borders,
// regions, no-gravity, reverb and restart zones, repair, tyres and the reset.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiTween.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleRecovery.h"
#include "game/car/CarCollision.h"
#include "game/core/GameScenes.h"
#include "game/core/MoneyFormat.h"
#include "game/core/ProfileKeys.h"
#include "game/core/SceneLoaderManager.h"
#include "game/core/TheManager.h"
#include "game/play/MenuController.h"
#include "game/play/NavArrow.h"
#include "game/play/PlayHud.h"
#include "game/play/Tarvik.h"
#include "game/play/ZoneMarkers.h"

namespace dg {
namespace {

// Looked up afresh on each call, so no pointer outlives the car. Callers must expect null when
// there is no car or it has no rigid body.
RigidBody* CarBody() {
    GameObject* car = TheManager::carObject.Get();
    return car ? car->GetComponent<RigidBody>() : nullptr;
}

void ShowAndReplay(GameObject* o) {
    if (!o) return;
    // Switched on before the fade restarts, so the animation begins on an object that is already
    // active.
    o->SetActive(true);
    UiTween::Replay<AlphaTween>(o);
}

// Restarts every animation on the object (a notice's move, turn, scale and fade).
void ReplayAll(GameObject* o) {
    if (!o) return;
    UiTween::Replay<AlphaTween>(o);
    UiTween::Replay<PositionTween>(o);
    UiTween::Replay<ScaleTween>(o);
    UiTween::Replay<RotationTween>(o);
}

void Hide(const Ref<GameObject>& o) {
    if (GameObject* g = o.Get()) g->SetActive(false);
}

// Creates a damage effect from "Misc/<name>" at a point, as a child of `parent`; null when it is missing.
GameObject* Effect(const char* name, const Vec3& position, const Quat& rotation, Transform* parent) {
    auto prefab = Resources::Load<Prefab>(std::string("Misc/") + name);
    return prefab ? Resources::Instantiate(*prefab, position, rotation, parent) : nullptr;
}

}  // namespace

// Key of the flag for one diamond, such as "DiamondCollected7". DiamondCollect both tests and sets
// it, so changing its form would make diamonds already taken pay again.
std::string MenuController::DiamondKey(const std::string& diamondID) {
    return "DiamondCollected" + diamondID;
}

// Type and ID are joined before the per-player step, so type "CollectibleMap" with ID "3" becomes
// PerPlayer("CollectibleMap3").
std::string MenuController::ItemKey(const std::string& itemType, const std::string& itemID) {
    return keys::PerPlayer(itemType + itemID);
}

// The path starts at the HUD's own transform. A missing HUD and a missing child both give null, so
// each caller tests the result before using it.
GameObject* MenuController::HudChild(std::string_view path) const {
    PlayHud* h = hud.Get();
    Transform* t = h ? h->gameObject().transform().Find(path) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

// --- pick-ups ---

void MenuController::GeneralCash(int cash) {
    // A pick-up earns a flat 10 level points, whatever its cash value.
    TheManager::AddLevelPoints(10.0f);
    AddCash(cash);
    GameObject* parent = generalCashParent.Get();
    // The cash has been added by now, so a scene without the notice panel loses only the animation
    // and gets a plain message.
    if (!parent) {
        OpenMessage("+" + money::FormatN0(cash) + " CASH");
        return;
    }
    if (UiLabel* l = generalCashLabel.Get()) l->SetText("+" + money::FormatN0(cash));
    parent->SetActive(true);
    // The pivot is replayed after its parent is switched on, so the tweens restart on a visible
    // notice.
    ReplayAll(generalCashPivot.Get());
}

void MenuController::GeneralItem(const std::string& itemType, const std::string& itemID) {
    // Writing 1 again for the same item changes nothing in the profile, but a map collected again
    // shows its notice again.
    Prefs::SetInt(ItemKey(itemType, itemID), 1);
    if (itemType == "CollectibleMap") MapCollected();
}

void MenuController::MapCollected() {
    GameObject* parent = mapCollectedParent.Get();
    if (!parent) {
        OpenMessage("MAP COLLECTED!");
        return;
    }
    parent->SetActive(true);
    ReplayAll(parent);
    ReplayAll(mapCollectedBackground.Get());
}

void MenuController::DisableCashNotice() {
    Hide(generalCashParent);
}
void MenuController::DisableDiamondNotice() {
    Hide(diamondCollectParent);
}
void MenuController::DisableMapNotice() {
    Hide(mapCollectedParent);
}

void MenuController::DiamondCollect(const std::string& diamondID) {
    // Taken on an earlier visit (or twice in one step): pays nothing.
    if (Prefs::GetInt(DiamondKey(diamondID)) != 0) return;
    const std::string diamonds = keys::PerPlayer(keys::kDiamond);
    // The count, the taken flag and the points are all settled before the HUD is touched, so the
    // early return for a missing panel skips only the animation.
    Prefs::SetInt(diamonds, Prefs::GetInt(diamonds) + 1);
    Prefs::SetInt(DiamondKey(diamondID), 1);
    TheManager::AddLevelPoints(100.0f);
    // Called after the new count is stored, so a refresh that reads the profile finds this diamond
    // included.
    UpdateTopBar();
    GameObject* parent = diamondCollectParent.Get();
    if (!parent) {
        OpenMessage("+1 DIAMOND");
        return;
    }
    parent->SetActive(true);
    ReplayAll(diamondCollectPivot.Get());
    ReplayAll(diamondVortex.Get());
}

// --- shops and borders ---

void MenuController::ShopTrigger(const std::string& shopName, bool stayingInside) {
    GameObject* panel = shopEnterParent.Get();
    if (!stayingInside) {
        // Clearing the name also disarms the Return key, since WorldFrame enters a shop only while
        // shopToEnter is not empty.
        shopToEnter.clear();
        if (panel)
            panel->SetActive(false);
        else
            DisableMessage();
        return;
    }
    shopToEnter = shopName;
    // A shop name other than these two gives a null title. The panel then opens with its labels
    // unchanged, and without a panel no message appears, yet shopToEnter is set and Return still
    // works.
    const char* title = shopName == "TuningShop" ? "TUNING SHOP"
                        : shopName == "CarShop"  ? "CAR SHOP"
                                                 : nullptr;
    const char* text = shopName == "TuningShop" ? "Enter to install better car parts."
                       : shopName == "CarShop"  ? "Enter to buy a new car."
                                                : "";
    if (!panel) {
        if (title) OpenMessage(std::string(title) + ": " + text + " (Return)");
        return;
    }
    if (title)
        if (UiLabel* l = shopEnterTitle.Get()) l->SetText(title);
    if (title)
        if (UiLabel* l = shopEnterDescriptionLabel.Get()) l->SetText(text);
    panel->SetActive(true);
    ReplayAll(panel);
    ReplayAll(shopEnterPivot.Get());
}

void MenuController::EnterShop() {
    // The name serves as both the shop's identity and the scene to load, so an empty one means the
    // car is at no shop.
    if (shopToEnter.empty()) return;
    Hide(shopEnterParent);
    // Progress is saved before the scene change is requested, while this scene's state is still
    // there to be saved.
    SaveOnLeave();
    // The target is handed over in a static, so it must be set before the loader scene is
    // requested.
    SceneLoaderManager::sceneNameToLoad = shopToEnter;
    Time::SetTimeScale(1.0f);
    SceneManager::LoadScene(scenes::kSceneLoader);
}

void MenuController::LockedMapInfo(const std::string& mapName) {
    // Any other name leaves lockedMapInfo as it was, so text set earlier through the reflected
    // field or an earlier border is shown under the new title.
    if (mapName == "PORT" || mapName == "COUNTRYSIDE")
        lockedMapInfo = "  New maps are coming soon! Wait for the next update!";
    else if (mapName == "BUY A CAR")
        lockedMapInfo =
            "  You need to buy a car to explore the rest of the world! Complete the available challenges and "
            "drive to the CAR SHOP. Remember, you are driving your TEST car right now!";
    lockedMapTitle = mapName;
    GameObject* panel = lockedMapParent.Get();
    if (!panel) {
        OpenMessage(mapName + ":" + lockedMapInfo);
        return;
    }
    if (UiLabel* l = lockedMapTitleLabel.Get()) l->SetText(lockedMapTitle);
    if (UiLabel* l = lockedMapInfoLabel.Get()) l->SetText(lockedMapInfo);
    panel->SetActive(true);
    ReplayAll(panel);
}

void MenuController::DisableLockedMap() {
    Hide(lockedMapParent);
}

// --- regions: the far clip plane and the headlight range follow the region the car drives in. The region
// roots stay on, so the ground under the car never goes; what is far away is left out by the far clip and the
// renderer's cells.

void MenuController::SetRegionView(float farScale, float lightRange) {
    // Scales the stored default and not the camera's present value, so repeated region changes do
    // not build up. With a default of 400 the airport gives 1200, the open country 880 and the
    // city 400 again.
    if (Camera* cam = TheManager::mainGamePlayCam.Get())
        if (Tarvik::defaultCameraFar > 0.0f) cam->farClipPlane = Tarvik::defaultCameraFar * farScale;
    // Zero stands for the car's own range and is stored as such, even when there is no car to
    // apply it to.
    headlightRange = lightRange;
    GameObject* car = TheManager::carObject.Get();
    if (!car) return;
    std::vector<Light*> lights;
    car->GetComponentsInChildren<Light>(lights, true);
    for (Light* l : lights) {
        // Only spot lights are treated as headlights; other lights on the car keep their range.
        if (l->type != LightType::Spot) continue;
        // The first switch learns the car's own range, which the city gives back.
        if (defaultRange_ <= 0.0f) defaultRange_ = l->range;
        // One remembered range, taken from the first spot light found, is given back to all of
        // them.
        l->range = lightRange > 0.0f ? lightRange : defaultRange_;
    }
}

void MenuController::EnterRegion(const char* name) {
    // The name is stored before the view is set. Names other than "Airport" and "Offroad", "Port"
    // among them, get the default view.
    region = name;
    if (region == "Airport")
        SetRegionView(3.0f, 150.0f);
    else if (region == "Offroad")
        SetRegionView(2.2f, 150.0f);
    else
        SetRegionView(1.0f, 0.0f);
}

void MenuController::EnableCity() {
    EnterRegion("City");
}
void MenuController::EnableOffroad() {
    EnterRegion("Offroad");
}
void MenuController::EnableAirport() {
    EnterRegion("Airport");
}
void MenuController::EnablePort() {
    EnterRegion("Port");
}
// Leaving a region is entering the next one, whose Enable runs as well; on its own it only leaves the
// city's view for the open country's.
void MenuController::DisableCity() {
    // The test makes the order of the two border calls unimportant. If EnableAirport ran first,
    // region is already "Airport" and nothing happens here; if this runs first, the open-country
    // view holds until EnableAirport replaces it.
    if (region == "City") EnterRegion("Offroad");
}
// Has nothing to undo: the region and its view stay until another Enable call. The operation is
// still registered by name, so calls to it resolve.
void MenuController::DisableOffroad() {}
void MenuController::DisableAirport() {}
void MenuController::DisablePort() {}

// --- zones ---

void MenuController::EnterNoGravityZone() {
    if (RigidBody* rb = CarBody()) rb->SetUseGravity(false);
    noGravity = true;
    ShowAndReplay(HudChild("GravityEffect"));
    // Entering again while the delay is running stops the old routine, so only one can switch the
    // loop on, 0.87 s after the latest entry.
    StopRoutine(gravityCo_);
    gravityCo_ = StartRoutine(GravityLoopAfter(0.87f));
}

Routine MenuController::GravityLoopAfter(float seconds) {
    co_await WaitForSeconds{seconds};
    // The child is looked up after the wait, so no pointer is held while the routine sleeps.
    if (GameObject* loop = HudChild("GravityEffect/Loop")) loop->SetActive(true);
}

// Works without checking noGravity, because RestartRoutine turns gravity off by itself even
// outside a zone and relies on this call to restore it. The check belongs to ExitNoGravityZone.
void MenuController::LeaveNoGravity() {
    if (RigidBody* rb = CarBody()) rb->SetUseGravity(true);
    noGravity = false;
    // Stopping the routine keeps a short visit from switching the loop on after the car has left
    // the zone.
    StopRoutine(gravityCo_);
    gravityCo_ = {};
    // The loop is switched off separately from its parent; otherwise it would show at once on the
    // next entry instead of after the delay.
    if (GameObject* loop = HudChild("GravityEffect/Loop")) loop->SetActive(false);
    if (GameObject* fx = HudChild("GravityEffect")) fx->SetActive(false);
}

void MenuController::ExitNoGravityZone() {
    // A restart may already have ended the zone's state, in which case the exit contact that
    // follows has nothing left to do.
    if (!noGravity) return;
    LeaveNoGravity();
}

void MenuController::AudioReverbZoneEnter() {
    reverbOn = true;
    if (GameObject* z = audioReverbZone.Get()) z->SetActive(true);
}
void MenuController::AudioReverbZoneExit() {
    reverbOn = false;
    Hide(audioReverbZone);
}

// --- repair and tyres ---

void MenuController::RepairCarTrigger(GameObject* trigger) {
    // A durability of zero or less means no figure is set for the car, so the body refills to 100.
    remainingDurability = TheManager::durability > 0.0f ? TheManager::durability : 100.0f;
    if (trigger) trigger->SetActive(false);
    if (GameObject* smoke = crashFinishedSmoke.Get()) GameObject::Destroy(smoke);
    // Emptied right after the destroy call, so the next breakdown finds no old smoke and creates
    // its own.
    crashFinishedSmoke = nullptr;
    // Lets CrashedCarFinished run again when durability next reaches zero, as WearCar skips it
    // while this is set.
    crashedCar = false;
    RepairCar();
    OpenMessage("CAR REPAIRED!");
}

void MenuController::TireTrigger(GameObject* trigger) {
    remainingTireTime = TheManager::tireTime > 0.0f ? TheManager::tireTime : 100.0f;
    if (trigger) trigger->SetActive(false);
    // Friction is restored only after a burst, because the default stiffness values are learned in
    // BurnedTires and mean nothing before it. The wear figure above is refilled in both cases.
    if (burnedTires) {
        if (VehicleController* vc = TheManager::drivo_controller.Get())
            for (int i = 2; i < 4; ++i)
                if (WheelCollider* w = vc->wheel(i)) {
                    w->forwardFriction.stiffness = defaultForwardFriction;
                    w->sidewaysFriction.stiffness = defaultSidewaysFriction;
                }
        // Loops over the addresses of the two fields, so that assigning null empties the members
        // themselves and not copies.
        for (Ref<GameObject>* fx : {&rimSparkleObjectRL, &rimSparkleObjectRR}) {
            if (GameObject* o = fx->Get()) GameObject::Destroy(o);
            *fx = nullptr;
        }
        ShowRearTyres(true);
        burnedTires = false;
        TheManager::burnedTires = false;
    }
    OpenMessage("NEW TYRES!");
}

void MenuController::BurnedTires() {
    VehicleController* vc = TheManager::drivo_controller.Get();
    // The rear wheels are numbers 2 and 3, and 2 also supplies the friction to remember. Without
    // it nothing is changed and no burst is recorded.
    WheelCollider* rl = vc ? vc->wheel(2) : nullptr;
    if (!rl) return;
    // Burst again: the stiffness the tyres had before the first burst is the one to come back.
    if (!burnedTires) {
        // The left rear value stands for both rear wheels, and TireTrigger later gives it to each.
        defaultForwardFriction = rl->forwardFriction.stiffness;
        defaultSidewaysFriction = rl->sidewaysFriction.stiffness;
    }
    for (int i = 2; i < 4; ++i)
        if (WheelCollider* w = vc->wheel(i)) {
            w->forwardFriction.stiffness = 0.5f;
            w->sidewaysFriction.stiffness = 0.5f;
        }
    // Effects, hidden tyres and sound belong to the first burst only; a repeated call just sets
    // the low friction again.
    if (!burnedTires) {
        // The bare rims: sparks and rubber smoke where they meet the road, a puff at the burst, the bang.
        GameObject* car = TheManager::carObject.Get();
        for (int i = 2; i < 4 && car; ++i) {
            WheelCollider* w = vc->wheel(i);
            GameObject* anchor = TheManager::currentWheelPositions[static_cast<size_t>(i)].Get();
            if (!w || !anchor) continue;
            // The hub position moved down the car's own up axis by the wheel radius gives the
            // point where the rim meets the road, also on a slope. With a radius of 0.35 that is
            // 0.35 below the hub.
            const Vec3 at = anchor->transform().position() - car->transform().up() * w->radius;
            Ref<GameObject>& sparks = i == 2 ? rimSparkleObjectRL : rimSparkleObjectRR;
            // Kept in a field so TireTrigger can remove the sparks later. The puff below is not
            // kept, as nothing here needs it again.
            sparks = Effect("RimSparkle", at,
                            car->transform().rotation() * QuatFromEuler(Vec3(-30.0f, 180.0f, 0.0f)),
                            &car->transform());
            Effect("TireExplode", anchor->transform().position(), Quat(1.0f, 0.0f, 0.0f, 0.0f),
                   &car->transform());
        }
        ShowRearTyres(false);
        if (!tireBlowClip_) tireBlowClip_ = Resources::Load<AudioClip>("Audios/TireBlow");
        if (AudioSource* a = effectPlayer.Get(); a && tireBlowClip_) a->PlayOneShot(tireBlowClip_);
    }
    burnedTires = true;
    // Mirrors the member in TheManager, so both must change together, as they do in TireTrigger.
    TheManager::burnedTires = true;
}

void MenuController::ShowRearTyres(bool shown) {
    for (int i = 2; i < 4; ++i)
        if (GameObject* t = TheManager::tires[static_cast<size_t>(i)].Get()) t->SetActive(shown);
}

void MenuController::RepairCar() {
    if (VehicleController* vc = TheManager::drivo_controller.Get()) vc->Repair();
}

// --- reset and restart ---

void MenuController::ResetCar() {
    GameObject* car = TheManager::carObject.Get();
    CarCollision* cc = TheManager::carCollision.Get();
    if (!car) return;
    // The up vector's height is the cosine of the tilt, so below 0.3 means the car leans more than
    // about 72.5 degrees. Lying on its side counts as well as on its roof.
    const bool upsideDown = car->transform().up().y < 0.3f;
    // In the air and touching nothing the car is in a jump the player is flying: no reset.
    if (cc && !cc->grounded && !cc->touched && !upsideDown) return;
    if (auto* recovery = car->GetComponent<VehicleRecovery>()) {
        // Recover() tells CarMovedByGame, which ends a jump or drift unpaid.
        recovery->Recover();
    } else {
        CarMovedByGame();
    }
    // Uses up the recorded contact: after this reset, a car in the air and upright needs a new
    // touch before another is allowed.
    if (cc) cc->touched = false;
}

void MenuController::RestartZone(Transform* restartTransform) {
    if (!restartTransform) return;
    // Passes a Ref and not the raw pointer, because the routine waits a second and the restart
    // point may be gone by then.
    StartRoutine(RestartRoutine(Ref<Transform>(restartTransform)));
}

// Takes a GameObject and is the form registered under the name "RestartZone"; a null object is
// ignored.
void MenuController::RestartZoneAt(GameObject* restartPoint) {
    if (restartPoint) RestartZone(&restartPoint->transform());
}

Routine MenuController::RestartRoutine(Ref<Transform> point) {
    if (faderpanel) ShowAndReplay(faderpanel.Get());
    if (RigidBody* rb = CarBody()) {
        // Slows the car to a sixth, from 30 m/s to 5 m/s for example, and with gravity off it
        // drifts gently instead of falling while the fade runs.
        rb->SetVelocity(rb->velocity() / 6.0f);
        rb->SetUseGravity(false);
    }
    // The move waits a second so that the fade begun above is under way before the car jumps to
    // its new place.
    co_await WaitForSeconds{1.0f};
    // Restarting from inside a no-gravity zone leaves that state whole: gravity, overlay and loop.
    LeaveNoGravity();
    UseTPSCamera();
    GameObject* car = TheManager::carObject.Get();
    Transform* p = point.Get();
    // Gravity has been given back by this point, so a car or restart point lost during the wait
    // does not leave the body floating.
    if (!car || !p) co_return;
    // Placed 3 units above the point, so the car drops onto the ground and does not start inside
    // it.
    car->transform().SetPositionAndRotation(p->position() + Vec3(0.0f, 3.0f, 0.0f), p->rotation());
    if (RigidBody* rb = CarBody()) {
        // Both velocities are cleared after the move, so neither the drift nor a spin from before
        // the restart carries on at the new place.
        rb->SetVelocity(Vec3(0.0f));
        rb->SetAngularVelocity(Vec3(0.0f));
    }
    // Called last, when the car is at its final position, so that a jump or drift in progress does
    // not count the move.
    CarMovedByGame();
}

void MenuController::CrashedCar(float) {
    // Loaded on the first crash and kept. If no clips are found the list stays empty, so the next
    // crash looks for them again.
    if (crashHumanClips_.empty()) crashHumanClips_ = Resources::LoadAll<AudioClip>("Audios/CrashHuman");
    if (crashHumanClips_.empty()) return;
    // The result indexes the list directly, so this relies on Range leaving out its upper bound.
    const int pick = Random::Range(0, static_cast<int>(crashHumanClips_.size()));
    if (AudioSource* a = effectPlayer.Get()) a->PlayOneShot(crashHumanClips_[static_cast<size_t>(pick)]);
}

void MenuController::CrashedCarFinished() {
    crashedCar = true;
    GameObject* car = TheManager::carObject.Get();
    // An existing smoke object is kept, so repeated calls do not stack several on the car.
    if (car && !crashFinishedSmoke.Get())
        crashFinishedSmoke = Effect("EngineCrashedSmoke", car->transform().position(),
                                    car->transform().rotation(), &car->transform());
    OpenMessage("ENGINE DAMAGED! Find a repair pick-up.");
}

// --- the navigation arrow ---

void MenuController::InstantiateNavArrow(GameObject* lookTarget) {
    GameObject* car = TheManager::carObject.Get();
    if (!car || !lookTarget) return;
    // The old arrow goes only after both the car and the target are known, so a call without a
    // target leaves the current arrow in place. At most one is kept.
    if (GameObject* old = navArrow.Get()) GameObject::Destroy(old);
    navArrow = NavArrow::Create(&lookTarget->transform(), &car->transform());
}

// Scans all markers for active starters and points the arrow at the closest, or at the car shop
// when none is left.
void MenuController::PointToNearestStarter() {
    GameObject* car = TheManager::carObject.Get();
    if (!car) return;
    const Vec3 at = car->transform().position();
    GameObject* best = nullptr;
    float bestDistance = 0.0f;
    for (ContactMarker* m : ContactMarker::All()) {
        if (m->minimapIcon() != MinimapIcon::Starter || !m->gameObject().activeInHierarchy()) continue;
        const float d = glm::length(m->transform().position() - at);
        // The first starter is accepted through the null test, since bestDistance means nothing
        // until then. With distances 120, 80 and 95 the best goes to 120, then 80, and 95 is
        // passed over.
        if (!best || d < bestDistance) {
            best = &m->gameObject();
            bestDistance = d;
        }
    }
    if (best)
        InstantiateNavArrow(best);
    else
        PointToShop("CarShop");
}

// Takes the first entrance whose shopName matches exactly. When there is none, the present arrow
// stays.
void MenuController::PointToShop(const std::string& shopName) {
    for (ContactMarker* m : ContactMarker::All())
        if (auto* shop = dynamic_cast<ShopEntrance*>(m); shop && shop->shopName == shopName) {
            InstantiateNavArrow(&shop->gameObject());
            return;
        }
}

// --- wear ---

void MenuController::WearCar(float driftMetres, float impactMs) {
    // The test for tyre life left means the burst can be triggered here only by the step that
    // reaches zero, not on later frames.
    if (driftMetres > 0.0f && remainingTireTime > 0.0f) {
        remainingTireTime = std::max(0.0f, remainingTireTime - driftMetres / kDriftMetresPerTyrePoint);
        // The exact comparison works because max clamps any overshoot to precisely 0.0f.
        if (remainingTireTime == 0.0f && !burnedTires) BurnedTires();
    }
    if (impactMs > kHardImpactMs && remainingDurability > 0.0f) {
        // Only the speed change above the threshold costs durability: 3 m/s beyond kHardImpactMs
        // takes 3 times kDurabilityPerImpactMs.
        remainingDurability =
            std::max(0.0f, remainingDurability - (impactMs - kHardImpactMs) * kDurabilityPerImpactMs);
        if (remainingDurability == 0.0f && !crashedCar) CrashedCarFinished();
    }
}

void MenuController::ShowWear() {
    // Rounded up, so 0.2 left still shows 1% and 0% appears only when the tyres are really used
    // up.
    const int tyres = static_cast<int>(std::ceil(remainingTireTime));
    const int body = static_cast<int>(std::ceil(remainingDurability));
    // Called every frame, so this early return avoids label look-ups and formatting while neither
    // shown number has moved.
    if (tyres == shownTyres_ && body == shownBody_) return;
    // Texts change only when the shown per cent does.
    char buf[24];
    if (tyres != shownTyres_)
        if (GameObject* o = HudChild("Wear/Tyres"))
            if (auto* l = o->GetComponent<UiLabel>()) {
                std::snprintf(buf, sizeof buf, "TYRES %d%%", tyres);
                l->SetText(buf);
                // From 25% down the text turns red, and it returns to white once a pick-up lifts
                // the figure again.
                l->color = tyres <= 25 ? Color(1.0f, 0.35f, 0.25f, 1.0f) : Color(1.0f, 1.0f, 1.0f, 1.0f);
            }
    if (body != shownBody_)
        if (GameObject* o = HudChild("Wear/Body"))
            if (auto* l = o->GetComponent<UiLabel>()) {
                std::snprintf(buf, sizeof buf, "BODY %d%%", body);
                l->SetText(buf);
                l->color = body <= 25 ? Color(1.0f, 0.35f, 0.25f, 1.0f) : Color(1.0f, 1.0f, 1.0f, 1.0f);
            }
    shownTyres_ = tyres;
    shownBody_ = body;
}

// Per-frame work for world contacts. The wear display and the shop key come before the release and
// pause test, so they do not depend on the car being free to move.
void MenuController::WorldFrame(const VehicleController& car) {
    ShowWear();
    if (!shopToEnter.empty() && Input::GetKeyDown(Key::Return)) {
        EnterShop();
        // Leaves at once, because a scene change has been requested and the rest of the frame's
        // measuring would serve nothing.
        return;
    }
    // Runs once, on the first frame after the car is released, so the arrow is chosen from where
    // the player really starts.
    if (carReleased && !navArrowSet_) {
        navArrowSet_ = true;
        PointToNearestStarter();
    }
    RigidBody* rb = CarBody();
    if (!rb || !carReleased || paused) {
        // Forgets the last velocity while the car is held or paused. Otherwise the first frame
        // afterwards would compare against an old value and could count as a crash.
        haveVelocity_ = false;
        return;
    }
    const Vec3 v = rb->velocity();
    const float dt = Time::deltaTime();
    // Level speed times frame time: drifting at 20 m/s for a 0.02 s frame adds 0.4 m. Vertical
    // movement wears no tyres.
    const float driftMetres = car.drifting ? glm::length(Vec3(v.x, 0.0f, v.z)) * dt : 0.0f;
    // Only the level part of a sudden change counts: a landing is not a crash.
    const Vec3 dv = v - lastVelocity_;
    // Going from (20, 0, 0) to (8, -3, 0) changes the velocity by (-12, -3, 0), and the level part
    // gives an impact of 12. The first frame after a gap gives 0.
    const float impact = haveVelocity_ ? glm::length(Vec3(dv.x, 0.0f, dv.z)) : 0.0f;
    lastVelocity_ = v;
    haveVelocity_ = true;
    // Uses the same threshold as the durability loss in WearCar, so the crash sound and the damage
    // begin at the same impact.
    if (impact > kHardImpactMs) CrashedCar(impact);
    WearCar(driftMetres, impact);
}

void MenuController::ReflectWorldContacts() {
    // Registers this group of fields and operations by name. Most names equal the member's, but
    // "RestartZone" maps to RestartZoneAt, which accepts a GameObject.
    TypeBuilder<MenuController>("MenuController")
        .Field("shopToEnter", &MenuController::shopToEnter)
        .Field("lockedMapTitle", &MenuController::lockedMapTitle)
        .Field("lockedMapInfo", &MenuController::lockedMapInfo)
        .Field("noGravity", &MenuController::noGravity)
        .Field("reverbOn", &MenuController::reverbOn)
        .Field("burnedTires", &MenuController::burnedTires)
        .Field("crashedCar", &MenuController::crashedCar)
        .Field("remainingTireTime", &MenuController::remainingTireTime)
        .Field("remainingDurability", &MenuController::remainingDurability)
        .Field("defaultForwardFriction", &MenuController::defaultForwardFriction)
        .Field("defaultSidewaysFriction", &MenuController::defaultSidewaysFriction)
        .Field("headlightRange", &MenuController::headlightRange)
        .Field("region", &MenuController::region)
        .Field("generalCashParent", &MenuController::generalCashParent)
        .Field("generalCashPivot", &MenuController::generalCashPivot)
        .Field("generalCashLabel", &MenuController::generalCashLabel)
        .Field("mapCollectedParent", &MenuController::mapCollectedParent)
        .Field("mapCollectedBackground", &MenuController::mapCollectedBackground)
        .Field("diamondCollectParent", &MenuController::diamondCollectParent)
        .Field("diamondCollectPivot", &MenuController::diamondCollectPivot)
        .Field("diamondVortex", &MenuController::diamondVortex)
        .Field("audioReverbZone", &MenuController::audioReverbZone)
        .Field("effectPlayer", &MenuController::effectPlayer)
        .Field("crashFinishedSmoke", &MenuController::crashFinishedSmoke)
        .Field("rimSparkleObjectRL", &MenuController::rimSparkleObjectRL)
        .Field("rimSparkleObjectRR", &MenuController::rimSparkleObjectRR)
        .Field("shopEnterParent", &MenuController::shopEnterParent)
        .Field("shopEnterPivot", &MenuController::shopEnterPivot)
        .Field("shopEnterTitle", &MenuController::shopEnterTitle)
        .Field("shopEnterDescriptionLabel", &MenuController::shopEnterDescriptionLabel)
        .Field("lockedMapParent", &MenuController::lockedMapParent)
        .Field("lockedMapTitleLabel", &MenuController::lockedMapTitleLabel)
        .Field("lockedMapInfoLabel", &MenuController::lockedMapInfoLabel)
        .Operation("DisableLockedMap", &MenuController::DisableLockedMap)
        .Operation("DisableCashNotice", &MenuController::DisableCashNotice)
        .Operation("DisableDiamondNotice", &MenuController::DisableDiamondNotice)
        .Operation("DisableMapNotice", &MenuController::DisableMapNotice)
        .Operation("GeneralCash", &MenuController::GeneralCash)
        .Operation("GeneralItem", &MenuController::GeneralItem)
        .Operation("MapCollected", &MenuController::MapCollected)
        .Operation("DiamondCollect", &MenuController::DiamondCollect)
        .Operation("ShopTrigger", &MenuController::ShopTrigger)
        .Operation("EnterShop", &MenuController::EnterShop)
        .Operation("LockedMapInfo", &MenuController::LockedMapInfo)
        .Operation("EnableCity", &MenuController::EnableCity)
        .Operation("DisableCity", &MenuController::DisableCity)
        .Operation("EnableOffroad", &MenuController::EnableOffroad)
        .Operation("DisableOffroad", &MenuController::DisableOffroad)
        .Operation("EnableAirport", &MenuController::EnableAirport)
        .Operation("DisableAirport", &MenuController::DisableAirport)
        .Operation("EnablePort", &MenuController::EnablePort)
        .Operation("DisablePort", &MenuController::DisablePort)
        .Operation("EnterNoGravityZone", &MenuController::EnterNoGravityZone)
        .Operation("ExitNoGravityZone", &MenuController::ExitNoGravityZone)
        .Operation("AudioReverbZoneEnter", &MenuController::AudioReverbZoneEnter)
        .Operation("AudioReverbZoneExit", &MenuController::AudioReverbZoneExit)
        .Operation("RepairCarTrigger", &MenuController::RepairCarTrigger)
        .Operation("TireTrigger", &MenuController::TireTrigger)
        .Operation("BurnedTires", &MenuController::BurnedTires)
        .Operation("RepairCar", &MenuController::RepairCar)
        .Operation("ResetCar", &MenuController::ResetCar)
        .Operation("RestartZone", &MenuController::RestartZoneAt)
        .Operation("CrashedCarFinished", &MenuController::CrashedCarFinished)
        .Operation("CrashedCar", &MenuController::CrashedCar)
        .Operation("WearCar", &MenuController::WearCar)
        .Field("navArrow", &MenuController::navArrow)
        .Operation("InstantiateNavArrow", &MenuController::InstantiateNavArrow)
        .Operation("PointToNearestStarter", &MenuController::PointToNearestStarter)
        .Operation("PointToShop", &MenuController::PointToShop);
}

}  // namespace dg
