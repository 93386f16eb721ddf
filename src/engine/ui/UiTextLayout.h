#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/EnumField.h"
#include "engine/math/Math.h"

namespace dg {

class UiFont;

enum class UiTextAlign { Left, Center, Right };
enum class UiTextVerticalAlign { Top, Middle, Bottom };
// What happens to text that does not fit the label's rectangle.
enum class UiTextOverflow {
    Overflow,      // drawn past the rectangle
    Shrink,        // the font size goes down until it fits
    Clamp,         // lines that do not fit are left out
    ResizeFreely,  // the rectangle takes the text's size (no wrapping)
    ResizeHeight,  // wraps at the width; the height takes the text's height
};

struct UiTextSettings {
    float fontSize = 24.0f;
    float lineSpacing = 0.0f;  // extra pixels between lines
    UiTextAlign align = UiTextAlign::Left;
    UiTextVerticalAlign verticalAlign = UiTextVerticalAlign::Top;
    UiTextOverflow overflow = UiTextOverflow::Shrink;
    bool wrap = true;
    int maxLines = 0;   // 0: no limit
    Vec2 size{100.0f};  // the rectangle, virtual pixels
};

// One character's quad in the rectangle's space (origin at its bottom-left corner, y up).
struct UiGlyphQuad {
    Vec2 min{0.0f};
    Vec2 max{0.0f};
    Vec2 uvTopLeft{0.0f};
    Vec2 uvBottomRight{0.0f};
};

struct UiTextResult {
    std::vector<UiGlyphQuad> glyphs;
    float fontSize = 0.0f;   // after shrinking
    Vec2 printedSize{0.0f};  // the text block's size
    Vec2 rectSize{0.0f};     // the rectangle after resizing
    int lines = 0;
    bool truncated = false;  // lines were left out
};

// Lays out UTF-8 text: lines break at '\n' and, when wrapping, at the last space that fits (a word
// longer than the line breaks inside it). Reuses the result's storage.
void LayoutText(const UiFont& font, std::string_view text, const UiTextSettings& settings, UiTextResult& out);

// Decodes UTF-8; malformed bytes come out as U+FFFD.
void DecodeUtf8(std::string_view text, std::vector<uint32_t>& out);

inline constexpr std::array<std::string_view, 3> kUiTextAlignNames = {"left", "center", "right"};
inline constexpr std::array<std::string_view, 3> kUiTextVerticalAlignNames = {"top", "middle", "bottom"};
inline constexpr std::array<std::string_view, 5> kUiTextOverflowNames = {"overflow", "shrink", "clamp",
                                                                         "resizeFreely", "resizeHeight"};
template <>
struct FieldTraits<UiTextAlign> : NamedEnumField<UiTextAlign, 3, kUiTextAlignNames> {};
template <>
struct FieldTraits<UiTextVerticalAlign> : NamedEnumField<UiTextVerticalAlign, 3, kUiTextVerticalAlignNames> {
};
template <>
struct FieldTraits<UiTextOverflow> : NamedEnumField<UiTextOverflow, 5, kUiTextOverflowNames> {};

}  // namespace dg
