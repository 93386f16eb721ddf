/*
 * A click leaves the button's scene name for the loading scene and opens the garage at normal time
 * scale.
 */
#include "game/core/SceneOpenerButton.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "game/core/GameScenes.h"
#include "game/core/SceneLoaderManager.h"

namespace dg {

void SceneOpenerButton::OnClick() {
    // The name waits until the loading scene starts, unless LoadThroughLoader overwrites it first.
    SceneLoaderManager::sceneNameToLoad = sceneName;
    Time::SetTimeScale(1.0f);
    SceneManager::LoadScene(scenes::kMainGarage);
}

void SceneOpenerButton::Reflect() {
    TypeBuilder<SceneOpenerButton>("SceneOpenerButton")
        .Field("sceneName", &SceneOpenerButton::sceneName)
        .Operation("OnClick", &SceneOpenerButton::OnClick);
}

}  // namespace dg
