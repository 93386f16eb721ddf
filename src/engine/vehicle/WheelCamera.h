#pragma once

#include "engine/core/Component.h"

namespace dg {

// Marks a camera anchor that looks at a wheel; it has no behaviour of its own.
class WheelCamera : public Component {};

}  // namespace dg
