#pragma once

namespace dg {

class Scene;

namespace proving {

// The proving ground as a player sees it (`--scene ProvingGround`): the ground drawn, sun and sky, the
// stored current car built for play with its driving controls on screen.
void BuildTestDrive(Scene& scene);

}  // namespace proving
}  // namespace dg
