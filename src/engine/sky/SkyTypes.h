#pragma once

namespace dg {

// Registers the sky's component types. Safe to call more than once.
void RegisterSkyTypes();

}  // namespace dg
