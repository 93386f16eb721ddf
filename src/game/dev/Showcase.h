#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace dg {

class Camera;
class AudioClip;
class AudioSource;
class BlurEffect;
class Material;
class MeshRenderer;
class LensFlare;
class Light;
class ParticleSystem;
class RenderTexture;
class SkyController;
class Texture;
class UiLabel;
class UiSlider;
class UiSprite;
class UiTexture;

inline constexpr const char* kShowcaseScene = "Showcase";

// Registers the scene "Showcase": a lit and shadowed yard at a chosen hour with a glossy painted car
// body wearing a vinyl, glass, glowing brake lights, a blob shadow and an LED glow under it, a lens
// flare, smoke, skid marks, a sky, a street lamp, buildings with day and night looks, and a UI panel
// with text, a button, a slider and a radial fill. Screenshot tests and the frame-time bench draw it.
void RegisterShowcaseScene();

// Runs the showcase: the paint button, the brake-light slider, the radial timer, the day or night look
// of the buildings, and the frozen frame behind a menu (as the garage and the play scene do it).
class ShowcaseController final : public Component {
  public:
    Ref<Camera> camera;
    Ref<BlurEffect> blur;
    Ref<SkyController> sky;
    Ref<UiLabel> hourLabel;
    Ref<UiSlider> brakeSlider;
    Ref<UiSprite> radialFill;
    Ref<UiTexture> frozenView;
    Ref<Light> lampLight;
    Ref<LensFlare> sunFlare;
    Ref<ParticleSystem> smoke;
    Ref<AudioSource> clicker;
    std::shared_ptr<AudioClip> clickSound;
    std::shared_ptr<Material> paint;
    std::shared_ptr<Material> brakeLight;
    std::shared_ptr<Material> buildings;
    std::shared_ptr<Texture> dayAtlas;
    std::shared_ptr<Texture> nightAtlas;
    std::shared_ptr<RenderTexture> frozenTexture;
    int paintIndex = 0;

    void NextPaint();
    void OnBrakeSlider();
    // The brake-light material's "_Intensity" (1 at rest, 2 braking).
    void SetBrakeIntensity(float intensity);
    // Freezes the 3D view behind the UI: one frame later the camera draws into a screen-sized texture
    // shown full screen, one more frame later the camera stops.
    void StartFreeze(float blurSize);
    void Unfreeze();
    bool frozen() const;

    void Start() override;
    void Update() override;
    static void Reflect();

  private:
    Routine FreezeFrame();
    void ApplyLook(bool night);
    RoutineHandle freeze_;
    int look_ = -1;  // -1 unknown, 0 day, 1 night
};

}  // namespace dg
