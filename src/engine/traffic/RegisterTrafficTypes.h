#pragma once

namespace dg {

// Registers the traffic's component types. Safe to call more than once.
void RegisterTrafficTypes();

}  // namespace dg
