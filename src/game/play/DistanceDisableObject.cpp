/*
 * Measures each frame from this component's own object, not from the one it switches, and calls
 * SetActive only when the result changes.
 */
#include "game/play/DistanceDisableObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/core/TheManager.h"

namespace dg {

void DistanceDisableObject::Update() {
    GameObject* target = objectToDisable.Get();
    Transform* cam = TheManager::cameraPosition.Get();
    if (!target || !cam) return;
    const Vec3 d = cam->position() - transform().position();
    // Comparing squares avoids a square root: 150 m becomes 22500, and exactly at the limit the
    // object is off.
    const bool near = glm::dot(d, d) < distance * distance;
    if (target->activeSelf() != near) target->SetActive(near);
}

void DistanceDisableObject::Reflect() {
    TypeBuilder<DistanceDisableObject>("DistanceDisableObject")
        .Field("distance", &DistanceDisableObject::distance)
        .Field("objectToDisable", &DistanceDisableObject::objectToDisable);
}

}  // namespace dg
