#pragma once

namespace dg {

// Something that works inside each physics step, after the world's forces are known and before the world
// integrates (wheels, vehicle controllers). Registered with the scene's PhysicsWorld.
class PhysicsStepListener {
  public:
    virtual ~PhysicsStepListener() = default;
    virtual void PrePhysicsStep(float dt) = 0;
};

}  // namespace dg
