/*
 * Holds the garage's arithmetic: upgrade prices, lookups between levels and IDs, conversions
 * between sliders and stored values, and colour conversion. The functions keep no state and work
 * from their arguments and two constant tables. Most slider conversions come in pairs, and the way
 * back to a slider is clamped to 0 ... 1, so an out-of-range stored value still gives a usable
 * position.
 */
#include "game/garage/GarageRules.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace dg::garage {

namespace {
// UpgradeRowOf uses the enum value as the index, so the rows must stay in the order of
// UpgradeKind.
constexpr std::array<UpgradeRow, kUpgradeKindCount> kRows = {{
    {UpgradeKind::Engine, "ENGINE", "CurrentEngineLevel", 500},
    {UpgradeKind::Turbo, "TURBO", "CurrentTurboLevel", 300},
    {UpgradeKind::Tires, "TYRES", "CurrentTireLevel", 350},
    {UpgradeKind::Transmission, "TRANSMISSION", "CurrentTransmissionLevel", 400},
    {UpgradeKind::Chassis, "CHASSIS", "CurrentChassisLevel", 350},
    {UpgradeKind::Suspension, "SUSPENSION", "CurrentSuspensionLevel", 300},
}};
// The position in the table is the rim size level, in both directions.
constexpr std::array<std::string_view, kMaxRimSizeLevel + 1> kTireSizes = {"070", "060", "050", "040",
                                                                           "030", "020", "010"};
}  // namespace

const UpgradeRow& UpgradeRowOf(UpgradeKind kind) {
    return kRows[static_cast<size_t>(kind)];
}

const UpgradeRow& UpgradeRowAt(int index) {
    return kRows[static_cast<size_t>(std::clamp(index, 0, kUpgradeKindCount - 1))];
}

// With a unit of 500, level 2 and car level 3 the price is 500 x 3 x 3 = 4500.
int UpgradePrice(int priceUnit, int level, int carLevel) {
    if (level >= kMaxUpgradeLevel || level < 0) return 0;
    return priceUnit * (level + 1) * carLevel;
}

int RimSizeLevel(std::string_view tireSizeID) {
    for (size_t i = 0; i < kTireSizes.size(); ++i)
        if (kTireSizes[i] == tireSizeID) return static_cast<int>(i);
    return 3;
}

std::string TireSizeID(int rimSizeLevel) {
    if (rimSizeLevel < 0 || rimSizeLevel > kMaxRimSizeLevel) return "040";
    return std::string(kTireSizes[static_cast<size_t>(rimSizeLevel)]);
}

float SoftnessFromSlider(float slider) {
    return slider * 0.25f + 0.75f;
}
float SliderFromSoftness(float softness) {
    return std::clamp((softness - 0.75f) * 4.0f, 0.0f, 1.0f);
}
float TintAlphaFromSlider(float slider) {
    return slider / 1.1f;
}
float SliderFromTintAlpha(float alpha) {
    return std::clamp(alpha * 1.1f, 0.0f, 1.0f);
}
// Halves round to the even number in the default rounding mode: 0.125 gives 12.5 and so "% 12".
std::string PercentLabel(float slider) {
    return "% " + std::to_string(static_cast<int>(std::nearbyint(slider * 100.0f)));
}

float ViewDistanceFromSlider(float slider) {
    return slider * 0.25f + 0.9f;
}
float SliderFromViewDistance(float multiplier) {
    return std::clamp((multiplier - 0.9f) / 0.25f, 0.0f, 1.0f);
}

float CamberFromSlider(float slider) {
    return slider * kCamberMultiplier;
}
float HeightFromSlider(float slider) {
    return slider / 5.0f + 0.02f;
}
float SliderFromCamber(float camber) {
    return std::clamp(camber / kCamberMultiplier, 0.0f, 1.0f);
}
float SliderFromHeight(float height) {
    return std::clamp((height - 0.02f) * 5.0f, 0.0f, 1.0f);
}

HSBColor ToHSB(const Color& c) {
    HSBColor out;
    out.a = c.a;
    const float mx = std::max({c.r, c.g, c.b});
    const float mn = std::min({c.r, c.g, c.b});
    const float d = mx - mn;
    out.b = mx;
    out.s = mx > 0.0f ? d / mx : 0.0f;
    // Greys and black leave here with hue 0, before the divisions by d below.
    if (d <= 0.0f) return out;
    float h;
    // With red the largest and blue above green, 6 is added to keep the hue positive: (1, 0, 0.5)
    // gives 5.5, then 5.5 / 6 = 0.917.
    if (mx == c.r)
        h = (c.g - c.b) / d + (c.g < c.b ? 6.0f : 0.0f);
    else if (mx == c.g)
        h = (c.b - c.r) / d + 2.0f;
    else
        h = (c.r - c.g) / d + 4.0f;
    out.h = h / 6.0f;
    return out;
}

Color ToRGB(const HSBColor& in) {
    // Hue wraps, so 1 is red again like 0, while a negative hue is taken as 0.
    const float h = std::fmod(std::max(in.h, 0.0f), 1.0f) * 6.0f;
    const float s = std::clamp(in.s, 0.0f, 1.0f), v = std::clamp(in.b, 0.0f, 1.0f);
    const int sector = static_cast<int>(std::floor(h)) % 6;
    const float f = h - std::floor(h);
    // Hue 0.25 with full saturation and brightness is sector 1 with f = 0.5, so q = 0.5 and the
    // colour is (0.5, 1, 0).
    const float p = v * (1.0f - s), q = v * (1.0f - s * f), t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
        case 0:
            return {v, t, p, in.a};
        case 1:
            return {q, v, p, in.a};
        case 2:
            return {p, v, t, in.a};
        case 3:
            return {p, q, v, in.a};
        case 4:
            return {t, p, v, in.a};
        default:
            return {v, p, q, in.a};
    }
}

int ClampIndex(int index, int count) {
    // An empty list has to leave first, because std::clamp is undefined when its upper bound is
    // below the lower one.
    if (count <= 0) return 0;
    return std::clamp(index, 0, count - 1);
}

}  // namespace dg::garage
