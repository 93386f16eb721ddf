#pragma once

#include <functional>
#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace dg {

// A pixel of one cell of a sprite strip: its centre measured from the cell's middle in pixels (x right, y
// up), and across the cell from 0 to 1 (u right, v down from the top row).
struct SpriteSample {
    int cell = 0;
    float x = 0.0f, y = 0.0f;
    float u = 0.0f, v = 0.0f;
};

// Draws a row of `cells` square cells of `cellSize` pixels, every pixel the colour `shade` gives it: the
// image of a sprite atlas drawn in code. No mipmaps, clamped edges, ready to draw.
std::shared_ptr<Texture> DrawSpriteStrip(int cellSize, int cells,
                                         const std::function<Color(const SpriteSample&)>& shade);

// The same for white shapes given by their signed distance in pixels (negative inside,
// engine/render/SdfShapes.h): a pixel's alpha is how much of it the shape covers.
std::shared_ptr<Texture> DrawShapeStrip(int cellSize, int cells,
                                        const std::function<float(int cell, float x, float y)>& distance);

}  // namespace dg
