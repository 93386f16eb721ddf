#pragma once

#include <string>

#include "engine/core/Component.h"

namespace dg {

// A button that opens the garage directly, leaving its own scene name for the loading scene.
class SceneOpenerButton : public Component {
  public:
    std::string sceneName;

    void OnClick();
    static void Reflect();
};

}  // namespace dg
