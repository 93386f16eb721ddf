#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "WorldTables.h"
#include "engine/math/Color.h"

namespace dg::world {

// An RGBA picture, rows from the top.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    Image(int w, int h)
        : width(w), height(h), rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 255) {}
    void Set(int x, int y, const Color& c);
    Color Get(int x, int y) const;
};

// The shared building atlas, by day (windows as glass) and by night (lit windows carry alpha 1, which the
// self-illuminated shader shows as light).
Image BuildingAtlas(bool night);
// Small tiling surfaces: "Asphalt", "Concrete", "Paving", "Kerb", "Grass", "Dirt", "Sand", "Tarmac",
// "Water", "Hazard".
Image Surface(const std::string& name);
std::vector<std::string> SurfaceNames();
// The top-down map of the whole world and the world rectangle it covers.
Image WorldMap(const World& w, Rect& bounds);

}  // namespace dg::world
