#pragma once

#include <string>

#include "engine/core/Component.h"

namespace dg {

// The loading scene's controller: frees memory, refreshes the current car's stored choices and opens
// the scene left in `sceneNameToLoad`.
class SceneLoaderManager : public Component {
  public:
    static std::string sceneNameToLoad;
    static int count;

    void Start() override;

    static void Reflect();
};

}  // namespace dg
