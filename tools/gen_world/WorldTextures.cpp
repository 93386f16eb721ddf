/*
 * Paints building textures, ground textures and a top-down map of the world pixel by pixel, using
 * arithmetic, hashes and seeded noise with no picture files. Each painter picks a float colour for
 * a pixel and hands it to Image::Set, which drops pixels outside the image and rounds the channels
 * to bytes. The building atlas comes as a day or a night image with the same cell layout, and at
 * night its alpha tells lit areas from dark ones. The map is painted in layers, so the order of
 * its fills decides what stays visible.
 */
#include "WorldTextures.h"

#include <algorithm>
#include <cmath>

#include "game/car/geometry/ValueNoise.h"
#include "game/play/geometry/BuildingAtlasLayout.h"

namespace dg::world {
namespace {

// Clamping comes before the conversion because a value above 1 would otherwise wrap: 1.1 would
// become 281 and be stored as 25. With the clamp it becomes 255, and 0.5 rounds to 128.
uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Turns two integers into a repeatable value from 0 to 1, both ends included, by mixing the bits
// and keeping the low 16. It holds no state, so the order in which pixels are painted cannot
// change the result.
float Hash(uint32_t a, uint32_t b) {
    uint32_t h = a * 0x27d4eb2du ^ b * 0x165667b1u;
    h ^= h >> 15;
    h *= 0x85ebca77u;
    h ^= h >> 13;
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

// Blends all four channels, alpha included. t is not clamped, so a value outside 0 to 1 goes past
// the end colours and only Byte limits the result.
Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Leaves alpha alone, so darkening a colour does not change how lit it counts at night.
Color Scale(const Color& c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// Facade picks from these with cell % 10, so the divisor there must follow the number of entries
// here.
const Color kWalls[10] = {{0.74f, 0.70f, 0.64f, 1}, {0.62f, 0.42f, 0.34f, 1}, {0.80f, 0.78f, 0.74f, 1},
                          {0.46f, 0.52f, 0.58f, 1}, {0.70f, 0.62f, 0.48f, 1}, {0.56f, 0.56f, 0.56f, 1},
                          {0.86f, 0.84f, 0.78f, 1}, {0.36f, 0.40f, 0.46f, 1}, {0.66f, 0.50f, 0.40f, 1},
                          {0.78f, 0.74f, 0.66f, 1}};

// One facade cell: 4 bays by 4 floors.
void Facade(Image& img, int cell, bool night) {
    // Cells are square and numbered row by row from the top left. With a grid of 4, for example, a
    // 512-pixel image has 128-pixel cells, and cell 6 starts at x = 256, y = 128.
    const int cs = img.width / atlas::kGrid;
    const int ox = (cell % atlas::kGrid) * cs, oy = (cell / atlas::kGrid) * cs;
    const int bay = cs / atlas::kBaysPerCell, floor = cs / atlas::kFloorsPerCell;
    const bool curtain = cell == 3 || cell == 7;  // glass towers
    // Even cells get narrower, taller windows and odd cells wide, low ones. The curtain test below
    // comes first, so cells 3 and 7 use neither shape.
    const bool tall = cell % 2 == 0;
    // The seed depends on the cell alone, so styles differ in grain while the day and night images
    // of one style match.
    const ValueNoise grain(static_cast<uint32_t>(cell) * 31u + 7u);
    for (int y = 0; y < cs; ++y)
        for (int x = 0; x < cs; ++x) {
            // bx and fy are the position inside one bay and floor, and fy grows downwards. The two
            // indices name the window, so every pixel of a window gets the same hash results
            // below.
            const int bx = x % bay, fy = y % floor;
            const int bayIndex = x / bay, floorIndex = y / floor;
            // The margins are integer fractions of the bay and floor. For a 32-pixel bay and
            // floor, the tall shape covers columns 6 to 25 and rows 6 to 26, and the wide one
            // columns 4 to 27 and rows 10 to 25.
            bool window;
            if (curtain)
                window = bx > 1 && fy > 3 && fy < floor - 2;
            else if (tall)
                window = bx >= bay / 5 && bx < bay - bay / 5 && fy >= floor / 5 && fy < floor - floor / 6;
            else
                window = bx >= bay / 8 && bx < bay - bay / 8 && fy >= floor / 3 && fy < floor - floor / 5;
            const float g = grain.At(static_cast<float>(x) * 0.4f, static_cast<float>(y) * 0.4f);
            Color c;
            if (window) {
                // About 58 in 100 windows are lit. The hash takes the window and the cell but not
                // the pixel, so a window is never half lit.
                const bool lit = Hash(static_cast<uint32_t>(cell * 97 + bayIndex),
                                      static_cast<uint32_t>(floorIndex * 13 + cell)) < 0.58f;
                if (night) {
                    // Uses other hash inputs than the lit test, so a window's tint does not follow
                    // from its being lit. About 70 in 100 are warm, the others bluish.
                    const float warm = Hash(static_cast<uint32_t>(bayIndex + 5),
                                            static_cast<uint32_t>(floorIndex + cell * 3));
                    const Color glow =
                        warm < 0.7f ? Color(1.0f, 0.82f, 0.52f, 1) : Color(0.78f, 0.88f, 1.0f, 1);
                    // A lit room is brighter at the top (the ceiling light).
                    const float v = 0.8f + 0.2f * (1.0f - static_cast<float>(fy) / static_cast<float>(floor));
                    // Alpha is 1 for a lit window and 0 for a dark one, which keeps light apart
                    // from mere colour.
                    c = lit ? Color(glow.r * v, glow.g * v, glow.b * v, 1.0f)
                            : Color(0.04f, 0.05f, 0.08f, 0.0f);
                } else {
                    // By day the glass is palest at the top of each floor and darkens downwards,
                    // like a reflected sky.
                    const float sky = 1.0f - static_cast<float>(fy) / static_cast<float>(floor);
                    c = Color(0.22f + 0.16f * sky, 0.28f + 0.16f * sky, 0.36f + 0.14f * sky, 1.0f);
                    if (curtain) c = Mix(c, Color(0.45f, 0.55f, 0.62f, 1), 0.3f);
                }
            } else {
                const Color wall = curtain ? Color(0.30f, 0.34f, 0.38f, 1) : kWalls[cell % 10];
                const bool band = !curtain && fy >= floor - 2;  // a floor band
                Color base = Scale(wall, (band ? 0.82f : 1.0f) * (0.92f + 0.12f * g));
                // Night walls keep about a sixth of their day colour, with slightly more blue, and
                // alpha 0 marks them as unlit.
                c = night ? Color(base.r * 0.16f, base.g * 0.16f, base.b * 0.18f, 0.0f) : base;
            }
            img.Set(ox + x, oy + y, c);
        }
}

// Paints either the plain ribbed wall or, with doors set, the door cell. Skylights appear only on
// the plain wall.
void Shed(Image& img, int cell, bool night, bool doors) {
    const int cs = img.width / atlas::kGrid;
    const int ox = (cell % atlas::kGrid) * cs, oy = (cell / atlas::kGrid) * cs;
    for (int y = 0; y < cs; ++y)
        for (int x = 0; x < cs; ++x) {
            const float rib = (x % 6) < 2 ? 0.85f : 1.0f;
            Color c = doors ? Color(0.58f, 0.60f, 0.62f, 1) : Color(0.55f, 0.63f, 0.70f, 1);
            if (doors && (y % 12) < 2) c = Scale(c, 0.7f);
            // An orange edge three pixels wide starts each half of the cell. It replaces the panel
            // colour before the rib shading, so the ribs still show across it.
            if (doors && (x % (cs / 2)) < 3) c = Color(0.85f, 0.55f, 0.1f, 1);  // door edges
            c = Scale(c, rib);
            // Skylights sit in the top eighth of the cell, in every third 16-pixel block: columns
            // 16 to 31, then 64 to 79 and so on. Their colour replaces the ribbed one entirely.
            const bool skylight = !doors && y < cs / 8 && (x / 16) % 3 == 1;
            if (night) {
                c = skylight ? Color(0.9f, 0.85f, 0.7f, 1.0f)
                             : Color(c.r * 0.15f, c.g * 0.15f, c.b * 0.17f, 0.0f);
            } else if (skylight) {
                c = Color(0.3f, 0.36f, 0.42f, 1);
            }
            img.Set(ox + x, oy + y, c);
        }
}

void ShopFront(Image& img, int cell, bool night) {
    const int cs = img.width / atlas::kGrid;
    const int ox = (cell % atlas::kGrid) * cs, oy = (cell / atlas::kGrid) * cs;
    // Indexed by the cell's distance from kFirstShopCell, so the number of shop styles must not
    // exceed the entries here.
    const Color awnings[3] = {{0.75f, 0.12f, 0.10f, 1}, {0.10f, 0.35f, 0.65f, 1}, {0.15f, 0.55f, 0.25f, 1}};
    const int bay = cs / 4;
    for (int y = 0; y < cs; ++y)
        for (int x = 0; x < cs; ++x) {
            const int bx = x % bay;
            Color c;
            if (y < cs / 6) {
                c = awnings[cell - atlas::kFirstShopCell];
                if ((x / 6) % 2 == 0) c = Scale(c, 0.8f);
                // The awning gets a partial alpha of 0.35 at night, between the unlit frame at 0
                // and the shop windows at 1.
                if (night) c = Color(c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, 0.35f);
            } else if (bx > 3 && bx < bay - 3 && y > cs / 4 && y < cs - 4) {
                // Only the second bay has a door, in its middle third; the other bays are all
                // glass.
                const bool door = (x / bay) == 1 && bx > bay / 3 && bx < bay * 2 / 3;
                if (night)
                    c = door ? Color(0.9f, 0.75f, 0.5f, 1) : Color(1.0f, 0.92f, 0.75f, 1);
                else
                    c = door ? Color(0.18f, 0.2f, 0.22f, 1) : Color(0.30f, 0.40f, 0.46f, 1);
            } else {
                c = Color(0.25f, 0.24f, 0.23f, 1);
                if (night) c = Color(0.05f, 0.05f, 0.05f, 0.0f);
            }
            img.Set(ox + x, oy + y, c);
        }
}

void Roof(Image& img, int cell, bool night) {
    const int cs = img.width / atlas::kGrid;
    const int ox = (cell % atlas::kGrid) * cs, oy = (cell / atlas::kGrid) * cs;
    // A fixed seed gives the day and night roofs the same mottling.
    const ValueNoise n(99);
    for (int y = 0; y < cs; ++y)
        for (int x = 0; x < cs; ++x) {
            const float g =
                0.42f + 0.12f * n.Fbm(static_cast<float>(x) * 0.2f, static_cast<float>(y) * 0.2f, 3);
            Color c(g, g, g * 1.02f, 1);
            // A pale rim three pixels wide replaces the noise around the edge of the cell.
            if (x < 3 || y < 3 || x >= cs - 3 || y >= cs - 3) c = Color(0.6f, 0.58f, 0.55f, 1);
            if (night) c = Color(c.r * 0.2f, c.g * 0.2f, c.b * 0.22f, 0.0f);
            img.Set(ox + x, oy + y, c);
        }
}

}  // namespace

// Ignoring points outside the image lets WorldMap draw terrain without clipping it first. Pixels
// are stored row by row, four bytes each.
void Image::Set(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    p[0] = Byte(c.r);
    p[1] = Byte(c.g);
    p[2] = Byte(c.b);
    p[3] = Byte(c.a);
}

// Has no bounds check, unlike Set, so the caller must pass a point inside the image. Values come
// back in steps of 1/255, not exactly as they were set.
Color Image::Get(int x, int y) const {
    const uint8_t* p =
        &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// Each painter fills only its own cell, at the place the atlas layout gives it. Calling this once
// for day and once for night yields two images that share the same texture coordinates.
Image BuildingAtlas(bool night) {
    Image img(512, 512);
    for (int cell = 0; cell < atlas::kFacadeStyles; ++cell)
        Facade(img, cell, night);
    Shed(img, atlas::kShedCell, night, false);
    Shed(img, atlas::kDoorCell, night, true);
    for (int s = 0; s < atlas::kShopStyles; ++s)
        ShopFront(img, atlas::kFirstShopCell + s, night);
    Roof(img, atlas::kRoofCell, night);
    return img;
}

// These spellings must match the comparisons in Surface, which chooses the material by name.
std::vector<std::string> SurfaceNames() {
    return {"Asphalt", "Concrete", "Paving", "Kerb", "Grass", "Dirt", "Sand", "Tarmac", "Water", "Hazard"};
}

Image Surface(const std::string& name) {
    const int n = 128;
    Image img(n, n);
    // The seed comes from the name's length and first letter: "Sand" gives 4 * 131 + 83 = 607. Two
    // names alike in both would share one noise pattern.
    const ValueNoise noise(static_cast<uint32_t>(name.size() * 131 + static_cast<size_t>(name[0])));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Noise that wraps: sample a torus of the lattice so the tile repeats without seams.
            const float u = static_cast<float>(x) / n, v = static_cast<float>(y) / n;
            // Blends four samples taken one tile apart, weighted by position. At u = 0 only the
            // sample at 0 counts, and as u nears 1 the weight moves to (u - 1) * scale, which also
            // nears 0, so opposite edges meet.
            auto wrapped = [&](float scale) {
                const float a = noise.At(u * scale, v * scale), b = noise.At((u - 1) * scale, v * scale);
                const float c = noise.At(u * scale, (v - 1) * scale),
                            d = noise.At((u - 1) * scale, (v - 1) * scale);
                return (a * (1 - u) + b * u) * (1 - v) + (c * (1 - u) + d * u) * v;
            };
            // Three sizes of detail whose weights add up to 1, so the sum stays within the range
            // of the noise itself.
            const float f = 0.5f * wrapped(8) + 0.3f * wrapped(16) + 0.2f * wrapped(32);
            const float speck = Hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
            Color c;
            if (name == "Asphalt")
                c = Scale(Color(0.26f, 0.26f, 0.27f, 1), 0.85f + 0.3f * f + 0.1f * speck);
            else if (name == "Tarmac")
                c = Scale(Color(0.30f, 0.30f, 0.31f, 1), 0.88f + 0.24f * f + 0.06f * speck);
            else if (name == "Concrete")
                c = Scale(Color(0.58f, 0.57f, 0.54f, 1), 0.85f + 0.25f * f + 0.05f * speck);
            else if (name == "Paving") {
                // Joints are one pixel wide every 32 pixels. As 128 is a multiple of 32, the slabs
                // continue unbroken from one tile to the next.
                const bool joint = (x % 32) < 1 || (y % 32) < 1;
                c = Scale(Color(0.66f, 0.63f, 0.58f, 1), (joint ? 0.7f : 0.9f + 0.15f * f));
            } else if (name == "Kerb")
                c = Scale(Color(0.78f, 0.77f, 0.74f, 1), 0.9f + 0.15f * f);
            else if (name == "Grass")
                c = Mix(Color(0.22f, 0.36f, 0.12f, 1), Color(0.36f, 0.46f, 0.18f, 1), f);
            else if (name == "Dirt")
                c = Mix(Color(0.42f, 0.32f, 0.22f, 1), Color(0.55f, 0.44f, 0.30f, 1), f);
            else if (name == "Sand")
                c = Mix(Color(0.76f, 0.66f, 0.46f, 1), Color(0.86f, 0.77f, 0.56f, 1), f);
            else if (name == "Water")
                c = Mix(Color(0.06f, 0.20f, 0.30f, 1), Color(0.12f, 0.32f, 0.42f, 1), f);
            else if (name == "Hazard")
                c = ((x + y) / 16) % 2 == 0 ? Color(0.95f, 0.75f, 0.1f, 1) : Color(0.1f, 0.1f, 0.1f, 1);
            c.a = 1.0f;
            img.Set(x, y, c);
        }
    return img;
}

// Writes the covered area to bounds, so the caller can relate pixels to world positions. At 4 m
// per pixel the 3900 by 2700 m area gives 975 by 675 pixels.
Image WorldMap(const World& w, Rect& bounds) {
    bounds = {-2100, -1350, 1800, 1350};
    constexpr float kMetresPerPixel = 4.0f;
    const int width = static_cast<int>((bounds.x1 - bounds.x0) / kMetresPerPixel);
    const int height = static_cast<int>((bounds.z1 - bounds.z0) / kMetresPerPixel);
    Image img(width, height);
    // Row 0 lies at the largest z, so z is flipped. The world origin lands at pixel (525, 337).
    auto toPixel = [&](float x, float z, int& px, int& py) {
        px = static_cast<int>((x - bounds.x0) / kMetresPerPixel);
        py = static_cast<int>((bounds.z1 - z) / kMetresPerPixel);
    };
    // Because z is flipped, the top left corner comes from x0 and z1. Both end pixels are
    // included, so even a strip narrower than a pixel shows: a road from x = 145 to 155 covers
    // columns 561 to 563.
    auto fill = [&](const Rect& r, const Color& c) {
        int x0, y0, x1, y1;
        toPixel(r.x0, r.z1, x0, y0);
        toPixel(r.x1, r.z0, x1, y1);
        for (int y = std::max(y0, 0); y <= std::min(y1, height - 1); ++y)
            for (int x = std::max(x0, 0); x <= std::min(x1, width - 1); ++x)
                img.Set(x, y, c);
    };
    fill(bounds, Color(0.10f, 0.12f, 0.14f, 1));
    // Water is laid over the full width of the map up to the water's far edge, and the land
    // painted afterwards covers it.
    fill({bounds.x0, bounds.z0, bounds.x1, w.water.z1}, Color(0.10f, 0.26f, 0.38f, 1));
    for (const RegionDef& r : w.regions) {
        if (r.terrain) {
            int x0, y0, x1, y1;
            toPixel(r.ground.x0, r.ground.z1, x0, y0);
            toPixel(r.ground.x1, r.ground.z0, x1, y1);
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    // Samples the terrain at the middle of the pixel, hence the half-pixel offset.
                    const float wx = bounds.x0 + (static_cast<float>(x) + 0.5f) * kMetresPerPixel;
                    const float wz = bounds.z1 - (static_cast<float>(y) + 0.5f) * kMetresPerPixel;
                    const float h = w.terrain.Height(wx, wz);
                    const int s = w.terrain.Surface(wx, wz);
                    // Surface codes 2 and 1 have fixed colours. Other ground goes from dark to
                    // pale green with height, and is halfway at 40 m.
                    Color c = s == 2   ? Color(0.80f, 0.70f, 0.48f, 1)
                              : s == 1 ? Color(0.55f, 0.42f, 0.28f, 1)
                                       : Mix(Color(0.25f, 0.40f, 0.16f, 1), Color(0.52f, 0.56f, 0.34f, 1),
                                             h / 80.0f);
                    img.Set(x, y, c);
                }
        } else {
            fill(r.ground,
                 r.name == "Airport" ? Color(0.34f, 0.46f, 0.24f, 1) : Color(0.45f, 0.45f, 0.44f, 1));
        }
    }
    const Color road(0.16f, 0.16f, 0.17f, 1);
    const StreetGrid& g = w.grid;
    const float hw = g.roadWidth * 0.5f;
    // Each pass draws one street along z and one along x. Both run half a road width past the
    // outermost streets, which fills the corner junctions.
    for (int i = 0; i < g.lines; ++i) {
        fill({g.StreetX(i) - hw, g.StreetZ(0) - hw, g.StreetX(i) + hw, g.StreetZ(g.lines - 1) + hw}, road);
        fill({g.StreetX(0) - hw, g.StreetZ(i) - hw, g.StreetX(g.lines - 1) + hw, g.StreetZ(i) + hw}, road);
    }
    // Painted after the grid so that it covers the streets crossing it.
    fill(w.plaza, Color(0.25f, 0.25f, 0.27f, 1));
    // Fills the box around both ends, widened by half the road width. That matches the road's
    // shape when it runs along x or z. The y of a Vec2 holds the world z here.
    for (const ConnectionDef& c : w.connections)
        fill({std::min(c.from.x, c.to.x) - c.width * 0.5f, std::min(c.from.y, c.to.y) - c.width * 0.5f,
              std::max(c.from.x, c.to.x) + c.width * 0.5f, std::max(c.from.y, c.to.y) + c.width * 0.5f},
             Color(0.85f, 0.7f, 0.2f, 1));
    // These four strips are fixed in metres and not read from the World, so a change of layout has
    // to be repeated here.
    fill({-700, 937, 1600, 983}, Color(0.22f, 0.22f, 0.23f, 1));
    fill({-600, 1050, 1500, 1070}, road);
    fill({900, 1070, 1500, 1200}, Color(0.26f, 0.26f, 0.27f, 1));
    fill({200, -725, 1340, -715}, road);
    for (const BuildingDef& b : w.buildings)
        for (const BuildingType& t : w.buildingTypes)
            if (t.name == b.type) {
                // A quarter turn swaps the footprint's sides: yaw 90, -90 and 270 count as turned,
                // 0 and 180 do not.
                const bool turned = std::fmod(std::fabs(b.yaw), 180.0f) > 45.0f;
                const float hx = (turned ? t.size.z : t.size.x) * 0.5f,
                            hz = (turned ? t.size.x : t.size.z) * 0.5f;
                // Taller buildings are paler: 40 m gives 0.8, and from 70 m upwards the shade
                // stays at 0.95.
                const float shade = std::clamp(0.6f + t.size.y / 200.0f, 0.0f, 0.95f);
                fill({b.position.x - hx, b.position.z - hz, b.position.x + hx, b.position.z + hz},
                     Color(shade, shade, shade * 0.97f, 1));
            }
    return img;
}

}  // namespace dg::world
