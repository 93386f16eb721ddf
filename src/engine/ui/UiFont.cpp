/*
 * Reads a TrueType font with stb_truetype and bakes its glyphs into a single-channel atlas when
 * constructed. Vertical metrics are kept for a size of 1 and multiplied by the wanted size later,
 * while glyph boxes and advances stay at the baked size. After construction, lookups only read the
 * tables, except kerning, which still asks the font data. The bundled regular and bold fonts are
 * loaded on first request and then shared.
 */
#include "engine/ui/UiFont.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace dg {

// Keeps the stb types out of the header. `info` points into the font's bytes rather than copying
// them, so `bytes_` must live unchanged as long as this does.
struct UiFont::Impl {
    stbtt_fontinfo info{};
    float scaleAtOne = 0.0f;  // font units to pixels for a size of 1
};

UiFont::UiFont(std::string bytes) : bytes_(std::move(bytes)), impl_(std::make_unique<Impl>()) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes_.data());
    const int offset = stbtt_GetFontOffsetForIndex(data, 0);
    if (bytes_.size() < 12 || offset < 0 || !stbtt_InitFont(&impl_->info, data, offset))
        throw ContentError("not a TrueType font");
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &gap);
    if (ascent - descent <= 0) throw ContentError("the font has no vertical metrics");
    // Descent is negative, so the difference is the full height. An ascent of 1500 and descent of
    // -500 give a scale of 1/2000, hence 0.75 and -0.25 per pixel of size; a gap of 200 makes the
    // line height 1.1.
    impl_->scaleAtOne = 1.0f / static_cast<float>(ascent - descent);
    ascent_ = static_cast<float>(ascent) * impl_->scaleAtOne;
    descent_ = static_cast<float>(descent) * impl_->scaleAtOne;
    lineHeight_ = static_cast<float>(ascent - descent + gap) * impl_->scaleAtOne;

    atlas_.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
    std::array<stbtt_packedchar, kLast - kFirst + 1> packed{};
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, atlas_.data(), kAtlasSize, kAtlasSize, 0, 1, nullptr))
        throw ContentError("the font atlas could not be made");
    stbtt_PackSetOversampling(&pack, 1, 1);
    // stb takes a positive size as the height from ascender to descender, the same measure as
    // `scaleAtOne`, so glyph values convert to another size by size / kBakedSize.
    const int ok = stbtt_PackFontRange(&pack, data, 0, kBakedSize, static_cast<int>(kFirst),
                                       static_cast<int>(packed.size()), packed.data());
    stbtt_PackEnd(&pack);
    if (!ok) Log::Warning("Some glyphs of a font did not fit its atlas");
    const float inv = 1.0f / static_cast<float>(kAtlasSize);
    for (size_t i = 0; i < packed.size(); ++i) {
        const stbtt_packedchar& p = packed[i];
        Glyph& g = glyphs_[i];
        g.advance = p.xadvance;
        // stb's offsets run downward from the baseline, so they change sign and swap: yoff -30 and
        // yoff2 5 become a box from -5 to 30 with y up.
        g.min = {p.xoff, -p.yoff2};
        g.max = {p.xoff2, -p.yoff};
        g.uvTopLeft = {static_cast<float>(p.x0) * inv, static_cast<float>(p.y0) * inv};
        g.uvBottomRight = {static_cast<float>(p.x1) * inv, static_cast<float>(p.y1) * inv};
        g.visible = p.x1 > p.x0 && p.y1 > p.y0;
    }
}

// Defined here because destroying the unique_ptr needs the complete Impl.
UiFont::~UiFont() = default;

// The control codes 127 to 159 also become '?', though they lie inside the baked range. The
// replacement keeps the index within `glyphs_`.
const UiFont::Glyph& UiFont::GlyphFor(uint32_t c) const {
    if (c < kFirst || c > kLast || (c >= 127 && c < 160)) c = '?';
    return glyphs_[c - kFirst];
}

// Looks up the characters as given, without the '?' replacement of GlyphFor. With a scale of
// 1/2000, -100 font units at size 24 move the pen by -1.2 pixels.
float UiFont::Kerning(uint32_t left, uint32_t right, float size) const {
    const int k =
        stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(left), static_cast<int>(right));
    return static_cast<float>(k) * impl_->scaleAtOne * size;
}

// Returns a null pointer when neither source gives a font; as nothing is cached then, the next
// call tries again.
const std::shared_ptr<UiFont>& UiFont::Default(bool bold) {
    static std::shared_ptr<UiFont> fonts[2];
    std::shared_ptr<UiFont>& f = fonts[bold ? 1 : 0];
    if (f) return f;
    const char* name = bold ? "Fonts/DejaVuSans-Bold" : "Fonts/DejaVuSans";
    f = Resources::Load<UiFont>(name);
    if (f) return f;
    // A test or tool with its own resource folder still gets the bundled font.
    const auto file = std::filesystem::path(DG_ASSETS_DIR) / (std::string(name) + ".ttf");
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    // A file that cannot be opened leaves the string empty; the constructor rejects that, so a
    // missing file ends up in the same error log as a broken one.
    ss << in.rdbuf();
    try {
        f = std::make_shared<UiFont>(ss.str());
        f->SetResourcePath(name);
    } catch (const ContentError& e) {
        Log::Error(file.string() + ": " + e.what());
    }
    return f;
}

}  // namespace dg
