#pragma once

namespace dg {

// Registers the vehicle package's component types for data files and scripts.
void RegisterVehicleTypes();

}  // namespace dg
