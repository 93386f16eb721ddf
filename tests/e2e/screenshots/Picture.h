#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace dg::test {

// A captured frame: RGBA rows from the top. Points given in screen pixels (origin bottom-left, as the
// camera reports them) are turned into rows here.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    Color At(int x, int yFromBottom) const;
    float Luma(int x, int yFromBottom) const;
    // Mean luma (0 ... 1) of a square of `radius` pixels around a screen point.
    float MeanLuma(Vec2 screen, int radius) const;
    Color MeanColor(Vec2 screen, int radius) const;
    // Mean luma of rows from `fromTop` to `toTop` (fractions of the height, 0 = top).
    float BandLuma(float fromTop, float toTop) const;
    Color BandColor(float fromTop, float toTop) const;
    // Standard deviation of luma over the whole picture.
    float LumaDeviation() const;
    // Mean absolute difference per channel (0 ... 255) against another picture of the same size,
    // over the rectangle x0..x1, y0..y1 (screen pixels from the bottom-left), or all of it.
    double MeanDifference(const Picture& other) const;
    double MeanDifference(const Picture& other, int x0, int y0, int x1, int y1) const;
    int MaxDifference(const Picture& other) const;
    // Energy of the differences between neighbouring pixels: high for sharp pictures.
    double Sharpness() const;
    bool Save(const std::string& file) const;
};

// The share of a picture's rectangle (fractions of width and height from the bottom-left) in a colour.
template <typename Pred>
float Share(const Picture& p, float x0, float y0, float x1, float y1, Pred pred) {
    int hit = 0, all = 0;
    for (int y = static_cast<int>(y0 * p.height); y < static_cast<int>(y1 * p.height); ++y)
        for (int x = static_cast<int>(x0 * p.width); x < static_cast<int>(x1 * p.width); ++x) {
            ++all;
            hit += pred(p.At(x, y)) ? 1 : 0;
        }
    return all ? static_cast<float>(hit) / static_cast<float>(all) : 0.0f;
}

}  // namespace dg::test
