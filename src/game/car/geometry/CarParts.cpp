/*
 * Builds bonnets and spoilers as two-zone meshes shaped by the car body they sit on. Both
 * generators read the body numbers and a style name from the same parameters, then call their
 * builder, which rejects unknown names before making geometry. Each builder sets up a
 * CarBodyShape, asks it for cross-sections, and turns car-space x into section x by dividing by
 * `plan` whenever it needs a deck height. The bonnet copies the body's own section points and adds
 * vents or a scoop on top, while spoilers are closed outlines extruded across the car. Points are
 * written in car space, with the spoiler's mount position already included.
 */
#include "game/car/geometry/CarParts.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/ContentError.h"
#include "engine/resources/GeneratorParams.h"
#include "game/car/geometry/CarAnchors.h"
#include "game/car/geometry/CarBodyShape.h"
#include "game/car/geometry/SurfacePatch.h"
#include "engine/render/ZoneMeshBuilder.h"

namespace dg {
namespace {

// A closed loop in the (z, y) plane pulled along x through `xs`; `place(x, q)` maps a loop point to car
// space at that x (so the section can follow the body). Ends capped with fans.
void ExtrudeLoop(ZoneMeshBuilder& out, int zone, std::vector<Vec2> loop, const std::vector<float>& xs,
                 const std::function<Vec3(float x, const Vec2& q)>& place, float crease = 50.0f) {
    // Counter-clockwise in (z right, y up) makes the faces point out when x grows along the rows.
    float area = 0.0f;
    // The shoelace sum gives twice the signed area of the outline, positive when it runs
    // counter-clockwise.
    for (size_t i = 0; i < loop.size(); ++i) {
        const Vec2 &a = loop[i], &b = loop[(i + 1) % loop.size()];
        area += a.x * b.y - b.x * a.y;
    }
    // Callers may list an outline either way round. The wing's post, for example, sums to -0.04 -
    // 0.06 - 0.05 = -0.15, so it is reversed. The test looks at the outline before `place`, so
    // `place` must not mirror it, and `xs` must increase.
    if (area < 0.0f) std::reverse(loop.begin(), loop.end());
    ZoneMeshBuilder::Grid g;
    g.rows = static_cast<int>(xs.size());
    g.cols = static_cast<int>(loop.size());
    g.wrapCols = true;
    g.creaseDegrees = crease;
    for (float x : xs)
        for (const Vec2& q : loop) {
            g.positions.push_back(place(x, q));
            // u runs from 0 to 1 along the extrusion, so `xs` needs at least two entries and its
            // first and last must differ, or this divides by zero. Positions are stored one row
            // per x, and the caps below rely on that when they index them.
            g.uvs.emplace_back((x - xs.front()) / (xs.back() - xs.front()), 0.0f);
        }
    g.zoneOf = [zone](int, int) { return zone; };
    out.AddGrid(g);
    // Each end is closed by a fan round the average of its rim points. The caps add vertices of
    // their own, given the outward x direction, instead of reusing the grid's, so the edge between
    // side and cap stays sharp.
    for (int end = 0; end < 2; ++end) {
        const size_t row = end == 0 ? 0 : xs.size() - 1;
        Vec3 centre(0.0f);
        for (size_t j = 0; j < loop.size(); ++j)
            centre += g.positions[row * loop.size() + j];
        centre /= static_cast<float>(loop.size());
        const Vec3 want(end == 0 ? -1.0f : 1.0f, 0, 0);
        const uint32_t c = out.Vertex(centre, want);
        std::vector<uint32_t> rim;
        for (size_t j = 0; j < loop.size(); ++j)
            rim.push_back(out.Vertex(g.positions[row * loop.size() + j], want));
        for (size_t j = 0; j < rim.size(); ++j) {
            const uint32_t u = rim[j], v = rim[(j + 1) % rim.size()];
            const Vec3 f = glm::cross(out.position(u) - out.position(c), out.position(v) - out.position(c));
            // Each triangle is ordered by its own cross product, so a cap faces outward whichever
            // way the outline ran.
            if (glm::dot(f, want) >= 0.0f)
                out.Triangle(zone, c, u, v);
            else
                out.Triangle(zone, c, v, u);
        }
    }
}

// Returns n + 1 evenly spaced values with both ends included: Spread(-0.5, 0.5, 4) gives -0.5,
// -0.25, 0, 0.25, 0.5. n must be at least 1, since 0 would divide zero by zero.
std::vector<float> Spread(float a, float b, int n) {
    std::vector<float> v;
    for (int i = 0; i <= n; ++i)
        v.push_back(Lerp(a, b, static_cast<float>(i) / n));
    return v;
}

// An aerofoil section (chord 1, leading edge at q.x = +0.5, trailing edge at -0.5), cambered so that it
// presses down, as a closed loop.
std::vector<Vec2> Aerofoil(float thickness, int points) {
    // The cosine spacing crowds points towards both edges, where the round nose needs them: with 8
    // steps the first lies at x = 0.038 instead of 0.125. The thickness polynomial is the NACA
    // four-digit one, and its coefficients sum to zero at x = 1, so the trailing edge closes to a
    // point.
    std::vector<Vec2> upper, lower;
    for (int i = 0; i <= points; ++i) {
        const float t = static_cast<float>(i) / points;
        const float x = 0.5f * (1.0f - std::cos(t * kPi));  // 0 at the leading edge
        const float half = 5.0f * thickness *
                           (0.2969f * std::sqrt(x) - 0.126f * x - 0.3516f * x * x + 0.2843f * x * x * x -
                            0.1036f * x * x * x * x);
        // The mean line sags below the chord by up to 0.05 of its length, reached at x = 0.5, and
        // is zero at both edges.
        const float camber = -0.05f * 4.0f * x * (1.0f - x);
        upper.emplace_back(0.5f - x, camber + half);
        lower.emplace_back(0.5f - x, camber - half);
    }
    // The loop follows the upper side to the trailing edge and returns along the lower. The lower
    // side's first and last points are left out because they coincide with the upper's, so 8 steps
    // give 9 + 7 = 16 points without a zero-length edge.
    std::vector<Vec2> loop(upper.begin(), upper.end());
    for (int i = points - 1; i >= 1; --i)
        loop.push_back(lower[static_cast<size_t>(i)]);
    return loop;
}

// Takes x in car space, while section half-widths are before `plan`: x = 0.4 with a plan of 0.8 is
// looked up at 0.5. Beyond the deck's edge the edge height is returned, and where the plan has
// shrunk to almost nothing the centre line is used instead of dividing.
float DeckHeightAt(const CarBodyShape& shape, float z, float x) {
    const BodySection s = shape.Section(z);
    const float raw = s.plan > 1e-3f ? std::fabs(x) / s.plan : 0.0f;
    return shape.RoofY(s, std::min(raw, s.deckEdgeX));
}

}  // namespace

// Built on first use and kept for the rest of the program, so the reference stays valid. BuildHood
// compares against these spellings and repeats them in its error text, so a new style has to be
// added there as well.
const std::vector<std::string>& HoodStyleNames() {
    static const std::vector<std::string> n = {"stock", "vented", "scooped", "carbon"};
    return n;
}

const std::vector<std::string>& SpoilerShapeNames() {
    static const std::vector<std::string> n = {"lip", "ducktail", "wing", "gt"};
    return n;
}

std::shared_ptr<Mesh> BuildHood(const CarBodyParams& body, std::string_view style) {
    if (std::find(HoodStyleNames().begin(), HoodStyleNames().end(), style) == HoodStyleNames().end())
        throw ContentError("hood: unknown style \"" + std::string(style) +
                           "\" (stock, vented, scooped, carbon)");
    const CarBodyShape shape(body);
    // Carbon differs from stock only in the zone: its whole panel goes into zone 1, so it takes
    // the second material. In the other styles zone 1 holds the black openings, if there are any.
    const int panel = style == "carbon" ? 1 : 0;
    ZoneMeshBuilder out(2);
    // The top lies 6 mm above the body surface and the underside 10 mm below it (0.006 - 0.016),
    // so the panel's lower edge is sunk into the body and no gap shows beneath it.
    constexpr float lift = 0.006f, thick = 0.016f;
    // The panel follows the body's own cross-sections and stations, point for point, so that it lies
    // evenly above the body's facets.
    const float z0 = shape.zHoodFront(), z1 = shape.zHoodRear();
    // Stations come front to back, so z falls along the list. Paired stations with the same z are
    // taken once, because a repeated row would make zero-area quads. The small tolerance keeps
    // stations that lie exactly on the bonnet's ends.
    std::vector<float> stations;
    for (const BodyStation& st : shape.stations())
        if (st.z <= z0 + 1e-5f && st.z >= z1 - 1e-5f && (stations.empty() || stations.back() - st.z > 1e-4f))
            stations.push_back(st.z);
    struct Across {
        BodySeg seg;
        float f;
    };
    // Each piece adds its points from k = 1, since its start is the end of the piece before. The
    // pieces left out between these three collapse to a point over the bonnet, so the row has no
    // gap.
    std::vector<Across> half{{BodySeg::Deck, 0.0f}};
    for (BodySeg seg : {BodySeg::Deck, BodySeg::InnerDeck, BodySeg::Roof})
        for (int k = 1; k <= shape.Steps(seg); ++k)
            half.push_back({seg, static_cast<float>(k) / shape.Steps(seg)});
    const int across = static_cast<int>(half.size());  // right edge ... centre
    ZoneMeshBuilder::Grid top, bottom;
    for (ZoneMeshBuilder::Grid* g : {&top, &bottom}) {
        g->rows = static_cast<int>(stations.size());
        // Both halves share the centre column. With 5 points per half there are 9 columns: column
        // 4 is the centre, column 5 mirrors point 3 and column 8 mirrors point 0.
        g->cols = 2 * across - 1;
        g->creaseDegrees = 60.0f;
    }
    for (float z : stations) {
        const BodySection s = shape.Section(z);
        for (int c = 0; c < 2 * across - 1; ++c) {
            // Columns from the right edge over the centre to the left edge.
            const bool right = c < across;
            const Across& a = half[static_cast<size_t>(right ? c : 2 * across - 2 - c)];
            const Vec3 p = shape.Point(s, a.seg, a.f, right ? 1.0f : -1.0f);
            top.positions.emplace_back(p.x, p.y + lift, z);
            top.uvs.push_back(shape.VinylUv(s, a.seg, a.f));
            bottom.positions.emplace_back(p.x, p.y + lift - thick, z);
        }
    }
    const int rows = top.rows - 1;
    // Quad (r, c) runs back along rows and leftward along columns: that faces up.
    top.zoneOf = [panel](int, int) { return panel; };
    out.AddGrid(top);
    // The underside faces down: mirror its columns.
    for (int r = 0; r <= rows; ++r)
        std::reverse(bottom.positions.begin() + r * bottom.cols,
                     bottom.positions.begin() + (r + 1) * bottom.cols);
    bottom.zoneOf = [panel](int, int) { return panel; };
    out.AddGrid(bottom);
    // Skirt round the edge joining top and underside.
    {
        // The ring visits each border point once, corners included, and the wrapped columns close
        // it. A grid of 4 rows by 5 columns gives 5 + 3 + 4 + 2 = 14 points.
        std::vector<Vec3> ring;
        const int cols = top.cols;
        for (int c = 0; c < cols; ++c)
            ring.push_back(top.positions[static_cast<size_t>(c)]);  // front edge, right to left
        for (int r = 1; r <= rows; ++r)
            ring.push_back(top.positions[static_cast<size_t>(r * cols + cols - 1)]);  // left edge, back
        for (int c = cols - 2; c >= 0; --c)
            ring.push_back(top.positions[static_cast<size_t>(rows * cols + c)]);  // rear edge, left to right
        for (int r = rows - 1; r >= 1; --r)
            ring.push_back(top.positions[static_cast<size_t>(r * cols)]);  // right edge, forward
        ZoneMeshBuilder::Grid skirt;
        skirt.rows = 2;
        skirt.cols = static_cast<int>(ring.size());
        skirt.wrapCols = true;
        skirt.creaseDegrees = 40.0f;
        for (const Vec3& p : ring)
            skirt.positions.push_back(p);
        // Lowering the ring by the panel's thickness puts it exactly on the underside's border, so
        // the skirt closes the solid.
        for (const Vec3& p : ring)
            skirt.positions.push_back(p - Vec3(0, thick, 0));
        skirt.zoneOf = [panel](int, int) { return panel; };
        // Check the way it faces against the front edge (which must face +z) and turn it if needed.
        const Vec3 nf = glm::cross(skirt.positions[static_cast<size_t>(skirt.cols + 1)] - skirt.positions[0],
                                   skirt.positions[1] - skirt.positions[static_cast<size_t>(skirt.cols)]);
        // The cross product of the first quad's diagonals shows its facing. The front edge runs
        // towards -x with the second row below it, which gives -z, so the order is turned. Both
        // rows are reversed alike to keep each top point above its own bottom point.
        if (nf.z < 0.0f) {
            std::reverse(skirt.positions.begin(), skirt.positions.begin() + skirt.cols);
            std::reverse(skirt.positions.begin() + skirt.cols, skirt.positions.end());
        }
        out.AddGrid(skirt);
    }

    // Puts a point `up` above the panel's top, not above the bare body, since `lift` is already
    // added. The vents, slats and scoop all go through here, so they follow a change of `lift`.
    auto onHood = [&](float z, float x, float up) {
        const BodySection s = shape.Section(z);
        const float raw = s.plan > 1e-3f ? std::fabs(x) / s.plan : 0.0f;
        return Vec3(x, shape.RoofY(s, std::min(raw, s.deckEdgeX)) + lift + up, z);
    };
    const float len = z0 - z1;
    if (style == "vented") {
        // Two vents with louvres: a black opening and slats across it.
        const float vz0 = z1 + 0.55f * len, vz1 = z1 + 0.25f * len;
        // Vent positions scale with the car: at a width of 1.8 they span x = 0.252 to 0.54. Along
        // the car they are fractions of the bonnet's length measured forward from its rear edge,
        // so vz0 is the front end.
        const float vx0 = 0.14f * body.width, vx1 = 0.3f * body.width;
        SurfacePatch hole;
        hole.zone = 1;
        hole.stepsA = 3;
        hole.stepsB = 3;
        hole.lift = 0.001f;
        hole.roundness = 0.3f;
        hole.place = [&](float a, float b, Vec3& at, Vec3& n) {
            at = onHood(Lerp(vz0, vz1, b), Lerp(vx0, vx1, a), 0.0f);
            n = Vec3(0, 1, 0);
        };
        AddSurfacePatch(out, hole);
        // Louvre slats: rounded ridges across each vent, following the bonnet.
        constexpr int slats = 5;
        // The half step centres the slats in equal shares of the vent, at 0.1, 0.3, 0.5, 0.7 and
        // 0.9 of its length. Each is 24 mm long, stops 10 mm short of the vent's sides, and has a
        // larger lift than the opening so that it stays above it.
        for (int k = 0; k < slats; ++k) {
            const float z = Lerp(vz0, vz1, (k + 0.5f) / slats);
            SurfacePatch slat;
            slat.zone = panel;
            slat.stepsA = 3;
            slat.stepsB = 2;
            slat.lift = 0.002f;
            slat.dome = 0.007f;
            slat.place = [&onHood, z, vx0, vx1](float a, float b, Vec3& at, Vec3& nrm) {
                at = onHood(z + Lerp(-0.012f, 0.012f, b), Lerp(vx0 + 0.01f, vx1 - 0.01f, a), 0.0f);
                nrm = Vec3(0, 1, 0);
            };
            AddSurfacePatch(out, slat);
        }
    }
    if (style == "scooped") {
        // A scoop rising toward its open front, black inside.
        const float sz0 = z1 + 0.62f * len, sz1 = z1 + 0.12f * len;
        const float w = 0.24f * body.width, h = 0.075f;
        std::vector<float> zs = Spread(sz0, sz1, 6);
        // Section across the scoop: a rounded hump, height falling to zero at the back.
        auto section = [&](float z, float c) {        // c in -1 ... 1 across
            const float t = (sz0 - z) / (sz0 - sz1);  // 0 front ... 1 back
            // The height falls as 1 - t², slowly at first: 75 mm at the mouth, about 56 mm halfway
            // and nothing at the back, where the scoop runs out into the panel.
            const float height = h * (1.0f - t * t);
            const float hump = std::sqrt(std::max(0.0f, 1.0f - c * c * c * c));
            // The hump is zero at c = -1 and 1, so the sides end 4 mm under the panel's top
            // surface and the seam is buried.
            return onHood(z, c * 0.5f * w, height * hump - 0.004f);
        };
        ZoneMeshBuilder::Grid g;
        g.rows = static_cast<int>(zs.size());
        g.cols = 9;
        g.creaseDegrees = 55.0f;
        for (float z : zs)
            for (int c = 0; c < g.cols; ++c)
                g.positions.push_back(section(z, 1.0f - 2.0f * c / (g.cols - 1.0f)));
        g.zoneOf = [](int, int) { return 0; };
        // Uses the same diagonal test as the skirt, but the scoop must face up, so y decides.
        // Reversing every row keeps the rows in order and turns only the columns.
        const Vec3 n = glm::cross(g.positions[static_cast<size_t>(g.cols + 1)] - g.positions[0],
                                  g.positions[1] - g.positions[static_cast<size_t>(g.cols)]);
        if (n.y < 0.0f)
            for (int r = 0; r < g.rows; ++r)
                std::reverse(g.positions.begin() + r * g.cols, g.positions.begin() + (r + 1) * g.cols);
        out.AddGrid(g);
        // The open front: a black face.
        SurfacePatch mouth;
        mouth.zone = 1;
        mouth.stepsA = 4;
        mouth.stepsB = 1;
        mouth.lift = 0.0f;
        // `place` already runs from the right side to the left, so a mirrored copy would lie on
        // top of this one.
        mouth.mirror = false;
        mouth.place = [&](float a, float b, Vec3& at, Vec3& nrm) {
            const float c = 1.0f - 2.0f * a;
            const Vec3 lipTop = section(sz0 + 0.0005f, c);
            const Vec3 base = onHood(sz0 + 0.0005f, c * 0.5f * w, -0.004f);
            // b runs from the panel to the scoop's lip. At the sides both points are the same, so
            // the face tapers to nothing there. The two small offsets put it 1.5 mm ahead of the
            // scoop's first row, so the surfaces don't coincide.
            at = glm::mix(base, lipTop, b) + Vec3(0, 0, 0.001f);
            nrm = Vec3(0, 0, 1);
        };
        AddSurfacePatch(out, mouth);
    }
    return out.Build();
}

std::shared_ptr<Mesh> GenerateHood(const GeneratorParams& params) {
    const CarBodyParams body = CarBodyParams::Read(params);
    return BuildHood(body, params.String("style", "stock"));
}

std::shared_ptr<Mesh> BuildSpoiler(const CarBodyParams& body, std::string_view shape) {
    if (std::find(SpoilerShapeNames().begin(), SpoilerShapeNames().end(), shape) == SpoilerShapeNames().end())
        throw ContentError("spoiler: unknown shape \"" + std::string(shape) + "\" (lip, ducktail, wing, gt)");
    const CarBodyShape s(body);
    const CarAnchors anchors = ComputeCarAnchors(body);
    const Vec3 mount = anchors.spoilerMount;
    ZoneMeshBuilder out(2);
    const BodySection at = s.Section(mount.z);
    // `plan` turns the deck's edge into car space, and 3% is kept free at each side. The width is
    // taken at the mount only; where the deck is narrower, DeckHeightAt holds the edge height.
    const float deckHalf = at.deckEdgeX * at.plan * 0.97f;

    if (shape == "lip" || shape == "ducktail") {
        const bool duck = shape == "ducktail";
        const float length = duck ? 0.34f : 0.12f, rise = duck ? 0.075f : 0.035f;
        // Section in (z, y) relative to the mount: flush at the front, kicked up at the back.
        std::vector<Vec2> loop;
        constexpr int n = 6;
        for (int i = 0; i <= n; ++i) {
            const float t = static_cast<float>(i) / n;  // 0 front ... 1 back
            // The power keeps the front low and lifts the back late: halfway along, a ducktail has
            // risen only about 16 mm of its 75 mm. The ducktail runs from 0.19 ahead of the mount
            // to 0.15 behind it, the lip from 0.08 to 0.04.
            loop.emplace_back(length * (0.5f - t) + 0.02f, rise * std::pow(t, duck ? 2.2f : 1.6f));
        }
        loop.emplace_back(length * -0.5f + 0.02f - 0.004f, rise * 0.55f);
        loop.emplace_back(length * -0.5f + 0.02f, -0.01f);
        // The two bottom points lie below zero so that, even after the 4 mm added on placing, the
        // underside is 6 mm and 4 mm inside the deck along the middle of the car.
        loop.emplace_back(length * 0.5f + 0.02f, -0.008f);
        const std::vector<float> xs = Spread(-deckHalf, deckHalf, 12);
        ExtrudeLoop(out, 0, loop, xs, [&](float x, const Vec2& q) {
            const float z = mount.z + q.x;
            // Follow the deck across and along; ease the ends down into it.
            const float edge = 1.0f - std::pow(std::fabs(x) / deckHalf, 6.0f);
            // The sixth power leaves most of the width at full height: the factor is 0.98 halfway
            // out, 0.67 at the last row but one and 0 at the end, where the section flattens to 4
            // mm above the deck.
            return Vec3(x, DeckHeightAt(s, z, x) + 0.004f + q.y * edge, z);
        });
        return out.Build();
    }

    const bool gt = shape == "gt";
    const float chord = gt ? 0.32f : 0.26f, span = (gt ? 0.92f : 0.8f) * body.width;
    const float height = gt ? 0.3f : 0.2f;
    const float pitch = (gt ? 11.0f : 8.0f) * kDeg2Rad;  // trailing edge up
    const Vec3 centre(0.0f, mount.y + height, mount.z + 0.02f);
    std::vector<Vec2> foil = Aerofoil(gt ? 0.12f : 0.11f, 8);
    auto foilPoint = [&](float x, const Vec2& q) {
        // Outline points are in chord lengths and are scaled here before turning about the middle
        // of the chord. For the gt wing the trailing edge, 0.16 behind the centre, rises by 0.16 ·
        // sin 11° ≈ 0.03, and the leading edge drops as much.
        const float z = q.x * chord, y = q.y * chord;
        const float c = std::cos(pitch), sn = std::sin(pitch);
        // Turning about x: the trailing edge (z < 0) rises.
        return Vec3(x, centre.y + y * c - z * sn, centre.z + z * c + y * sn);
    };
    ExtrudeLoop(out, 0, foil, Spread(-0.5f * span, 0.5f * span, 4), foilPoint, 40.0f);
    // Stands from the deck up to the wing's underside.
    const float standX = (gt ? 0.3f : 0.34f) * body.width;
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * standX;
        const float base = DeckHeightAt(s, mount.z + 0.03f, x);
        if (gt) {
            // Swan neck: up behind the wing and over onto its top.
            std::vector<Vec2> neck;
            const float zb = mount.z + 0.06f, ztop = centre.z - 0.02f;
            const float top = centre.y + 0.03f;
            // These points are absolute z and y, unlike the foil's, so `place` only swaps them
            // into car space. The foot starts 1 cm under the deck to hide the joint, and the tip
            // ends 4 cm above the wing's centre.
            neck = {{zb + 0.05f, base - 0.01f},   {zb - 0.03f, base - 0.01f},  {ztop - 0.1f, top - 0.08f},
                    {ztop - 0.04f, top + 0.005f}, {ztop + 0.03f, top + 0.01f}, {ztop + 0.03f, top - 0.015f},
                    {ztop - 0.05f, top - 0.03f},  {zb + 0.05f, base + 0.05f}};
            ExtrudeLoop(
                out, 1, neck, {x - 0.008f, x + 0.008f},
                [](float px, const Vec2& q) { return Vec3(px, q.y, q.x); }, 30.0f);
            // End plates.
            const float ex = side * 0.5f * span;
            // The plates straddle the wing's ends and cover its caps. They reach 0.55 of the chord
            // forward and 0.62 back, past the wing's own 0.5, and stand higher at the back, where
            // the pitched wing rises.
            std::vector<Vec2> plate = {{centre.z + 0.55f * chord, centre.y - 0.1f},
                                       {centre.z - 0.62f * chord, centre.y - 0.06f},
                                       {centre.z - 0.62f * chord, centre.y + 0.12f},
                                       {centre.z + 0.45f * chord, centre.y + 0.04f}};
            ExtrudeLoop(
                out, 1, plate, {ex - 0.005f, ex + 0.005f},
                [](float px, const Vec2& q) { return Vec3(px, q.y, q.x); }, 30.0f);
        } else {
            std::vector<Vec2> post = {{0.05f, 0.0f}, {-0.04f, 0.0f}, {-0.03f, 1.0f}, {0.03f, 1.0f}};
            // The post's q.y is a fraction from foot to top, while q.x is in metres. Its top is
            // set 0.02 chord below the foil's centre; at mid-chord the foil spans roughly 0.002 to
            // 0.098 below it, so the post ends inside the wing and leaves no gap.
            const float top = foilPoint(x, {0.0f, -0.02f}).y;
            ExtrudeLoop(
                out, 1, post, {x - 0.007f, x + 0.007f},
                [&](float px, const Vec2& q) {
                    return Vec3(px, Lerp(base - 0.01f, top, q.y), centre.z + q.x);
                },
                30.0f);
        }
    }
    return out.Build();
}

std::shared_ptr<Mesh> GenerateSpoiler(const GeneratorParams& params) {
    const CarBodyParams body = CarBodyParams::Read(params);
    return BuildSpoiler(body, params.String("shape", "lip"));
}

}  // namespace dg
