#include "game/car/controls/ControlSprites.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/render/SdfShapes.h"
#include "engine/render/SpriteStrip.h"
#include "engine/resources/Resources.h"

namespace dg {
namespace {

constexpr int kCell = 64;

// A steering wheel: a rim, a hub and three spokes.
float Wheel(float x, float y) {
    const float r = std::hypot(x, y);
    float d = std::fabs(r - 27.0f) - 4.0f;
    d = std::min(d, r - 7.0f);
    const float angles[] = {0.0f, 3.14159265f, -1.5707963f};  // right, left, down
    for (float a : angles) {
        const float ux = std::cos(a), uy = std::sin(a);
        const float along = x * ux + y * uy;
        const float across = std::fabs(-x * uy + y * ux);
        if (along > 0.0f && along < 27.0f) d = std::min(d, across - 3.0f);
    }
    return d;
}

// An arrow head pointing right: a triangle from half-planes (close enough to a distance near its edges).
float Arrow(float x, float y) {
    const float ax = 22.0f, bx = -14.0f, by = 22.0f;
    const float ex = ax - bx, ey = -by;  // the upper edge, from (bx, by) to (ax, 0)
    const float len = std::hypot(ex, ey);
    const float nx = -ey / len, ny = ex / len;  // its outward normal (up and right)
    const float upper = (x - bx) * nx + (y - by) * ny;
    const float lower = (x - bx) * nx + (-y - by) * ny;
    return std::max({bx - x, upper, lower});
}

}  // namespace

void PublishControlSprites() {
    auto t = DrawShapeStrip(kCell, 4, [](int cell, float x, float y) {
        switch (cell) {
            case 0:
                return sdf::Box(x, y, 31.0f, 31.0f, 14.0f);
            case 1:
                return sdf::Circle(x, y, 30.5f);
            case 2:
                return Wheel(x, y);
            default:
                return Arrow(x, y);
        }
    });
    Resources::Add("UI/ControlSprites", t);
}

}  // namespace dg
