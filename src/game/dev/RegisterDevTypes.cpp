/*
 * Makes the development components and scenes known to the engine by name: first the reflected
 * components, then the scenes, through one call at start-up.
 */
#include "game/dev/RegisterDevTypes.h"

#include "game/dev/ProvingGroundPlaces.h"
#include "game/dev/SceneFlowStubs.h"
#include "game/dev/Showcase.h"
#include "game/dev/StandInScenes.h"
#include "game/dev/TestDrive.h"
#include "game/dev/TrafficGridScene.h"

namespace dg {

void RegisterDevTypes() {
    MainGarageFlow::Reflect();
    FreeroamFlow::Reflect();
    ProvingGroundPlaces::Reflect();
    proving::RegisterStandInScenes();
    proving::RegisterScene();
    RegisterShowcaseScene();
    RegisterTrafficGridScene();
}

}  // namespace dg
