#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/Bounds.h"

namespace dg {

class Material;

// Throws its material's "_ShadowTex" onto the surfaces in front of it, along its object's +Z: a
// "Projector/Shadow" material darkens them (the blob shadow under a car), a "Projector/Light" material
// brightens them in its colour (the LED under-glow). "_Alpha" scales the effect.
class Projector final : public Component {
  public:
    std::shared_ptr<Material> material;
    float nearClipPlane = 0.1f;
    float farClipPlane = 5.0f;
    float fieldOfView = 60.0f;
    float aspectRatio = 1.0f;
    bool orthographic = true;
    float orthographicSize = 1.5f;  // half the height of the projected rectangle
    int ignoreLayers = 0;           // layers it does not fall on

    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;
    // The box in world space it can touch.
    Bounds worldBounds() const;

    void OnEnable() override;
    void OnDisable() override;
    ~Projector() override;

    static void Reflect();
};

}  // namespace dg
