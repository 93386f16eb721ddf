#pragma once

namespace dg {

// The parking mode's components and its two scenes.
void RegisterParkingTypes();

}  // namespace dg
