/*
 * Moves four kinds of race camera: a dolly to the starting grid, a fixed tracking camera, a
 * driver's view and a free flight camera. The ones that follow something do so in LateUpdate, so
 * they see where the target ended up in that frame. The driver's view splits its work, smoothing
 * rotation in the physics step and copying position in LateUpdate.
 */
#include "game/race/RaceCameras.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/race/CarEngine.h"
#include "game/race/UiManager.h"

namespace dg {

Vec3 StartingGridDollyCam::StepToward(const Vec3& from, const Vec3& goal, float maxStep) {
    const Vec3 d = goal - from;
    const float len = glm::length(d);
    // Returning the goal itself avoids overshoot and a division by zero. Covering 10 units in
    // steps of 4 goes 4, 8, 10.
    if (len <= maxStep || len <= 0.0f) return goal;
    return from + d * (maxStep / len);
}

// The saved pose is what OnEnable returns to, so it must be taken before the camera moves.
void StartingGridDollyCam::Awake() {
    resetPosition = transform().position();
    resetRotation = transform().rotation();
}

void StartingGridDollyCam::OnEnable() {
    ResetCamera();
}

void StartingGridDollyCam::ResetCamera() {
    transform().SetPositionAndRotation(resetPosition, resetRotation);
}

void StartingGridDollyCam::LateUpdate() {
    Transform* t = target.Get();
    if (!t) return;
    const Vec3 goal = t->position() + t->TransformDirection(targetOffSet);
    // Measured before the move, so the look and stop tests below act on where this frame began.
    const float distance = glm::length(goal - transform().position());
    transform().SetPosition(StepToward(transform().position(), goal, speed * Time::deltaTime()));
    // Latched: once close enough, the camera keeps facing the target even if the distance grows
    // again.
    if (distance < lookDistance) lookAtTarget = true;
    if (lookAtTarget) transform().LookAt(t->position());
    if (distance < stopDistance) {
        if (UiManager* m = camManager.Get()) m->IniciaStartGird();
        // Switching itself off makes the handover happen once per run; enabling the object again
        // starts from the saved pose.
        gameObject().SetActive(false);
    }
}

void StaticCam::LateUpdate() {
    Transform* t = target.Get();
    if (!TrackTarget || !t) return;
    const Vec3 d = t->position() - transform().position();
    // A target exactly at the camera gives no direction to look in.
    if (d != Vec3(0.0f)) transform().LookAt(t->position());
}

void DriverCam::Start() {
    if (!_cam) _cam = GetComponent<Camera>();
    if (Transform* t = _target.Get()) transform().SetPositionAndRotation(t->position(), t->rotation());
    // Kept as the base, because FixedUpdate overwrites the camera's field of view.
    if (Camera* c = _cam.Get()) _defaultFOV = c->fieldOfView;
}

void DriverCam::FixedUpdate() {
    Transform* t = _target.Get();
    if (!t) return;
    // With the defaults and a step of 0.02 s this closes 6 * 0.02 = 12% of the remaining angle
    // each step.
    const float k = Clamp01(_rotationalDamping * _virtualSensitivy * Time::fixedDeltaTime());
    transform().SetRotation(glm::slerp(transform().rotation(), t->rotation(), k));
    if (Camera* c = _cam.Get()) {
        const CarEngine* car = _car.Get();
        // From a base of 45, speed 3 gives 48, and anything from 5 up stays at the cap of 50.
        c->fieldOfView = std::min(_defaultFOV + (car ? car->CurrentSpeed() : 0.0f), 50.0f);
    }
}

void DriverCam::LateUpdate() {
    // Position is copied without smoothing, so the view cannot drift out of the seat.
    if (Transform* t = _target.Get()) transform().SetPosition(t->position());
}

void Camera_Flyby::Start() {
    const Vec3 e = transform().eulerAngles();
    rotationX = e.y;
    // Negated because Update applies the pitch about the negative x axis.
    rotationY = -e.x;
}

void Camera_Flyby::Update() {
    const float dt = Time::deltaTime();
    // No cursor lock on the desktop: the mouse turns the camera while its left button is held.
    const Vec2 mouse = Input::mousePosition();
    if (Input::GetMouseButton(0)) {
        // The frame of the press only starts the drag; turning begins with the next one.
        if (dragging_) {
            const Vec2 d = (mouse - lastMouse_) * 0.01f;
            rotationX += d.x * cameraSensitivity * dt;
            rotationY = std::clamp(rotationY + d.y * cameraSensitivity * dt, -90.0f, 90.0f);
        }
        dragging_ = true;
    } else {
        dragging_ = false;
    }
    // Updated even when no button is held, so a new drag does not jump by the distance moved in
    // between.
    lastMouse_ = mouse;
    // Yaw is applied outside the pitch, about the world's up axis, which keeps the horizon level.
    transform().SetRotation(glm::angleAxis(rotationX * kDeg2Rad, Vec3(0, 1, 0)) *
                            glm::angleAxis(rotationY * kDeg2Rad, Vec3(-1, 0, 0)));
    float move = normalMoveSpeed;
    // Shift wins if Control is held too. Climbing below is unaffected by either.
    if (Input::GetKey(Key::LeftShift) || Input::GetKey(Key::RightShift))
        move *= fastMoveFactor;
    else if (Input::GetKey(Key::LeftControl) || Input::GetKey(Key::RightControl))
        move *= slowMoveFactor;
    Vec3 p = transform().position();
    p += transform().forward() * (Input::GetAxis(InputAxis::Vertical) * move * dt);
    p += transform().right() * (Input::GetAxis(InputAxis::Horizontal) * move * dt);
    if (Input::GetKey(Key::E)) p.y += climbSpeed * dt;
    if (Input::GetKey(Key::Q)) p.y -= climbSpeed * dt;
    transform().SetPosition(p);
}

}  // namespace dg
