#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace dg {

// A button that opens the garage directly, leaving its own scene name for the loading scene.
class SceneOpenerButton : public Component, public IPointerHandler {
  public:
    std::string sceneName;

    void OnClick() override;
    static void Reflect();
};

}  // namespace dg
