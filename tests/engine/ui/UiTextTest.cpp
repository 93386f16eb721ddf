/*
 * Checks text layout on the bundled font, without an engine except in the last test. LayoutText
 * takes a font, a string and settings and fills a result with glyph boxes, line count, font size
 * and rectangle, which the tests compare with widths measured by the same function. Expected
 * values are built from the font's own metrics, so they do not depend on exact glyph shapes. The
 * last test goes through a UiLabel and checks that a changed text reaches its quads.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/UiFont.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiTextLayout.h"

namespace dg::test {
namespace {

class UiText : public ::testing::Test {
  protected:
    UiText() {
        RegisterEngineTypes();
        font = UiFont::Default();
    }
    std::shared_ptr<UiFont> font;
    UiTextResult r;
    // Measures the natural width on one line: in this mode the rectangle adapts to the text, so no
    // size has to be given.
    float WidthOf(const char* text, float size) {
        UiTextSettings s;
        s.fontSize = size;
        s.overflow = UiTextOverflow::ResizeFreely;
        UiTextResult out;
        LayoutText(*font, text, s, out);
        return out.printedSize.x;
    }
};

TEST_F(UiText, TheBundledFontHasMetricsWithoutARenderer) {
    ASSERT_TRUE(font);
    // The descent is negative, below the baseline, so subtracting it adds the two parts up to the
    // font size.
    EXPECT_NEAR(font->ascent(24) - font->descent(24), 24.0f, 1e-3f);
    EXPECT_GT(WidthOf("W", 24), WidthOf("i", 24));
    EXPECT_NEAR(WidthOf("Hello", 48), 2.0f * WidthOf("Hello", 24), 0.5f);
    // The atlas holds the glyphs the layout points at.
    EXPECT_EQ(font->textureWidth(), UiFont::kAtlasSize);
    EXPECT_NE(font->pixels().data, nullptr);
    const UiFont::Glyph& a = font->GlyphFor('A');
    EXPECT_TRUE(a.visible);
    EXPECT_LT(a.uvTopLeft.x, a.uvBottomRight.x);
    EXPECT_FALSE(font->GlyphFor(' ').visible);
    // Comparing addresses shows that the very same glyph is returned, not just one that looks
    // alike.
    EXPECT_EQ(&font->GlyphFor(0x4E2D), &font->GlyphFor('?'));  // outside Latin-1
}

TEST_F(UiText, WrapsAtTheLastSpaceThatFits) {
    const float word = WidthOf("drift", 24);
    UiTextSettings s;
    s.fontSize = 24;
    s.overflow = UiTextOverflow::Overflow;
    // Room for one word and a half, so "drift drift" does not fit and each word gets its own line.
    s.size = {word * 1.5f, 500};
    LayoutText(*font, "drift drift drift", s, r);
    EXPECT_EQ(r.lines, 3);
    // Three words of five letters; spaces take up room but produce no glyph.
    EXPECT_EQ(r.glyphs.size(), 15u);
    s.wrap = false;
    LayoutText(*font, "drift drift drift", s, r);
    EXPECT_EQ(r.lines, 1);
    s.wrap = true;
    LayoutText(*font, "a\nb\n\nc", s, r);
    // The empty line between the two breaks counts as a line.
    EXPECT_EQ(r.lines, 4);
}

TEST_F(UiText, AWordLongerThanTheLineBreaksInside) {
    UiTextSettings s;
    s.fontSize = 24;
    s.overflow = UiTextOverflow::Overflow;
    // The extra unit lets "abc" fit despite rounding but is too narrow for a fourth letter.
    s.size = {WidthOf("abc", 24) + 1.0f, 500};
    LayoutText(*font, "abcabcabc", s, r);
    EXPECT_EQ(r.lines, 3);
}

TEST_F(UiText, OverflowModes) {
    UiTextSettings s;
    s.fontSize = 40;
    s.size = {WidthOf("GARAGE", 40) * 0.5f, 100};
    s.wrap = false;
    s.overflow = UiTextOverflow::Shrink;
    LayoutText(*font, "GARAGE", s, r);
    // Half the width needed at size 40 calls for about size 20, and the lower limit keeps it from
    // shrinking further than necessary.
    EXPECT_LE(r.fontSize, 20.0f);
    EXPECT_GE(r.fontSize, 19.0f);
    EXPECT_LE(r.printedSize.x, s.size.x);

    s.overflow = UiTextOverflow::ResizeFreely;
    LayoutText(*font, "GARAGE", s, r);
    EXPECT_EQ(r.fontSize, 40.0f);
    EXPECT_NEAR(r.rectSize.x, WidthOf("GARAGE", 40), 1e-3f);

    s.wrap = true;
    // Two and a half line heights hold two whole lines; the third would be cut, so it is dropped
    // and truncated is set.
    s.size = {1000, font->lineHeight(40) * 2.5f};
    s.overflow = UiTextOverflow::Clamp;
    LayoutText(*font, "one\ntwo\nthree\nfour", s, r);
    EXPECT_EQ(r.lines, 2);
    EXPECT_TRUE(r.truncated);

    s.overflow = UiTextOverflow::ResizeHeight;
    LayoutText(*font, "one\ntwo\nthree\nfour", s, r);
    EXPECT_EQ(r.lines, 4);
    EXPECT_NEAR(r.rectSize.y, font->lineHeight(40) * 4, 1e-3f);
    // Only the height follows the text in this mode; the width stays as given.
    EXPECT_EQ(r.rectSize.x, 1000.0f);
}

TEST_F(UiText, AlignmentPlacesTheBlock) {
    struct Case {
        UiTextAlign h;
        UiTextVerticalAlign v;
        float left;   // expected left of the text block, as a fraction of the free width
        float below;  // expected gap under the block, as a fraction of the free height
    };
    const Case cases[] = {
        {UiTextAlign::Left, UiTextVerticalAlign::Top, 0.0f, 1.0f},
        {UiTextAlign::Center, UiTextVerticalAlign::Middle, 0.5f, 0.5f},
        {UiTextAlign::Right, UiTextVerticalAlign::Bottom, 1.0f, 0.0f},
    };
    const float w = WidthOf("OK", 30);
    for (const Case& c : cases) {
        UiTextSettings s;
        s.fontSize = 30;
        s.align = c.h;
        s.verticalAlign = c.v;
        s.overflow = UiTextOverflow::Overflow;
        s.size = {400, 200};
        LayoutText(*font, "OK", s, r);
        // The pen starts at the block's left edge; 'O' has a small side bearing.
        const float left = r.glyphs.front().min.x;
        EXPECT_NEAR(left, (400 - w) * c.left, 4.0f);
        const float blockBottom = r.glyphs.front().min.y;  // 'O' sits on the baseline
        // Heights are measured upwards from the bottom of the rectangle. The free height is 200
        // minus one line, and subtracting the negative descent lifts the baseline above the
        // block's lower edge.
        const float baseline = (200 - font->lineHeight(30)) * c.below - font->descent(30);
        EXPECT_NEAR(blockBottom, baseline, 2.0f);
    }
}

TEST_F(UiText, Utf8DecodesAndBadBytesShowAsReplacement) {
    std::vector<uint32_t> cps;
    DecodeUtf8("Gr\xC3\xBC\xC3\x9F", cps);
    EXPECT_EQ(cps, (std::vector<uint32_t>{'G', 'r', 0xFC, 0xDF}));
    // The literal is split because "\xFFb" would be read as one longer hex escape. The lone 0xFF
    // and the lead byte cut off at the end each become one 0xFFFD, and the earlier contents of cps
    // are replaced.
    DecodeUtf8(
        "a\xFF"
        "b\xC3",
        cps);
    EXPECT_EQ(cps, (std::vector<uint32_t>{'a', 0xFFFD, 'b', 0xFFFD}));
}

using UiLabelTest = UiFixture;

TEST_F(UiLabelTest, ALabelLaysOutAgainWhenItsTextChanges) {
    auto* label = Add<UiLabel>("Title", {0, 0}, {300, 60}, false);
    label->text = "GARAGE";
    events();
    const size_t before = label->layout().glyphs.size();
    EXPECT_EQ(before, 6u);
    label->SetText("UPGRADE");
    events();
    EXPECT_EQ(label->layout().glyphs.size(), 7u);
    std::vector<UiLocalQuad> quads;
    label->AppendGeometry(quads);
    ASSERT_EQ(quads.size(), 7u);
    for (const auto& q : quads) {
        // The label is 300 wide around its own centre, so its quads must lie between -150 and 150.
        EXPECT_GE(q.position[0].x, -150.0f);
        EXPECT_LE(q.position[2].x, 150.0f);
    }
}

}  // namespace
}  // namespace dg::test
