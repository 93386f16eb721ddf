/*
 * Paints car vinyl designs into textures, pixel by pixel, from a small JSON description.
 * ParseVinylSpec checks the JSON and fills a VinylDesc; MakeVinylTexture looks up the pattern
 * function, gathers noise, palette and placed shapes in a Context, and calls the function once per
 * pixel with that pixel's position in metres on the car. Patterns return a colour whose alpha says
 * how much vinyl covers the paint. The pattern name ties the parts together: the function table,
 * the default palettes and the shape placement all choose by it.
 */
#include "game/car/geometry/VinylPatterns.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/ContentError.h"
#include "engine/core/Random.h"
#include "engine/math/Math.h"
#include "engine/resources/Resources.h"
#include "game/car/geometry/ValueNoise.h"

namespace dg {
namespace {

// The vinyl layout measured on a typical car, so that shapes come out round on the body: 4.5 m from
// nose to tail, 0.9 m from the centre line to the shoulder over the top, 0.62 m of flank below it.
constexpr float kLength = 4.5f, kTop = 0.9f, kFlank = 0.62f, kShoulderV = 0.35f;
constexpr float kAa = 0.006f;  // edge softening, metres

float Clamp01(float v) {
    return std::min(std::max(v, 0.0f), 1.0f);
}
// Smoothstep: 0 up to a, 1 from b on, 0.5 halfway. a must be below b, as equal ends would divide
// by zero.
float Smooth(float a, float b, float x) {
    const float t = Clamp01((x - a) / (b - a));
    return t * t * (3.0f - 2.0f * t);
}
// Coverage of a stripe from lo to hi, reaching 0.5 on the edges of a wide one. In a stripe
// narrower than 2 * kAa the two ramps overlap and it stays below 1: 8 mm wide, it peaks at about
// 0.86.
float Band(float x, float lo, float hi) {
    return Smooth(lo - kAa, lo + kAa, x) * (1.0f - Smooth(hi - kAa, hi + kAa, x));
}
// Turns a distance in metres into coverage, 0.5 on the outline. Shapes computed at unit size must
// be scaled back to metres first, or their edges soften by the wrong amount.
float Inside(float signedDistance) {
    return 1.0f - Smooth(-kAa, kAa, signedDistance);
}  // negative inside

// A point of the picture in metres on the car: X from the nose, Y round the girth from the roof's centre
// line, d below the shoulder (negative on the top).
struct Sheet {
    float u, v, X, Y, d;
};
// The top and the flank have different scales in v, and both branches give Y = 0.9 at the
// shoulder, so shapes cross it without a jump. For example v = 0.175 gives Y = 0.45 and d = -0.45;
// v = 0.675 gives Y = 1.21 and d = 0.31.
Sheet At(float u, float v) {
    Sheet s{u, v, u * kLength, 0.0f, 0.0f};
    s.Y = v < kShoulderV ? v / kShoulderV * kTop : kTop + (v - kShoulderV) / (1.0f - kShoulderV) * kFlank;
    s.d = s.Y - kTop;
    return s;
}

// Multiplies the colour's own alpha instead of replacing it, so a translucent palette entry stays
// translucent.
Color WithAlpha(const Color& c, float a) {
    return {c.r, c.g, c.b, c.a * Clamp01(a)};
}
Color Rgb(float r, float g, float b) {
    return {r, g, b, 1.0f};
}

// Shapes are placed from the design's own seed, so the same design always gives the same pixels; the low
// bits of the engine's stream keep the pictures made before it existed.
struct Rng {
    RandomStream stream;
    // Keeps 24 bits, which a float holds exactly; both 0 and 1 can come up. Each call advances the
    // stream, so an added or removed draw shifts whatever is placed after it.
    float Next() { return static_cast<float>(stream.NextBits() & 0xffffffu) / static_cast<float>(0xffffffu); }
    float Range(float a, float b) { return a + (b - a) * Next(); }
};

// What a pattern may read besides the pixel's position. desc is a reference, so the description
// must outlive the Context.
struct Context {
    const VinylDesc& desc;
    ValueNoise noise;
    std::vector<Color> palette;
    std::vector<Vec3> shapes;  // placed shapes: (X, Y, size)
    // Wraps round, so patterns may ask for more colours than the design lists. The palette must
    // not be empty, as the remainder would divide by zero; MakeVinylTexture ensures that by
    // falling back to DefaultPalette.
    const Color& Pal(size_t i) const { return palette[i % palette.size()]; }
};

using Pattern = std::function<Color(const Context&, const Sheet&)>;

// Layers of thresholded noise over a base colour: the camouflage families.
Color Camo(const Context& c, const Sheet& s, float freqX, float freqY, const float (&thresholds)[3],
           float cell = 0.0f) {
    // With a cell size, the whole cell samples the noise at its centre and so gets one colour.
    // With cells of 0.045, X = 0.1 lies in cell 2 and is moved to 0.1125.
    float x = s.X, y = s.Y;
    if (cell > 0.0f) {
        x = (std::floor(x / cell) + 0.5f) * cell;
        y = (std::floor(y / cell) + 0.5f) * cell;
    }
    // A larger scale lowers the frequency and so enlarges the patches. The cell size is not
    // touched here; callers scale it themselves.
    const float k = 1.0f / c.desc.scale;
    Color out = c.Pal(0);
    for (int layer = 0; layer < 3; ++layer) {
        // The offsets send each layer to another region of the same noise, so that the layers do
        // not share their outlines.
        const float n = c.noise.Fbm(x * freqX * k + 31.7f * layer, y * freqY * k - 13.3f * layer, 4);
        // Cells get a hard cut to keep whole squares in one colour. Otherwise the edge blends over
        // a small range of noise values, not over a fixed width in metres.
        const float a = cell > 0.0f ? (n > thresholds[layer] ? 1.0f : 0.0f)
                                    : Smooth(thresholds[layer] - 0.008f, thresholds[layer] + 0.008f, n);
        // Later layers cover earlier ones. Callers pass rising thresholds, so each further colour
        // takes up less area.
        out = Color::Lerp(out, c.Pal(static_cast<size_t>(layer + 1)), a);
    }
    // Camouflage covers the body completely; alpha given in the palette is dropped.
    out.a = 1.0f;
    return out;
}

float HeartDistance(float x, float y) {
    // Two circles and a point, radius ~1 at the unit scale; negative inside.
    x = std::fabs(x);
    // y points up here. Folding x lets one lobe and one slanted edge serve both halves.
    const float lobe = std::hypot(x - 0.45f, y - 0.3f) - 0.5f;
    // The slanted edge meets the axis at y = -0.7, the heart's point: there (0.3 + 0.7) * 0.62 -
    // 0.62 = 0.
    const float tip = (x * 0.8f + (0.3f - y) * 0.62f) - 0.62f;
    const float body = std::max(tip, -y - 1.0f);
    // Above y = 0.35 only the lobes count. The wedge widens without end upward and would otherwise
    // fill the notch between them.
    return std::min(lobe, y < 0.35f ? body : lobe);
}

float StarDistance(float x, float y) {
    // Arguments are swapped on purpose: the angle runs from straight up, so one point of the star
    // faces up.
    const float a = std::atan2(x, y);
    const float r = std::hypot(x, y);
    const float k = 2.0f * kPi / 5.0f;
    // Folds the angle into one of five equal sectors, with m = 0 at a point. std::fmod keeps the
    // sign of its first argument, so ten sectors are added to keep it positive.
    const float m = std::fmod(a + 10.0f * k + 0.5f * k, k) - 0.5f * k;  // -k/2 ... k/2
    // The outline's radius falls from 1 at a point to 0.42 in the valley 36 degrees away. The
    // result is the distance along the ray from the centre, not the shortest one to the outline.
    const float edge = Lerp(1.0f, 0.42f, std::fabs(m) / (0.5f * k));
    return r - edge;
}

// The one table of patterns, built on first use and never changed, so pointers into it stay valid.
// DefaultPalette and PlaceShapes compare the same names: after a rename in this table alone a
// pattern would lose its colours and shapes, and "shards" would read from an empty list.
const std::vector<std::pair<std::string, Pattern>>& Patterns() {
    static const std::vector<std::pair<std::string, Pattern>> list = {
        {"none", [](const Context&, const Sheet&) { return Color::Clear(); }},
        {"racingStripes",
         [](const Context& c, const Sheet& s) {
             const float w = 0.22f * c.desc.scale;
             // The test on d ends the stripe at the shoulder; at scale 5 it would be 1.1 m wide
             // and run down the flank.
             return WithAlpha(c.Pal(0), s.d < 0.0f ? Band(s.Y, 0.045f, 0.045f + w) : 0.0f);
         }},
        {"rallyStripe",
         [](const Context& c, const Sheet& s) {
             // Y is never negative, so the lower limit of -1 keeps the stripe solid right up to
             // the centre line.
             return WithAlpha(c.Pal(0), s.d < 0.0f ? Band(s.Y, -1.0f, 0.3f * c.desc.scale) : 0.0f);
         }},
        {"sideStripe",
         [](const Context& c, const Sheet& s) {
             const float taper = Smooth(0.2f, 0.7f, s.X) * (1.0f - Smooth(3.9f, 4.3f, s.X));
             const float half = 0.03f * c.desc.scale * taper;
             return WithAlpha(c.Pal(0), Band(s.d, 0.13f - half, 0.13f + half));
         }},
        {"twinSideStripes",
         [](const Context& c, const Sheet& s) {
             const float w = 0.022f * c.desc.scale;
             const float along = Band(s.X, 0.25f, 4.25f);
             // Scale widens both stripes downward from fixed upper edges, so above a scale of
             // about 2.27 the first reaches the second and the gap closes. Taking the larger
             // coverage keeps the overlap even.
             return WithAlpha(c.Pal(0),
                              along * std::max(Band(s.d, 0.09f, 0.09f + w), Band(s.d, 0.14f, 0.14f + w)));
         }},
        {"pinstripe",
         [](const Context& c, const Sheet& s) {
             // A fine line under the shoulder that sweeps down into a curl ahead of the rear wheel.
             const float curve = 0.04f + 0.1f * Smooth(2.6f, 3.4f, s.X);
             const float line = Band(s.d, curve, curve + 0.008f * c.desc.scale) * Band(s.X, 0.3f, 3.45f);
             // The curl's radius of about 0.06 round d = 0.2 puts its top at 0.14, where the line
             // arrives. Moving either one breaks the join. The test on X drops the front part of
             // the ring.
             const float curl =
                 Band(std::hypot(s.X - 3.45f, s.d - 0.2f), 0.055f, 0.063f) * (s.X > 3.42f ? 1.0f : 0.0f);
             return WithAlpha(c.Pal(0), std::max(line, curl));
         }},
        {"numberCircle",
         [](const Context& c, const Sheet& s) {
             // A roundel on each door and on the bonnet, with an "8" left bare in it.
             auto roundel = [](float dx, float dy, float r) {
                 const float disc = Inside(std::hypot(dx, dy) - r);
                 // Two stacked rings form the digit, the lower a tenth larger. They are taken out
                 // of the disc's coverage, so the paint shows through.
                 const float ring = r * 0.26f, thick = r * 0.09f;
                 const float upper = Band(std::hypot(dx, dy + ring * 0.95f), ring - thick, ring + thick);
                 const float lower =
                     Band(std::hypot(dx, dy - ring * 1.05f), ring * 1.1f - thick, ring * 1.1f + thick);
                 return disc * (1.0f - std::max(upper, lower));
             };
             const float r = 0.2f * c.desc.scale;
             const float door = s.d > 0.0f ? roundel(s.X - 2.2f, s.d - 0.3f, r) : 0.0f;
             // Centred on Y = 0, so only half of this roundel lies in the picture.
             const float bonnet = s.d < 0.0f ? roundel(s.X - 0.7f, s.Y, r * 1.2f) : 0.0f;
             return WithAlpha(c.Pal(0), std::max(door, bonnet));
         }},
        {"checkerBand",
         [](const Context& c, const Sheet& s) {
             const float sq = 0.06f * c.desc.scale;
             // The band is two squares high, from d = 0.36 to 0.48 at scale 1.
             if (s.d < 0.36f || s.d > 0.36f + 2.0f * sq || s.X < 0.2f || s.X > 4.3f) return Color::Clear();
             // Column plus row: odd sums are filled, even ones left bare, which alternates the
             // squares both ways.
             const int i =
                 static_cast<int>(std::floor(s.X / sq)) + static_cast<int>(std::floor((s.d - 0.36f) / sq));
             return WithAlpha(c.Pal(0), (i & 1) ? 1.0f : 0.0f);
         }},
        {"split",
         [](const Context& c, const Sheet& s) {
             // The edge climbs from 0.3 m below the shoulder at the nose to 0.24 m at the tail;
             // whatever lies below it is coloured.
             const float edge = 0.3f - 0.06f * s.X / kLength;
             return WithAlpha(c.Pal(0), Smooth(edge - kAa, edge + kAa, s.d));
         }},
        {"gradient",
         [](const Context& c, const Sheet& s) {
             // Dithering-free fade in from the middle of the car to the tail.
             return WithAlpha(c.Pal(0), Smooth(1.4f, 4.3f, s.X));
         }},
        {"flames",
         [](const Context& c, const Sheet& s) {
             const float k = c.desc.scale;
             // The noise varies with Y only, so each line along the car has a single flame length.
             const float n = c.noise.Fbm(s.Y * 2.2f / k, 3.1f, 3);
             // The noise also shifts the sine's phase, which spaces the tongues unevenly. The
             // power below 1 broadens the tips and narrows the gaps between them.
             const float tongue = std::pow(std::fabs(std::sin(s.Y * 7.5f / k + 6.0f * n)), 0.6f);
             // Flames run from the nose to between 0.9 and 2.9 m back at scale 1.
             const float reach = (0.9f + 1.5f * tongue + 0.5f * n) * k;
             if (s.X > reach) return Color::Clear();
             const float t = s.X / reach;
             // Colours follow the share of each flame's own length, so short and long tongues both
             // run through the three colours.
             const Color hot = t < 0.45f ? Color::Lerp(c.Pal(0), c.Pal(1), t / 0.45f)
                                         : Color::Lerp(c.Pal(1), c.Pal(2), (t - 0.45f) / 0.55f);
             return WithAlpha(hot, Inside(s.X - reach));
         }},
        {"waves",
         [](const Context& c, const Sheet& s) {
             if (s.d < 0.0f) return Color::Clear();
             const float k = c.desc.scale;
             for (int w = 0; w < 3; ++w) {
                 // Despite its name this is the band's upper edge; the band lies below it. The
                 // phase step of 1.7 keeps the three waves from moving in parallel.
                 const float centre = 0.16f + 0.1f * w + 0.05f * std::sin(s.X * 2.6f / k + 1.7f * w);
                 const float a = Band(s.d, centre, centre + 0.045f * k);
                 // The first wave found wins, so where waves meet the lower index lies on top.
                 if (a > 0.0f) return WithAlpha(c.Pal(static_cast<size_t>(w)), a);
             }
             return Color::Clear();
         }},
        {"tribal",
         [](const Context& c, const Sheet& s) {
             if (s.d < 0.0f) return Color::Clear();
             const float k = c.desc.scale;
             const float spine = 0.25f + 0.07f * std::sin(s.X * 1.7f / k);
             // One barb every 0.55 m at scale 1. The jump of t from 1 back to 0 gives each barb
             // its blunt root.
             const float phase = s.X / (0.55f * k);
             const float t = phase - std::floor(phase);  // 0 at a barb's root, 1 at its tip
             const float half = 0.16f * std::pow(1.0f - t, 1.6f) * k;
             const float bend = 0.06f * t * t * k;  // barbs curl downward toward the tail
             // Lopsided on purpose: the barb reaches its full half-width above the spine but only
             // 0.35 of it below. At the root that is 0.16 m up and 0.056 m down.
             const float a =
                 Band(s.d, spine - half + bend, spine + half * 0.35f + bend) * Band(s.X, 0.15f, 4.1f);
             return WithAlpha(c.Pal(0), a);
         }},
        {"splatter",
         [](const Context& c, const Sheet& s) {
             for (size_t i = 0; i < c.shapes.size(); ++i) {
                 const Vec3& b = c.shapes[i];
                 if (std::fabs(s.X - b.x) > 1.2f * b.z || std::fabs(s.Y - b.y) > 1.2f * b.z) continue;
                 // Moves the outline in or out by up to an eighth of the radius. Adding i gives
                 // each blob its own stretch of noise.
                 const float wobble =
                     0.25f * (c.noise.At(s.X * 9.0f + static_cast<float>(i), s.Y * 9.0f) - 0.5f);
                 const float dist = std::hypot(s.X - b.x, s.Y - b.y) / b.z - 1.0f + wobble;
                 // dist is in radii; multiplying by the size turns it back into metres for the
                 // edge softening. The first matching blob decides the pixel.
                 if (dist < 0.1f) return WithAlpha(c.Pal(i), Inside(dist * b.z));
             }
             return Color::Clear();
         }},
        {"sunset",
         [](const Context& c, const Sheet& s) {
             const float t = Clamp01((s.d + 0.05f) / 0.62f);
             // The limit matters at t = 1, where t * 5 would name a sixth band. At d = 0.2, t is
             // about 0.403, which gives band 2 at its very start, inside the gap.
             const size_t band = std::min<size_t>(static_cast<size_t>(t * 5.0f), 4);
             const float within = t * 5.0f - static_cast<float>(band);
             // Thin gaps that widen toward the top, as on a seventies stripe kit.
             const float gap = 0.06f + 0.2f * (1.0f - t);
             const float a = Smooth(gap * 0.5f, gap * 0.5f + 0.04f, within) * Smooth(-0.05f, 0.02f, s.d) *
                             Band(s.X, 0.1f, 4.4f);
             return WithAlpha(c.Pal(band), a);
         }},
        {"hearts",
         [](const Context& c, const Sheet& s) {
             for (size_t i = 0; i < c.shapes.size(); ++i) {
                 const Vec3& h = c.shapes[i];
                 if (std::fabs(s.X - h.x) > 1.3f * h.z || std::fabs(s.Y - h.y) > 1.3f * h.z) continue;
                 // Dividing by the size brings the pixel to the unit heart, and multiplying
                 // afterwards returns to metres. y is flipped because Y grows down the flank while
                 // the heart's y points up.
                 const float d = HeartDistance((s.X - h.x) / h.z, (h.y - s.Y) / h.z) * h.z;
                 if (d < kAa) return WithAlpha(c.Pal(i), Inside(d));
             }
             return Color::Clear();
         }},
        {"stars",
         [](const Context& c, const Sheet& s) {
             for (size_t i = 0; i < c.shapes.size(); ++i) {
                 const Vec3& h = c.shapes[i];
                 if (std::fabs(s.X - h.x) > 1.1f * h.z || std::fabs(s.Y - h.y) > 1.1f * h.z) continue;
                 // Same conversion as for hearts; overlapping stars are likewise settled by the
                 // first in the list.
                 const float d = StarDistance((s.X - h.x) / h.z, (h.y - s.Y) / h.z) * h.z;
                 if (d < kAa) return WithAlpha(c.Pal(i), Inside(d));
             }
             return Color::Clear();
         }},
        {"shards",
         [](const Context& c, const Sheet& s) {
             // Voronoi cells, some filled, with a bare seam between them.
             float best = 1e9f, second = 1e9f;
             size_t owner = 0;
             for (size_t i = 0; i < c.shapes.size(); ++i) {
                 const float d = std::hypot(s.X - c.shapes[i].x, s.Y - c.shapes[i].y);
                 if (d < best) {
                     // The old nearest becomes the second nearest; both distances are needed for
                     // the seam.
                     second = best;
                     best = d;
                     owner = i;
                 } else if (d < second) {
                     second = d;
                 }
             }
             // For this pattern the third value is no size but a random number per cell: those
             // below 0.45 stay bare, leaving a little over half filled.
             if (c.shapes[owner].z < 0.45f) return Color::Clear();
             // Zero on the border between two cells and growing inward. The fill starts at 0.01
             // and is full at 0.016.
             const float seam = 0.5f * (second - best);
             return WithAlpha(c.Pal(owner), Smooth(0.01f, 0.01f + kAa, seam) * Band(s.X, 0.05f, 4.45f));
         }},
        {"dots",
         [](const Context& c, const Sheet& s) {
             const float pitch = 0.09f * c.desc.scale;
             const float cx = (std::floor(s.X / pitch) + 0.5f) * pitch,
                         cy = (std::floor(s.Y / pitch) + 0.5f) * pitch;
             // The radius is taken at the cell's centre, not at the pixel, so that each dot stays
             // round. It grows toward the tail until neighbours touch at half the pitch; at cx =
             // 2.4 it is half of that.
             const float r = pitch * 0.5f * Smooth(0.6f, 4.2f, cx);
             // Six equal zones of 0.75 m along the car, one palette entry each.
             const size_t hue = static_cast<size_t>(std::floor(s.X / (kLength / 6.0f)));
             return WithAlpha(c.Pal(hue), Inside(std::hypot(s.X - cx, s.Y - cy) - r));
         }},
        {"woodland",
         [](const Context& c, const Sheet& s) {
             return Camo(c, s, 1.6f, 1.6f, {0.5f, 0.55f, 0.62f});
         }},
        {"desert",
         [](const Context& c, const Sheet& s) {
             return Camo(c, s, 1.2f, 1.2f, {0.48f, 0.56f, 0.6f});
         }},
        {"urban",
         [](const Context& c, const Sheet& s) {
             return Camo(c, s, 2.2f, 2.2f, {0.5f, 0.56f, 0.6f});
         }},
        {"digital",
         [](const Context& c, const Sheet& s) {
             // The cell grows with scale here, in step with the patches that Camo enlarges.
             return Camo(c, s, 1.7f, 1.7f, {0.5f, 0.56f, 0.62f}, 0.045f * c.desc.scale);
         }},
        {"snow",
         [](const Context& c, const Sheet& s) {
             return Camo(c, s, 1.4f, 1.4f, {0.55f, 0.62f, 0.68f});
         }},
        {"arctic",
         [](const Context& c, const Sheet& s) {
             // A lower frequency along X than along Y stretches the patches along the car.
             return Camo(c, s, 1.0f, 2.2f, {0.5f, 0.58f, 0.64f}, 0.07f * c.desc.scale);
         }},
        {"jungle",
         [](const Context& c, const Sheet& s) {
             // The reverse of "arctic": the patches are drawn out round the girth.
             return Camo(c, s, 2.8f, 1.1f, {0.46f, 0.54f, 0.6f});
         }},
        {"tiger",
         [](const Context& c, const Sheet& s) {
             const float k = c.desc.scale;
             const float warp = 0.35f * c.noise.Fbm(s.X * 1.5f / k, s.Y * 1.5f / k, 3);
             // The noise bends the stripes and the Y term leans them; the spacing is 0.32 m at
             // scale 1.
             const float phase = (s.X + warp + 0.12f * s.Y) / (0.32f * k);
             const float t = phase - std::floor(phase);
             // floor(phase) numbers the stripe, so each one gets its own width, 0.18 to 0.38 of
             // the spacing, varying gently along Y.
             const float width = 0.18f + 0.2f * c.noise.At(std::floor(phase) * 3.1f, 0.5f + s.Y * 1.3f / k);
             // Stripes are fullest near or below the shoulder and thin out toward the roof's
             // centre line.
             const float taper =
                 1.0f -
                 Smooth(0.2f, 1.5f, std::fabs(s.Y - 0.95f - 0.3f * c.noise.At(std::floor(phase), 7.0f)));
             Color out = c.Pal(0);
             // Only half as wide behind the middle as ahead of it. Even the widest runs from 0.12
             // to 0.69, clear of the wrap where the stripe number changes.
             out = Color::Lerp(out, c.Pal(1), Band(t, 0.5f - width * taper, 0.5f + width * taper * 0.5f));
             out.a = 1.0f;
             return out;
         }},
    };
    return list;
}

// Used when a design lists no colours. Order matters: flames go from root to tip, sunset from top
// to bottom, dots from nose to tail. The last return ensures at least one colour for Context::Pal.
std::vector<Color> DefaultPalette(const std::string& pattern) {
    const Color white = Color::White();
    if (pattern == "flames")
        return {Rgb(1.0f, 0.92f, 0.3f), Rgb(1.0f, 0.5f, 0.05f), Rgb(0.85f, 0.08f, 0.04f)};
    if (pattern == "waves")
        return {Rgb(0.1f, 0.45f, 0.85f), Rgb(0.3f, 0.75f, 0.95f), Rgb(0.95f, 0.97f, 1.0f)};
    if (pattern == "splatter")
        return {Rgb(0.95f, 0.2f, 0.5f), Rgb(0.2f, 0.8f, 0.95f), Rgb(1.0f, 0.85f, 0.1f),
                Rgb(0.5f, 0.95f, 0.3f), Rgb(0.6f, 0.3f, 0.9f)};
    if (pattern == "sunset")
        return {Rgb(1.0f, 0.86f, 0.25f), Rgb(1.0f, 0.6f, 0.15f), Rgb(0.95f, 0.35f, 0.3f),
                Rgb(0.8f, 0.2f, 0.45f), Rgb(0.45f, 0.15f, 0.5f)};
    if (pattern == "hearts") return {Rgb(0.95f, 0.15f, 0.35f), Rgb(1.0f, 0.5f, 0.7f), Rgb(0.8f, 0.05f, 0.2f)};
    if (pattern == "stars") return {Rgb(1.0f, 0.85f, 0.2f), white, Rgb(0.3f, 0.7f, 1.0f)};
    if (pattern == "shards")
        return {Rgb(0.1f, 0.8f, 0.9f), Rgb(0.9f, 0.2f, 0.6f), Rgb(0.98f, 0.8f, 0.1f), Rgb(0.25f, 0.3f, 0.9f),
                white};
    if (pattern == "dots")
        return {Rgb(1.0f, 0.25f, 0.25f), Rgb(1.0f, 0.65f, 0.1f), Rgb(1.0f, 0.95f, 0.2f),
                Rgb(0.3f, 0.9f, 0.35f),  Rgb(0.25f, 0.6f, 1.0f), Rgb(0.6f, 0.3f, 0.95f)};
    // The camouflage palettes need four entries: the base colour, then Camo's three layers from
    // bottom to top.
    if (pattern == "woodland")
        return {Rgb(0.3f, 0.36f, 0.2f), Rgb(0.46f, 0.38f, 0.24f), Rgb(0.15f, 0.2f, 0.12f),
                Rgb(0.07f, 0.07f, 0.06f)};
    if (pattern == "desert")
        return {Rgb(0.78f, 0.68f, 0.5f), Rgb(0.64f, 0.52f, 0.36f), Rgb(0.5f, 0.4f, 0.27f),
                Rgb(0.88f, 0.8f, 0.64f)};
    if (pattern == "urban")
        return {Rgb(0.56f, 0.57f, 0.59f), Rgb(0.33f, 0.34f, 0.36f), Rgb(0.13f, 0.13f, 0.14f),
                Rgb(0.84f, 0.85f, 0.86f)};
    if (pattern == "digital")
        return {Rgb(0.36f, 0.42f, 0.28f), Rgb(0.52f, 0.5f, 0.38f), Rgb(0.2f, 0.26f, 0.16f),
                Rgb(0.1f, 0.11f, 0.09f)};
    if (pattern == "snow")
        return {Rgb(0.96f, 0.96f, 0.98f), Rgb(0.8f, 0.82f, 0.86f), Rgb(0.62f, 0.64f, 0.68f),
                Rgb(0.38f, 0.4f, 0.44f)};
    if (pattern == "arctic")
        return {Rgb(0.93f, 0.96f, 0.99f), Rgb(0.72f, 0.84f, 0.94f), Rgb(0.5f, 0.62f, 0.74f),
                Rgb(0.3f, 0.38f, 0.48f)};
    if (pattern == "jungle")
        return {Rgb(0.17f, 0.3f, 0.13f), Rgb(0.38f, 0.52f, 0.17f), Rgb(0.28f, 0.22f, 0.13f),
                Rgb(0.06f, 0.1f, 0.06f)};
    // Base coat first, then the stripe.
    if (pattern == "tiger") return {Rgb(0.95f, 0.55f, 0.12f), Rgb(0.05f, 0.04f, 0.03f)};
    return {white};
}

// Shapes scattered over the picture for the patterns that need them: (X, Y, size).
std::vector<Vec3> PlaceShapes(const std::string& pattern, uint32_t seed, float scale) {
    // The arithmetic is unsigned, so large seeds wrap round in a defined way.
    Rng rng{RandomStream(seed * 2654435761u + 12345u)};
    // These discarded draws belong to the sequence: another count would move the shapes of
    // existing designs.
    for (int i = 0; i < 4; ++i)
        rng.Next();
    std::vector<Vec3> out;
    const float girth = kTop + kFlank;
    if (pattern == "splatter") {
        for (int i = 0; i < 26; ++i) {
            // Squaring favours small blobs: a draw of 0.5 gives a radius of 0.08 at scale 1, while
            // the largest is 0.245.
            const float r = std::pow(rng.Next(), 2.0f) * 0.22f * scale + 0.025f;
            const Vec3 blob(rng.Range(0.2f, kLength - 0.2f), rng.Range(0.05f, girth - 0.05f), r);
            out.push_back(blob);
            // Droplets thrown off the blob.
            const int drops = static_cast<int>(rng.Range(0.0f, 4.0f));
            for (int k = 0; k < drops; ++k) {
                // At least 1.3 radii out and at most a quarter radius in size, droplets stay clear
                // of the blob's nominal circle. They follow it in the list and so take the next
                // palette colours.
                const float a = rng.Range(0.0f, 2.0f * kPi), d = r * rng.Range(1.3f, 2.2f);
                out.emplace_back(blob.x + d * std::cos(a), blob.y + d * std::sin(a),
                                 r * rng.Range(0.12f, 0.25f));
            }
        }
    } else if (pattern == "hearts" || pattern == "stars") {
        // Jittered grid, smaller toward the front.
        const float pitch = 0.32f * scale;
        // The scale must be above zero, or x would never advance. At scale 1 the grid has 14 by 5
        // places.
        for (float x = 0.5f * pitch; x < kLength; x += pitch)
            for (float y = 0.5f * pitch; y < girth; y += pitch) {
                // Leaves about a third of the places empty, to break up the grid.
                if (rng.Next() < 0.35f) continue;
                // The last factor runs from 0.5 at the nose to 1 at the tail.
                const float size = pitch * rng.Range(0.22f, 0.4f) * (0.5f + 0.5f * x / kLength);
                out.emplace_back(x + rng.Range(-0.25f, 0.25f) * pitch, y + rng.Range(-0.25f, 0.25f) * pitch,
                                 size);
            }
    } else if (pattern == "shards") {
        // 40 cells at scale 1 and 8 at scale 5; the floor of 0.3 stops the count at 133 for small
        // scales.
        for (int i = 0; i < static_cast<int>(40.0f / std::max(scale, 0.3f)); ++i)
            out.emplace_back(rng.Range(0.0f, kLength), rng.Range(0.0f, girth), rng.Next());
    }
    return out;
}

// Returns null for an unknown name, which both callers turn into a ContentError.
const Pattern* FindPattern(const std::string& name) {
    for (const auto& [n, p] : Patterns())
        if (n == name) return &p;
    return nullptr;
}

}  // namespace

const std::vector<std::string>& VinylPatternNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& entry : Patterns())
            n.push_back(entry.first);
        return n;
    }();
    return names;
}

const std::vector<std::string>& VinylFamilyNames() {
    static const std::vector<std::string> names = {"Plain", "Colorful", "Camouflage"};
    return names;
}

// Fields that are absent keep VinylDesc's defaults; unknown ones are refused, so a misspelt key
// does not pass unnoticed.
VinylDesc ParseVinylSpec(const nlohmann::json& j) {
    if (!j.is_object()) throw ContentError("vinyl: the file must be a JSON object");
    VinylDesc s;
    for (const auto& [key, value] : j.items()) {
        if (key == "pattern") {
            if (!value.is_string()) throw ContentError("vinyl: \"pattern\" must be a text");
            s.pattern = value.get<std::string>();
        } else if (key == "seed") {
            // Compared as 64-bit before narrowing: 4294967296 is refused instead of wrapping to
            // seed 0.
            if (!value.is_number_integer() || value.get<int64_t>() < 0 || value.get<int64_t>() > 0xffffffffLL)
                throw ContentError("vinyl: \"seed\" must be a whole number 0 ... 4294967295");
            s.seed = static_cast<uint32_t>(value.get<int64_t>());
        } else if (key == "size") {
            if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() ||
                !value[1].is_number_integer())
                throw ContentError("vinyl: \"size\" must be [width, height]");
            s.width = value[0].get<int>();
            s.height = value[1].get<int>();
            if (s.width < 16 || s.height < 16 || s.width > 2048 || s.height > 2048)
                throw ContentError("vinyl: \"size\" must be 16 ... 2048 pixels each way");
        } else if (key == "scale") {
            // The patterns divide by scale, so zero must not get through.
            if (!value.is_number() || value.get<double>() < 0.2 || value.get<double>() > 5.0)
                throw ContentError("vinyl: \"scale\" must be a number 0.2 ... 5");
            s.scale = value.get<float>();
        } else if (key == "colors") {
            if (!value.is_array() || value.empty() || value.size() > 16)
                throw ContentError("vinyl: \"colors\" must be a list of 1 ... 16 colours");
            for (const auto& c : value) {
                if (!c.is_array() || (c.size() != 3 && c.size() != 4))
                    throw ContentError("vinyl: a colour is [r, g, b] or [r, g, b, a]");
                // Alpha starts at 1, so a colour of three channels is opaque.
                float v[4] = {0, 0, 0, 1};
                for (size_t i = 0; i < c.size(); ++i) {
                    if (!c[i].is_number() || c[i].get<double>() < 0.0 || c[i].get<double>() > 1.0)
                        throw ContentError("vinyl: colour channels must be numbers 0 ... 1");
                    v[i] = c[i].get<float>();
                }
                s.colors.emplace_back(v[0], v[1], v[2], v[3]);
            }
        } else {
            throw ContentError("vinyl: unknown field \"" + key + "\"");
        }
    }
    // Checked after the loop, so that the default pattern is covered too when the key is absent.
    if (!FindPattern(s.pattern)) throw ContentError("vinyl: unknown pattern \"" + s.pattern + "\"");
    return s;
}

std::shared_ptr<Texture> MakeVinylTexture(const VinylDesc& desc) {
    const Pattern* pattern = FindPattern(desc.pattern);
    // Checked again for descriptions that did not come from ParseVinylSpec; their other fields are
    // taken as they are.
    if (!pattern) throw ContentError("vinyl: unknown pattern \"" + desc.pattern + "\"");
    Context c{desc, ValueNoise(desc.seed), desc.colors.empty() ? DefaultPalette(desc.pattern) : desc.colors,
              PlaceShapes(desc.pattern, desc.seed, desc.scale)};
    auto tex = std::make_shared<Texture>(desc.width, desc.height);
    for (int y = 0; y < desc.height; ++y)
        for (int x = 0; x < desc.width; ++x) {
            // Samples at pixel centres: a width of 4 gives u = 0.125, 0.375, 0.625 and 0.875,
            // never the outer edges themselves.
            const Sheet s = At((x + 0.5f) / desc.width, (y + 0.5f) / desc.height);
            Color col = (*pattern)(c, s);
            // Patterns may return a palette colour with zero alpha; this gives uncovered pixels
            // one common value.
            if (col.a <= 0.0f) col = Color::Clear();
            tex->SetPixel(x, y, col);
        }
    // Clamping keeps filtering at the nose from picking up pixels of the tail, and the other way
    // round.
    tex->SetWrapMode(WrapMode::Clamp);
    tex->Apply();
    return tex;
}

void RegisterVinylLoader() {
    Resources::RegisterLoader(".vinyl", [](const AssetSource& source) -> std::shared_ptr<Asset> {
        // The last argument turns off the JSON library's exceptions; broken text comes back as a
        // discarded value and is reported as a ContentError like the other faults.
        nlohmann::json j = nlohmann::json::parse(source.bytes, nullptr, false);
        if (j.is_discarded()) throw ContentError("vinyl: not valid JSON");
        return MakeVinylTexture(ParseVinylSpec(j));
    });
}

}  // namespace dg
