/*
 * Lists the projector in RenderWorld while enabled, and builds the matrices of its projection and
 * the world box they cover.
 */
#include "engine/render/Projector.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"
#include "engine/render/RenderWorld.h"

namespace dg {

void Projector::OnEnable() {
    RenderWorld::Get().projectors.Add(this);
}
void Projector::OnDisable() {
    RenderWorld::Get().projectors.Remove(this);
}
Projector::~Projector() {
    RenderWorld::Get().projectors.Remove(this);
}

Mat4 Projector::viewMatrix() const {
    const Transform& t = transform();
    const Mat4 world = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    // Only position and rotation enter, so the object's scale has no effect. The Z flip turns the
    // object's +Z into the -Z that glm's projections look along.
    return glm::scale(Mat4(1.0f), Vec3(1, 1, -1)) * glm::inverse(world);
}

Mat4 Projector::projectionMatrix() const {
    // These floors keep the near plane above 0, the far plane beyond it and the aspect from
    // dividing by zero.
    const float n = std::max(nearClipPlane, 1e-4f);
    const float f = std::max(farClipPlane, n + 1e-3f);
    const float a = std::max(aspectRatio, 1e-3f);
    if (orthographic)
        return glm::ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize, orthographicSize, n,
                          f);
    return glm::perspective(std::clamp(fieldOfView, 1.0f, 179.0f) * kDeg2Rad, a, n, f);
}

Bounds Projector::worldBounds() const {
    const Mat4 inv = glm::inverse(projectionMatrix() * viewMatrix());
    Bounds b;
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick each corner's signs: 5 gives (+1, -1, +1). Dividing by w below undoes
        // the perspective.
        const Vec4 c((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f, 1.0f);
        const Vec4 w = inv * c;
        b.Encapsulate(Vec3(w) / w.w);
    }
    return b;
}

}  // namespace dg
