/*
 * Routes scene changes through the loading scene: the target's name waits in a static of
 * SceneLoaderManager, whose Start opens it once the loading scene runs.
 */
#include "game/core/GameScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/core/SceneLoaderManager.h"

namespace dg::scenes {

void LoadThroughLoader(std::string_view sceneName) {
    SceneLoaderManager::sceneNameToLoad = std::string(sceneName);
    SceneManager::LoadScene(kSceneLoader);
}

void RegisterGameScenes() {
    SceneManager::Register(std::string(kSceneLoader), [](Scene&) {
        GameObject::Create("SceneLoader")->AddComponent<SceneLoaderManager>();
    });
}

}  // namespace dg::scenes
