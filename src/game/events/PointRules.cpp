/*
 * Does the arithmetic of point and drift events without a clock or scene access of its own:
 * callers pass in points, positions and game time. The smash burst and the double drift each store
 * an end time, with -1 for idle, and Tick clears it as it returns true, so an expiry is reported
 * once. WrongWayWatch measures each frame against the closest distance since its Reset.
 */
#include "game/events/PointRules.h"

#include <algorithm>

namespace dg {

bool RequirementMet(float points, int required) {
    return required <= 0 || points >= static_cast<float>(required);
}

float RequirementBar(float points, int required) {
    if (required <= 0) return 1.0f;
    // 300 of 1200 points fill 0.25; a total below 0 after penalties shows an empty bar.
    return std::clamp(points / static_cast<float>(required), 0.0f, 1.0f);
}

void SmashTally::Reset(int required) {
    smashPoints = 0;
    tempSmashPoints = 0;
    requiredPointsToComplete = required;
    burstEndsAt = -1.0f;
}

void SmashTally::Hit(int delta, float now) {
    smashPoints += delta;
    tempSmashPoints += delta;
    burstEndsAt = now + kBurstSeconds;
}

bool SmashTally::Tick(float now) {
    if (!popupOpen() || now < burstEndsAt) return false;
    burstEndsAt = -1.0f;
    tempSmashPoints = 0;
    return true;
}

std::string SmashText(int burst) {
    return burst > 0 ? "Smash:  +" + std::to_string(burst) : "Smash:  " + std::to_string(burst);
}

void WrongWayWatch::Reset() {
    closestDistance = kStartDistance;
    wrongWayStarted = false;
    wrongWayDistance = 0.0f;
    wrongWay = false;
}

WrongWayWatch::Change WrongWayWatch::Frame(const Vec3& car, const Vec3& checkpoint) {
    Change change = Change::None;
    const float d = glm::distance(checkpoint, car);
    distanceFromCheckpoint = d;
    if (d < closestDistance) {
        closestDistance = d;
        if (wrongWay) change = Change::Cleared;
        wrongWay = false;
        wrongWayStarted = false;
    }
    // If the closest was 40 m, the first frame at 41 m stores the car's position. The warning
    // starts once the car is over 12 m from there in a straight line.
    if (d > closestDistance && !wrongWayStarted) {
        wrongWayStarted = true;
        wrongWayStartedPosition = car;
    }
    if (wrongWayStarted) {
        wrongWayDistance = glm::distance(wrongWayStartedPosition, car);
        if (wrongWayDistance > kLimit && !wrongWay) {
            wrongWay = true;
            change = Change::Started;
        }
    }
    return change;
}

bool DoubleDriftTimer::Tick(float now) {
    if (!active() || now < endsAt) return false;
    endsAt = -1.0f;
    return true;
}

float DoubleDriftTimer::bar(float now) const {
    if (!active()) return 0.0f;
    return std::clamp((endsAt - now) / kSeconds, 0.0f, 1.0f);
}

}  // namespace dg
