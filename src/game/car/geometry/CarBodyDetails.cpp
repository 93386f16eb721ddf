/*
 * Lays lamps, openings, mirrors, pipes, seams and seats over a car's shell, in a space where x
 * runs right, y up and z forward. PlaceCarBodyDetails works out positions without drawing.
 * AddCarBodyDetails uses it for the mirrors and pipes and lays the lamps out with the same
 * LayOutLamps call, so anchors and geometry agree. Pieces that follow the body go through
 * FacePatchOn at the nose and tail or FlankPatch on the sides, and both give AddSurfacePatch a
 * function from (a, b) to a point and normal. Small differences in lift decide which of two
 * overlapping pieces shows.
 */
#include "game/car/geometry/CarBodyDetails.h"

#include <algorithm>
#include <cmath>

#include "game/car/geometry/CarBodyFaces.h"
#include "game/car/geometry/CarBodyZones.h"
#include "game/car/geometry/SurfacePatch.h"

namespace dg {
namespace {

constexpr int Z(CarBodyZone z) {
    return static_cast<int>(z);
}

Vec3 FlankPoint(const CarBodyShape& shape, float z, float f) {
    return shape.Point(shape.Section(z), BodySeg::Flank, f);
}

// Takes the normal from differences over 1 cm of z and up to 0.02 of f; at the foot or shoulder
// the f step becomes one-sided so that it stays on the flank. The cross product can come out
// either way, so it is turned towards +x, which suits the right flank alone.
Vec3 FlankNormal(const CarBodyShape& shape, float z, float f) {
    const Vec3 dz = FlankPoint(shape, z + 0.005f, f) - FlankPoint(shape, z - 0.005f, f);
    const Vec3 df =
        FlankPoint(shape, z, std::min(f + 0.01f, 1.0f)) - FlankPoint(shape, z, std::max(f - 0.01f, 0.0f));
    Vec3 n = glm::cross(df, dz);
    if (n.x < 0.0f) n = -n;
    const float l = glm::length(n);
    // Where the two steps are zero or parallel there is no direction to normalise, so straight out
    // to the right stands in and no division by zero reaches the mesh.
    return l > 1e-9f ? n / l : Vec3(1, 0, 0);
}

// A patch on an end face, optionally grown by `grow` metres all round (its centre-line edge stays put).
void FacePatchOn(ZoneMeshBuilder& out, const BodyEndFace& face, FacePatch fp, int zone, float lift,
                 float dome, float roundness, float grow, int stepsA, int stepsB) {
    // LayOutLamps gives the intake zero height when there is no room for it, and this is where
    // such a patch is dropped.
    if (fp.height <= 0.0f || fp.arc1 <= fp.arc0) return;
    if (grow != 0.0f) {
        // An inner edge on the centre line must not move. One close to it stops there: 0.008 m
        // grown by 0.012 m gives 0, not -0.004, and fromCentre below then becomes true as well.
        if (fp.arc0 > 0.0f) fp.arc0 = std::max(0.0f, fp.arc0 - grow);
        fp.arc1 += grow;
        fp.fTop = std::min(fp.fTop + grow / face.bandHeight(), 1.0f);
        // The top has gone up by one grow, so the height takes two to bring the bottom down by
        // one. With a band 0.4 m high, 0.012 m is 0.03 in f: a patch from 0.75 to 0.95 becomes one
        // from 0.72 to 0.98.
        fp.height += 2.0f * grow / face.bandHeight();
    }
    SurfacePatch p;
    p.zone = zone;
    p.stepsA = stepsA;
    p.stepsB = stepsB;
    p.lift = lift;
    p.dome = dome;
    p.roundness = roundness;
    p.fromCentre = fp.arc0 <= 0.0f;
    // The patch is captured by value because it may have been grown above; the face is held by
    // reference and must live until AddSurfacePatch is done.
    p.place = [&face, fp](float a, float b, Vec3& at, Vec3& n) {
        const float arc = fp.Arc(a);
        const float f = std::clamp(fp.F(a, b), 0.0f, 1.0f);
        at = face.Point(arc, f);
        n = face.Normal(arc, f);
    };
    AddSurfacePatch(out, p);
}

// A patch on the right flank between z0 (front) and z1, f from lo(a) to hi(a).
void FlankPatch(ZoneMeshBuilder& out, const CarBodyShape& shape, int zone, float z0, float z1, float lo0,
                float hi0, float lo1, float hi1, float lift, int stepsA, int stepsB, float roundness = 0.0f) {
    SurfacePatch p;
    p.zone = zone;
    p.stepsA = stepsA;
    p.stepsB = stepsB;
    p.lift = lift;
    p.roundness = roundness;
    p.place = [&shape, z0, z1, lo0, hi0, lo1, hi1](float a, float b, Vec3& at, Vec3& n) {
        const float z = Lerp(z0, z1, a);
        // The lower and upper limits are blended along z first and b then blends between them, so
        // a patch can widen from one end to the other, as the side intake does.
        const float f = std::clamp(Lerp(Lerp(lo0, lo1, a), Lerp(hi0, hi1, a), b), 0.0f, 1.0f);
        at = FlankPoint(shape, z, f);
        n = FlankNormal(shape, z, f);
    };
    AddSurfacePatch(out, p);
}

// Compares the normal of corners a, b, c with the wanted direction and reverses the order if they
// disagree, so a caller may list the corners either way round.
void OrientedQuad(ZoneMeshBuilder& out, int zone, uint32_t a, uint32_t b, uint32_t c, uint32_t d,
                  const Vec3& want) {
    const Vec3 n = glm::cross(out.position(b) - out.position(a), out.position(c) - out.position(a));
    if (glm::dot(n, want) >= 0.0f)
        out.Quad(zone, a, b, c, d);
    else
        out.Quad(zone, a, d, c, b);
}

// A low bar along the roof at roof parameter f, from z0 back to z1.
void AddRoofRail(ZoneMeshBuilder& out, const CarBodyShape& shape, float z0, float z1, float f, float side) {
    constexpr int n = 10;
    constexpr float w = 0.035f, h = 0.028f;
    // Eleven rings of four corners form the sides of the bar, and wrapCols joins the last corner
    // of a ring to its first. The two ends stay open until the loop below caps them.
    ZoneMeshBuilder::Grid g;
    g.rows = n + 1;
    g.cols = 4;
    g.wrapCols = true;
    g.creaseDegrees = 45.0f;
    for (int k = 0; k <= n; ++k) {
        const float z = Lerp(z0, z1, static_cast<float>(k) / n);
        // The foot of the bar is sunk 4 mm into the roof, so that no gap opens where the roof
        // curves under its 3.5 cm width.
        const Vec3 b = shape.Point(shape.Section(z), BodySeg::Roof, f, side) - Vec3(0, 0.004f, 0);
        // Corners go the way that makes the faces point out (see ZoneMeshBuilder::Grid).
        g.positions.push_back(b + Vec3(0.5f * w, h, 0));
        g.positions.push_back(b + Vec3(-0.5f * w, h, 0));
        g.positions.push_back(b + Vec3(-0.5f * w, 0, 0));
        g.positions.push_back(b + Vec3(0.5f * w, 0, 0));
    }
    g.zoneOf = [](int, int) { return Z(CarBodyZone::Trim); };
    out.AddGrid(g);
    for (int end = 0; end < 2; ++end) {
        // The last ring starts at position 10 * 4 = 40. The caps get vertices of their own with a
        // normal along z, because sharing those of the sides would shade the ends as if they were
        // rounded.
        const size_t r = end == 0 ? 0 : static_cast<size_t>(n) * 4;
        const Vec3 want(0, 0, end == 0 ? 1.0f : -1.0f);
        uint32_t v[4];
        for (size_t k = 0; k < 4; ++k)
            v[k] = out.Vertex(g.positions[r + k], want);
        OrientedQuad(out, Z(CarBodyZone::Trim), v[0], v[1], v[2], v[3], want);
    }
}

// Turns a profile of (radius, distance along z) pairs round the pipe's axis. Distances run forward
// into the car from the tip: 16 cm of outer wall, the 8 mm lip, then 7 cm of bore ending in a disc
// that stops the view through the pipe.
void AddExhaust(ZoneMeshBuilder& out, const Vec3& tip) {
    constexpr float ro = 0.042f, ri = 0.034f;
    ZoneMeshBuilder::Lathe l;
    l.centre = tip;
    l.axis = {0, 0, 1};
    l.reference = {0, 1, 0};
    l.segments = 12;
    l.profile = {{ro, 0.16f}, {ro, 0.0f}, {ri, 0.0f}, {ri, 0.07f}, {0.0f, 0.07f}};
    // One zone for each of the four bands between the five profile points: outer wall and lip in
    // chrome, bore and end disc in black.
    l.zones = {Z(CarBodyZone::Chrome), Z(CarBodyZone::Chrome), Z(CarBodyZone::Trim), Z(CarBodyZone::Trim)};
    l.creaseDegrees = 40.0f;
    out.AddLathe(l);
}

}  // namespace

CarBodyDetailPlaces PlaceCarBodyDetails(const CarBodyShape& shape) {
    const CarBodyParams& p = shape.params();
    const BodyEndFace front(shape, true), rear(shape, false);
    const CarLampLayout lamps = LayOutLamps(shape, front, rear);
    CarBodyDetailPlaces d;
    auto centre = [](const BodyEndFace& face, const FacePatch& fp, float a, float b) {
        return face.Point(fp.Arc(a), fp.F(a, b)) + face.Normal(fp.Arc(a), fp.F(a, b)) * 0.01f;
    };
    d.headLight = centre(front, lamps.head, 0.45f, 0.5f);
    // The indicator has no patch of its own; it is a point near the outer end of the head lamp,
    // well away from the beam at a = 0.45.
    d.frontIndicator = centre(front, lamps.head, 0.95f, 0.5f);
    d.tailLight = centre(rear, lamps.tail, 0.5f, 0.5f);
    d.rearIndicator = centre(rear, lamps.tail, 0.92f, 0.5f);
    d.reverseLight = centre(rear, lamps.reverse, 0.5f, 0.5f);

    // The mirror stands 35 % of the way forward from the start of the glass to the cowl.
    // AddCarBodyDetails repeats this formula for the foot of the stalk, so the two must change
    // together or the stalk will start from another spot.
    const float zm = shape.zGlassStart() + 0.35f * (shape.zCowl() - shape.zGlassStart());
    const Vec3 foot = shape.Point(shape.Section(zm), BodySeg::SideGlass, 0.1f);
    d.mirror = foot + Vec3(0.13f, 0.07f, -0.03f);

    const BodySection tail = shape.Section(shape.zRear() + shape.tailRound() + 0.05f);
    const float y = tail.bottom + 0.012f;
    auto tipAt = [&](float x) {
        const float arc = rear.ArcAtX(x);
        const Vec3 face = rear.Point(arc, 0.05f);
        // The tail looks towards -z, so taking off 1.2 cm lets the tip stick out behind the bumper
        // at this x.
        return Vec3(x, y, face.z - 0.012f);
    };
    const float half = 0.5f * p.width;
    if (p.dualExhaust) {
        // A body 1.84 m wide has a half of 0.92 m, which puts the pipes at x = 0.331 and -0.331 m.
        const Vec3 t = tipAt(0.36f * half);
        d.exhausts = {t, {-t.x, t.y, t.z}};
    } else {
        const Vec3 t = tipAt(0.42f * half);
        d.exhausts = {{-t.x, t.y, t.z}};  // one pipe, on the left
    }
    return d;
}

// The shell has to be in the builder before this call: BuildCarBody takes its index counts first,
// and whatever is added here counts as detail.
void AddCarBodyDetails(const CarBodyShape& shape, ZoneMeshBuilder& out) {
    const CarBodyParams& p = shape.params();
    const BodyEndFace front(shape, true), rear(shape, false);
    const CarLampLayout lamps = LayOutLamps(shape, front, rear);
    const int trim = Z(CarBodyZone::Trim), chrome = Z(CarBodyZone::Chrome);

    // Lamps sit in black bezels; the grille and intake are black patches.
    FacePatchOn(out, front, lamps.head, trim, 0.003f, 0.0f, 0.5f, 0.012f, 5, 2);
    // The lens is lifted 6 mm against 3 mm for the bezel, which was grown by 12 mm and so shows as
    // a rim. At equal lifts the two would flicker through each other.
    FacePatchOn(out, front, lamps.head, Z(CarBodyZone::HeadLights), 0.006f, 0.004f, 0.6f, 0.0f, 6, 3);
    FacePatchOn(out, front, lamps.grille, trim, 0.004f, 0.0f, 0.35f, 0.0f, 4, 2);
    FacePatchOn(out, front, lamps.intake, trim, 0.004f, 0.0f, 0.5f, 0.0f, 4, 1);
    FacePatchOn(out, rear, lamps.tail, trim, 0.003f, 0.0f, 0.4f, 0.01f, 5, 2);
    FacePatchOn(out, rear, lamps.tail, Z(CarBodyZone::TailLights), 0.006f, 0.003f, 0.45f, 0.0f, 6, 3);
    FacePatchOn(out, rear, lamps.reverse, Z(CarBodyZone::ReverseLights), 0.0065f, 0.002f, 0.4f, 0.0f, 3, 1);

    const CarBodyDetailPlaces places = PlaceCarBodyDetails(shape);
    // Mirrors: a stalk from the foot of the glass and a housing with its glass facing back.
    {
        const float zm = shape.zGlassStart() + 0.35f * (shape.zCowl() - shape.zGlassStart());
        const Vec3 foot = shape.Point(shape.Section(zm), BodySeg::SideGlass, 0.1f);
        const Vec3 c = places.mirror;
        for (float side : {1.0f, -1.0f}) {
            const Vec3 cs(side * c.x, c.y, c.z);
            const Vec3 fs(side * foot.x, foot.y, foot.z);
            AddEllipsoid(out, trim, cs, Vec3(0.095f, 0.055f, 0.045f), 10, 6);
            const Vec3 mid = 0.5f * (cs + fs);
            const Vec3 d = cs - fs;
            // The stalk is turned about z alone, so its length is measured in x and y. Offsets of
            // 0.13 and 0.07 m give a bar 0.148 m long at 28 degrees; the 3 cm step back is not
            // part of it.
            const float len = std::sqrt(d.x * d.x + d.y * d.y);
            const Quat turn = glm::angleAxis(std::atan2(d.y, d.x), Vec3(0, 0, 1));
            AddBox(out, trim, mid, Vec3(len, 0.025f, 0.05f), turn);
            SurfacePatch glass;
            glass.zone = chrome;
            glass.stepsA = 4;
            glass.stepsB = 2;
            glass.lift = 0.0f;
            glass.roundness = 1.0f;
            // The loop already makes one glass for each side, so the patch must not be mirrored
            // too.
            glass.mirror = false;
            glass.place = [cs](float a, float b, Vec3& at, Vec3& n) {
                // The housing reaches 4.5 cm behind its centre, and the flat glass lies at 4.6 cm,
                // just clear of it.
                at = cs + Vec3(Lerp(-0.08f, 0.08f, a), Lerp(-0.042f, 0.042f, b), -0.046f);
                n = Vec3(0, 0, -1);
            };
            AddSurfacePatch(out, glass);
        }
    }
    for (const Vec3& tip : places.exhausts)
        AddExhaust(out, tip);

    // Door shut lines and handles.
    const float ra = shape.archRadius();
    std::vector<float> seams;
    // Smaller z is further back, so min keeps the line at least 6 cm behind the front wheel arch
    // even when the glass starts further forward.
    const float doorFront = std::min(shape.zGlassStart() + 0.02f, shape.wheelZ(0) - ra - 0.06f);
    // Mid-engined cars end the door ahead of the side intake.
    const float intakeFront = shape.wheelZ(1) + ra + 0.48f;
    // At the rear the larger z wins: the line stays 5 cm ahead of the wheel arch, or 4 cm ahead of
    // the intake where there is one.
    const float doorRear = std::max(shape.zGlassEnd() - 0.02f,
                                    p.sideIntakes ? intakeFront + 0.04f : shape.wheelZ(1) + ra + 0.05f);
    seams.push_back(doorFront);
    if (shape.hasBPillar()) seams.push_back(shape.zBPillar() - 0.25f * p.pillarWidth);
    // A rear line is drawn only if it leaves more than half a metre of door behind the front line.
    if (doorRear < doorFront - 0.5f) seams.push_back(doorRear);
    for (float z : seams)
        FlankPatch(out, shape, trim, z + 0.003f, z - 0.003f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0015f, 1, 4);
    std::vector<float> handles;
    if (shape.hasBPillar()) {
        handles.push_back(shape.zBPillar() + 0.10f);
        if (doorRear < shape.zBPillar() - 0.5f) handles.push_back(doorRear + 0.10f);
    } else if (doorRear < doorFront - 0.5f) {
        handles.push_back(doorRear + 0.14f);
    }
    {
        const BodySection mid = shape.Section(0.0f);
        const float span = std::max(mid.shoulderY - mid.flankBottom, 0.1f);
        // Turns metres into f: the handle's top is 7 cm below the shoulder and it is 2.8 cm tall.
        // On a flank 0.5 m high that gives 0.86 and 0.804. The span is measured once, at mid-car,
        // so the handles share the same f.
        const float f1 = 1.0f - 0.07f / span, f0 = f1 - 0.028f / span;
        for (float z : handles)
            FlankPatch(out, shape, chrome, z + 0.13f, z, f0, f1, f0, f1, 0.006f, 2, 1, 0.8f);
    }

    // A black insert low in the rear bumper (a diffuser on sporty cars).
    {
        FacePatch insert;
        insert.arc0 = 0.0f;
        insert.arc1 = 0.62f * rear.cornerArc();
        // The insert stays 0.08 below the tail lamp's foot. A foot at 0.30 gives a top of 0.22
        // and, with the full height of 0.16, a bottom of 0.06.
        insert.fTop = std::min(0.26f, lamps.tail.F(0.0f, 0.0f) - 0.08f);
        insert.height = std::min(0.16f, insert.fTop - 0.03f);
        FacePatchOn(out, rear, insert, trim, 0.003f, 0.0f, 0.4f, 0.0f, 4, 1);
    }
    if (p.archTrim) {
        // Plastic cladding round the wheel arches.
        for (int axle = 0; axle < 2; ++axle) {
            const float wz = shape.wheelZ(axle);
            SurfacePatch arch;
            arch.zone = trim;
            arch.stepsA = 18;
            arch.stepsB = 1;
            arch.lift = 0.004f;
            arch.place = [&shape, wz, ra, &p](float a, float b, Vec3& at, Vec3& n) {
                // a sweeps from -88 to 88 degrees with 0 straight up, and b goes from 8 mm to 8.3
                // cm outside the arch.
                const float phi = (a - 0.5f) * kPi * 0.98f;
                const float r = ra + 0.008f + 0.075f * b;
                const float z = wz + r * std::sin(phi), y = p.wheelRadius + r * std::cos(phi);
                const BodySection s = shape.Section(z);
                // The circle is drawn in y and z, and its height is turned into f so that the
                // strip lies on the curved flank. Heights past the foot or shoulder are held at
                // that edge.
                const float f = std::clamp((y - s.flankBottom) / std::max(s.shoulderY - s.flankBottom, 0.05f),
                                           0.0f, 1.0f);
                at = FlankPoint(shape, z, f);
                n = FlankNormal(shape, z, f);
            };
            AddSurfacePatch(out, arch);
        }
    }
    if (p.sideIntakes) {
        const float z0 = intakeFront, z1 = shape.wheelZ(1) + ra + 0.05f;
        // The intake opens towards the back: over 43 cm it grows from 0.28 to 0.68 of the flank's
        // height.
        FlankPatch(out, shape, trim, z0, z1, 0.52f, 0.8f, 0.18f, 0.86f, 0.003f, 4, 3);
    }
    if (p.roofRails) {
        const float z0 = shape.zRoofFront() - 0.06f;
        // z falls towards the tail, so max picks whichever end comes first and keeps the rails off
        // the last of the tail's rounding.
        const float z1 = std::max(shape.zRoofRear() + 0.02f, shape.zRear() + shape.tailRound() * 0.6f);
        for (float side : {1.0f, -1.0f})
            AddRoofRail(out, shape, z0, z1, 0.1f, side);
    }
    if (p.openTop) {
        // Two seats in the cockpit.
        const BodySection s = shape.Section(shape.zCavityFront() - 0.4f);
        const float floor = s.floorY;
        const float zf = shape.zCavityFront();
        const float x = std::min(0.36f, 0.5f * s.railX * s.plan);
        for (float side : {1.0f, -1.0f}) {
            AddBox(out, trim, {side * x, floor + 0.1f, zf - 0.52f}, {0.44f, 0.16f, 0.46f});
            // A negative turn about x carries the top of the backrest towards -z, so the seat
            // leans back.
            const Quat lean = glm::angleAxis(-14.0f * kDeg2Rad, Vec3(1, 0, 0));
            AddBox(out, trim, {side * x, floor + 0.44f, zf - 0.80f}, {0.44f, 0.62f, 0.11f}, lean);
        }
    }
}

}  // namespace dg
