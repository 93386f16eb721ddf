/*
 * Gives access to the event data on a course: its checkpoints, read live from the object tree, and
 * its values, bundled as EventValues for a run.
 */
#include "game/events/EventProperties.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"

namespace dg {
namespace {

Transform* CheckpointRoot(const Component& c) {
    return c.gameObject().transform().Find("Checkpoints");
}

}  // namespace

int CheckPointKeeper::count() const {
    Transform* root = CheckpointRoot(*this);
    return root ? root->childCount() : 0;
}

// Any index outside 0 to count() - 1, or a course without a "Checkpoints" object, gives null, so
// callers must test the result.
Transform* CheckPointKeeper::checkpoint(int i) const {
    Transform* root = CheckpointRoot(*this);
    if (!root || i < 0 || i >= root->childCount()) return nullptr;
    return root->GetChild(i);
}

void CheckPointKeeper::Reflect() {
    // Registers no fields, because the checkpoints are child objects and not stored data.
    TypeBuilder<CheckPointKeeper>("CheckPointKeeper");
}

// The list is positional: its order must follow EventValues, or neighbouring ints such as winCash
// and loseCash would swap unnoticed. freeMode is not carried over.
EventValues EventProperties::values() const {
    return {eventType,           eventNo, eventName, cashReward, cupReward, time, requiredPointsToComplete,
            driftCheckpointMode, lap,     winCash,   loseCash};
}

void EventProperties::Reflect() {
    using P = EventProperties;
    TypeBuilder<P>("EventProperties")
        .Field("eventType", &P::eventType)
        .Field("eventNo", &P::eventNo)
        .Field("eventName", &P::eventName)
        .Field("cashReward", &P::cashReward)
        .Field("cupReward", &P::cupReward)
        .Field("time", &P::time)
        .Field("requiredPointsToComplete", &P::requiredPointsToComplete)
        .Field("freeMode", &P::freeMode)
        .Field("driftCheckpointMode", &P::driftCheckpointMode)
        .Field("lap", &P::lap)
        .Field("winCash", &P::winCash)
        .Field("loseCash", &P::loseCash);
}

}  // namespace dg
