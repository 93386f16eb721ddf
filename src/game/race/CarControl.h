#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dg {

class CarEngine;

// The keyboard driver of a race car: the vertical axis is both throttle and foot brake.
class CarControl : public Component {
  public:
    Ref<CarEngine> car;
    void Awake() override;
    void FixedUpdate() override;
};

}  // namespace dg
