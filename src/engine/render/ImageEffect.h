#pragma once

#include "engine/core/Component.h"

namespace dg {

// A full-screen effect applied to the picture of the camera on the same object, while enabled.
class ImageEffect : public Component {
  public:
    enum class Kind { Blur, AmbientOcclusion, MotionBlur };
    virtual Kind kind() const = 0;
};

// Blurs the whole picture (the frozen frame behind menus). `blurSize` is the spread in pixels of a
// 720-line picture; 0 leaves the picture sharp.
class BlurEffect final : public ImageEffect {
  public:
    float blurSize = 3.0f;
    int iterations = 2;
    Kind kind() const override { return Kind::Blur; }
    static void Reflect();
};

// Darkens creases and contact points from the depth of the picture. Drawn only at the high graphics level.
class AmbientOcclusionEffect final : public ImageEffect {
  public:
    float intensity = 1.0f;
    float radius = 0.5f;  // world units
    Kind kind() const override { return Kind::AmbientOcclusion; }
    static void Reflect();
};

// Blends each new picture over the previous ones: `blurAmount` 0 shows only the new picture, towards 1
// the trail lasts longer.
class MotionBlurEffect final : public ImageEffect {
  public:
    float blurAmount = 0.6f;
    Kind kind() const override { return Kind::MotionBlur; }
    static void Reflect();
};

}  // namespace dg
