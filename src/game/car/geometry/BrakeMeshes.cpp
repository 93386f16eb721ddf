/*
 * Builds the brake disc and the caliper by sweeping closed sections, given as (radius, x) points,
 * around the X axis. The disc is two such rings, one for each material, while the caliper covers
 * only part of a turn, so its open ends are closed separately with triangle fans. The Generate
 * functions read named fields into a parameter struct and hand it to the Build functions, which
 * throw ContentError on sizes they cannot accept.
 */
#include "game/car/geometry/BrakeMeshes.h"

#include <cmath>

#include "engine/core/ContentError.h"
#include "engine/render/ZoneMeshBuilder.h"
#include "engine/resources/GeneratorFields.h"
#include "engine/resources/GeneratorParams.h"

namespace dg {

std::shared_ptr<Mesh> BuildBrakeDisc(const BrakeDiscParams& p) {
    if (p.radius < 0.05f || p.radius > 0.3f) throw ContentError("brake disc: radius must be 0.05 ... 0.3 m");
    // The margin leaves the friction ring more than 16 mm wide, since its inner edge lies 4 mm
    // outside the hat.
    if (p.hatRadius >= p.radius - 0.02f)
        throw ContentError("brake disc: the hat must be smaller than the disc");
    ZoneMeshBuilder out(2);
    // With the defaults the disc runs from 0.035 - 0.013 = 0.022 to 0.048.
    const float x0 = p.offset - 0.5f * p.thickness, x1 = p.offset + 0.5f * p.thickness;
    const float ri = p.hatRadius + 0.004f;
    ZoneMeshBuilder::Lathe ring;
    ring.segments = 28;
    ring.creaseDegrees = 40.0f;
    // Around the ring's section: rim, outer face, inner edge, inner face.
    ring.profile = {{p.radius, x1}, {p.radius, x0}, {ri, x0}, {ri, x1}, {p.radius, x1}};
    // One zone for each segment, so one fewer than the points; the repeated first point closes the
    // section.
    ring.zones = {0, 0, 0, 0};
    out.AddLathe(ring);
    ZoneMeshBuilder::Lathe hat;
    hat.segments = 20;
    hat.creaseDegrees = 40.0f;
    // Smaller x is nearer the rim: with the defaults the hat's face lies at 0.022 - 0.022 = 0, the
    // wheel centre.
    const float xf = x0 - p.hatDepth;
    // A 4 mm chamfer breaks the hat's outer edge, and a hole of 32 mm radius stays open in the
    // middle.
    hat.profile = {{p.hatRadius, x1}, {p.hatRadius, xf + 0.004f}, {p.hatRadius - 0.004f, xf}, {0.032f, xf},
                   {0.032f, x1},      {p.hatRadius, x1}};
    hat.zones = {1, 1, 1, 1, 1};
    out.AddLathe(hat);
    return out.Build();
}

std::shared_ptr<Mesh> GenerateBrakeDisc(const GeneratorParams& params) {
    static const GeneratorFields<BrakeDiscParams> fields =
        GeneratorFields<BrakeDiscParams>()
            .Float("radius", &BrakeDiscParams::radius)
            .Float("thickness", &BrakeDiscParams::thickness)
            .Float("offset", &BrakeDiscParams::offset)
            .Float("hatRadius", &BrakeDiscParams::hatRadius)
            .Float("hatDepth", &BrakeDiscParams::hatDepth);
    BrakeDiscParams p;
    fields.Read(params, p);
    return BuildBrakeDisc(p);
}

std::shared_ptr<Mesh> BuildCaliper(const CaliperParams& p) {
    if (p.span < 10.0f || p.span > 120.0f) throw ContentError("caliper: span must be 10 ... 120 degrees");
    ZoneMeshBuilder out(1);
    // The block reaches from 35 mm inside the disc's edge to 12 mm beyond it, so it straddles the
    // edge.
    const float r0 = p.discRadius - 0.035f, r1 = p.discRadius + 0.012f;
    const float x0 = p.offset - 0.5f * p.discThickness - 0.022f,
                x1 = p.offset + 0.5f * p.discThickness + 0.014f;
    const float b = 0.006f;  // rounded edges
    ZoneMeshBuilder::Lathe l;
    l.segments = 8;
    // The angle names the middle of the block: -48 with a span of 56 covers -76 to -20 degrees.
    l.startDegrees = p.angle - 0.5f * p.span;
    l.sweepDegrees = p.span;
    l.creaseDegrees = 50.0f;
    // Around the block's section, outside turning clockwise in (axial, radial).
    l.profile = {{r1, x1 - b}, {r1, x0 + b}, {r1 - b, x0}, {r0 + b, x0}, {r0, x0 + b},
                 {r0, x1 - b}, {r0 + b, x1}, {r1 - b, x1}, {r1, x1 - b}};
    l.zones.assign(l.profile.size() - 1, 0);
    // Lathe angles run from +Y toward +Z (the front); the caliper is given from the top toward the front.
    out.AddLathe(l);
    // Close both ends with fans.
    for (int end = 0; end < 2; ++end) {
        const float a = (end == 0 ? l.startDegrees : l.startDegrees + l.sweepDegrees) * kDeg2Rad;
        const Vec3 radial(0, std::cos(a), std::sin(a));
        const Vec3 tangent(0, -std::sin(a), std::cos(a));
        // The end faces look out of the block, against the sweep at the start and along it at the
        // end.
        const Vec3 n = end == 0 ? -tangent : tangent;
        const Vec3 centre = radial * (0.5f * (r0 + r1)) + Vec3(0.5f * (x0 + x1), 0, 0);
        // The caps get their own vertices with the flat normal, which keeps the edge to the swept
        // sides sharp.
        const uint32_t c = out.Vertex(centre, n);
        std::vector<uint32_t> rim;
        // The last profile point repeats the first and is skipped; the modulo below closes the rim
        // instead.
        for (size_t k = 0; k + 1 < l.profile.size(); ++k)
            rim.push_back(out.Vertex(radial * l.profile[k].x + Vec3(l.profile[k].y, 0, 0), n));
        for (size_t k = 0; k < rim.size(); ++k) {
            const uint32_t u = rim[k], v = rim[(k + 1) % rim.size()];
            // The two ends face opposite ways, so one rim order cannot suit both; the sign against
            // n picks the winding that faces outward.
            const Vec3 f = glm::cross(out.position(u) - out.position(c), out.position(v) - out.position(c));
            if (glm::dot(f, n) >= 0.0f)
                out.Triangle(0, c, u, v);
            else
                out.Triangle(0, c, v, u);
        }
    }
    return out.Build();
}

std::shared_ptr<Mesh> GenerateCaliper(const GeneratorParams& params) {
    static const GeneratorFields<CaliperParams> fields =
        GeneratorFields<CaliperParams>()
            .Float("discRadius", &CaliperParams::discRadius)
            .Float("discThickness", &CaliperParams::discThickness)
            .Float("offset", &CaliperParams::offset)
            .Float("angle", &CaliperParams::angle)
            .Float("span", &CaliperParams::span);
    CaliperParams p;
    fields.Read(params, p);
    return BuildCaliper(p);
}

}  // namespace dg
