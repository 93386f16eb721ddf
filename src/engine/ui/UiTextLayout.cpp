/*
 * Turns UTF-8 text into positioned glyph quads. LayoutText decodes to codepoints, breaks them into
 * lines, shrinks or drops lines as the overflow mode asks, and only then fixes the rectangle and
 * places glyphs, since alignment depends on the final size. Codepoints and lines live in buffers
 * shared by all calls on a thread.
 */
#include "engine/ui/UiTextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiFont.h"

namespace dg {
namespace {

struct Line {
    size_t begin = 0, end = 0;  // [begin, end) of the codepoints, without the break
    float width = 0.0f;
};

struct Scratch {
    std::vector<uint32_t> cps;
    std::vector<Line> lines;
};

// The buffers keep their capacity between calls, and having one set per thread keeps parallel
// layouts apart.
Scratch& Work() {
    static thread_local Scratch s;
    return s;
}

// A next of 0 marks the end of a run, where no kerning applies.
float Advance(const UiFont& font, uint32_t c, uint32_t next, float size) {
    const float k = size / UiFont::kBakedSize;
    float a = font.GlyphFor(c).advance * k;
    if (next) a += font.Kerning(c, next, size);
    return a;
}

float Width(const UiFont& font, const std::vector<uint32_t>& cps, size_t begin, size_t end, float size) {
    float w = 0.0f;
    for (size_t i = begin; i < end; ++i)
        w += Advance(font, cps[i], i + 1 < end ? cps[i + 1] : 0, size);
    return w;
}

// Greedy: each line takes what fits. The <= in the loop lets empty text give one empty line and a
// final '\n' add an empty line after it.
void BreakLines(const UiFont& font, const std::vector<uint32_t>& cps, float size, float maxWidth, bool wrap,
                std::vector<Line>& lines) {
    lines.clear();
    size_t begin = 0;
    while (begin <= cps.size()) {
        size_t i = begin;
        float w = 0.0f;
        size_t lastSpace = SIZE_MAX;
        bool broke = false;
        for (; i < cps.size(); ++i) {
            const uint32_t c = cps[i];
            if (c == '\n') break;
            const float a = Advance(font, c, i + 1 < cps.size() ? cps[i + 1] : 0, size);
            // Spaces never force a break, so they may hang past the edge. Requiring i > begin puts
            // at least one character on a line; without it, a width narrower than one glyph would
            // loop forever.
            if (wrap && c != ' ' && w + a > maxWidth + 0.01f && i > begin) {
                // The space at the break belongs to neither line. With no space to break at, the
                // character that did not fit starts the next line.
                if (lastSpace != SIZE_MAX) {
                    lines.push_back({begin, lastSpace, Width(font, cps, begin, lastSpace, size)});
                    begin = lastSpace + 1;
                } else {
                    lines.push_back({begin, i, Width(font, cps, begin, i, size)});
                    begin = i;
                }
                broke = true;
                break;
            }
            if (c == ' ') lastSpace = i;
            w += a;
        }
        if (broke) continue;
        // Trailing spaces do not count toward the line's width (alignment).
        size_t end = i;
        while (end > begin && cps[end - 1] == ' ')
            --end;
        lines.push_back({begin, i, Width(font, cps, begin, end, size)});
        if (i >= cps.size()) break;
        begin = i + 1;  // past the '\n'
    }
}

}  // namespace

void DecodeUtf8(std::string_view s, std::vector<uint32_t>& out) {
    out.clear();
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        // The lead byte gives the number of continuation bytes; 0 marks an invalid lead. For C3
        // A9, n is 1 and the bits combine as (3 << 6) | 0x29 = 0xE9.
        const int n = (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : 0;
        bool ok = n > 0 && i + static_cast<size_t>(n) < s.size();
        uint32_t c = n == 1 ? (b & 0x1Fu) : n == 2 ? (b & 0x0Fu) : (b & 0x07u);
        for (int k = 1; ok && k <= n; ++k) {
            const auto cb = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            ok = (cb & 0xC0) == 0x80;
            c = (c << 6) | (cb & 0x3Fu);
        }
        // Skips one byte only, so decoding picks up again at the next valid lead. A sequence cut
        // off after two of its three bytes gives two U+FFFD.
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<size_t>(n) + 1;
    }
}

void LayoutText(const UiFont& font, std::string_view text, const UiTextSettings& st, UiTextResult& out) {
    Scratch& w = Work();
    DecodeUtf8(text, w.cps);
    out.glyphs.clear();
    out.truncated = false;
    out.rectSize = st.size;

    const bool wrap = st.wrap && st.overflow != UiTextOverflow::ResizeFreely;
    float size = std::max(1.0f, st.fontSize);
    // Spacing counts only between lines: 3 lines of 30 with spacing 5 are 100 high.
    auto blockHeight = [&](float s, size_t n) {
        return n == 0
                   ? 0.0f
                   : font.lineHeight(s) * static_cast<float>(n) + st.lineSpacing * static_cast<float>(n - 1);
    };
    auto maxWidth = [&] {
        float m = 0.0f;
        for (const Line& l : w.lines)
            m = std::max(m, l.width);
        return m;
    };
    BreakLines(font, w.cps, size, st.size.x, wrap, w.lines);
    if (st.overflow == UiTextOverflow::Shrink) {
        auto fits = [&] {
            if (st.maxLines > 0 && static_cast<int>(w.lines.size()) > st.maxLines) return false;
            if (blockHeight(size, w.lines.size()) > st.size.y + 0.01f) return false;
            return maxWidth() <= st.size.x + 0.01f;
        };
        // Breaks the lines again at each size, since smaller text fits more words per line. Stops
        // once the size is 1 or less, even if the text still does not fit.
        while (size > 1.0f && !fits()) {
            size -= 1.0f;
            BreakLines(font, w.cps, size, st.size.x, wrap, w.lines);
        }
    }
    size_t keep = w.lines.size();
    if (st.maxLines > 0) keep = std::min(keep, static_cast<size_t>(st.maxLines));
    // Drops lines from the bottom, down to none if even the first is too tall.
    if (st.overflow == UiTextOverflow::Clamp)
        while (keep > 0 && blockHeight(size, keep) > st.size.y + 0.01f)
            --keep;
    out.truncated = keep < w.lines.size();
    // Must come before maxWidth(), so that the printed size covers the kept lines only.
    w.lines.resize(keep);

    out.fontSize = size;
    out.lines = static_cast<int>(keep);
    out.printedSize = {maxWidth(), blockHeight(size, keep)};
    if (st.overflow == UiTextOverflow::ResizeFreely) out.rectSize = out.printedSize;
    if (st.overflow == UiTextOverflow::ResizeHeight) out.rectSize.y = out.printedSize.y;

    const Vec2 rect = out.rectSize;
    // Top of the text block, with y up. For a rectangle 100 high and a block of 40, Middle gives
    // 70, leaving 30 above and below, and Bottom gives 40.
    float top = rect.y;
    if (st.verticalAlign == UiTextVerticalAlign::Middle) top = (rect.y + out.printedSize.y) * 0.5f;
    if (st.verticalAlign == UiTextVerticalAlign::Bottom) top = out.printedSize.y;
    const float k = size / UiFont::kBakedSize;
    const float step = font.lineHeight(size) + st.lineSpacing;
    for (size_t li = 0; li < w.lines.size(); ++li) {
        const Line& line = w.lines[li];
        float x = 0.0f;
        if (st.align == UiTextAlign::Center) x = (rect.x - line.width) * 0.5f;
        if (st.align == UiTextAlign::Right) x = rect.x - line.width;
        const float baseline = top - font.ascent(size) - step * static_cast<float>(li);
        for (size_t i = line.begin; i < line.end; ++i) {
            const uint32_t c = w.cps[i];
            const UiFont::Glyph& g = font.GlyphFor(c);
            if (g.visible && c != ' ') {
                UiGlyphQuad q;
                q.min = {x + g.min.x * k, baseline + g.min.y * k};
                q.max = {x + g.max.x * k, baseline + g.max.y * k};
                q.uvTopLeft = g.uvTopLeft;
                q.uvBottomRight = g.uvBottomRight;
                out.glyphs.push_back(q);
            }
            // Runs for undrawn characters too, and drops kerning at the line's end as Width does,
            // so drawn and measured widths agree.
            x += Advance(font, c, i + 1 < line.end ? w.cps[i + 1] : 0, size);
        }
    }
}

}  // namespace dg
