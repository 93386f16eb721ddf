#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dg {

class GameObject;

// The ways out of the play scene: restart it or go back to the garage, each through the loading scene after
// a short fade in real time (so they work while paused). What the visit added is stored before leaving.
class PlayExits : public Component {
  public:
    Ref<GameObject> sceneLoadFade;
    float fadeSeconds = 0.3f;
    bool leaving = false;

    void RestartGame();
    void BackToGarage();
    static void Reflect();

  private:
    Routine Leave(std::string sceneName);
};

}  // namespace dg
