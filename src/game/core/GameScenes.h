#pragma once

#include <string_view>

namespace dg::scenes {

inline constexpr std::string_view kMainGarage = "MainGarage";
inline constexpr std::string_view kSceneLoader = "SceneLoader";
inline constexpr std::string_view kFreeroam = "Freeroam";
// The parking levels' menu.
inline constexpr std::string_view kParking = "Parking";
// The race.
inline constexpr std::string_view kRace = "Race";
// `TheManager::currentScene` while the play scene runs.
inline constexpr std::string_view kGameplay = "Gameplay";

// Goes to a scene the way the game does: through the loading scene.
void LoadThroughLoader(std::string_view sceneName);

// Registers the game's scenes with the scene manager.
void RegisterGameScenes();

}  // namespace dg::scenes
