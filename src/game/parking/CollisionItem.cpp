/*
 * Passes contacts between an obstacle and the player's car to the ParkingManager as hits, and
 * holds back every obstacle for a while afterwards through one shared deadline.
 */
#include "game/parking/CollisionItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/prefs/Prefs.h"
#include "game/parking/ParkingManager.h"

namespace dg {

float CollisionItem::collidedUntil = -1.0f;

void CollisionItem::Start() {
    collidedUntil = -1.0f;
    Prefs::SetInt("Collided", 0);
}

void CollisionItem::OnCollisionEnter(const Collision& collision) {
    ParkingManager* m = manager.Get();
    if (!m || !collision.rigidbody) return;
    if (&collision.rigidbody->gameObject() != m->car.Get()) return;
    CarHit();
}

void CollisionItem::CarHit() {
    const float now = Time::time();
    ParkingManager* m = manager.Get();
    // A hit at 10 s sets both deadlines to 13, so contact at 12.9 is dropped and contact at
    // exactly 13 counts.
    if (!m || now < pausedUntil || now < collidedUntil) return;
    pausedUntil = collidedUntil = now + 3.0f;
    m->CarHit();
}

void CollisionItem::Reflect() {
    TypeBuilder<CollisionItem>("CollisionItem").Operation("CarHit", &CollisionItem::CarHit);
}

}  // namespace dg
