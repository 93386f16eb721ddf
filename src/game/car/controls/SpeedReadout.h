#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dg {

class UiLabel;

// Shows the current car's speed and gear on two labels; the texts change only when the numbers do.
class SpeedReadout : public Component {
  public:
    Ref<UiLabel> speedLabel;
    Ref<UiLabel> gearLabel;

    void LateUpdate() override;
    static void Reflect();

  private:
    int shownSpeed_ = -1;
    int shownGear_ = -100;
};

}  // namespace dg
