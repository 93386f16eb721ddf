/*
 * Draws sprite atlases pixel by pixel through a callback; the shape version is a thin layer that
 * turns a signed distance into the alpha of a white pixel.
 */
#include "engine/render/SpriteStrip.h"

#include "engine/render/SdfShapes.h"

namespace dg {

std::shared_ptr<Texture> DrawSpriteStrip(int cellSize, int cells,
                                         const std::function<Color(const SpriteSample&)>& shade) {
    auto t = std::make_shared<Texture>(cellSize * cells, cellSize);
    const float size = static_cast<float>(cellSize);
    for (int py = 0; py < cellSize; ++py) {
        for (int px = 0; px < cellSize * cells; ++px) {
            SpriteSample s;
            s.cell = px / cellSize;
            // Sampled at pixel centres: a cell of 4 pixels has columns 0.5 to 3.5, so x runs from
            // -1.5 to 1.5, and y from 1.5 in the top row down to -1.5.
            const float column = static_cast<float>(px % cellSize) + 0.5f;
            const float row = static_cast<float>(py) + 0.5f;
            s.x = column - size * 0.5f;
            s.y = size * 0.5f - row;
            s.u = column / size;
            s.v = row / size;
            t->SetPixel(px, py, shade(s));
        }
    }
    t->SetMipmaps(false);
    t->SetWrapMode(WrapMode::Clamp);
    t->Apply();
    return t;
}

std::shared_ptr<Texture> DrawShapeStrip(int cellSize, int cells,
                                        const std::function<float(int cell, float x, float y)>& distance) {
    return DrawSpriteStrip(cellSize, cells, [&](const SpriteSample& s) {
        // On the outline itself the distance is 0 and the alpha 0.5.
        return Color(1.0f, 1.0f, 1.0f, sdf::Coverage(distance(s.cell, s.x, s.y)));
    });
}

}  // namespace dg
