#pragma once

namespace dg {

// A per-scene service stepped by the engine (the physics world, the UI event system ...).
class SceneSystem {
  public:
    virtual ~SceneSystem() = default;
    // After the FixedUpdate calls of each fixed step.
    virtual void FixedStep(float /*dt*/) {}
    // After the Update calls, before routines resume.
    virtual void Update() {}
    // After the LateUpdate calls.
    virtual void LateUpdate() {}
    // Called before the scene's objects are destroyed.
    virtual void Unloading() {}
};

}  // namespace dg
