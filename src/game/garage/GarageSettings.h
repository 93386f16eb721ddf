#pragma once

#include <array>
#include <string>

#include "engine/core/Ref.h"

namespace dg {

class AmbientOcclusionEffect;
class GameObject;
class Transform;
class UiLabel;
class UiSlider;

// The settings overlay: driving controller, graphics level (applied at once, ambient occlusion
// included, both ways), distance unit, camera view distance and audio volume, plus the links. Every
// choice is stored in the profile the moment it is made.
class GarageSettings {
  public:
    Ref<GameObject> panel;
    std::array<Ref<GameObject>, 3> controllerButtons;
    std::array<Ref<GameObject>, 3> graphicsButtons;
    std::array<Ref<GameObject>, 2> unitButtons;
    Ref<UiSlider> viewDistanceSlider;
    Ref<UiSlider> audioVolumeSlider;
    Ref<UiLabel> viewDistanceLabel;
    Ref<UiLabel> audioVolumeLabel;
    Ref<AmbientOcclusionEffect> ambientOcclusion;

    // Addresses of the store page, the two social pages and the privacy policy; empty ones open nothing.
    static std::string storeAddress;
    static std::string firstSocialAddress;
    static std::string secondSocialAddress;
    static std::string privacyAddress;

    void Build(Transform* ui, GameObject* controller);
    void Open();
    void Close();
    bool isOpen() const;
    // Tints the three choice groups from the stored values, and sets the sliders.
    void Refresh();
    void SetController(int type);
    bool SetGraphics(int level);
    // Applies the stored graphics level to the renderer and the garage camera.
    // Returns whether ambient occlusion is on.
    bool ApplyGraphics();
    // Stores the unit; returns the distance multiplier (1 or 0.621371).
    float SetUnit(bool miles);
    static float ApplyStoredUnit();
    void OnViewDistance();
    void OnAudioVolume();
    static void ApplyAudioVolume();
    static bool OpenAddress(const std::string& address);
};

}  // namespace dg
