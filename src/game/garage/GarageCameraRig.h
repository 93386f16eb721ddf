#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/ui/PointerHandler.h"

namespace dg {

class BlurEffect;
class Camera;
class RenderTexture;
class UiTexture;
class GameObject;
class Transform;

// The touch orbit: dragging the garage's free area turns the orbit pivot about the car; the pitch stays
// between -3 and 50 degrees. Reset (by every fixed view) it glides back to straight.
class CameraRotateAroundObject : public Component {
  public:
    bool reset = true;
    float yawPerPixel = 0.35f;
    float pitchPerPixel = 0.2f;
    void Drag(Vec2 delta);
    void Update() override;
    static void Reflect();

  private:
    Vec2 target_{0.0f};  // pitch, yaw
};

// The invisible touch area behind the garage's panels that drives the orbit.
class CameraRotateButton : public Component, public IPointerHandler {
  public:
    Ref<CameraRotateAroundObject> pivot;
    void OnDrag(Vec2 delta) override;
    static void Reflect();
};

// The camera rig: the centre (turned and moved in world space), the orbit pivot inside it and the
// camera object inside that (moved in local space). Each fixed view glides there over a second.
class GarageCameraRig {
  public:
    Ref<GameObject> cameraCenter;
    Ref<GameObject> cameraRotatePivot;
    Ref<GameObject> myCamera;
    Ref<Camera> mainCamera;
    Ref<CameraRotateAroundObject> orbit;
    float cameraStartZ = -6.5f;
    // The editors' camera distances are scaled by this for the size of the game's cars.
    float editorDistanceScale = 1.35f;
    Vec3 startedCameraCenterPos{0.0f};

    // Records the start positions (scene start).
    void Capture();
    void ShowroomView();
    void FirstMenuView();
    void DriveView();
    void UpgradeView();
    void BackFromUpgradeView();
    void CustomizeView();
    void BackFromCustomizeView();
    void BackToSubMenuView();
    void BackFromWheelsView();
    void LookView();
    void TweenCamera(float centerRotationY, float cameraZ, float cameraY, float cameraX,
                     float centerRotationX);
    void ResetOrbit();

    // The frozen view behind an overlay: the camera draws one picture into a texture shown full screen
    // (blurred), then stops drawing until the overlay closes.
    Ref<UiTexture> frozenView;
    Ref<BlurEffect> blur;
    void FreezeIntoTexture();
    void StopCamera();
    void Unfreeze();
    bool frozen() const { return frozen_ != nullptr; }

  private:
    std::shared_ptr<RenderTexture> frozen_;
    void CenterTo(float rotX, float rotY, float rotZ, const Vec3& position, bool keepRotX = false);
};

}  // namespace dg
