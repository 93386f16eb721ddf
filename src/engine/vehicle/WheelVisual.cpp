/*
 * Copies the wheel collider's world pose onto this object in LateUpdate; while the collider is
 * missing or inactive, the object is left where it was.
 */
#include "engine/vehicle/WheelVisual.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/WheelCollider.h"

namespace dg {

void WheelVisual::LateUpdate() {
    WheelCollider* w = wheel.Get();
    if (!w || !w->isActiveAndEnabled()) return;
    Vec3 position;
    Quat rotation;
    w->GetWorldPose(position, rotation);
    transform().SetPositionAndRotation(position, rotation);
}

void WheelVisual::Reflect() {
    TypeBuilder<WheelVisual>("WheelVisual").Field("wheel", &WheelVisual::wheel);
}

}  // namespace dg
