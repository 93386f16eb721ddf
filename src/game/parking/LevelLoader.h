#pragma once

namespace dg {

class Scene;

// Builds the parking level chosen in the menu ("LevelIDSelected", kept inside the level list): the lot,
// the bay with its six sensors, the obstacles, the car, the level controller and its screens.
class LevelLoader {
  public:
    LevelLoader() = delete;
    static void Build(Scene& scene);
};

}  // namespace dg
