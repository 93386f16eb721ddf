/*
 * Gathers the reflection of the core types and the scene registration into one call, leaving
 * callers no separate steps.
 */
#include "game/core/RegisterCoreTypes.h"

#include "game/core/GameScenes.h"
#include "game/core/SceneLoaderManager.h"
#include "game/core/SceneOpenerButton.h"
#include "game/core/TheManager.h"

namespace dg {

void RegisterCoreTypes() {
    TheManager::Reflect();
    SceneLoaderManager::Reflect();
    SceneOpenerButton::Reflect();
    scenes::RegisterGameScenes();
}

}  // namespace dg
