/*
 * Holds the rules for judging a pass by a speed camera, for the bought reductions of its
 * requirement, and for paying a capture into the stored profile.
 */
#include "game/events/SpeedCameraRules.h"

#include "engine/prefs/Prefs.h"
#include "game/core/ProfileKeys.h"
#include "game/core/TheManager.h"

namespace dg {

SpeedPass JudgeSpeed(float speedKmh, float requiredKmh) {
    // The requirement is tested first, so a camera asking less than 30 km/h can still be captured:
    // 26 against 25 counts.
    if (speedKmh >= requiredKmh) return SpeedPass::Captured;
    if (speedKmh >= 30.0f) return SpeedPass::TooSlow;
    return SpeedPass::Nothing;
}

std::string LowerSpeedKey(int eventLevel, std::string_view eventNo) {
    // Level 2 and camera "3" give "2SpeedCamera3LowerSpeed", so steps bought at one level do not
    // affect another.
    return std::to_string(eventLevel) + "SpeedCamera" + std::string(eventNo) + "LowerSpeed";
}

float LoweredRequirement(float requiredKmh, int eventLevel, std::string_view eventNo) {
    // Three stored steps turn 90 into 60. No lower limit is applied here; LowerRequiredSpeed
    // checks it before a step is stored.
    return requiredKmh - 10.0f * static_cast<float>(Prefs::GetInt(LowerSpeedKey(eventLevel, eventNo)));
}

void PaySpeedCamera(const EventValues& v) {
    auto add = [](std::string_view key, int d) { Prefs::SetInt(key, Prefs::GetInt(key) + d); };
    add(keys::kCash, v.winCash);
    add(LevelKey(v.eventType, v.eventNo), 1);
    add(keys::kTotalWin, 1);
    add(keys::PerStoredPlayer(keys::kCup), v.cupReward);
    // A cashReward of 500 and a cupReward of 2 give 50 + 20 = 70 points. The points come from
    // cashReward, while the cash added above is winCash.
    TheManager::AddLevelPoints(static_cast<float>(v.cashReward) / 10.0f +
                               static_cast<float>(v.cupReward) * 10.0f);
}

}  // namespace dg
