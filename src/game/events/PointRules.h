#pragma once

#include <string>

#include "engine/math/Math.h"

namespace dg {

// A requirement of points or metres: met when the points reach it; one of 0 or less is met at once and
// never divided by.
bool RequirementMet(float points, int required);
// The dashboard's bar, 0..1 (full when there is nothing to reach).
float RequirementBar(float points, int required);

// The smash points of a street show: the total, the burst of hits shown in the pop-up (it closes two
// seconds of game time after the last hit) and the requirement.
struct SmashTally {
    static constexpr float kBurstSeconds = 2.0f;
    int smashPoints = 0;
    int tempSmashPoints = 0;
    int requiredPointsToComplete = 0;
    float burstEndsAt = -1.0f;

    void Reset(int required);
    // A scoring box adds `delta` points, a penalty box takes them (a negative delta).
    void Hit(int delta, float now);
    // True in the frame the burst's pop-up closes.
    bool Tick(float now);
    bool popupOpen() const { return burstEndsAt >= 0.0f; }
    bool met() const { return RequirementMet(static_cast<float>(smashPoints), requiredPointsToComplete); }
    float bar() const { return RequirementBar(static_cast<float>(smashPoints), requiredPointsToComplete); }
};

// "Smash:  +100" above 0 (shown green), "Smash:  -20" or "Smash:  0" otherwise (red).
std::string SmashText(int burst);

// Watches a checkpoint drift run for the wrong way: driving on more than 12 m from the point where the car
// began to move away from its checkpoint. Coming closer to the checkpoint than ever since the last one
// clears it.
struct WrongWayWatch {
    static constexpr float kStartDistance = 1000000.0f;
    static constexpr float kLimit = 12.0f;
    float distanceFromCheckpoint = 0.0f;
    float closestDistance = kStartDistance;
    float wrongWayDistance = 0.0f;
    bool wrongWayStarted = false;
    Vec3 wrongWayStartedPosition{0.0f};
    bool wrongWay = false;

    enum class Change { None, Started, Cleared };
    // A checkpoint was reached: the watch starts again.
    void Reset();
    Change Frame(const Vec3& car, const Vec3& checkpoint);
};

// The double drift: drift metres count twice for ten seconds of game time.
struct DoubleDriftTimer {
    static constexpr float kSeconds = 10.0f;
    float endsAt = -1.0f;
    void Start(float now) { endsAt = now + kSeconds; }
    bool active() const { return endsAt >= 0.0f; }
    // True in the frame it runs out.
    bool Tick(float now);
    float multiplier() const { return active() ? 2.0f : 1.0f; }
    // The bar, full at the start and empty at the end.
    float bar(float now) const;
};

}  // namespace dg
