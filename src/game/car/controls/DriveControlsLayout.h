#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dg {

class GameObject;
class SteeringWheel_Tarvik;

// Shows the steering method the player chose in the settings (0 arrows, 1 steering wheel, 2 tilt) and
// hides the other two, and applies the stored sensitivities.
class DriveControlsLayout : public Component {
  public:
    Ref<GameObject> arrows;
    Ref<GameObject> steeringWheel;
    Ref<GameObject> tilt;

    void Start() override;
    void ApplySettings();
    static void Reflect();
};

}  // namespace dg
