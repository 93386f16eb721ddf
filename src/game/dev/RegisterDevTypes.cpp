#include "game/dev/RegisterDevTypes.h"

#include "game/dev/SceneFlowStubs.h"
#include "game/dev/Showcase.h"
#include "game/dev/StandInScenes.h"
#include "game/dev/TestDrive.h"

namespace dg {

void RegisterDevTypes() {
    MainGarageFlow::Reflect();
    FreeroamFlow::Reflect();
    proving::RegisterStandInScenes();
    proving::RegisterScene();
    RegisterShowcaseScene();
}

}  // namespace dg
