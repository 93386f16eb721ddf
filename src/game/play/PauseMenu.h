#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dg {

class GameObject;
class RenderTexture;
class UiLabel;
class UiSlider;
class UiTexture;
class UiWidget;

// The pause menu: its two tabs, the settings sliders (stored and applied through the formulas of
// PlaySettings), the unit choice, the visit's totals, and the frozen, blurred frame behind it.
class PauseMenu : public Component {
  public:
    Ref<GameObject> pauseParent;
    Ref<GameObject> pauseGeneralParent;
    Ref<GameObject> pauseSettingsParent;
    Ref<GameObject> pauseGeneralActivatedSprite;
    Ref<GameObject> pauseSettingsActivatedSprite;
    Ref<UiSlider> audioVolumeSlider;
    Ref<UiSlider> cameraViewDistanceSlider;
    Ref<UiSlider> arrowSensitivitySlider;
    Ref<UiSlider> steeringWheelSensitivitySlider;
    Ref<UiSlider> tiltSensitivitySlider;
    Ref<UiSlider> guiSizeSlider;
    Ref<UiLabel> pauseDriveLabel;
    Ref<UiLabel> pauseDriftLabel;
    Ref<UiLabel> pauseJumpLabel;
    std::vector<Ref<UiLabel>> KMLabels;
    std::vector<Ref<UiLabel>> KMHLabels;
    Ref<UiWidget> kmButton;
    Ref<UiWidget> mileButton;
    Ref<GameObject> renderTexturePanel;
    Ref<UiTexture> renderedTextureObject;
    std::vector<Ref<GameObject>> guiScalePivots;

    void Show(bool shown);
    void OpenPauseGeneral();
    void OpenPauseSettings();
    // Sliders from the stored settings, without running their bindings.
    void SetSlidersFromStored();
    void WriteTotals(float mileMultiplier, float driveKM, float driftKM, float jumpKM);
    void SetUnits(bool miles);
    void SetAudioVolume();
    void SetCameraViewDistance();
    void SetArrowSensitivity();
    void SetSteeringWheelSensitivity();
    void SetTiltSensitivity();
    void SetGuiSizeValue();
    // Applies the stored sensitivities and HUD size to the controls.
    static void ApplySensitivities();
    void SetGuiSizes();
    // Renders one last frame into a texture shown behind the menu, then switches the play camera off.
    void FreezeFrame();
    void DisableBlur();
    void DisableRenderTexture();
    static void Reflect();

  private:
    Routine FreezeFrameRoutine();
    RoutineHandle freezeFrameCo_;
    std::shared_ptr<RenderTexture> frozen_;
};

}  // namespace dg
