#pragma once

#include "engine/math/Math.h"

namespace dg {

// Where a traffic car may appear: inside the ring around the player, never in the camera's view (a sphere
// around the car, growing with its distance, must lie wholly outside the view's frustum) and never in front
// of the player at close range.
struct SpawnRules {
    float ringMin = 60.0f;
    float ringMax = 180.0f;
    // Nothing closer than this ever spawns, whatever the ring says.
    static constexpr float kHardMin = 40.0f;
    // The cone ahead of the player's motion kept clear out to this distance.
    float frontClear = 120.0f;
    float frontCosine = 0.8f;  // about 37° to either side
    float carRadius = 3.0f;
    // The view is widened by this many metres per metre of distance (about 7°), so a camera that turns
    // between a spawn and the next picture still does not see the car appear.
    float viewMargin = 0.12f;
};

// True when the sphere at `centre` of `radius` lies entirely outside the frustum of `viewProjection`.
bool OutsideView(const Mat4& viewProjection, const Vec3& centre, float radius);

// Whether a car may appear at `p`. `heading` is the player's direction of motion (zero when standing);
// without a camera (`hasView` false) only the distances count.
bool SpawnAllowed(const SpawnRules& rules, const Vec3& p, const Vec3& player, const Vec3& heading,
                  bool hasView, const Mat4& viewProjection);

}  // namespace dg
