#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace dg {

class GameObject;
class Transform;

// The navigation arrow: floats `above` the car and points at its target, after every frame's moves.
class NavArrow : public Component {
  public:
    Ref<Transform> target;
    Ref<Transform> carTransform;
    Vec3 above{0.0f, 2.0f, 0.0f};
    void LateUpdate() override;
    static void Reflect();

    // Makes the arrow object (a long shop-coloured bar pointing along +z) over `car`, towards `target`.
    static GameObject* Create(Transform* target, Transform* car);
};

}  // namespace dg
