#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace dg {

// Kilometres driven in this visit of the play scene, sampled once a second of game time, and the stored
// totals they add to: the player's "DriveKM" and the current car's "TotalDrive", "TotalDrift", "TotalJump".
class DistanceTotals : public Component {
  public:
    float driveKM = 0.0f;
    float startedDriveKM = 0.0f;
    float startedCarDriveKM = 0.0f;
    float startedDriftKM = 0.0f;
    float startedJumpKM = 0.0f;
    Vec3 lastCarPosition{0.0f};
    Vec3 currentCarPosition{0.0f};

    // Reads the stored totals at scene start; the car starts at `carPosition`.
    void Begin(const Vec3& carPosition);
    void UpdateDriveKM(const Vec3& carPosition);
    // The game moved the car: the move is not driven distance.
    void Skip(const Vec3& carPosition);
    void SaveCurrentValues(float driftKM, float jumpKM) const;
    static void Reflect();
};

}  // namespace dg
