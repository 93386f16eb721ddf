/*
 * Builds a tyre mesh by turning a closed cross-section about the X axis. BuildTyre derives the
 * section's measures, lists its points in order (tread from +x to -x, left side down, across the
 * bead, right side up), gives each step a zone and repeats the section round the circle as a grid.
 * GenerateTyre is the way in from content data: it fills a TyreParams, checks the radius and
 * passes it on. A rim too large, a width out of range or an unknown tread throws ContentError.
 */
#include "game/car/geometry/TyreMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ContentError.h"
#include "engine/render/ZoneMeshBuilder.h"
#include "engine/resources/GeneratorFields.h"
#include "engine/resources/GeneratorParams.h"

namespace dg {
namespace {

// A corner of the cross-section: x runs along the axle, r is the distance from it, both in metres.
struct ProfilePoint {
    float x, r;
    int zone;     // of the step from this point to the next
    float notch;  // tread blocks: depth cut on every other column
};

}  // namespace

// Ids are matched exactly and an unknown one raises no error, so BuildTyre treats a mistyped size
// like "040". TyreSizeIds repeats these ids by hand: change both together.
float RimScaleForTyreSize(std::string_view id) {
    static const std::pair<const char*, float> table[] = {{"010", 1.21f}, {"020", 1.17f}, {"030", 1.09f},
                                                          {"040", 1.0f},  {"050", 0.9f},  {"060", 0.8f},
                                                          {"070", 0.75f}};
    for (const auto& [name, scale] : table)
        if (id == name) return scale;
    return 1.0f;
}

const std::vector<std::string>& TyreSizeIds() {
    static const std::vector<std::string> ids = {"010", "020", "030", "040", "050", "060", "070"};
    return ids;
}

std::shared_ptr<Mesh> BuildTyre(const TyreParams& p) {
    const float R = p.radius;
    // Size "050" gives 0.229 * 0.9 = 0.206, so at radius 0.33 the side is 0.124 high instead of
    // the 0.101 of "040".
    const float bead = p.rimRadius * RimScaleForTyreSize(p.size);
    if (bead >= R - 0.02f)
        throw ContentError("tyre: the rim leaves no room for a sidewall (radius too small)");
    // The lower limit also keeps tw positive: half is at least 0.04 and the shoulder at most 0.03.
    // The tread divides by tw.
    if (p.width < 0.08f || p.width > 0.6f) throw ContentError("tyre: width must be 0.08 ... 0.6 m");
    const float h = R - bead;
    const float half = 0.5f * p.width;
    const float shoulder = std::min(0.03f, 0.38f * h);
    const float tw = half - shoulder;  // half-width of the flat tread
    const float beadX = std::min(half - 0.008f, 0.45f * p.width);
    const float crown = 0.004f;

    int grooves = 3;
    float notch = 0.004f, grooveDepth = 0.007f;
    if (p.tread == "sport") {
        grooves = 2;
        notch = 0.003f;
    } else if (p.tread == "offroad") {
        grooves = 2;
        notch = 0.012f;
        grooveDepth = 0.012f;
    } else if (p.tread == "slick") {
        grooves = 0;
        notch = 0.0f;
    } else if (p.tread != "street") {
        throw ContentError("tyre: unknown tread \"" + p.tread + "\" (street, sport, offroad, slick)");
    }

    std::vector<ProfilePoint> prof;
    auto tread = [&](float x, float depth, float cut) {
        // The crown is a parabola: no drop at x = 0, the full 4 mm at the tread's edges, where the
        // shoulder arcs take over.
        prof.push_back({x, R - crown * (x / tw) * (x / tw) - depth, 0, cut});
    };
    // Tread from +x to -x with its grooves; blocks outside the outer grooves are notched.
    tread(tw, 0.0f, notch);
    for (int g = 0; g < grooves; ++g) {
        // Spaces the grooves evenly: three fall at 0.5, 0 and -0.5 of tw, two at a third of tw
        // either side.
        const float xg = tw * (1.0f - 2.0f * (g + 1.0f) / (grooves + 1.0f));
        const float gw = 0.006f;
        const bool outer = g == 0 || g == grooves - 1;
        const float cutOutside = (outer && xg > 0.0f) || p.tread == "offroad" ? notch : 0.0f;
        tread(xg + gw, 0.0f, cutOutside);
        tread(xg + gw - 0.0015f, grooveDepth, 0.0f);
        tread(xg - gw + 0.0015f, grooveDepth, 0.0f);
        const float cutInside = (outer && xg < 0.0f) || p.tread == "offroad" ? notch : 0.0f;
        tread(xg - gw, 0.0f, cutInside);
    }
    tread(-tw, 0.0f, notch);
    // Left shoulder and sidewall down to the bead, the bead seat across, then the right side up.
    std::vector<ProfilePoint> left;
    // Quarter-circle shoulder, sampled at 45 and 90 degrees; its start is the last tread point.
    for (float a : {0.5f, 1.0f}) {
        const float ang = a * 0.5f * kPi;
        left.push_back({-(tw + shoulder * std::sin(ang)), R - crown - shoulder * (1.0f - std::cos(ang)), 0,
                        a < 0.5f ? 0.6f * notch : 0.0f});
    }
    const float top = R - crown - shoulder;
    for (float t : {0.4f, 0.78f, 1.0f}) {
        const float bulge = 0.5f * (1.0f - std::cos(t * kPi));  // 0 at the shoulder, 1 at the bead
        // Squaring the bulge keeps the wall near full width at first and draws it in mostly close
        // to the bead.
        left.push_back({-(half - (half - beadX) * bulge * bulge), top - (top - bead) * t, 1, 0.0f});
    }
    prof.insert(prof.end(), left.begin(), left.end());
    // Mirrored and in reverse order, so the step between the two bead points becomes the seat.
    for (size_t k = left.size(); k-- > 0;)
        prof.push_back({-left[k].x, left[k].r, 0, left[k].notch});
    // Only the columns wrap, so the first point is repeated to close the section.
    prof.push_back(prof.front());
    // Zones of the steps: tread and shoulders rubber, sidewalls and bead the side material.
    for (size_t k = 0; k + 1 < prof.size(); ++k) {
        // Both ends must lie above mid-shoulder, so the lower half of each shoulder arc already
        // takes the side material.
        const bool onTread =
            prof[k].r > R - crown - shoulder * 0.5f && prof[k + 1].r > R - crown - shoulder * 0.5f;
        prof[k].zone = onTread ? 0 : 1;
    }

    ZoneMeshBuilder::Grid g;
    g.rows = static_cast<int>(prof.size());
    g.cols = std::clamp(p.segments, 12, 96);
    g.wrapCols = true;
    g.creaseDegrees = 50.0f;
    for (int k = 0; k < g.rows; ++k)
        for (int c = 0; c < g.cols; ++c) {
            const float a = 2.0f * kPi * static_cast<float>(c) / static_cast<float>(g.cols);
            const ProfilePoint& q = prof[static_cast<size_t>(k)];
            // Odd columns are cut and even ones left, which forms the blocks; an even column count
            // keeps this alternating across the wrap.
            const float r = q.r - ((c % 2) ? q.notch : 0.0f);
            g.positions.emplace_back(q.x, r * std::cos(a), r * std::sin(a));
            g.uvs.emplace_back(static_cast<float>(c) / static_cast<float>(g.cols),
                               static_cast<float>(k) / static_cast<float>(g.rows - 1));
        }
    g.zoneOf = [&prof](int r, int) { return prof[static_cast<size_t>(r)].zone; };
    ZoneMeshBuilder out(2);
    out.AddGrid(g);
    return out.Build();
}

std::shared_ptr<Mesh> GenerateTyre(const GeneratorParams& params) {
    static const GeneratorFields<TyreParams> fields = GeneratorFields<TyreParams>()
                                                          .String("size", &TyreParams::size)
                                                          .Float("radius", &TyreParams::radius)
                                                          .Float("width", &TyreParams::width)
                                                          .Float("rimRadius", &TyreParams::rimRadius)
                                                          .String("tread", &TyreParams::tread)
                                                          .Int("segments", &TyreParams::segments, 12, 96);
    TyreParams p;
    fields.Read(params, p);
    // BuildTyre has no such check on the radius; direct callers must keep to the range themselves.
    if (p.radius < 0.15f || p.radius > 0.8f) throw ContentError("tyre: radius must be 0.15 ... 0.8 m");
    return BuildTyre(p);
}

}  // namespace dg
