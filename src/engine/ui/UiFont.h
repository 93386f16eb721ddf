#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/resources/Asset.h"
#include "engine/resources/ImageSource.h"

namespace dg {

// A TrueType font (.ttf in the resource folder) with its glyphs baked once into a coverage atlas.
// Metrics come from the font file, so text lays out the same with or without a renderer. Sizes are in
// pixels: the distance from the highest ascender to the lowest descender.
class UiFont final : public Asset, public ImageSource {
  public:
    struct Glyph {
        // Placement at the baked size relative to the pen on the baseline, y up.
        Vec2 min{0.0f};
        Vec2 max{0.0f};
        // Atlas coordinates, v = 0 at the top row.
        Vec2 uvTopLeft{0.0f};
        Vec2 uvBottomRight{0.0f};
        float advance = 0.0f;  // at the baked size
        bool visible = false;
    };

    // Parses the font and bakes its atlas; throws ContentError for bytes that are not a font.
    explicit UiFont(std::string bytes);
    ~UiFont() override;

    // The bundled font (DejaVu Sans, or its bold cut), also when the resource folder is another one.
    static const std::shared_ptr<UiFont>& Default(bool bold = false);

    // Latin-1 is baked; anything else shows as '?'.
    const Glyph& GlyphFor(uint32_t codepoint) const;
    // Kerning between two characters, in pixels at `size`.
    float Kerning(uint32_t left, uint32_t right, float size) const;
    float ascent(float size) const { return ascent_ * size; }
    float descent(float size) const { return descent_ * size; }  // negative
    float lineHeight(float size) const { return lineHeight_ * size; }
    static constexpr float kBakedSize = 48.0f;

    int textureWidth() const override { return kAtlasSize; }
    int textureHeight() const override { return kAtlasSize; }
    ImagePixels pixels() const override { return {atlas_.data(), 1, 1}; }

    static constexpr int kAtlasSize = 1024;
    static constexpr uint32_t kFirst = 32;
    static constexpr uint32_t kLast = 255;

  private:
    struct Impl;
    std::string bytes_;
    std::unique_ptr<Impl> impl_;
    std::vector<uint8_t> atlas_;
    std::array<Glyph, kLast - kFirst + 1> glyphs_{};
    // Per pixel of size.
    float ascent_ = 0.0f, descent_ = 0.0f, lineHeight_ = 1.0f;
};

}  // namespace dg
