/*
 * Leaves the play scene through one coroutine that saves, fades, waits and then loads the loading
 * scene with the target's name set.
 */
#include "game/play/PlayExits.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/UiTween.h"
#include "game/core/GameScenes.h"
#include "game/core/SceneLoaderManager.h"
#include "game/play/MenuController.h"

namespace dg {

void PlayExits::RestartGame() {
    if (leaving) return;
    StartRoutine(Leave(SceneManager::ActiveSceneName()));
}

void PlayExits::BackToGarage() {
    if (leaving) return;
    StartRoutine(Leave(std::string(scenes::kMainGarage)));
}

Routine PlayExits::Leave(std::string sceneName) {
    // Set before the first wait and not cleared here, so a second press during the fade cannot
    // save again or start another load. The name is taken by value because the coroutine outlives
    // the caller's string.
    leaving = true;
    if (MenuController* play = MenuController::current()) play->SaveOnLeave();
    if (GameObject* fade = sceneLoadFade.Get()) {
        fade->SetActive(true);
        UiTween::Replay<AlphaTween>(fade);
    }
    co_await WaitForSecondsRealtime{fadeSeconds};
    // Set before the load, so the target is already in place when the loading scene starts.
    SceneLoaderManager::sceneNameToLoad = sceneName;
    SceneManager::LoadScene(scenes::kSceneLoader);
}

void PlayExits::Reflect() {
    TypeBuilder<PlayExits>("PlayExits")
        .Field("sceneLoadFade", &PlayExits::sceneLoadFade)
        .Field("fadeSeconds", &PlayExits::fadeSeconds)
        .Field("leaving", &PlayExits::leaving);
}

}  // namespace dg
