/*
 * Runs the pause menu's tabs, settings and frozen background. A setting travels one way: a setter
 * turns the slider's position into a stored value under the player's own key, and the apply
 * methods read it back from Prefs, so the store is the single source for both sliders and
 * controls. The background is a routine spread over frames: FreezeFrame starts it and DisableBlur
 * undoes it at whatever point it has reached. References to prefab objects are checked before use,
 * so a menu without some of them still works.
 */
#include "game/play/PauseMenu.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiTexture.h"
#include "engine/ui/UiWidget.h"
#include "game/car/controls/SteeringControls.h"
#include "game/core/ProfileKeys.h"
#include "game/core/TheManager.h"
#include "game/play/PlayColors.h"
#include "game/play/PlaySettings.h"
#include "game/play/ScoreRules.h"

namespace dg {
namespace ps = play_settings;

namespace {
// Skips an object already in the wanted state, so repeated calls do not switch it again.
void SetActive(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.Get(); g && g->activeSelf() != on) g->SetActive(on);
}
float Stored(std::string_view name) {
    return Prefs::GetFloat(keys::PerPlayer(name));
}
void Store(std::string_view name, float v) {
    Prefs::SetFloat(keys::PerPlayer(name), v);
}
// Filling a slider must not run its binding, or merely opening the settings would store the values
// again.
void SetSlider(const Ref<UiSlider>& s, float v) {
    if (UiSlider* slider = s.Get()) slider->SetValueWithoutNotify(v);
}
// A missing slider reads as 0, which the setters convert and store like any other position.
float SliderValue(const Ref<UiSlider>& s) {
    UiSlider* slider = s.Get();
    return slider ? slider->value : 0.0f;
}
void WriteDistance(const Ref<UiLabel>& l, float km) {
    char buf[40];
    score::FormatDistance(km, buf, sizeof buf);
    if (UiLabel* label = l.Get()) label->SetText(buf);
}
}  // namespace

void PauseMenu::Show(bool shown) {
    SetActive(pauseParent, shown);
}

void PauseMenu::OpenPauseGeneral() {
    SetActive(pauseGeneralParent, true);
    SetActive(pauseGeneralActivatedSprite, true);
    SetActive(pauseSettingsParent, false);
    SetActive(pauseSettingsActivatedSprite, false);
}

void PauseMenu::OpenPauseSettings() {
    SetActive(pauseSettingsParent, true);
    SetActive(pauseSettingsActivatedSprite, true);
    SetActive(pauseGeneralParent, false);
    SetActive(pauseGeneralActivatedSprite, false);
    // Refilled at each opening, so the sliders show what is stored now and not where they were
    // last left.
    SetSlidersFromStored();
}

void PauseMenu::SetSlidersFromStored() {
    SetSlider(audioVolumeSlider, Stored(keys::kAudioVolume));
    // HasKey goes along with the value so that a setting never stored can be told from a stored 0.
    const std::string view = keys::PerPlayer(keys::kCarViewDistanceMultiplier);
    SetSlider(cameraViewDistanceSlider,
              ps::SliderFromViewDistance(ps::UsableViewDistance(Prefs::GetFloat(view), Prefs::HasKey(view))));
    SetSlider(arrowSensitivitySlider, ps::SliderFromSensitivity(Stored(keys::kArrowSensitivity)));
    SetSlider(steeringWheelSensitivitySlider,
              ps::SliderFromSensitivity(Stored(keys::kSteeringWheelSensitivity)));
    SetSlider(tiltSensitivitySlider, ps::SliderFromSensitivity(Stored(keys::kTiltSensitivity)));
    SetSlider(guiSizeSlider, ps::SliderFromGuiSize(Stored(keys::kGuiSizeMultiplier)));
}

// The distances come in kilometres and mile is the factor to the shown unit; 1 leaves them as they
// are.
void PauseMenu::WriteTotals(float mile, float driveKM, float driftKM, float jumpKM) {
    WriteDistance(pauseDriveLabel, driveKM * mile);
    WriteDistance(pauseDriftLabel, driftKM * mile);
    WriteDistance(pauseJumpLabel, jumpKM * mile);
}

// Changes only the unit names and the button colours. The numbers follow the factor given to
// WriteTotals, so they have to be written again after a change of unit.
void PauseMenu::SetUnits(bool miles) {
    for (const Ref<UiLabel>& l : KMLabels)
        if (UiLabel* label = l.Get()) label->SetText(miles ? "MI" : "KM");
    for (const Ref<UiLabel>& l : KMHLabels)
        if (UiLabel* label = l.Get()) label->SetText(miles ? "MPH" : "KPH");
    if (UiWidget* b = kmButton.Get()) b->color = miles ? play_colors::kDefault : play_colors::kActivated;
    if (UiWidget* b = mileButton.Get()) b->color = miles ? play_colors::kActivated : play_colors::kDefault;
}

// The volume is stored just as the slider gives it, with no formula between, and nothing is
// applied here.
void PauseMenu::SetAudioVolume() {
    Store(keys::kAudioVolume, SliderValue(audioVolumeSlider));
}

void PauseMenu::SetCameraViewDistance() {
    Store(keys::kCarViewDistanceMultiplier,
          ps::ViewDistanceFromSlider(SliderValue(cameraViewDistanceSlider)));
}

// The order matters: ApplySensitivities reads the stored value, so storing second would apply the
// previous setting. The wheel, tilt and HUD size setters follow the same pattern.
void PauseMenu::SetArrowSensitivity() {
    Store(keys::kArrowSensitivity, ps::SensitivityFromSlider(SliderValue(arrowSensitivitySlider)));
    ApplySensitivities();
}

void PauseMenu::SetSteeringWheelSensitivity() {
    Store(keys::kSteeringWheelSensitivity,
          ps::SensitivityFromSlider(SliderValue(steeringWheelSensitivitySlider)));
    ApplySensitivities();
}

void PauseMenu::SetTiltSensitivity() {
    Store(keys::kTiltSensitivity, ps::SensitivityFromSlider(SliderValue(tiltSensitivitySlider)));
    ApplySensitivities();
}

void PauseMenu::SetGuiSizeValue() {
    Store(keys::kGuiSizeMultiplier, ps::GuiSizeFromSlider(SliderValue(guiSizeSlider)));
    SetGuiSizes();
}

// Arrow and tilt sensitivity are shared by all controls of their class, but each steering wheel
// holds its own maxAngle, so the wheels have to be sought under every UI root. A wheel created
// later keeps its own angle until this runs again.
void PauseMenu::ApplySensitivities() {
    ArrowsControlButton::sensitivity = ps::ArrowSensitivity(Stored(keys::kArrowSensitivity));
    AccelerometerInputSetter::sensitivity = ps::TiltSensitivity(Stored(keys::kTiltSensitivity));
    const float wheelAngle = ps::SteeringWheelMaxAngle(Stored(keys::kSteeringWheelSensitivity));
    std::vector<SteeringWheel_Tarvik*> wheels;
    for (UiRoot* root : UiRoot::All()) {
        wheels.clear();
        root->gameObject().GetComponentsInChildren<SteeringWheel_Tarvik>(wheels, true);
        for (SteeringWheel_Tarvik* w : wheels)
            w->maxAngle = wheelAngle;
    }
}

// Sets the scale outright instead of multiplying the current one, so calling it repeatedly does
// not make the HUD grow or shrink.
void PauseMenu::SetGuiSizes() {
    const float s = ps::GuiScale(Stored(keys::kGuiSizeMultiplier));
    for (const Ref<GameObject>& p : guiScalePivots)
        if (GameObject* g = p.Get()) g->transform().SetLocalScale(Vec3(s));
}

// The handle is kept so that DisableBlur can stop a freeze that has not finished.
void PauseMenu::FreezeFrame() {
    freezeFrameCo_ = StartRoutine(FreezeFrameRoutine());
}

Routine PauseMenu::FreezeFrameRoutine() {
    co_await NextFrame{};
    Camera* cam = TheManager::mainGamePlayCam.Get();
    const Vec2 screen = UiRoot::screenSize();
    // Each side is at least 1 pixel, even when the screen size is reported as 0. The member holds
    // the texture for as long as the menu shows it.
    frozen_ = std::make_shared<RenderTexture>(std::max(1, static_cast<int>(screen.x)),
                                              std::max(1, static_cast<int>(screen.y)), 24);
    if (cam) cam->targetTexture = frozen_;
    if (UiTexture* t = renderedTextureObject.Get()) t->SetTexture(frozen_);
    SetActive(renderTexturePanel, true);
    // The camera needs this frame to draw into the texture; switched off at once, it would leave
    // the panel without a picture.
    co_await NextFrame{};
    if (cam) cam->SetEnabled(false);
}

void PauseMenu::DisableBlur() {
    // Stopped before the camera is restored: if the menu closes before the routine's last step,
    // that step would otherwise still run and switch the play camera off while driving.
    if (freezeFrameCo_) StopRoutine(freezeFrameCo_);
    freezeFrameCo_ = {};
    if (Camera* cam = TheManager::mainGamePlayCam.Get()) {
        cam->targetTexture = nullptr;
        cam->SetEnabled(true);
        if (auto* blur = cam->gameObject().GetComponent<BlurEffect>()) blur->SetEnabled(false);
    }
    SetActive(renderTexturePanel, false);
    frozen_.reset();
}

// Hides the panel alone; the camera and the frozen texture stay as they are, unlike in
// DisableBlur.
void PauseMenu::DisableRenderTexture() {
    SetActive(renderTexturePanel, false);
}

void PauseMenu::Reflect() {
    TypeBuilder<PauseMenu>("PauseMenu")
        .Field("pauseParent", &PauseMenu::pauseParent)
        .Field("pauseGeneralParent", &PauseMenu::pauseGeneralParent)
        .Field("pauseSettingsParent", &PauseMenu::pauseSettingsParent)
        .Field("pauseGeneralActivatedSprite", &PauseMenu::pauseGeneralActivatedSprite)
        .Field("pauseSettingsActivatedSprite", &PauseMenu::pauseSettingsActivatedSprite)
        .Field("audioVolumeSlider", &PauseMenu::audioVolumeSlider)
        .Field("cameraViewDistanceSlider", &PauseMenu::cameraViewDistanceSlider)
        .Field("arrowSensitivitySlider", &PauseMenu::arrowSensitivitySlider)
        .Field("steeringWheelSensitivitySlider", &PauseMenu::steeringWheelSensitivitySlider)
        .Field("tiltSensitivitySlider", &PauseMenu::tiltSensitivitySlider)
        .Field("guiSizeSlider", &PauseMenu::guiSizeSlider)
        .Field("pauseDriveLabel", &PauseMenu::pauseDriveLabel)
        .Field("pauseDriftLabel", &PauseMenu::pauseDriftLabel)
        .Field("pauseJumpLabel", &PauseMenu::pauseJumpLabel)
        .Field("KMLabels", &PauseMenu::KMLabels)
        .Field("KMHLabels", &PauseMenu::KMHLabels)
        .Field("kmButton", &PauseMenu::kmButton)
        .Field("mileButton", &PauseMenu::mileButton)
        .Field("renderTexturePanel", &PauseMenu::renderTexturePanel)
        .Field("renderedTextureObject", &PauseMenu::renderedTextureObject)
        .Field("guiScalePivots", &PauseMenu::guiScalePivots);
}

}  // namespace dg
