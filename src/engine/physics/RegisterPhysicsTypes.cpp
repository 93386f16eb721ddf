/*
 * Describes the physics components to the type system, so that fields and operations can be
 * reached by name. RegisterPhysicsTypes opens one TypeBuilder per type and chains the fields onto
 * it. The box, sphere, capsule, mesh and height field colliders first pass through ColliderFields,
 * which adds what they share, and then add their own. The name strings are separate from the C++
 * members, so renaming a member leaves the registered name as it was.
 */
#include "engine/physics/RegisterPhysicsTypes.h"

#include "engine/core/TypeBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CenterOfMass.h"
#include "engine/physics/HeightFieldCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"

namespace dg {

namespace {
// Takes the builder by reference and returns the same one, so the caller can go on chaining its
// own fields. The field types are spelled out, and the member pointers are taken through T.
template <class T>
TypeBuilder<T>& ColliderFields(TypeBuilder<T>& b) {
    return b.template Base<Collider>()
        .template Field<bool>("isTrigger", &T::isTrigger)
        .template Field<Vec3>("center", &T::center)
        .template Field<PhysicMaterial>("material", &T::material);
}
}  // namespace

void RegisterPhysicsTypes() {
    CenterOfMass::Reflect();
    TypeBuilder<Collider>("Collider");
    TypeBuilder<RigidBody>("RigidBody")
        .Field("mass", &RigidBody::mass)
        .Field("drag", &RigidBody::drag)
        .Field("angularDrag", &RigidBody::angularDrag)
        .Field("useGravity", &RigidBody::useGravity)
        .Field("isKinematic", &RigidBody::isKinematic)
        .Field("constraints", &RigidBody::constraints)
        .Field("collisionDetection", &RigidBody::collisionDetection)
        .Field("sleepThreshold", &RigidBody::sleepThreshold)
        .Field("neverSleep", &RigidBody::neverSleep)
        .Operation("WakeUp", &RigidBody::WakeUp)
        .Operation("Sleep", &RigidBody::Sleep);
    {
        // The builder is a named local because ColliderFields takes a non-const reference, which a
        // temporary cannot bind to. The braces end its life before the next type starts.
        TypeBuilder<BoxCollider> b("BoxCollider");
        ColliderFields(b).Field("size", &BoxCollider::size);
    }
    {
        TypeBuilder<SphereCollider> b("SphereCollider");
        ColliderFields(b).Field("radius", &SphereCollider::radius);
    }
    {
        TypeBuilder<CapsuleCollider> b("CapsuleCollider");
        ColliderFields(b)
            .Field("radius", &CapsuleCollider::radius)
            .Field("height", &CapsuleCollider::height)
            .Field("direction", &CapsuleCollider::direction);
    }
    {
        TypeBuilder<MeshCollider> b("MeshCollider");
        ColliderFields(b).Field("vertices", &MeshCollider::vertices).Field("indices", &MeshCollider::indices);
    }
    {
        TypeBuilder<HeightFieldCollider> b("HeightFieldCollider");
        ColliderFields(b)
            .Field("columns", &HeightFieldCollider::columns)
            .Field("rows", &HeightFieldCollider::rows)
            .Field("cellSize", &HeightFieldCollider::cellSize)
            .Field("heights", &HeightFieldCollider::heights);
    }
    // The wheel does not go through ColliderFields, so it lists its own center and gets no
    // isTrigger or material here.
    TypeBuilder<WheelCollider>("WheelCollider")
        .Field("center", &WheelCollider::center)
        .Field("radius", &WheelCollider::radius)
        .Field("suspensionDistance", &WheelCollider::suspensionDistance)
        .Field("forceAppPointDistance", &WheelCollider::forceAppPointDistance)
        .Field("mass", &WheelCollider::mass)
        .Field("wheelDampingRate", &WheelCollider::wheelDampingRate)
        .Field("suspensionSpring", &WheelCollider::suspensionSpring)
        .Field("forwardFriction", &WheelCollider::forwardFriction)
        .Field("sidewaysFriction", &WheelCollider::sidewaysFriction)
        .Field("motorTorque", &WheelCollider::motorTorque)
        .Field("brakeTorque", &WheelCollider::brakeTorque)
        .Field("steerAngle", &WheelCollider::steerAngle)
        .Field("camber", &WheelCollider::camber)
        .Field("caliper", &WheelCollider::caliper)
        .Field("caliperIsLeft", &WheelCollider::caliperIsLeft)
        .Field("alignCaliper", &WheelCollider::alignCaliper);
}

}  // namespace dg
