#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dg {

class GameObject;
class UiWidget;

// Manual and automatic gear shifting: the choice, its stored setting and the gear-up and gear-down buttons.
class GearShifter : public Component {
  public:
    Ref<GameObject> manualGearShiftingParent;
    Ref<UiWidget> enableManualShiftingButton;
    Ref<UiWidget> enableAutomaticShiftingButton;

    void EnableManualShifting();
    void EnableAutomaticShifting();
    void ManualShiftingButton();
    void AutomaticShiftingButton();
    // Up: from reverse to first gear (0), else one up, while below the top gear and no change is under way.
    void GearUp();
    // Down: one down from any forward gear; from first it asks for reverse (−1).
    void GearDown();
    static void Reflect();
};

}  // namespace dg
