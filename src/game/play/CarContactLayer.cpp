/*
 * Reduces collider callbacks to one event per marker. The trigger callbacks count touching
 * colliders in touches_ and queue an event when a count leaves zero or returns to it; Update then
 * drains the queue in order. Solid hits take a shorter path through one flag. Both tables have a
 * fixed size, and what does not fit is logged and dropped.
 */
#include "game/play/CarContactLayer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/play/ContactMarker.h"
#include "game/play/MenuController.h"

namespace dg {
namespace {
// Searching upwards lets several colliders under one object resolve to the same marker.
ContactMarker* MarkerOf(Collider& c) {
    return c.gameObject().GetComponentInParent<ContactMarker>();
}
}  // namespace

CarContactLayer::Touch* CarContactLayer::Find(const ContactMarker* marker) {
    for (Touch& t : touches_)
        if (t.colliders > 0 && t.marker.Get() == marker) return &t;
    return nullptr;
}

int CarContactLayer::TouchCount(const ContactMarker* marker) const {
    for (const Touch& t : touches_)
        if (t.colliders > 0 && t.marker.Get() == marker) return t.colliders;
    return 0;
}

void CarContactLayer::Queue(ContactMarker* marker, bool enter) {
    if (pendingCount_ == kMaxPending) {
        Log::Warning("The car met more world objects in one frame than its contact layer holds");
        return;
    }
    pending_[static_cast<size_t>(pendingCount_++)] = {marker, enter};
}

void CarContactLayer::OnTriggerEnter(Collider& other) {
    ContactMarker* marker = MarkerOf(other);
    if (!marker) return;
    if (Touch* t = Find(marker)) {
        // Two colliders entering take the count from 1 to 2 with one queued entry; leaving takes
        // it to 1, then 0, with one queued exit.
        ++t->colliders;
        return;
    }
    for (Touch& t : touches_) {
        // A slot whose marker no longer exists is reused even if its count never fell to zero.
        if (t.colliders > 0 && t.marker) continue;
        t = {marker, 1};
        Queue(marker, true);
        return;
    }
    Log::Warning("The car touches more world objects at once than its contact layer holds");
}

void CarContactLayer::OnTriggerExit(Collider& other) {
    ContactMarker* marker = MarkerOf(other);
    if (!marker) return;
    Touch* t = Find(marker);
    // A marker that found no free slot on entry has no count, so its exit is ignored too.
    if (!t) return;
    if (--t->colliders == 0) {
        t->marker = nullptr;
        Queue(marker, false);
    }
}

void CarContactLayer::OnCollisionEnter(const Collision& c) {
    if (c.collider && c.collider->isTrigger) return;
    // The body landing on the ground is not a crash: only contacts that face sideways count.
    for (int i = 0; i < c.contactCount; ++i) {
        const Vec3& n = c.contacts[static_cast<size_t>(i)].normal;
        if (std::fabs(n.y) > 0.6f) continue;
        // Only the speed along the normal counts: sliding past a wall at 20 m/s while closing at 1
        // m/s gives 1, below the default limit of 2.
        if (std::fabs(glm::dot(c.relativeVelocity, n)) < hitSpeed) continue;
        hitPending_ = true;
        ++hits;
        // One hard sideways contact is enough, so a collision adds at most one to `hits`.
        return;
    }
}

void CarContactLayer::Update() {
    MenuController* play = MenuController::current();
    if (hitPending_) {
        hitPending_ = false;
        if (play) play->CarHit();
    }
    const int n = pendingCount_;
    pendingCount_ = 0;
    for (int i = 0; i < n; ++i) {
        Pending p = pending_[static_cast<size_t>(i)];
        pending_[static_cast<size_t>(i)].marker = nullptr;
        ContactMarker* marker = p.marker.Get();
        // With no current MenuController, queued contacts are discarded, not held for a later
        // frame.
        if (!marker || !play) continue;
        if (p.enter)
            marker->OnCarEnter(*play);
        else
            marker->OnCarExit(*play);
    }
}

void CarContactLayer::Reflect() {
    TypeBuilder<CarContactLayer>("CarContactLayer")
        .Field("hitSpeed", &CarContactLayer::hitSpeed)
        .Field("hits", &CarContactLayer::hits);
}

}  // namespace dg
