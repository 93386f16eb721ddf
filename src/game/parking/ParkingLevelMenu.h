#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dg {

class GameObject;
class Scene;

// The level menu: three pages (levels 1-10, the time trials 11-20, the expert levels 21-25), a locked
// level greyed out, each finished level with its best stars. Choosing an open level stores it in
// "LevelIDSelected" and opens it.
class ParkingLevelMenu final : public Component {
  public:
    int page = 0;
    // The level chosen last (0-based), or -1.
    int selected = -1;
    std::array<Ref<GameObject>, 3> pages;

    void ShowPage(int index);
    // `levelIndex` 0-based; a locked level is ignored.
    void SetSelectedLevel(int levelIndex);
    void BackToGarage();

    static void Build(Scene& scene);
    static void Reflect();
};

}  // namespace dg
