#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dg {

class GasButton;
class BrakeButton;
class HandBrakeButton;
class NOSButton;
class ArrowsControlButton;
class SteeringWheel_Tarvik;

// On the desktop the keyboard and a gamepad press the same on-screen controls a finger would, so every
// driving rule runs through one path: W/Up gas, S/Down brake, A/Left and D/Right steer (the arrow buttons,
// or the steering wheel when that is shown), Space handbrake, Shift or N for NOS; on a gamepad the
// triggers, the left stick, A (handbrake) and X (NOS).
class DesktopDriveKeys : public Component {
  public:
    Ref<GasButton> gas;
    Ref<BrakeButton> brake;
    Ref<HandBrakeButton> handbrake;
    Ref<NOSButton> nos;
    Ref<ArrowsControlButton> leftArrow;
    Ref<ArrowsControlButton> rightArrow;
    Ref<SteeringWheel_Tarvik> wheel;

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    static void Reflect();

  private:
    struct Held {
        bool gas = false, brake = false, handbrake = false, nos = false, left = false, right = false;
    };
    void Release();
    Held held_;
};

}  // namespace dg
