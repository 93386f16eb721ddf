#include "game/RegisterGameTypes.h"

#include "engine/RegisterEngineTypes.h"
#include "game/car/RegisterDrivingTypes.h"
#include "game/car/StockCarProperties.h"
#include "game/core/GameScenes.h"
#include "game/core/SceneFlowStubs.h"
#include "game/core/SceneLoaderManager.h"
#include "game/core/SceneOpenerButton.h"
#include "game/core/TheManager.h"

namespace dg {

void RegisterGameTypes() {
    RegisterEngineTypes();
    TheManager::Reflect();
    SceneLoaderManager::Reflect();
    SceneOpenerButton::Reflect();
    MainGarageFlow::Reflect();
    FreeroamFlow::Reflect();
    StockCarProperties::Reflect();
    RegisterDrivingTypes();
    scenes::RegisterGameScenes();
}

}  // namespace dg
