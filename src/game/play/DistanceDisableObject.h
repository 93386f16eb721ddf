#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dg {

class GameObject;

// Switches a far-away prop off: `objectToDisable` is active exactly while the play camera is nearer than
// `distance` metres to this object.
class DistanceDisableObject : public Component {
  public:
    float distance = 150.0f;
    Ref<GameObject> objectToDisable;
    void Update() override;
    static void Reflect();
};

}  // namespace dg
