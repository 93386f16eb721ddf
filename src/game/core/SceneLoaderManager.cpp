#include "game/core/SceneLoaderManager.h"

#include "engine/core/SceneManager.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/Resources.h"
#include "game/core/TheManager.h"

namespace dg {

std::string SceneLoaderManager::sceneNameToLoad;
int SceneLoaderManager::count = 0;

void SceneLoaderManager::Start() {
    Resources::UnloadUnusedAssets();
    // Memory is released as soon as the last holder lets go; there is no separate collection to force.
    TheManager::GetCurrentCarValues(true);
    SceneManager::LoadScene(sceneNameToLoad);
}

void SceneLoaderManager::Reflect() {
    TypeBuilder<SceneLoaderManager>("SceneLoaderManager")
        .StaticField("sceneNameToLoad", &SceneLoaderManager::sceneNameToLoad)
        .StaticField("count", &SceneLoaderManager::count);
}

}  // namespace dg
