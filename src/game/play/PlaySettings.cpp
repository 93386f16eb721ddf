/*
 * Pure formulas that turn slider positions into stored settings and back, and stored settings into
 * camera, steering and interface values.
 */
#include "game/play/PlaySettings.h"

namespace dg::play_settings {

float ViewDistanceFromSlider(float v) {
    return v * 0.5f + 0.87f;
}
float SliderFromViewDistance(float m) {
    return (m - 0.87f) * 2.0f;
}
// The accepted range is 0.87 to 1.37. A stored 0 passed on to ThirdPersonDistance would give (0 -
// 0.87) * 1.5 + 1 = -0.305, a negative distance.
float UsableViewDistance(float stored, bool present) {
    // Without this a profile lacking the key would put the camera in front of the car.
    if (!present || stored < ViewDistanceFromSlider(0.0f) || stored > ViewDistanceFromSlider(1.0f))
        return 1.0f;
    return stored;
}
float ThirdPersonDistance(float stockViewDistance, float m) {
    return stockViewDistance * ((m - 0.87f) * 1.5f + 1.0f);
}
float ThirdPersonHeight(float stockHeight, float m) {
    return stockHeight * ((m - 0.9f) * 0.3f + 1.0f);
}
float SensitivityFromSlider(float v) {
    return v - 0.5f;
}
float SliderFromSensitivity(float s) {
    return s + 0.5f;
}
float ArrowSensitivity(float a) {
    return (a * 1.5f + 1.0f) * 2.0f;
}
// Higher sensitivity means less turning: -0.5 gives 300 / 0.25 = 1200, and 0.5 gives about 171.
float SteeringWheelMaxAngle(float s) {
    return 300.0f / (s * 1.5f + 1.0f);
}
float TiltSensitivity(float t) {
    return t * 1.5f + 0.8f;
}
float GuiSizeFromSlider(float v) {
    return v - 0.6f;
}
float SliderFromGuiSize(float g) {
    return g + 0.6f;
}
float GuiScale(float g) {
    return (g * 0.2f + 1.0f) * 0.95f;
}

}  // namespace dg::play_settings
