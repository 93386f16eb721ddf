#include "game/core/GameScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/core/SceneFlowStubs.h"
#include "game/core/SceneLoaderManager.h"

namespace dg::scenes {

void LoadThroughLoader(std::string_view sceneName) {
    SceneLoaderManager::sceneNameToLoad = std::string(sceneName);
    SceneManager::LoadScene(kSceneLoader);
}

void RegisterGameScenes() {
    SceneManager::Register(std::string(kSceneLoader),
                           [](Scene&) { GameObject::Create("SceneLoader")->AddComponent<SceneLoaderManager>(); });
    // The garage and the open world replace these when their scenes are built.
    if (!SceneManager::IsRegistered(kMainGarage))
        SceneManager::Register(std::string(kMainGarage),
                               [](Scene&) { GameObject::Create("MainGarageManager")->AddComponent<MainGarageFlow>(); });
    if (!SceneManager::IsRegistered(kFreeroam))
        SceneManager::Register(std::string(kFreeroam),
                               [](Scene&) { GameObject::Create("MenuController")->AddComponent<FreeroamFlow>(); });
}

}  // namespace dg::scenes
