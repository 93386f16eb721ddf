/*
 * Counts the wheels on the ground at each physics step and switches between grounded and airborne,
 * telling the flight listener and the camera on each change. Start must find the controller first,
 * as without one no step does anything.
 */
#include "game/car/CarCollision.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/core/TheManager.h"

namespace dg {

namespace {
Component* FindFlightListener() {
    for (const auto& o : Engine::Current().activeScene().objects())
        for (const auto& c : o->components())
            if (dynamic_cast<CarFlightListener*>(c.get())) return c.get();
    return nullptr;
}
}  // namespace

void CarCollision::Start() {
    // A controller that is already assigned is kept; otherwise the first listener in the active
    // scene is taken.
    if (!menuController) menuController = FindFlightListener();
    if (TheManager::drivo_controller) drivoController = TheManager::drivo_controller;
    if (!drivoController) drivoController = gameObject().GetComponentInParent<VehicleController>();
    body_ = gameObject().GetComponentInParent<RigidBody>();
}

void CarCollision::FixedUpdate() {
    VehicleController* vc = drivoController.Get();
    if (!vc) return;
    auto* listener = dynamic_cast<CarFlightListener*>(menuController.Get());
    VehicleCamera* camera = TheManager::drivo_camera.Get();
    int onGround = 0;
    for (int k = 0; k < 4; ++k)
        onGround += vc->WheelGrounded(k) ? 1 : 0;
    if (!grounded) {
        // Landing takes all four wheels and take-off needs none, so one to three wheels change
        // nothing and a bouncing car does not flicker between states. As grounded starts false,
        // the first settling counts as a landing.
        if (onGround < 4) return;
        touched = false;
        grounded = true;
        firstTimeGrounded = true;
        ++landings;
        if (listener) listener->OnCarLanded();
        if (camera) camera->CarGrounded();
        return;
    }
    if (onGround > 0) return;
    jumpedPoint = transform().position();
    grounded = false;
    ++takeOffs;
    if (listener) listener->OnCarTookOff(jumpedPoint);
    if (camera) camera->CarAirborne();
    // Stops the car's spin at the moment of take-off.
    if (RigidBody* rb = body_.Get()) rb->SetAngularVelocity(Vec3(0.0f));
}

}  // namespace dg
