#pragma once

#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "game/core/MoneyFormat.h"

namespace dg::garage {

// The garage's pure rules: prices, levels, sizes, colour models and number formats. No engine state.

using money::FormatN0;

// The six upgrade areas, in the order of the upgrade menu's rows.
enum class UpgradeKind { Engine, Turbo, Tires, Transmission, Chassis, Suspension };
inline constexpr int kUpgradeKindCount = 6;
inline constexpr int kMaxUpgradeLevel = 20;

struct UpgradeRow {
    UpgradeKind kind;
    std::string_view title;    // shown on the row
    std::string_view keyName;  // per-car profile key name
    int priceUnit;
};
const UpgradeRow& UpgradeRowOf(UpgradeKind kind);
const UpgradeRow& UpgradeRowAt(int index);
// Price of the step from `level` to `level + 1`: unit x (level + 1) x car level; 0 past the last step.
int UpgradePrice(int priceUnit, int level, int carLevel);

// Rim size levels 0 (smallest, tyre size "070") ... 6 (largest, "010"). Other IDs are level 3, other
// levels "040".
inline constexpr int kMaxRimSizeLevel = 6;
int RimSizeLevel(std::string_view tireSizeID);
std::string TireSizeID(int rimSizeLevel);

// Softness (gloss 0.75 ... 1) and its slider (0 ... 1); window alpha (0 ... 0.909) and its slider.
float SoftnessFromSlider(float slider);
float SliderFromSoftness(float softness);
float TintAlphaFromSlider(float slider);
float SliderFromTintAlpha(float alpha);
// "% 88": the percent label of a slider.
std::string PercentLabel(float slider);

// View distance from its slider: 0.9 ... 1.15.
float ViewDistanceFromSlider(float slider);
float SliderFromViewDistance(float multiplier);

// Stance: camber 0 ... 15 degrees and suspension travel 0.02 ... 0.22 from the sliders, and back.
inline constexpr float kCamberMultiplier = 15.0f;
float CamberFromSlider(float slider);
float HeightFromSlider(float slider);
float SliderFromCamber(float camber);
float SliderFromHeight(float height);

// Hue, saturation, brightness and alpha, each 0 ... 1.
struct HSBColor {
    float h = 0.0f, s = 0.0f, b = 0.0f, a = 1.0f;
};
HSBColor ToHSB(const Color& rgb);
Color ToRGB(const HSBColor& hsb);

// A selector index kept inside a list of `count` entries (0 for an empty list).
int ClampIndex(int index, int count);

inline constexpr float kMileMultiplier = 0.621371f;

}  // namespace dg::garage
