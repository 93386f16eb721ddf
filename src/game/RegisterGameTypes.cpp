#include "game/RegisterGameTypes.h"

#include "engine/RegisterEngineTypes.h"
#include "game/car/RegisterCarTypes.h"
#include "game/core/RegisterCoreTypes.h"
#include "game/dev/RegisterDevTypes.h"
#include "game/garage/RegisterGarageTypes.h"
#include "game/play/RegisterPlayTypes.h"
#include "game/race/RegisterRaceTypes.h"

namespace dg {

// Each subsystem registers its own types in a function of its folder; add a line here for a new one.
void RegisterGameTypes() {
    RegisterEngineTypes();
    RegisterCoreTypes();
    RegisterCarTypes();
    RegisterPlayTypes();
    RegisterRaceTypes();
    RegisterGarageTypes();
    RegisterDevTypes();
}

}  // namespace dg
