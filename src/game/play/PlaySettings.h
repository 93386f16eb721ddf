#pragma once

namespace dg::play_settings {

// The pause menu's sliders (0 ... 1) and the stored settings they stand for, both ways, and how each
// setting takes effect.

// "CarViewDistanceMultiplier": slider v stores v × 0.5 + 0.87.
float ViewDistanceFromSlider(float v);
float SliderFromViewDistance(float m);
// A stored multiplier that is missing or outside the slider's range counts as 1.
float UsableViewDistance(float stored, bool present);
float ThirdPersonDistance(float stockViewDistance, float m);
float ThirdPersonHeight(float stockHeight, float m);

// "ArrowSensitivity", "SteeringWheelSensitivity", "TiltSensitivity": slider v stores v − 0.5.
float SensitivityFromSlider(float v);
float SliderFromSensitivity(float s);
float ArrowSensitivity(float a);
float SteeringWheelMaxAngle(float s);
float TiltSensitivity(float t);

// "GuiSizeMultiplier": slider v stores v − 0.6.
float GuiSizeFromSlider(float v);
float SliderFromGuiSize(float g);
float GuiScale(float g);

// Miles per kilometre.
inline constexpr float kMileMultiplier = 0.621371f;

}  // namespace dg::play_settings
