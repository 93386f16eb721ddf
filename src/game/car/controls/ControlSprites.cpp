#include "game/car/controls/ControlSprites.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"

namespace dg {
namespace {

constexpr int kCell = 64;

float Coverage(float signedDistance) {
    return std::clamp(0.5f - signedDistance, 0.0f, 1.0f);
}

float RoundedBox(float x, float y, float half, float radius) {
    const float qx = std::fabs(x) - (half - radius);
    const float qy = std::fabs(y) - (half - radius);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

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
    auto t = std::make_shared<Texture>(kCell * 4, kCell);
    for (int py = 0; py < kCell; ++py) {
        for (int px = 0; px < kCell * 4; ++px) {
            const int cell = px / kCell;
            const float x = static_cast<float>(px % kCell) + 0.5f - kCell * 0.5f;
            const float y = kCell * 0.5f - (static_cast<float>(py) + 0.5f);
            float d = 0.0f;
            switch (cell) {
                case 0:
                    d = RoundedBox(x, y, 31.0f, 14.0f);
                    break;
                case 1:
                    d = std::hypot(x, y) - 30.5f;
                    break;
                case 2:
                    d = Wheel(x, y);
                    break;
                default:
                    d = Arrow(x, y);
                    break;
            }
            t->SetPixel(px, py, Color(1.0f, 1.0f, 1.0f, Coverage(d)));
        }
    }
    t->SetMipmaps(false);
    t->SetWrapMode(WrapMode::Clamp);
    t->Apply();
    Resources::Add("UI/ControlSprites", t);
}

}  // namespace dg
