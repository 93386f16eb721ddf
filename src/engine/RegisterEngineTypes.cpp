#include "engine/RegisterEngineTypes.h"

namespace dg {

// Each subsystem registers its own types in a function of its folder; add a line here for a new one.
void RegisterEngineTypes() {}

}  // namespace dg
