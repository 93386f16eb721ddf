#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/events/EventRun.h"

namespace dg {

class Transform;

// The event of a starter slot at one stage, as the event generator wrote it on the root of the course.
class EventProperties : public Component {
  public:
    std::string eventType;
    std::string eventNo;
    std::string eventName;
    int cashReward = 0;
    int cupReward = 0;
    float time = 0.0f;
    int requiredPointsToComplete = 0;
    bool freeMode = false;
    bool driftCheckpointMode = false;
    int lap = 0;
    int winCash = 0;
    int loseCash = 0;

    EventValues values() const;
    static void Reflect();
};

// The course's checkpoints in driving order: the children of the course's "Checkpoints" object.
class CheckPointKeeper : public Component {
  public:
    int count() const;
    Transform* checkpoint(int i) const;
    static void Reflect();
};

}  // namespace dg
