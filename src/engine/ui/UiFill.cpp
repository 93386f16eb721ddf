/*
 * Builds the quads that draw a sprite image over a rectangle: whole, nine-sliced, or only partly
 * filled. The functions append to the caller's list and never clear it. Whole and filled quads
 * take their texture coordinates from their corner positions, so a partial fill cuts the image off
 * instead of squeezing it. The sliced one works out its own coordinates, because there position
 * and image do not scale together.
 */
#include "engine/ui/UiFill.h"

#include <algorithm>
#include <cmath>

namespace dg {
namespace {

// Maps a point to the image by its fraction along the rectangle: with x from 10 to 110, a point at
// 35 is 0.25 of the way between the two u values. An axis of zero size uses fraction 0, which
// avoids a division by zero.
Vec2 UvAt(const UiImageRect& r, Vec2 p) {
    const Vec2 size = r.hi - r.lo;
    const Vec2 f((size.x != 0.0f ? (p.x - r.lo.x) / size.x : 0.0f),
                 (size.y != 0.0f ? (p.y - r.lo.y) / size.y : 0.0f));
    return r.uvBottomLeft + f * (r.uvTopRight - r.uvBottomLeft);
}

UiLocalQuad Quad(const UiImageRect& r, Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    UiLocalQuad q;
    q.position = {a, b, c, d};
    q.uv = {UvAt(r, a), UvAt(r, b), UvAt(r, c), UvAt(r, d)};
    return q;
}

}  // namespace

void AppendSimple(const UiImageRect& r, std::vector<UiLocalQuad>& out) {
    out.push_back(Quad(r, r.lo, {r.hi.x, r.lo.y}, r.hi, {r.lo.x, r.hi.y}));
}

void AppendSliced(const UiImageRect& r, const Vec4& borders, const Vec4& f, bool fillCenter,
                  std::vector<UiLocalQuad>& out) {
    const Vec2 size = r.hi - r.lo;
    Vec4 b = borders;
    // Borders wider than the widget shrink together.
    if (b.x + b.z > size.x && b.x + b.z > 0) {
        // Borders of 30 and 10 in a width of 20 give k = 0.5, so they become 15 and 5 and meet.
        // The fractions in `f` are not scaled, so the corner art shrinks whole rather than being
        // cropped.
        const float k = size.x / (b.x + b.z);
        b.x *= k;
        b.z *= k;
    }
    if (b.y + b.w > size.y && b.y + b.w > 0) {
        const float k = size.y / (b.y + b.w);
        b.y *= k;
        b.w *= k;
    }
    const float xs[4] = {r.lo.x, r.lo.x + b.x, r.hi.x - b.z, r.hi.x};
    const float ys[4] = {r.lo.y, r.lo.y + b.y, r.hi.y - b.w, r.hi.y};
    const float us[4] = {0.0f, f.x, 1.0f - f.z, 1.0f};
    const float vs[4] = {0.0f, f.y, 1.0f - f.w, 1.0f};
    const Vec2 uvSpan = r.uvTopRight - r.uvBottomLeft;
    auto uv = [&](int i, int j) { return r.uvBottomLeft + Vec2(us[i], vs[j]) * uvSpan; };
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            // Columns or rows without any extent are dropped, such as the middle one after borders
            // have shrunk to meet, or an edge whose border is 0.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            UiLocalQuad q;
            q.position = {Vec2(xs[i], ys[j]), Vec2(xs[i + 1], ys[j]), Vec2(xs[i + 1], ys[j + 1]),
                          Vec2(xs[i], ys[j + 1])};
            q.uv = {uv(i, j), uv(i + 1, j), uv(i + 1, j + 1), uv(i, j + 1)};
            out.push_back(q);
        }
    }
}

void AppendFilled(const UiImageRect& r, UiFillDirection direction, float amount, bool invert,
                  std::vector<UiLocalQuad>& out) {
    amount = Clamp01(amount);
    if (amount <= 0.0f) return;
    // A full fill is one plain quad in all directions, so the radial code below only sees amounts
    // strictly between 0 and 1.
    if (amount >= 1.0f) {
        AppendSimple(r, out);
        return;
    }
    Vec2 lo = r.lo, hi = r.hi;
    switch (direction) {
        // The fill moves one edge and leaves the other: 0.25 of a rectangle from 0 to 200 covers 0
        // to 50, or 150 to 200 when inverted.
        case UiFillDirection::Horizontal:
            if (invert)
                lo.x = hi.x - (r.hi.x - r.lo.x) * amount;
            else
                hi.x = lo.x + (r.hi.x - r.lo.x) * amount;
            out.push_back(Quad(r, lo, {hi.x, lo.y}, hi, {lo.x, hi.y}));
            return;
        case UiFillDirection::Vertical:
            if (invert)
                lo.y = hi.y - (r.hi.y - r.lo.y) * amount;
            else
                hi.y = lo.y + (r.hi.y - r.lo.y) * amount;
            out.push_back(Quad(r, lo, {hi.x, lo.y}, hi, {lo.x, hi.y}));
            return;
        case UiFillDirection::Radial360:
            break;
    }
    // Angles in degrees clockwise from twelve o'clock, on the rectangle seen as a square (-1 ... 1).
    const Vec2 centre = (r.lo + r.hi) * 0.5f, half = (r.hi - r.lo) * 0.5f;
    const float mirror = invert ? -1.0f : 1.0f;
    // Finds where the ray at an angle meets the rectangle's border. Sine for x and cosine for y
    // start at the top and turn clockwise; dividing by the larger part pushes the point out to the
    // square's edge, so 30 degrees goes from (0.5, 0.87) to about (0.58, 1). `mirror` flips x to
    // turn the other way.
    auto at = [&](float degrees) {
        const float a = degrees * kDeg2Rad;
        Vec2 d(std::sin(a), std::cos(a));
        d /= std::max(std::fabs(d.x), std::fabs(d.y));
        return centre + Vec2(d.x * mirror, d.y) * half;
    };
    const Vec2 corners[4] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
    const float end = 360.0f * amount;
    // Walks the quarters clockwise. For amount 0.4 the end is 144 degrees: the first quarter is
    // whole, the second runs from 90 to 144, and the third stops the loop because its start, 180,
    // is past the end.
    for (int q = 0; q < 4; ++q) {
        const float s = 90.0f * static_cast<float>(q);
        const float e = std::min(s + 90.0f, end);
        if (e <= s) break;
        const Vec2 ps = at(s), pe = at(e);
        // The rectangle's corner lies 45 degrees into each quarter. Past it the outline bends, so
        // the corner becomes a fourth point; up to it the outline is straight and a triangle is
        // enough, stored as a quad with its last point repeated.
        if (e > s + 45.0f) {
            const Vec2 corner = centre + Vec2(corners[q].x * mirror, corners[q].y) * half;
            out.push_back(Quad(r, centre, ps, corner, pe));
        } else {
            out.push_back(Quad(r, centre, ps, pe, pe));
        }
    }
}

}  // namespace dg
