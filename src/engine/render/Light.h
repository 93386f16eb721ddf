#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace dg {

enum class LightType : int { Directional = 0, Point = 1, Spot = 2 };
enum class LightShadows : int { None = 0, Hard = 1, Soft = 2 };

// A light. Directional lights shine along their object's +Z (the sun); point and spot lights reach
// `range` metres from their object, spots in a cone of `spotAngle` degrees along +Z. Only the strongest
// directional light casts shadows (a shadow map that follows the camera).
class Light final : public Component {
  public:
    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1.0f;
    int cullingMask = -1;

    void OnEnable() override;
    void OnDisable() override;
    ~Light() override;

    static void Reflect();
};

}  // namespace dg
