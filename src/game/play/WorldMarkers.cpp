/*
 * Turns tagged placement data into live components, and offers two ways to move the car from a
 * script. AttachAll walks the tagged objects and hands each placement to Attach, which picks the
 * component by the kind string and copies over the fields that kind uses. PlaceCarBefore and
 * FlipCar do not touch the markers: they take the car from TheManager and overwrite its transform
 * and its body's motion together, so that no old speed survives the jump.
 */
#include "game/play/WorldMarkers.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/vehicle/VehicleController.h"
#include "game/core/TheManager.h"
#include "game/play/MenuController.h"
#include "game/play/MovingObstacles.h"
#include "game/play/PickupMarkers.h"
#include "game/play/ScoreMarkers.h"
#include "game/play/ShopIcons.h"
#include "game/play/WorldPlacement.h"
#include "game/play/ZoneMarkers.h"

namespace dg {
namespace {

// What a no-gravity or reverb zone runs on entering and leaving.
void Trigger(GameObject& o, const char* enter, const char* exit) {
    // Only the names are stored here; InteractiveTrigger looks them up when the car crosses the
    // volume, so a misspelt name shows up then and not at attach time.
    auto* t = o.AddComponent<InteractiveTrigger>();
    t->voidEnterName = enter;
    t->voidExitName = exit;
}

// Attaches the marker of one placement; false for kinds that need none here.
bool Attach(GameObject& o, const WorldPlacement& p, bool& removed) {
    const std::string& k = p.kind;
    if (k == "Cash") {
        o.AddComponent<CashPickup>()->amount = p.amount;
    } else if (k == "Diamond") {
        auto* d = o.AddComponent<DiamondPickup>();
        // The id must be set before the check, which takes no argument and so has only the
        // component's own state to go by. The same order holds for CollectibleMap below.
        d->diamondID = p.id;
        removed = d->RemoveIfCollected();
    } else if (k == "CollectibleMap") {
        auto* i = o.AddComponent<ItemPickup>();
        i->itemType = "CollectibleMap";
        i->itemID = p.id;
        removed = i->RemoveIfCollected();
    } else if (k == "TirePickup") {
        o.AddComponent<TirePickup>();
    } else if (k == "RepairPickup") {
        o.AddComponent<RepairPickup>();
    } else if (k == "DoubleScore") {
        o.AddComponent<DoubleScorePickup>();
    } else if (k == "CashBonusArea") {
        o.AddComponent<CashBonusArea>();
    } else if (k == "NoGravityZone") {
        Trigger(o, "EnterNoGravityZone", "ExitNoGravityZone");
    } else if (k == "ReverbZone") {
        Trigger(o, "AudioReverbZoneEnter", "AudioReverbZoneExit");
    } else if (k == "RegionBorder") {
        auto* t = o.AddComponent<InteractiveTrigger>();
        t->voidEnterName = p.enter;
        t->voidExitName = p.exit;
    } else if (k == "RestartZone") {
        o.AddComponent<RestartZoneMarker>()->point = p.point;
    } else if (k == "Shop") {
        o.AddComponent<ShopEntrance>()->shopName = p.label;
        auto* sign = o.AddComponent<ShopIconSpawner>();
        // The icon name is built from the label, so "CarShop" asks for "CarShopIcon". It has to be
        // set before Spawn, which is given no name.
        sign->iconNameToSpawn = p.label + "Icon";
        sign->Spawn();
    } else if (k == "LockedBorder") {
        o.AddComponent<LockedBorder>()->mapName = p.label;
    } else if (k == "PlatformMover") {
        auto* m = o.AddComponent<PlatformMover>();
        m->moveDistance = p.move;
        m->movingTime = p.seconds;
    } else if (k == "HammerMover") {
        o.AddComponent<HammerMover>()->rotateZ = p.angle;
    } else {
        // An unknown kind gets no component and is not counted.
        return false;
    }
    return true;
}

}  // namespace

// The return value covers this pass only, while the two fields add up over passes. A pick-up that
// was already taken counts in both, because Attach still returns true for it: three Cash and one
// taken Diamond give 4 attached and 1 removed.
int WorldMarkers::AttachAll() {
    int count = 0;
    for (GameObject* o : GameObject::FindGameObjectsWithTag(WorldPlacement::kTag)) {
        const WorldPlacement* p = o->GetComponent<WorldPlacement>();
        // A placement that already carries its marker (a scene authored with them) is left alone.
        if (!p || o->GetComponent<ContactMarker>()) continue;
        bool gone = false;
        if (Attach(*o, *p, gone)) ++count;
        if (gone) ++removed;
    }
    attached += count;
    return count;
}

// The approach runs along the level line from the car's present position to the target. With the
// car at (0, 0, 0), the target at (30, 0, 40) and 10 metres, the direction is (0.6, 0, 0.8) and
// the car lands at (24, 0.5, 32). Nothing happens if either object is missing.
void WorldMarkers::PlaceCarBefore(const std::string& objectName, float metres, float speedKmh) {
    GameObject* car = TheManager::carObject.Get();
    GameObject* target = GameObject::Find(objectName);
    if (!car || !target) return;
    const Vec3 to = target->transform().position();
    Vec3 from = car->transform().position();
    Vec3 dir = Vec3(to.x - from.x, 0.0f, to.z - from.z);
    // A car almost straight above or below the target gives no usable direction, and normalizing a
    // zero vector would yield NaN, so +z stands in.
    if (glm::length(dir) < 0.01f) dir = Vec3(0.0f, 0.0f, 1.0f);
    dir = glm::normalize(dir);
    // The car's forward is +z.
    const Quat heading = glm::angleAxis(std::atan2(dir.x, dir.z), Vec3(0.0f, 1.0f, 0.0f));
    car->transform().SetPositionAndRotation(to - dir * metres + Vec3(0.0f, 0.5f, 0.0f), heading);
    // From km/h to m/s: 36 becomes 10.
    const float v = speedKmh / 3.6f;
    if (auto* rb = car->GetComponent<RigidBody>()) {
        rb->SetVelocity(heading * Vec3(0.0f, 0.0f, v));
        rb->SetAngularVelocity(Vec3(0.0f));
    }
    // The wheels must turn at the rate that matches the new road speed, or they would slip on
    // landing. At 10 m/s a wheel of radius 0.4 gets 25 rad/s.
    if (VehicleController* vc = TheManager::drivo_controller.Get())
        for (int i = 0; i < 4; ++i)
            if (WheelCollider* w = vc->wheel(i)) w->SetAngularVelocity(v / w->radius);
    if (MenuController* play = MenuController::current()) play->CarMovedByGame();
}

void WorldMarkers::FlipCar() {
    GameObject* car = TheManager::carObject.Get();
    if (!car) return;
    Transform& t = car->transform();
    // The half turn is multiplied on the right, so it is about the car's own z axis, its forward,
    // and the heading is kept. The 1.5 m lift makes room for the roof.
    t.SetPositionAndRotation(t.position() + Vec3(0.0f, 1.5f, 0.0f),
                             t.rotation() * glm::angleAxis(kPi, Vec3(0.0f, 0.0f, 1.0f)));
    if (auto* rb = car->GetComponent<RigidBody>()) {
        rb->SetVelocity(Vec3(0.0f));
        rb->SetAngularVelocity(Vec3(0.0f));
    }
}

void WorldMarkers::Reflect() {
    TypeBuilder<WorldMarkers>("WorldMarkers")
        .Field("attached", &WorldMarkers::attached)
        .Field("removed", &WorldMarkers::removed)
        .Operation("PlaceCarBefore", &WorldMarkers::PlaceCarBefore)
        .Operation("FlipCar", &WorldMarkers::FlipCar);
}

}  // namespace dg
