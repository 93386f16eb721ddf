/*
 * Builds a car body as one mesh divided into material zones. BuildCarBody strings the
 * half-section's points into a closed ring, repeats it at each station of the shape and lets
 * ShellZone pick a zone for each quad. The details go in after the shell, so within a zone the
 * shell's indices come first. GenerateCarBody is the same build starting from generator
 * parameters.
 */
#include "game/car/geometry/CarBodyMesh.h"

#include <vector>

#include "engine/render/MeshGenerators.h"
#include "game/car/geometry/CarBodyDetails.h"
#include "game/car/geometry/CarBodyShape.h"
#include "engine/render/ZoneMeshBuilder.h"

namespace dg {
namespace {

constexpr int Z(CarBodyZone z) {
    return static_cast<int>(z);
}

// The material zone of one quad of the shell: piece `seg` between two stations.
int ShellZone(const CarBodyShape& sh, BodySeg seg, float z, bool cavityEither, bool cavityBoth) {
    const CarBodyParams& p = sh.params();
    switch (seg) {
        case BodySeg::Underbody:
        case BodySeg::WellWall:
        case BodySeg::WellCeiling:
            return Z(CarBodyZone::Underside);
        case BodySeg::Sill:
            return Z(CarBodyZone::Trim);
        case BodySeg::Flank:
        case BodySeg::Shoulder:
            return Z(CarBodyZone::Paint);
        default:
            break;
    }
    if (cavityEither) {
        // Bed: painted walls, black liner floor. Cockpit: all black inside.
        if (seg == BodySeg::Deck) return Z(CarBodyZone::Paint);
        // From here on the quad touches the bed or cockpit, and openTop alone decides which of the
        // two it is.
        if (p.openTop) return Z(CarBodyZone::Trim);
        // The liner covers quads with the cavity at both stations. Where it begins or ends, one
        // station has it and the other does not, and that end wall is painted like the sides.
        if (cavityBoth && seg != BodySeg::CavityWall) return Z(CarBodyZone::Trim);
        return Z(CarBodyZone::Paint);
    }
    // The deck strip stays in body paint beside the bonnet, so the Hood zone covers just what lies
    // inside it.
    const bool inner = seg != BodySeg::Deck;
    if (inner && z > sh.zHoodRear() && z < sh.zHoodFront()) return Z(CarBodyZone::Hood);
    if (inner && z > sh.zCowl() && z <= sh.zHoodRear() && seg != BodySeg::CavityWall)
        return Z(CarBodyZone::Trim);
    const bool cabin = z < sh.zCowl() && z > sh.zCabinEnd();
    if (!cabin) return Z(CarBodyZone::Paint);
    switch (seg) {
        case BodySeg::SideGlass: {
            if (p.openTop) return Z(CarBodyZone::FrontGlass);
            if (z >= sh.zGlassStart()) return Z(CarBodyZone::Trim);  // the sail under the mirror
            if (z <= sh.zGlassEnd()) return Z(CarBodyZone::Paint);   // rear pillar
            // The pillar is a band of trim centred on zBPillar, and it also divides front glass
            // from rear glass. Without one, the whole side window is front glass.
            if (sh.hasBPillar()) {
                const float half = 0.5f * p.pillarWidth;
                if (z < sh.zBPillar() + half && z > sh.zBPillar() - half) return Z(CarBodyZone::Trim);
                return z > sh.zBPillar() ? Z(CarBodyZone::FrontGlass) : Z(CarBodyZone::RearGlass);
            }
            return Z(CarBodyZone::FrontGlass);
        }
        case BodySeg::RoofRail:
            if (p.openTop) return Z(CarBodyZone::Trim);
            // Ahead of and behind the roof proper, this piece forms the sloping pillars, which
            // take body paint.
            return z < sh.zRoofFront() && z > sh.zRoofRear() ? Z(CarBodyZone::Roof) : Z(CarBodyZone::Paint);
        case BodySeg::Roof:
            if (z >= sh.zRoofFront()) return Z(CarBodyZone::FrontGlass);
            if (z <= sh.zRoofRear()) return Z(CarBodyZone::RearGlass);
            return p.openTop ? Z(CarBodyZone::Trim) : Z(CarBodyZone::Roof);
        default:
            return Z(CarBodyZone::Paint);
    }
}

}  // namespace

CarBodyMesh BuildCarBody(const CarBodyParams& params) {
    const CarBodyShape shape(params);
    const auto& stations = shape.stations();

    // The right half-section's points: (piece, f) from the underbody centre to the roof centre.
    struct RingPoint {
        BodySeg seg;
        float f;
    };
    std::vector<RingPoint> half{{BodySeg::Underbody, 0.0f}};
    for (int s = 0; s < kBodySegCount; ++s) {
        const auto seg = static_cast<BodySeg>(s);
        const int n = shape.Steps(seg);
        // k starts at 1 because f = 0 of a piece is the same point as f = 1 of the piece before
        // it.
        for (int k = 1; k <= n; ++k)
            half.push_back({seg, static_cast<float>(k) / static_cast<float>(n)});
    }
    const int n = static_cast<int>(half.size()) - 1;  // index of the roof centre
    // The underbody and roof centres belong to both halves and appear once, hence 2n points. With
    // n = 20 the ring has 40, and point 25 is the left twin of half[15].
    const int ring = 2 * n;

    ZoneMeshBuilder::Grid g;
    g.rows = static_cast<int>(stations.size());
    g.cols = ring;
    g.wrapCols = true;
    g.creaseDegrees = 55.0f;
    std::vector<BodySection> sections;
    for (const BodyStation& st : stations) {
        const BodySection s = shape.Section(st);
        sections.push_back(s);
        for (int r = 0; r < ring; ++r) {
            const bool right = r <= n;
            const RingPoint& rp = half[static_cast<size_t>(right ? r : ring - r)];
            g.positions.push_back(shape.Point(s, rp.seg, rp.f, right ? 1.0f : -1.0f));
            // The UV takes no side, so twin points left and right get the same one.
            g.uvs.push_back(shape.VinylUv(s, rp.seg, rp.f));
        }
    }
    g.zoneOf = [&](int row, int col) {
        // The piece a ring step belongs to is that of its point further from the underbody centre.
        const int j = col < n ? col + 1 : ring - col;
        const BodySeg seg = half[static_cast<size_t>(j)].seg;
        const BodyStation& a = stations[static_cast<size_t>(row)];
        const BodyStation& b = stations[static_cast<size_t>(row + 1)];
        // The zone is chosen at the middle of the quad in z, so a border between zones falls on a
        // station.
        return ShellZone(shape, seg, 0.5f * (a.z + b.z), a.cavity || b.cavity, a.cavity && b.cavity);
    };

    ZoneMeshBuilder out(kCarBodyZoneCount);
    out.AddGrid(g);
    CarBodyMesh result;
    // The counts must be read between AddGrid and AddCarBodyDetails, since details are added to
    // the same zones.
    for (int z = 0; z < kCarBodyZoneCount; ++z)
        result.shellIndexCount[static_cast<size_t>(z)] = static_cast<uint32_t>(out.indexCount(z));
    AddCarBodyDetails(shape, out);
    result.mesh = out.Build();
    return result;
}

std::shared_ptr<Mesh> GenerateCarBody(const GeneratorParams& params) {
    return BuildCarBody(CarBodyParams::Read(params)).mesh;
}

}  // namespace dg
