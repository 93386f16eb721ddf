/*
 * Draws the garage's sprites into one horizontal strip of 64-pixel cells and describes them in a
 * matching atlas. Shape gives a signed distance for a point in a cell, DrawImage turns it into a
 * white pixel with coverage as alpha, and GarageIconAtlas registers image and atlas in Resources
 * so later calls reuse them. White shapes let the widgets tint them. The order of kNames ties
 * everything together: it fixes the cell, the case in Shape and the rectangle in the atlas.
 */
#include "game/garage/GarageIcons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/render/SdfShapes.h"
#include "engine/render/SpriteStrip.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiAtlas.h"
#include "game/garage/GarageRules.h"

namespace dg {
namespace {

// Shape's numbers assume this size, with the cell's centre at 0 and its edges at -32 and 32, and
// the atlas text below repeats 64 as a literal.
constexpr int kCell = 64;
constexpr float kPi = 3.14159265f;

// The index is the cell number, so reordering names means renumbering the cases in Shape. Entries
// 16 to 18 are the colour ramps, which DrawImage handles by name.
constexpr std::array<std::string_view, 20> kNames = {
    "Panel", "Disc", "Arrow", "Bar",   "Cash", "Diamond", "Lock",    "Wrench",   "Brush", "Gear",
    "Pin",   "Back", "Play",  "Wheel", "Star", "Check",   "SatRamp", "DarkRamp", "Hue",   "Car"};

using sdf::Box;
using sdf::Circle;
using sdf::Convex;
using sdf::Ring;
using sdf::Segment;

// The result is negative inside the shape and positive outside. Taking min joins two parts, max
// keeps their overlap, and max with a negated part cuts that part out.
float Shape(int cell, float x, float y) {
    switch (cell) {
        case 0:
            return Box(x, y, 31.0f, 31.0f, 14.0f);
        case 1:
            return Circle(x, y, 30.5f);
        case 2:
            return Convex<3>(x, y, {-14, 24, 22, 0, -14, -24});
        case 3:
            return Box(x, y, 32.0f, 32.0f);
        case 4: {
            float d = Ring(x, y, 24.0f, 4.0f);
            d = std::min(d, Box(x, y, 4.0f, 14.0f, 2.0f));
            d = std::min(d, Box(x, y - 9.0f, 10.0f, 3.0f, 1.5f));
            return std::min(d, Box(x, y + 9.0f, 10.0f, 3.0f, 1.5f));
        }
        case 5:
            return std::min(Convex<3>(x, y, {-26, 8, 0, -26, 26, 8}),
                            Convex<4>(x, y, {-26, 8, 26, 8, 14, 22, -14, 22}));
        case 6: {
            float d = Box(x, y - 9.0f, 21.0f, 15.0f, 4.0f);
            // Keeps only the half of the ring where y is below -6. The body covers y from -6 to
            // 24, so the two meet exactly.
            const float shackle = std::max(Ring(x, y + 6.0f, 12.0f, 4.0f), y + 6.0f);
            return std::min(d, shackle);
        }
        case 7: {
            float d = Segment(x, y, -16, -16, 14, 14, 5.0f);
            // Cuts a square notch, from 16 to 28 on both axes, out of the disc centred at (16,
            // 16), which opens the jaw at its outer corner.
            const float head = std::max(Circle(x - 16, y - 16, 12.0f), -Box(x - 22, y - 22, 6.0f, 6.0f));
            return std::min(d, head);
        }
        case 8: {
            float d = Segment(x, y, -18, -18, 6, 6, 5.0f);
            // Turns the axes by 45 degrees (0.7071 is 1/√2). The head covers 3 to 23 along the
            // diagonal and so overlaps the handle, which ends at about 8.5.
            return std::min(d, Box((x + y) * 0.7071f - 13.0f, (x - y) * 0.7071f, 10.0f, 8.0f, 4.0f));
        }
        case 9: {
            const float a = std::atan2(y, x), r = std::hypot(x, y);
            // The cosine is positive eight times per turn, giving eight teeth of radius 27 with
            // gaps of radius 20.
            const float teeth = r - (20.0f + (std::cos(a * 8.0f) > 0.0f ? 7.0f : 0.0f));
            return std::max(teeth, -Circle(x, y, 9.0f));
        }
        case 10: {
            const float top = Circle(x, y + 8.0f, 17.0f);
            const float tip = Convex<3>(x, y, {-15, 0, 15, 0, 0, -28});
            return std::max(std::min(top, tip), -Circle(x, y + 8.0f, 7.0f));
        }
        case 11:
            return std::min(Segment(x, y, -18, 0, 4, 20, 5.0f), Segment(x, y, -18, 0, 4, -20, 5.0f));
        case 12:
            return Convex<3>(x, y, {-16, 24, 24, 0, -16, -24});
        case 13: {
            float d = Ring(x, y, 25.0f, 4.0f);
            for (int k = 0; k < 5; ++k) {
                const float a = kPi * 2.0f * static_cast<float>(k) / 5.0f;
                d = std::min(d, Segment(x, y, 0, 0, 24 * std::cos(a), 24 * std::sin(a), 3.0f));
            }
            return std::min(d, Circle(x, y, 7.0f));
        }
        case 14: {
            const float a = std::atan2(y, x), r = std::hypot(x, y);
            // Five sectors of 72 degrees. Adding 2.5 pi keeps the angle positive, since fmod would
            // return negative values otherwise. The radius is 28 at a sector's ends and 12 in its
            // middle; straight up, -0.5 pi becomes 2 pi, a sector end, so a point faces up.
            const float spike = std::fmod(a + kPi * 2.5f, kPi * 0.4f) / (kPi * 0.4f);
            const float rad = 12.0f + 16.0f * std::fabs(spike * 2.0f - 1.0f);
            return r - rad;
        }
        case 15:
            return std::min(Segment(x, y, -20, 0, -6, 16, 5.0f), Segment(x, y, -6, 16, 22, -14, 5.0f));
        case 19: {
            float d = Box(x, y - 4.0f, 28.0f, 9.0f, 5.0f);
            d = std::min(d, Box(x + 2.0f, y + 8.0f, 15.0f, 8.0f, 6.0f));
            // The wheel arches, radius 8, are cut before the wheels, radius 5.5, are added; in the
            // other order the cuts would remove the wheels.
            d = std::max(d, -Circle(x - 16.0f, y - 14.0f, 8.0f));
            d = std::max(d, -Circle(x + 16.0f, y - 14.0f, 8.0f));
            d = std::min(d, Circle(x - 16.0f, y - 14.0f, 5.5f));
            return std::min(d, Circle(x + 16.0f, y - 14.0f, 5.5f));
        }
        default:
            return 0.0f;
    }
}

std::shared_ptr<Texture> DrawImage() {
    return DrawSpriteStrip(kCell, static_cast<int>(kNames.size()), [](const SpriteSample& s) {
        const std::string_view name = kNames[static_cast<size_t>(s.cell)];
        // Both ramps vary alpha alone, so a colour laid beneath them shows through.
        if (name == "SatRamp") return Color(1.0f, 1.0f, 1.0f, s.u);
        if (name == "DarkRamp") return Color(0.0f, 0.0f, 0.0f, s.v);
        if (name == "Hue") return garage::ToRGB({s.u, 1.0f, 1.0f, 1.0f});
        // The shapes are drawn with y down.
        return Color(1.0f, 1.0f, 1.0f, sdf::Coverage(Shape(s.cell, s.x, -s.y)));
    });
}

}  // namespace

std::shared_ptr<UiAtlas> GarageIconAtlas() {
    static constexpr const char* kImage = "UI/GarageIconsImage";
    if (auto a = Resources::Load<UiAtlas>("UI/GarageIcons")) return a;
    // The image has its own key and is drawn only if none is registered yet.
    if (!Resources::Load<Texture>(kImage)) Resources::Add(kImage, DrawImage());
    std::string json = R"({"texture": "UI/GarageIconsImage", "sprites": {)";
    for (size_t i = 0; i < kNames.size(); ++i) {
        // Cells lie side by side, so "Cash", index 4, starts at x = 256.
        const std::string x = std::to_string(static_cast<int>(i) * kCell);
        json += (i ? ", \"" : "\"") + std::string(kNames[i]) + "\": {\"rect\": [" + x + ", 0, 64, 64]";
        // The panel's rounded corners end 15 pixels from the cell's edge (a margin of 1 plus
        // radius 14), so a border of 20 keeps them whole when the panel is stretched.
        if (kNames[i] == "Panel") json += ", \"border\": [20, 20, 20, 20]";
        if (kNames[i] == "Hue" || kNames[i] == "SatRamp" || kNames[i] == "DarkRamp" || kNames[i] == "Bar")
            json += ", \"border\": [0, 0, 0, 0]";
        json += "}";
    }
    json += "}}";
    auto atlas = UiAtlas::Parse(json, "UI/GarageIcons");
    Resources::Add("UI/GarageIcons", atlas);
    return atlas;
}

}  // namespace dg
