#include "engine/RegisterEngineTypes.h"

#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/vehicle/RegisterVehicleTypes.h"
#include "engine/ui/RegisterUiTypes.h"

namespace dg {

// Each subsystem registers its own types in a function of its folder; add a line here for a new one.
void RegisterEngineTypes() {
    RegisterPhysicsTypes();
    RegisterVehicleTypes();
    RegisterUiTypes();
}

}  // namespace dg
