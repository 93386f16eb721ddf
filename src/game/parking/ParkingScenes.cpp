/*
 * Ties each parking scene name to the function that builds it, so the scenes can be loaded by
 * name.
 */
#include "game/parking/ParkingScenes.h"

#include <string>

#include "engine/core/SceneManager.h"
#include "game/parking/LevelLoader.h"
#include "game/parking/ParkingLevelMenu.h"

namespace dg::parking {

void RegisterParkingScenes() {
    SceneManager::Register(std::string(kMenuScene), ParkingLevelMenu::Build);
    SceneManager::Register(std::string(kLevelScene), LevelLoader::Build);
}

}  // namespace dg::parking
