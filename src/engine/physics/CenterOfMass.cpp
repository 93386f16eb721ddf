/*
 * Passes the stored centre to the object's RigidBody when the component awakes; without a body it
 * does nothing.
 */
#include "engine/physics/CenterOfMass.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/RigidBody.h"

namespace dg {

void CenterOfMass::Awake() {
    if (auto* body = GetComponent<RigidBody>()) body->SetCenterOfMass(center);
}

void CenterOfMass::Reflect() {
    TypeBuilder<CenterOfMass>("CenterOfMass").Field("center", &CenterOfMass::center);
}

}  // namespace dg
