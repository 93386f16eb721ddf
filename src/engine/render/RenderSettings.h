#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneSystem.h"
#include "engine/math/Color.h"

namespace dg {

class Scene;
class Light;
class Camera;

enum class FogMode : int { Linear = 0, Exponential = 1, ExponentialSquared = 2 };

// The look of a scene's surroundings: ambient light, fog, the sky's colours and stars, and the sun.
// Every scene starts with a clear noon sky; the sky controller drives these through the day.
class RenderSettings final : public SceneSystem {
  public:
    explicit RenderSettings(Scene&) {}

    // Of the active scene.
    static RenderSettings& Active();

    Color ambientLight{0.42f, 0.45f, 0.50f, 1.0f};
    float ambientIntensity = 1.0f;
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor{0.70f, 0.78f, 0.86f, 1.0f};
    float fogDensity = 0.004f;
    float fogStartDistance = 80.0f;
    float fogEndDistance = 600.0f;
    Color skyTopColor{0.23f, 0.45f, 0.82f, 1.0f};
    Color skyHorizonColor{0.72f, 0.82f, 0.92f, 1.0f};
    Color skyGroundColor{0.36f, 0.36f, 0.38f, 1.0f};
    float starsIntensity = 0.0f;  // 0 by day, 1 on a dark night
    float reflectionIntensity = 1.0f;
    // The light that is the sun; empty: the brightest directional light.
    Ref<Light> sun;

    // How far the world is seen: the camera's far clip at `metres`, and linear fog that thickens from
    // `fogStartShare` of that distance to fully fogged at it, so nothing pops out at the clip.
    void SetViewDistance(Camera& camera, float metres, float fogStartShare = 0.45f);
};

}  // namespace dg
