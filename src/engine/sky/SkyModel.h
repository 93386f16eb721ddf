#pragma once

#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace dg {

// The sky at an hour of the day: where the sun is and what the light looks like. Pure: the same hour
// always gives the same sky.
struct SkyState {
    Vec3 sunDirection{0, -1, 0};  // the way the sunlight travels (from the sun towards the ground)
    float sunElevation = 0.0f;    // degrees above the horizon (negative below)
    Color sunColor = Color::White();
    float sunIntensity = 1.0f;
    Color ambient{0.4f, 0.4f, 0.45f, 1.0f};
    Color skyTop{0.2f, 0.4f, 0.8f, 1.0f};
    Color skyHorizon{0.7f, 0.8f, 0.9f, 1.0f};
    Color fog{0.7f, 0.78f, 0.86f, 1.0f};
    float stars = 0.0f;
};

// The sun rises at 6:00 in the east (+X), stands highest at 12:00 towards the south and sets at 18:00
// in the west; `northYaw` turns the whole path about +Y (degrees).
SkyState EvaluateSky(float hour, float northYaw = 0.0f, float maxElevation = 62.0f);

// Hours wrapped into [0, 24).
float WrapHour(float hour);

}  // namespace dg
