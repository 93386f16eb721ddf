#pragma once

namespace dg {

// The garage's component types and its scenes.
void RegisterGarageTypes();

}  // namespace dg
