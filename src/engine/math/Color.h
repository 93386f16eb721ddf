/*
 * A plain colour value whose arithmetic works on each channel separately, alpha included. Nothing
 * is clamped, so sums and scaled colours can leave the 0 to 1 range.
 */
#pragma once

namespace dg {

// Linear RGBA colour with float channels, as stored in the profile and set on materials.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    // Gives transparent black, whereas the constructor below defaults alpha to 1.
    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    // Compares the floats exactly, with no tolerance.
    friend constexpr bool operator==(const Color&, const Color&) = default;
    constexpr Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }

    // t is not limited: 0 gives x, 1 gives y, and 1.5 runs past y.
    static constexpr Color Lerp(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
};

}  // namespace dg
