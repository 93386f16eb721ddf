/*
 * Turns a camera's settings and its object's pose into matrices, and converts points between
 * world, viewport and screen. World points go through the view-projection matrix to the viewport
 * and are then scaled to pixels; the way back is built from the object's axes instead of an
 * inverse matrix, and the rays rest on it. Enabled cameras are listed in RenderWorld, which is
 * where main() searches.
 */
#include "engine/render/Camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderWorld.h"

namespace dg {

void Camera::OnEnable() {
    RenderWorld::Get().cameras.Add(this);
}
void Camera::OnDisable() {
    RenderWorld::Get().cameras.Remove(this);
}
Camera::~Camera() {
    RenderWorld::Get().cameras.Remove(this);
}

int Camera::pixelWidth() const {
    return targetTexture ? targetTexture->width() : Screen::width();
}
int Camera::pixelHeight() const {
    return targetTexture ? targetTexture->height() : Screen::height();
}

float Camera::aspect() const {
    const int h = pixelHeight();
    // A target of zero height counts as square, which avoids a division by zero.
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

Mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    // Only position and rotation go in, so scaling the object does not stretch the view.
    const Mat4 world = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    // Our +Z forward becomes the device's -Z forward.
    return glm::scale(Mat4(1.0f), Vec3(1, 1, -1)) * glm::inverse(world);
}

Mat4 Camera::projectionMatrix() const {
    const float a = aspect();
    // The near plane stays above zero and the far plane beyond it, because the projection divides
    // by their difference and, in perspective, by the near distance.
    const float n = std::max(nearClipPlane, 1e-4f);
    const float f = std::max(farClipPlane, n + 1e-3f);
    if (orthographic)
        return glm::ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize, orthographicSize, n,
                          f);
    return glm::perspective(std::clamp(fieldOfView, 1.0f, 179.0f) * kDeg2Rad, a, n, f);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    const Vec4 clip = viewProjectionMatrix() * Vec4(world, 1.0f);
    // Points level with a perspective camera have w near 0, so a tiny value stands in for the
    // division. Behind it w is negative and x and y come out mirrored; a caller can tell by the
    // negative z.
    const float w = std::abs(clip.w) > 1e-9f ? clip.w : 1e-9f;
    const Vec3 forward = transform().forward();
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f,
            glm::dot(world - transform().position(), forward)};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    const Transform& t = transform();
    const float nx = screen.x / static_cast<float>(std::max(1, pixelWidth())) * 2.0f - 1.0f;
    const float ny = screen.y / static_cast<float>(std::max(1, pixelHeight())) * 2.0f - 1.0f;
    float halfH = orthographicSize;
    // In perspective the visible half-height grows with distance: at 60 degrees and z = 10 it is
    // tan(30°) * 10, about 5.77 units.
    if (!orthographic) halfH = std::tan(fieldOfView * 0.5f * kDeg2Rad) * screen.z;
    const float halfW = halfH * aspect();
    return t.position() + t.right() * (nx * halfW) + t.up() * (ny * halfH) + t.forward() * screen.z;
}

Ray Camera::ViewportPointToRay(const Vec2& viewport) const {
    return ScreenPointToRay(
        {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight())});
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
    const Vec3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    if (orthographic) return {nearPoint, transform().forward()};
    // Perspective rays fan out from the camera's position through the pixel, while orthographic
    // ones all run parallel to forward.
    return {nearPoint, glm::normalize(nearPoint - transform().position())};
}

Camera* Camera::main() {
    Camera* tagged = nullptr;
    Camera* any = nullptr;
    for (Camera* c : RenderWorld::Get().cameras) {
        if (!c->isActiveAndEnabled()) continue;
        // The strict comparison lets the camera met first win when depths are equal.
        if (c->gameObject().CompareTag("MainCamera") && (!tagged || c->depth < tagged->depth)) tagged = c;
        if (!any || c->depth < any->depth) any = c;
    }
    return tagged ? tagged : any;
}

}  // namespace dg
