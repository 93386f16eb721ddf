#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/ui/PointerHandler.h"

namespace dg {

class Transform;

// One of the two arrow buttons; both write the same steer input every frame.
class ArrowsControlButton : public Component, public IPointerHandler {
  public:
    float gravity = 5.0f;
    bool right = false;
    bool left = false;
    bool rpressing = false;
    bool lpressing = false;
    static float sensitivity;
    static float rightInput;
    static float leftInput;

    void OnPress(bool isPressed) override;
    void Update() override;
    static void Reflect();
};

// Tilt steering: the device's sideways acceleration.
class AccelerometerInputSetter : public Component {
  public:
    static float sensitivity;
    void Update() override;
    static void Reflect();
};

// The on-screen steering wheel, turned by dragging around its centre.
class SteeringWheel_Tarvik : public Component, public IPointerHandler {
  public:
    float maxAngle = 500.0f;
    float wheelFreeSpeed = 10.0f;
    float centerDeadZoneRadius = 5.0f;  // screen pixels
    bool Interactable = true;
    float wheelAngle = 0.0f;
    float wheelTempAngle = 0.0f;
    float wheelNewAngle = 0.0f;
    bool isHold = false;
    Vec2 wheelCenter{0.0f};
    Vec2 touchPos{0.0f};
    Ref<Transform> wheelRect;
    Color col;
    int input = 0;

    void Start() override;
    void Update() override;
    void OnPress(bool isPressed) override;
    void OnDrag(Vec2 delta) override;
    void OnDragEnd() override;
    bool CapturesDrag() const override { return true; }
    float GetInput() const;
    int GetAngle() const;
    bool isPressed() const { return isHold; }
    // Keyboard and gamepad turn the same wheel: `direction` −1 … 1 held for `dt` seconds.
    void TurnBy(float direction, float dt);
    static void Reflect();

  private:
    void UpdateCenter();
    bool keyTurning_ = false;
};

// The control sensitivities from the profile (stored as slider − 0.5).
namespace control_sensitivity {
float ArrowSensitivity(float stored);
float SteeringWheelMaxAngle(float stored);
float TiltSensitivity(float stored);
// Reads the three stored values and applies them to the controls (the wheel when there is one).
void ApplyFromProfile(SteeringWheel_Tarvik* wheel);
}  // namespace control_sensitivity

}  // namespace dg
