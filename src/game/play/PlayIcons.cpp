#include "game/play/PlayIcons.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/render/SdfShapes.h"
#include "engine/render/SpriteStrip.h"
#include "engine/resources/Resources.h"

namespace dg {
namespace {

constexpr int kCell = 64;
constexpr int kCells = 8;

using sdf::Box;

// A triangle pointing up with a notch at its base: the player's arrow.
float Arrow(float x, float y) {
    const float tipY = 26.0f, baseY = -22.0f, halfBase = 20.0f;
    const float ex = halfBase, ey = baseY - tipY;
    const float len = std::hypot(ex, ey);
    const float side = (std::fabs(x) * -ey + (y - tipY) * ex) / len;  // outward distance of the slanted sides
    const float notch = (baseY + 12.0f - std::fabs(x) * 0.6f) - y;
    return std::max(side, notch);
}

float Pause(float x, float y) {
    return std::min(Box(x - 10.0f, y, 6.0f, 20.0f), Box(x + 10.0f, y, 6.0f, 20.0f));
}

// A camera body with a lens.
float CameraIcon(float x, float y) {
    const float body = Box(x, y - 2.0f, 24.0f, 15.0f);
    const float lens = std::fabs(std::hypot(x, y - 2.0f) - 8.0f) - 3.0f;
    const float top = Box(x + 8.0f, y - 20.0f, 8.0f, 4.0f);
    return std::min(std::max(body, -lens), top);
}

// A lamp with three beams.
float Light(float x, float y) {
    float d = std::max(std::hypot(x + 8.0f, y) - 16.0f, x - 2.0f);
    for (int i = -1; i <= 1; ++i)
        d = std::min(d, Box(x - 18.0f, y - static_cast<float>(i) * 11.0f, 9.0f, 2.5f));
    return d;
}

// A needle from the centre up.
float Needle(float x, float y) {
    return std::min(Box(x, y - 14.0f, 2.0f, 16.0f), std::hypot(x, y) - 5.0f);
}

// A cut gem: a rhombus.
float Diamond(float x, float y) {
    return (std::fabs(x) * 28.0f + std::fabs(y) * 20.0f - 20.0f * 28.0f) / std::hypot(28.0f, 20.0f);
}

}  // namespace

void PublishPlayIcons() {
    auto t = DrawShapeStrip(kCell, kCells, [](int cell, float x, float y) {
        switch (cell) {
            case 0:
                return Arrow(x, y);
            case 1:
                return Pause(x, y);
            case 2:
                return CameraIcon(x, y);
            case 3:
                return Light(x, y);
            case 4:
                return sdf::Ring(x, y, 28.0f, 2.5f);
            case 5:
                return Needle(x, y);
            case 6:
                return sdf::Circle(x, y, 28.0f);
            default:
                return Diamond(x, y);
        }
    });
    Resources::Add("UI/PlayIconSprites", t);
}

}  // namespace dg
