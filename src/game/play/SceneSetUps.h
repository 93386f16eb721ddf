#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dg {

class GameObject;

// An arena scene's set-up: the player's car for play at `carPosition`.
class ArenaManager : public Component {
  public:
    Ref<GameObject> carPosition;
    void Start() override;
    static void Reflect();
};

// A performance scene's set-up: the display car at `carPosition`.
class PerformanceManager : public Component {
  public:
    Ref<GameObject> carPosition;
    void Start() override;
    void ApplyPerformanceChanges() {}
    static void Reflect();
};

}  // namespace dg
