#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace dg {

class Texture;

// A glow and a trail of ghosts drawn over the picture where its object is seen, scaled by `brightness`
// and tinted by `color`; it fades out when something hides its centre. A directional flare (the sun's)
// sits infinitely far away along its object's -Z, where a directional light on the same object comes from.
// The flare fades itself towards what the renderer last saw of it; without a renderer that looks (the null
// backend) nothing hides it.
class LensFlare final : public Component {
  public:
    float brightness = 1.0f;
    Color color = Color::White();
    float fadeSpeed = 3.0f;  // visibility change per second
    bool directional = false;
    float size = 1.0f;  // relative size of the glow
    // Half the angle (degrees) about its object's forward in which a point flare shines: a car's lamp is
    // not seen from behind its body. 180: all round.
    float spread = 180.0f;
    // Null: the built-in soft glow.
    std::shared_ptr<Texture> texture;

    // 0 (hidden) ... 1 (fully seen), as last drawn.
    float visibility() const { return visibility_; }
    void SetVisibility(float v) { visibility_ = v; }
    // The renderer's verdict of this frame: whether the flare's centre is on screen and not hidden.
    void ReportSeen(bool seen);

    // Fades towards the last verdict at `fadeSpeed` (unscaled time).
    void LateUpdate() override;

    void OnEnable() override;
    void OnDisable() override;
    ~LensFlare() override;

    static void Reflect();

  private:
    float visibility_ = 0.0f;
    bool seen_ = true;
    int64_t seenFrame_ = -1000;
};

}  // namespace dg
