#pragma once

#include <vector>

#include "engine/core/EnumField.h"
#include "engine/math/Math.h"
#include "engine/ui/UiWidget.h"

namespace dg {

enum class UiFillDirection { Horizontal, Vertical, Radial360 };

// The quads of a sprite image over a rectangle (local space, lo = bottom-left, hi = top-right), with the
// image's texture coordinates at those corners.
struct UiImageRect {
    Vec2 lo{0.0f};
    Vec2 hi{0.0f};
    Vec2 uvBottomLeft{0.0f};
    Vec2 uvTopRight{1.0f, 0.0f};
};

void AppendSimple(const UiImageRect& r, std::vector<UiLocalQuad>& out);
// Nine quads: the corners keep their size, the edges stretch one way, the centre both.
// borders: left, bottom, right, top in local units; borderFraction: the same as fractions of the image.
void AppendSliced(const UiImageRect& r, const Vec4& borders, const Vec4& borderFraction, bool fillCenter,
                  std::vector<UiLocalQuad>& out);
// A part of the image: horizontal from the left (right when inverted), vertical from the bottom (top), or
// radial clockwise from twelve o'clock (anticlockwise), by `amount` 0 ... 1.
void AppendFilled(const UiImageRect& r, UiFillDirection direction, float amount, bool invert,
                  std::vector<UiLocalQuad>& out);

inline constexpr std::array<std::string_view, 3> kUiFillDirectionNames = {"horizontal", "vertical",
                                                                          "radial360"};
template <>
struct FieldTraits<UiFillDirection> : NamedEnumField<UiFillDirection, 3, kUiFillDirectionNames> {};

}  // namespace dg
