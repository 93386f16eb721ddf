#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace dg {

class RenderTexture;
class ImageEffect;

enum class CameraClearFlags : int { Skybox = 0, SolidColor = 1, Depth = 2, Nothing = 3 };

// A ray in world space (direction of unit length).
struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0, 0, 1};
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A view of the scene, looking along its object's +Z. Every enabled camera draws each frame, lower
// `depth` first, into its target texture or else the window; the image effects on its object (blur,
// ambient occlusion, motion blur) apply to its picture in the order they were added.
class Camera final : public Component {
  public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    float depth = 0.0f;
    int cullingMask = -1;  // one bit per layer drawn
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height in world units
    // Null draws to the window.
    std::shared_ptr<RenderTexture> targetTexture;

    // Width over height of the target (texture or window).
    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    // World to view space (looking down -Z, as the device expects) and view to clip space.
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;
    Mat4 viewProjectionMatrix() const { return projectionMatrix() * viewMatrix(); }

    // Screen points are in pixels of the target from its bottom-left corner; z is the distance in front
    // of the camera (negative behind it).
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 WorldToViewportPoint(const Vec3& world) const;  // 0..1 across the target
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Ray ScreenPointToRay(const Vec2& screen) const;
    Ray ViewportPointToRay(const Vec2& viewport) const;

    // The enabled camera tagged "MainCamera" (lowest depth first), else the first enabled camera; null
    // when none is enabled.
    static Camera* main();

    // Calls fn(ImageEffect&) for each enabled image effect on this camera's object, in order.
    template <class F>
    void ForEachImageEffect(F&& fn) const;

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;

    static void Reflect();
};

}  // namespace dg

#include "engine/core/GameObject.h"
#include "engine/render/ImageEffect.h"

namespace dg {
template <class F>
void Camera::ForEachImageEffect(F&& fn) const {
    for (const auto& c : gameObject().components()) {
        auto* e = dynamic_cast<ImageEffect*>(c.get());
        if (e && e->enabled()) fn(*e);
    }
}
}  // namespace dg
