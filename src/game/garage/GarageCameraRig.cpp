/*
 * Moves the garage camera between its views and can replace the live picture with a blurred still.
 * The view methods start tweens on two objects: cameraCenter, which turns and moves in the world,
 * and myCamera, which moves in local space. Most of them also reset the player's orbit, which
 * CameraRotateAroundObject eases separately from drags passed on by CameraRotateButton. Capture
 * must run before the views, since they are built on the start positions it records. For the
 * still, FreezeIntoTexture comes first, then StopCamera, then Unfreeze.
 */
#include "game/garage/GarageCameraRig.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/RenderTexture.h"
#include "engine/tween/ObjectTween.h"
#include "engine/ui/UiTexture.h"

namespace dg {
namespace {
constexpr float kGlide = 1.0f;
// The time scale is ignored so that the camera keeps gliding while game time is slowed or stopped;
// World does the same.
TweenOptions Local(Ease ease = Ease::EaseInOutCubic) {
    TweenOptions o;
    o.ease = ease;
    o.space = TweenSpace::Local;
    o.ignoreTimeScale = true;
    return o;
}
TweenOptions World(Ease ease = Ease::EaseInOutCubic) {
    TweenOptions o;
    o.ease = ease;
    o.ignoreTimeScale = true;
    return o;
}
}  // namespace

void CameraRotateAroundObject::Drag(Vec2 delta) {
    // A drag ends the return to the rest pose; otherwise Update would zero the target again on the
    // next frame.
    reset = false;
    // Pitch is held between -3 and 50 degrees, while yaw is left free so the player can circle the
    // car without end.
    target_.x = std::clamp(target_.x - delta.y * pitchPerPixel, -3.0f, 50.0f);
    target_.y += delta.x * yawPerPixel;
}

void CameraRotateAroundObject::Update() {
    // As long as reset stays set the target is zero, so the pivot eases back to no rotation
    // instead of jumping.
    if (reset) target_ = Vec2(0.0f);
    const Quat want = QuatFromEuler(Vec3(target_.x, target_.y, 0.0f));
    // Makes the easing independent of frame rate: one sixtieth of a second covers 10% of the
    // remaining turn, and a frame twice as long covers 1 - 0.81 = 19%.
    const float k = 1.0f - std::pow(0.9f, Time::unscaledDeltaTime() * 60.0f);
    transform().SetLocalRotation(glm::slerp(transform().localRotation(), want, k));
}

void CameraRotateAroundObject::Reflect() {
    TypeBuilder<CameraRotateAroundObject>("CameraRotateAroundObject")
        .Field("reset", &CameraRotateAroundObject::reset)
        .Field("yawPerPixel", &CameraRotateAroundObject::yawPerPixel)
        .Field("pitchPerPixel", &CameraRotateAroundObject::pitchPerPixel);
}

void CameraRotateButton::OnDrag(Vec2 delta) {
    if (CameraRotateAroundObject* o = pivot.Get()) o->Drag(delta);
}

void CameraRotateButton::Reflect() {
    TypeBuilder<CameraRotateButton>("CameraRotateButton").Field("pivot", &CameraRotateButton::pivot);
}

void GarageCameraRig::Capture() {
    // Call this while the camera still stands at its start pose; a call in the middle of a view
    // would make that view the new rest position.
    if (GameObject* c = myCamera.Get()) cameraStartZ = c->transform().localPosition().z;
    if (GameObject* c = cameraCenter.Get()) startedCameraCenterPos = c->transform().position();
}

void GarageCameraRig::ResetOrbit() {
    if (CameraRotateAroundObject* o = orbit.Get()) o->reset = true;
}

void GarageCameraRig::CenterTo(float rotX, float rotY, float rotZ, const Vec3& position, bool keepRotX) {
    GameObject* c = cameraCenter.Get();
    if (!c) return;
    // With keepRotX the current tilt is used as the goal, so only the other two angles change.
    const float x = keepRotX ? c->transform().eulerAngles().x : rotX;
    Tween::RotateTo(c, Vec3(x, rotY, rotZ), kGlide, World());
    Tween::MoveTo(c, position, kGlide, World());
}

void GarageCameraRig::TweenCamera(float centerRotationY, float cameraZ, float cameraY, float cameraX,
                                  float centerRotationX) {
    // The editors' close-ups are given for a wide screen: squarer screens see less across, so the
    // camera stands further back, as far as the showroom view at most.
    const float aspect = mainCamera.Get() ? mainCamera.Get()->aspect() : 16.0f / 9.0f;
    // A 16:9 screen gives 1; 4:3 gives the root of 1.333, about 1.15. The upper bound stops the
    // growth at 1.3, and the 0.5 guards against dividing by a tiny aspect.
    const float back = std::clamp(std::sqrt((16.0f / 9.0f) / std::max(aspect, 0.5f)), 1.0f, 1.3f);
    // Distances are negative z values, so the larger one is nearer to the car. With a start of -5
    // the limit is -5.5, and a computed -6 becomes -5.5.
    cameraZ = std::max(cameraZ * editorDistanceScale * back, cameraStartZ * 1.1f);
    if (GameObject* c = cameraCenter.Get())
        Tween::RotateTo(c, Vec3(centerRotationX, centerRotationY, 0.0f), kGlide, World());
    if (GameObject* cam = myCamera.Get())
        Tween::MoveTo(cam, Vec3(cameraX, cameraY, cameraZ), kGlide, Local());
    ResetOrbit();
}

void GarageCameraRig::ShowroomView() {
    // Yaw is the only difference from FirstMenuView, which uses -140.
    CenterTo(6.0f, -145.0f, 0.0f, startedCameraCenterPos);
    if (GameObject* cam = myCamera.Get()) Tween::MoveTo(cam, Vec3(0.0f, 0.0f, cameraStartZ), kGlide, Local());
    ResetOrbit();
}

void GarageCameraRig::FirstMenuView() {
    CenterTo(6.0f, -140.0f, 0.0f, startedCameraCenterPos);
    if (GameObject* cam = myCamera.Get()) Tween::MoveTo(cam, Vec3(0.0f, 0.0f, cameraStartZ), kGlide, Local());
    ResetOrbit();
}

void GarageCameraRig::DriveView() {
    // Only the centre moves; myCamera keeps the distance the previous view gave it.
    CenterTo(6.0f, 40.0f, 0.0f, Vec3(0.0f, startedCameraCenterPos.y, 0.1f));
    ResetOrbit();
}

void GarageCameraRig::UpgradeView() {
    CenterTo(4.0f, -145.0f, -10.0f, startedCameraCenterPos + Vec3(-0.4f, -0.1f, 0.0f));
    ResetOrbit();
}

void GarageCameraRig::BackFromUpgradeView() {
    CenterTo(6.0f, -140.0f, 0.0f, startedCameraCenterPos);
}

void GarageCameraRig::CustomizeView() {
    GameObject* c = cameraCenter.Get();
    if (!c) return;
    TweenOptions o = World();
    // Only the height is tweened, so the zeros given for x and z have no effect and the centre
    // stays where it is on the ground.
    o.x = o.z = false;
    Tween::MoveTo(c, Vec3(0.0f, startedCameraCenterPos.y, 0.0f), kGlide, o);
}

void GarageCameraRig::BackFromCustomizeView() {
    TweenCamera(-140.0f, cameraStartZ, 0.0f, 0.0f, 6.0f);
    // TweenCamera turns the centre but does not move it, so this call is needed to bring its
    // position back as well. Both ask for the same rotation.
    CenterTo(6.0f, -140.0f, 0.0f, startedCameraCenterPos);
}

void GarageCameraRig::BackToSubMenuView() {
    // The -4.8 is not final: TweenCamera scales it for the screen and limits it.
    TweenCamera(-140.0f, -4.8f, 0.2f, 0.0f, 5.0f);
}

void GarageCameraRig::BackFromWheelsView() {
    TweenCamera(-140.0f, cameraStartZ, 0.0f, 0.0f, 5.0f);
}

void GarageCameraRig::LookView() {
    // One unit nearer than the rest distance. The centre is not touched, so the view keeps the
    // angle it had.
    if (GameObject* cam = myCamera.Get())
        Tween::MoveTo(cam, Vec3(0.0f, 0.1f, cameraStartZ + 1.0f), kGlide, Local());
    if (CameraRotateAroundObject* o = orbit.Get()) o->reset = false;
}

}  // namespace dg

namespace dg {

// Sends the camera's picture into a texture shown by frozenView. The camera stays enabled here
// because it still has to render into that texture; StopCamera is a separate call for afterwards.
void GarageCameraRig::FreezeIntoTexture() {
    Camera* c = mainCamera.Get();
    if (!c) return;
    if (BlurEffect* b = blur.Get()) {
        b->blurSize = 6.0f;
        b->SetEnabled(true);
    }
    // A size of at least 1 by 1 avoids an empty texture when the camera reports no pixels.
    frozen_ =
        std::make_shared<RenderTexture>(std::max(c->pixelWidth(), 1), std::max(c->pixelHeight(), 1), 24);
    c->targetTexture = frozen_;
    if (UiTexture* v = frozenView.Get()) {
        v->SetTexture(frozen_);
        v->gameObject().SetActive(true);
    }
}

void GarageCameraRig::StopCamera() {
    // Without a frozen texture the camera is left running, as there would be no still to show in
    // its place.
    if (Camera* c = mainCamera.Get(); c && frozen_) c->SetEnabled(false);
}

void GarageCameraRig::Unfreeze() {
    if (Camera* c = mainCamera.Get()) {
        // The target is removed before the camera is enabled, so it draws to the screen again and
        // not into the old still.
        c->targetTexture = nullptr;
        c->SetEnabled(true);
    }
    if (UiTexture* v = frozenView.Get()) v->gameObject().SetActive(false);
    if (BlurEffect* b = blur.Get()) b->SetEnabled(false);
    // Drops the rig's own hold on the texture and marks the view as live, so a late StopCamera
    // does nothing.
    frozen_.reset();
}

}  // namespace dg
