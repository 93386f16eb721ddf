/*
 * Lays out a label's text and turns the resulting glyphs into quads. The last font, text and
 * settings are remembered, and a pass that finds them unchanged keeps the old result. Geometry is
 * read from that stored result, so PrepareLayout has to run after a change and before
 * AppendGeometry.
 */
#include "engine/ui/UiLabel.h"

namespace dg {

const UiFont* UiLabel::usedFont() const {
    if (font) return font.get();
    return UiFont::Default(bold).get();
}

UiTextSettings UiLabel::Settings() const {
    UiTextSettings s;
    s.fontSize = fontSize;
    s.lineSpacing = lineSpacing;
    s.align = alignment;
    s.verticalAlign = verticalAlignment;
    s.overflow = overflow;
    s.wrap = wrap;
    s.maxLines = maxLines;
    s.size = {width, height};
    return s;
}

// Compares exactly, field by field. A setting added to the layout must be added here as well, or
// changing it alone would leave the old layout in place.
bool UiLabel::Same(const UiTextSettings& a, const UiTextSettings& b) const {
    return a.fontSize == b.fontSize && a.lineSpacing == b.lineSpacing && a.align == b.align &&
           a.verticalAlign == b.verticalAlign && a.overflow == b.overflow && a.wrap == b.wrap &&
           a.maxLines == b.maxLines && a.size == b.size;
}

void UiLabel::PrepareLayout() {
    const UiFont* f = usedFont();
    const UiTextSettings s = Settings();
    if (laid_ && f == laidFont_ && text == laidText_ && Same(s, laidSettings_)) return;
    if (!f) {
        result_ = UiTextResult{};
        return;
    }
    LayoutText(*f, text, s, result_);
    // The layout may settle on another rectangle than it was given. If a height of 30 becomes 60,
    // the remembered settings must hold 60, or the next pass would see a change.
    width = result_.rectSize.x;
    height = result_.rectSize.y;
    laid_ = true;
    laidFont_ = f;
    laidText_ = text;
    laidSettings_ = Settings();  // after a resize, so it is not laid out again next pass
}

// The reference is to the label's own result, which the next layout overwrites.
const UiTextResult& UiLabel::layout() {
    PrepareLayout();
    return result_;
}

void UiLabel::AppendGeometry(std::vector<UiLocalQuad>& out) const {
    const Vec2 o = localMin();
    for (const UiGlyphQuad& g : result_.glyphs) {
        UiLocalQuad q;
        q.position = {o + g.min, o + Vec2(g.max.x, g.min.y), o + g.max, o + Vec2(g.min.x, g.max.y)};
        // Positions have y up but v grows downward, so the bottom corners take v from
        // `uvBottomRight` and the top ones from `uvTopLeft`.
        q.uv = {Vec2(g.uvTopLeft.x, g.uvBottomRight.y), g.uvBottomRight,
                Vec2(g.uvBottomRight.x, g.uvTopLeft.y), g.uvTopLeft};
        out.push_back(q);
    }
}

}  // namespace dg
