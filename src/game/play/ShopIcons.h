#pragma once

#include <string>

#include "engine/core/Component.h"

namespace dg {

// A shop's floating sign: when it wakes, creates "Misc/" + iconNameToSpawn at its own position, without
// rotation, as its own child.
class ShopIconSpawner : public Component {
  public:
    std::string iconNameToSpawn;
    void Awake() override;
    // Creates the sign once (for a spawner added at run time, once its name is set).
    void Spawn();
    static void Reflect();

  private:
    bool spawned_ = false;
};

// Turns its object about the vertical at a steady rate (the shop signs), in game time.
class IconSpin : public Component {
  public:
    float degreesPerSecond = 45.0f;
    void Update() override;
    static void Reflect();
};

}  // namespace dg
