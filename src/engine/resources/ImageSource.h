#pragma once

#include <cstdint>

namespace dg {

// Pixels a texture keeps on the CPU for the renderer to upload: tightly packed rows, the first row at
// the top of the image (texture coordinate v = 0).
struct ImagePixels {
    const uint8_t* data = nullptr;
    int channels = 0;      // 1: coverage (fonts), 4: RGBA
    uint64_t version = 0;  // changes whenever the pixels change
};

// Anything a widget shows as an image: a picture from the resource folder, a render texture, a font or
// sprite atlas. The renderer's texture types implement it; the UI only reads the size.
class ImageSource {
  public:
    virtual ~ImageSource() = default;
    virtual int textureWidth() const = 0;
    virtual int textureHeight() const = 0;
    // Empty when the renderer owns the image (render textures, GPU-only pictures).
    virtual ImagePixels pixels() const { return {}; }
};

}  // namespace dg
