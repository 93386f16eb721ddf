#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dg {

class LensFlare;
class Transform;

// The head-lens flare: brightest at its pivot ahead of the car, fading with the camera's distance.
class FrontLens : public Component {
  public:
    Ref<LensFlare> lf;
    float sb = 0.0f;
    float distance = 0.0f;
    static Ref<Transform> pivot;

    // The flare's brightness at distance d from the camera.
    static float BrightnessAt(float authored, float d, float strength);

    void Start() override;
    void Update() override;
};

// The rear flare only records its authored brightness.
class RearLensFlare : public Component {
  public:
    Ref<LensFlare> lf;
    float sb = 0.0f;
    float distance = 0.0f;
    static Ref<Transform> pivot;

    void Start() override;
};

}  // namespace dg
