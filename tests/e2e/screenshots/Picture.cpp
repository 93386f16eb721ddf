/*
 * Measures RGBA pictures so that tests can compare brightness, colour and detail with plain
 * numbers. Rows are stored from the top, while points are given with y counted from the bottom as
 * on screen; At does the flip, and most measures are built on it. Colours and luma run from 0 to
 * 1, but the two difference measures work on raw bytes from 0 to 255.
 */
#include "Picture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/render/ImageCodec.h"

namespace dg::test {

// In a picture 720 high, y 0 is row 719 and y 719 is row 0. Points outside read the nearest edge
// pixel, so the picture needs at least one pixel. Alpha is reported as 1 whatever is stored.
Color Picture::At(int x, int yFromBottom) const {
    x = std::clamp(x, 0, width - 1);
    const int row = std::clamp(height - 1 - yFromBottom, 0, height - 1);
    const size_t i = (static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, 1.0f};
}

float Picture::Luma(int x, int yFromBottom) const {
    const Color c = At(x, yFromBottom);
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

// Averages a square of 2r + 1 pixels a side, so r = 12 takes 625 samples. Past the border the edge
// pixels count repeatedly, because At clamps.
float Picture::MeanLuma(Vec2 p, int r) const {
    double sum = 0;
    int n = 0;
    for (int y = static_cast<int>(p.y) - r; y <= static_cast<int>(p.y) + r; ++y)
        for (int x = static_cast<int>(p.x) - r; x <= static_cast<int>(p.x) + r; ++x) {
            sum += Luma(x, y);
            ++n;
        }
    return static_cast<float>(sum / n);
}

Color Picture::MeanColor(Vec2 p, int r) const {
    Color sum(0, 0, 0, 0);
    int n = 0;
    for (int y = static_cast<int>(p.y) - r; y <= static_cast<int>(p.y) + r; ++y)
        for (int x = static_cast<int>(p.x) - r; x <= static_cast<int>(p.x) + r; ++x) {
            sum = sum + At(x, y);
            ++n;
        }
    return sum * (1.0f / static_cast<float>(n));
}

// Luma is a weighted sum, so the luma of the mean colour equals the mean of the lumas.
float Picture::BandLuma(float fromTop, float toTop) const {
    const Color c = BandColor(fromTop, toTop);
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

// The limits are fractions of the height from the top: 0.25 to 0.5 of 720 rows covers rows 180 to
// 359. Every second column is sampled.
Color Picture::BandColor(float fromTop, float toTop) const {
    const int r0 = static_cast<int>(fromTop * static_cast<float>(height));
    // A band thinner than one row still reads one row.
    const int r1 = std::max(r0 + 1, static_cast<int>(toTop * static_cast<float>(height)));
    Color sum(0, 0, 0, 0);
    int n = 0;
    for (int row = r0; row < r1; ++row)
        for (int x = 0; x < width; x += 2) {
            sum = sum + At(x, height - 1 - row);
            ++n;
        }
    return sum * (1.0f / static_cast<float>(std::max(1, n)));
}

// The standard deviation, as the root of the mean square less the squared mean. Half black and
// half white gives 0.5 - 0.25 = 0.25, so 0.5.
float Picture::LumaDeviation() const {
    double sum = 0, sq = 0;
    const int n = width * height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double l = Luma(x, y);
            sum += l;
            sq += l * l;
        }
    const double mean = sum / n;
    // Rounding can push the variance of a flat picture just below zero, and its root would then be
    // NaN.
    return static_cast<float>(std::sqrt(std::max(0.0, sq / n - mean * mean)));
}

double Picture::MeanDifference(const Picture& o) const {
    return MeanDifference(o, 0, 0, width, height);
}

// Covers x0 to x1 and y0 to y1 without the upper ends, cut to the picture. Different sizes count
// as the largest difference, 255; an empty box gives 0. If only red differs, by 30 in every pixel,
// the result is 10.
double Picture::MeanDifference(const Picture& o, int x0, int y0, int x1, int y1) const {
    if (o.width != width || o.height != height) return 255.0;
    double sum = 0;
    long n = 0;
    for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(width, x1); ++x) {
            const size_t i =
                (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)) *
                4;
            for (int c = 0; c < 3; ++c)
                sum += std::abs(static_cast<int>(rgba[i + static_cast<size_t>(c)]) -
                                static_cast<int>(o.rgba[i + static_cast<size_t>(c)]));
            n += 3;
        }
    return n ? sum / static_cast<double>(n) : 0.0;
}

int Picture::MaxDifference(const Picture& o) const {
    if (o.width != width || o.height != height) return 255;
    int m = 0;
    // Every fourth byte is alpha and is left out.
    for (size_t i = 0; i < rgba.size(); ++i)
        if (i % 4 != 3) m = std::max(m, std::abs(static_cast<int>(rgba[i]) - static_cast<int>(o.rgba[i])));
    return m;
}

// Squaring the steps between neighbours in a row favours hard edges: in a picture 100 wide, one
// jump from black to white per row gives 0.01, while the same change spread over two equal steps
// gives 0.005.
double Picture::Sharpness() const {
    double sum = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 1; x < width; ++x) {
            const double d = Luma(x, y) - Luma(x - 1, y);
            sum += d * d;
        }
    return sum / (static_cast<double>(width) * height);
}

bool Picture::Save(const std::string& file) const {
    return WritePng(file, width, height, rgba);
}

}  // namespace dg::test
