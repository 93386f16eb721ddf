/*
 * Builds a wheel rim from a handful of numbers: a swept barrel, spokes or a drilled disc, and a
 * hub with its nuts. GenerateRim starts from a named design, writes the caller's overrides over it
 * and hands the result to BuildRim, which checks the main sizes before adding the pieces to one
 * ZoneMeshBuilder. The pieces are not welded but overlap: spokes run from inside the hub to just
 * past the ring at the barrel's dish, so a change to one radius has to be matched in the others. X
 * is the axle, with the outer face at negative x.
 */
#include "game/car/geometry/RimMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ContentError.h"
#include "engine/render/ZoneMeshBuilder.h"
#include "engine/resources/GeneratorFields.h"
#include "engine/resources/GeneratorParams.h"

namespace dg {
namespace {

// Spokes start 4 mm inside this radius and the hub reaches 8 mm beyond it, so spoke roots are
// buried 12 mm deep.
constexpr float kHubRadius = 0.072f;
constexpr float kSpokeThickness = 0.022f;

// A design is a function rather than a stored RimParams, so every lookup gets a fresh copy that
// the caller may change.
struct DesignEntry {
    const char* name;
    RimParams (*make)();
};

// Gives the struct's defaults under a design's name; an entry below then sets just the numbers in
// which it differs.
RimParams Base(const char* name) {
    RimParams p;
    p.design = name;
    return p;
}

const DesignEntry kDesigns[] = {
    {"straight",
     [] {
         RimParams p = Base("straight");
         p.spokes = 6;
         p.spokeWidth = 0.034f;
         p.spokeWidthRim = 0.03f;
         p.concave = 0.012f;
         return p;
     }},
    {"fiveStar",
     [] {
         RimParams p = Base("fiveStar");
         p.spokes = 5;
         p.spokeWidth = 0.056f;
         p.spokeWidthRim = 0.07f;
         p.concave = 0.03f;
         return p;
     }},
    {"split",
     [] {
         RimParams p = Base("split");
         p.spokes = 5;
         p.spokeWidth = 0.04f;
         p.spokeWidthRim = 0.026f;
         p.split = 0.2f;
         p.concave = 0.025f;
         return p;
     }},
    {"twisted",
     [] {
         RimParams p = Base("twisted");
         p.spokes = 7;
         p.spokeWidth = 0.03f;
         p.spokeWidthRim = 0.036f;
         p.twist = 0.55f;
         p.concave = 0.02f;
         return p;
     }},
    {"mesh",
     [] {
         RimParams p = Base("mesh");
         p.spokes = 10;
         p.spokeWidth = 0.016f;
         p.spokeWidthRim = 0.016f;
         p.twist = 0.5f;
         p.crossed = true;
         p.concave = 0.01f;
         p.dish = 0.03f;
         return p;
     }},
    {"disc",
     [] {
         RimParams p = Base("disc");
         p.spokes = 6;
         p.holeRadius = 0.036f;
         p.holeCentre = 0.145f;
         p.concave = 0.008f;
         return p;
     }},
    {"dish",
     [] {
         RimParams p = Base("dish");
         p.spokes = 8;
         p.spokeWidth = 0.026f;
         p.spokeWidthRim = 0.032f;
         p.concave = 0.0f;
         p.dish = 0.075f;
         return p;
     }},
    {"multi",
     [] {
         RimParams p = Base("multi");
         p.spokes = 10;
         p.spokeWidth = 0.022f;
         p.spokeWidthRim = 0.02f;
         p.concave = 0.035f;
         return p;
     }},
    {"turbine",
     [] {
         RimParams p = Base("turbine");
         p.spokes = 14;
         p.spokeWidth = 0.024f;
         p.spokeWidthRim = 0.05f;
         p.twist = 0.9f;
         p.concave = 0.015f;
         return p;
     }},
    {"steelie",
     [] {
         RimParams p = Base("steelie");
         p.spokes = 8;
         p.holeRadius = 0.017f;
         p.holeCentre = 0.16f;
         p.concave = 0.045f;
         p.lugs = 4;
         p.dish = 0.02f;
         return p;
     }},
    {"ySpoke",
     [] {
         RimParams p = Base("ySpoke");
         p.spokes = 5;
         p.spokeWidth = 0.044f;
         p.spokeWidthRim = 0.024f;
         p.split = 0.26f;
         p.splitStart = 0.5f;
         p.concave = 0.03f;
         return p;
     }},
};

// Barrel, lips and the dish ring as one swept cross-section.
void AddBarrel(ZoneMeshBuilder& out, const RimParams& p, float spokeRing) {
    // With a width of 0.20 and a dish of 0.012, xo is -0.1, xi is 0.1 and the spoke ring starts at
    // xd = -0.088. Profile points are {radius, x}; the last repeats the first, which closes the
    // section.
    const float R = p.radius, xo = -0.5f * p.width, xi = 0.5f * p.width;
    const float lipH = 0.014f, lipT = 0.012f, wall = 0.008f;
    const float xd = xo + p.dish;
    ZoneMeshBuilder::Lathe l;
    l.axis = {1, 0, 0};
    l.reference = {0, 1, 0};
    l.segments = p.segments;
    l.creaseDegrees = 42.0f;
    // Around the material: the tyre seat toward the outer lip, down the lip's face, the dish in to the spoke
    // ring, the barrel's inside back to the inner flange.
    l.profile = {
        {R + 0.008f, xi - 0.004f},
        {R, xi - 0.01f},
        {R, xo + 0.006f},
        {R + lipH, xo + 0.002f},
        {R + lipH - 0.002f, xo - 0.6f * lipT},
        {R + 0.4f * lipH, xo - lipT},
        {R - 0.006f, xo - lipT},
        {R - 0.014f, xo - lipT + 0.005f},
        {spokeRing, xd},
        {spokeRing, xd + 0.012f},
        {R - wall, xd + 0.02f},
        {R - wall, xi - 0.008f},
        {R - wall + 0.002f, xi},
        {R + 0.008f, xi},
        {R + 0.008f, xi - 0.004f},
    };
    // Zones belong to the edges between points, hence one fewer than the points.
    l.zones.assign(l.profile.size() - 1, 0);
    out.AddLathe(l);
}

// One spoke as a ribbon from the hub to the dish ring: centre angle and half-width (metres) along it.
struct SpokeShape {
    // Angles are radians about X, with 0 toward +y and growing toward +z; widths are metres.
    float angle0;  // at the hub
    float twist;   // extra angle at the rim (grows with t^2)
    float offset;  // extra angle at the rim for one half of a split spoke
    float offsetStart;
    float width0, width1;
    bool flat;  // a disc sector: flat face, full-width back
    float holeRadius, holeCentre, sector;
};

// Sweeps a closed cross-section from r0 to r1: a row of the grid is one radius, the columns go
// round the section, and wrapCols joins the last column to the first.
void AddSpoke(ZoneMeshBuilder& out, const RimParams& p, const SpokeShape& s, float r0, float r1) {
    std::vector<float> ts;
    // A disc sector needs more rows than a plain spoke because its edges follow the round hole.
    const int steps = s.holeRadius > 0.0f ? 10 : 4;
    for (int k = 0; k <= steps; ++k)
        ts.push_back(static_cast<float>(k) / steps);
    if (s.holeRadius > 0.0f) {
        // Cut the hole's edges exactly.
        for (float r : {s.holeCentre - s.holeRadius, s.holeCentre + s.holeRadius})
            if (r > r0 && r < r1) ts.push_back((r - r0) / (r1 - r0));
        // Rows must run from hub to rim; the hole's radii were appended at the end and would fold
        // the ribbon back on itself.
        std::sort(ts.begin(), ts.end());
    }
    const float xo = -0.5f * p.width + p.dish;
    ZoneMeshBuilder::Grid g;
    g.rows = static_cast<int>(ts.size());
    g.cols = s.flat ? 4 : 5;
    g.wrapCols = true;
    g.creaseDegrees = 50.0f;
    for (float t : ts) {
        const float r = Lerp(r0, r1, t);
        // The square makes a spoke leave the hub almost radially and bend further out: with a
        // twist of 0.9 it has turned 0.225 at half length and 0.9 at the rim.
        float centre = s.angle0 + s.twist * t * t;
        if (s.offset != 0.0f)
            centre += s.offset * std::pow(std::max(0.0f, (t - s.offsetStart) / (1.0f - s.offsetStart)), 1.2f);
        // Dividing by the radius turns metres into an angle: a width of 0.056 at r = 0.068 gives a
        // half-width of about 0.41 rad, and the same width further out gives less.
        float half = 0.5f * Lerp(s.width0, s.width1, t) / r;  // radians
        if (s.flat) {
            half = 0.5f * s.sector;
            const float d = r - s.holeCentre;
            if (std::fabs(d) < s.holeRadius) {
                const float chord = std::sqrt(s.holeRadius * s.holeRadius - d * d);
                // Takes half of the hole's opening off each edge of the sector. For "disc" at r =
                // 0.145 the chord is 0.036, so asin gives 0.251 rad and the half-sector shrinks
                // from 0.524 to 0.273. The limits keep asin in its domain and stop the two edges
                // from crossing when the hole is wider than the sector.
                half = std::max(0.0f, half - std::asin(std::min(1.0f, chord / r)));
            }
        }
        // The face is deepest at the hub and comes forward to the ring. "fiveStar" at the default
        // width has xo = -0.088 and concave 0.03: x is -0.058 at the hub, about -0.077 halfway and
        // -0.088 at the rim.
        const float xf = xo + p.concave * std::pow(1.0f - t, 1.5f);
        const float crown = s.flat ? 0.0f : 0.004f;
        const float bevel = s.flat ? 0.0f : 0.004f;
        const float back = s.flat ? 1.0f : 0.85f;
        const float thick = s.flat ? 0.012f : kSpokeThickness;
        // A spoke has a ridge 4 mm forward along its middle, edges 4 mm back and a narrower rear.
        // A disc sector keeps its full width at the back so that neighbouring sectors meet along
        // their whole edge.
        const Vec2 ridged[5] = {{half, xf + bevel},
                                {0.0f, xf - crown},
                                {-half, xf + bevel},
                                {-back * half, xf + thick},
                                {back * half, xf + thick}};
        const Vec2 flat[4] = {{half, xf}, {-half, xf}, {-half, xf + thick}, {half, xf + thick}};
        for (int k = 0; k < g.cols; ++k) {
            const Vec2& c = s.flat ? flat[k] : ridged[k];
            const float a = centre + c.x;
            g.positions.emplace_back(c.y, r * std::cos(a), r * std::sin(a));
        }
    }
    // The front faces must look toward -x: reverse the loop if they do not.
    const Vec3 n = glm::cross(g.positions[static_cast<size_t>(g.cols + 1)] - g.positions[0],
                              g.positions[1] - g.positions[static_cast<size_t>(g.cols)]);
    if (n.x > 0.0f)
        for (int row = 0; row < g.rows; ++row) {
            // Only the order within a row is turned round; reversing the rows as well would
            // restore the old winding.
            auto first = g.positions.begin() + row * g.cols;
            std::reverse(first, first + g.cols);
        }
    g.zoneOf = [](int, int) { return 0; };
    out.AddGrid(g);
}

void AddHub(ZoneMeshBuilder& out, const RimParams& p, float xHub) {
    ZoneMeshBuilder::Lathe l;
    l.axis = {1, 0, 0};
    l.reference = {0, 1, 0};
    l.segments = 16;
    l.creaseDegrees = 40.0f;
    const float rh = kHubRadius + 0.008f;
    // The hub's back stops short of the brake disc's hat.
    const float back = std::max(std::min(xHub + 0.04f, -0.016f), xHub + 0.008f);
    l.profile = {{rh, back},           {rh, xHub + 0.004f},     {rh - 0.005f, xHub},
                 {0.036f, xHub},       {0.033f, xHub - 0.006f}, {0.02f, xHub - 0.011f},
                 {0.0f, xHub - 0.013f}};
    // The first three edges are the painted hub; the last three, from radius 0.036 inward, are the
    // centre cap.
    l.zones = {0, 0, 0, 1, 1, 1};
    out.AddLathe(l);
    // Lug nuts on the bolt circle.
    const int lugs = std::clamp(p.lugs, 3, 8);
    for (int k = 0; k < lugs; ++k) {
        const float a = 2.0f * kPi * (k + 0.5f) / lugs;
        ZoneMeshBuilder::Lathe n;
        // Nuts of radius 0.0095 on a 0.052 circle span 0.0425 to 0.0615, clear of the cap and
        // within the hub's flat face.
        n.centre = {xHub, 0.052f * std::cos(a), 0.052f * std::sin(a)};
        // The axis points out of the face, so height 0.011 is the nut's top and -0.002 sinks its
        // foot into the hub, leaving no gap. Six segments make it a hexagon.
        n.axis = {-1, 0, 0};
        n.reference = {0, 1, 0};
        n.segments = 6;
        n.creaseDegrees = 35.0f;
        n.profile = {{0.0f, 0.011f}, {0.0095f, 0.011f}, {0.0095f, -0.002f}};
        n.zones = {1, 1};
        out.AddLathe(n);
    }
}

}  // namespace

const std::vector<std::string>& RimDesignNames() {
    // Built on the first call and kept in table order; the returned reference stays valid until
    // the program exits.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& d : kDesigns)
            n.emplace_back(d.name);
        return n;
    }();
    return names;
}

RimParams RimDesign(std::string_view name) {
    for (const auto& d : kDesigns)
        if (name == d.name) return d.make();
    throw ContentError("rim: unknown design \"" + std::string(name) + "\"");
}

std::shared_ptr<Mesh> BuildRim(const RimParams& p) {
    // The lower bound also keeps the spoke's outer end, radius - 0.022, beyond its start at 0.068.
    if (p.radius < 0.1f || p.radius > 0.5f) throw ContentError("rim: radius must be 0.1 ... 0.5 m");
    if (p.width < 0.08f || p.width > 0.5f) throw ContentError("rim: width must be 0.08 ... 0.5 m");
    if (p.spokes < 1 || p.spokes > 40) throw ContentError("rim: spokes must be 1 ... 40");
    // Keeps the ring in front of the barrel's inner end. At the smallest width, 0.08, the largest
    // dish is 0.048: the ring's back edge then lies at x = 0.028, still short of 0.032.
    if (p.dish < 0.0f || p.dish > 0.6f * p.width)
        throw ContentError("rim: dish must be 0 ... 0.6 of the width");
    ZoneMeshBuilder out(2);
    const float ring = p.radius - 0.026f;
    AddBarrel(out, p, ring);
    const float r0 = kHubRadius - 0.004f, r1 = ring + 0.004f;
    const float step = 2.0f * kPi / static_cast<float>(p.spokes);
    for (int k = 0; k < p.spokes; ++k) {
        SpokeShape s{};
        s.angle0 = step * k;
        s.width0 = p.spokeWidth;
        s.width1 = p.spokeWidthRim;
        s.twist = p.twist;
        if (p.holeRadius > 0.0f) {
            // A disc sector; its two edges are cut by half a hole each, so the holes sit between sectors.
            s.flat = true;
            s.sector = step;
            // Half a step moves the sector's edges onto multiples of step, which is where the
            // holes are centred.
            s.angle0 += 0.5f * step;
            s.holeRadius = p.holeRadius;
            s.holeCentre = p.holeCentre;
            AddSpoke(out, p, s, r0, r1);
            // A hole radius takes precedence: split and crossed have no effect on a disc.
            continue;
        }
        if (p.split > 0.0f) {
            for (float side : {-1.0f, 1.0f}) {
                SpokeShape h = s;
                h.offset = 0.5f * side * p.split;
                h.offsetStart = p.splitStart;
                // Both halves share one centre line until splitStart, then part by half the split
                // angle each. "ySpoke" gives each half 0.55 of 0.044 m at the hub; "split", which
                // parts from the hub on, gives each half of 0.04 m.
                h.width0 = p.splitStart > 0.0f ? p.spokeWidth * 0.55f : p.spokeWidth * 0.5f;
                AddSpoke(out, p, h, r0, r1);
            }
        } else {
            AddSpoke(out, p, s, r0, r1);
        }
        if (p.crossed) {
            SpokeShape c = s;
            // The second set starts midway between the first and turns the other way. In "mesh"
            // the step is 0.628, so neighbours 0.314 apart with twists of 0.5 and -0.5 first cross
            // where t * t = 0.628 / 2, at about t = 0.56.
            c.angle0 += 0.5f * step;
            c.twist = -p.twist;
            AddSpoke(out, p, c, r0, r1);
        }
    }
    // The extra 6 mm brings the hub's face forward of the spoke roots, whose ridge stands out by 4
    // mm.
    AddHub(out, p, -0.5f * p.width + p.dish + p.concave - 0.006f);
    return out.Build();
}

std::shared_ptr<Mesh> GenerateRim(const GeneratorParams& params) {
    // The design gives the defaults the other numbers override.
    static const GeneratorFields<RimParams> fields = GeneratorFields<RimParams>()
                                                         .Float("radius", &RimParams::radius)
                                                         .Float("width", &RimParams::width)
                                                         .Int("spokes", &RimParams::spokes, 1, 40)
                                                         .Float("spokeWidth", &RimParams::spokeWidth)
                                                         .Float("spokeWidthRim", &RimParams::spokeWidthRim)
                                                         .Float("twist", &RimParams::twist)
                                                         .Float("split", &RimParams::split)
                                                         .Float("splitStart", &RimParams::splitStart)
                                                         .Bool("crossed", &RimParams::crossed)
                                                         .Float("concave", &RimParams::concave)
                                                         .Float("dish", &RimParams::dish)
                                                         .Float("holeRadius", &RimParams::holeRadius)
                                                         .Float("holeCentre", &RimParams::holeCentre)
                                                         .Int("lugs", &RimParams::lugs, 3, 8)
                                                         .Int("segments", &RimParams::segments, 12, 96);
    // The design has to come first because Read writes into it: "mesh" with "spokes" 12 keeps the
    // mesh twist and crossing and changes the count.
    RimParams p = RimDesign(params.String("design", "fiveStar"));
    fields.Read(params, p);
    // The spoke code divides by 1 - splitStart, so the value must stay below 1.
    p.splitStart = std::clamp(p.splitStart, 0.0f, 0.9f);
    return BuildRim(p);
}

}  // namespace dg
