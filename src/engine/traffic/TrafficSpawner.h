#pragma once

#include "engine/core/Component.h"

namespace dg {

// Put on an object that travels with the player's car (the prefab "Misc/TrafficSpawner", made a child of the
// car): it makes that object the traffic's centre. Without a traffic system in the scene it creates one
// ("TrafficManager") with the default road network and looks.
class TrafficSpawner : public Component {
  public:
    void Start() override;
    void OnDisable() override;
    static void Reflect();
};

}  // namespace dg
