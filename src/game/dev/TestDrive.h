#pragma once

#include <string_view>

namespace dg {

class Scene;

namespace proving {

inline constexpr std::string_view kSceneName = "ProvingGround";

// The proving ground as a player sees it (`--scene ProvingGround`): the ground drawn, sun and sky, the
// stored current car built for play with its driving controls on screen.
void BuildTestDrive(Scene& scene);
// Registers the scene "ProvingGround".
void RegisterScene();

}  // namespace proving
}  // namespace dg
