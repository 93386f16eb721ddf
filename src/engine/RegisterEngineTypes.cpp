#include "engine/RegisterEngineTypes.h"

#include "engine/audio/AudioTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/sky/SkyTypes.h"

#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/traffic/RegisterTrafficTypes.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/vehicle/RegisterVehicleTypes.h"

namespace dg {

// Each subsystem registers its own types in a function of its folder; add a line here for a new one.
void RegisterEngineTypes() {
    RegisterRenderTypes();
    RegisterAudioTypes();
    RegisterSkyTypes();
    RegisterPhysicsTypes();
    RegisterVehicleTypes();
    RegisterUiTypes();
    RegisterTrafficTypes();
}

}  // namespace dg
