/*
 * Turns the numbers of a car body into a surface that can be sampled. For a position z along the
 * car, Section() lays out half a cross-section, and RawHalfPoint() gives the point at a fraction
 * along one of its segments. HalfPoint() then narrows x toward the rounded ends, and Point() puts
 * it on one side of the car. The constructor works in a fixed order, because later steps sample
 * earlier results: ends, width scale, roof height, glass, roof taper, cavity, then the stations
 * along z, and last a final width correction measured on those stations.
 */
#include "game/car/geometry/CarBodyShape.h"

#include <algorithm>
#include <cmath>

namespace dg {
namespace {

constexpr float kNosePower = 3.2f;  // plan-view superellipse of the nose (2 = elliptic, higher = squarer)
constexpr float kTailPower = 3.6f;
// The v coordinate where the two halves of VinylUv() meet: 0 to 0.35 runs from the centre line out
// to the shoulder, 0.35 to 1 from the shoulder down to the bottom.
constexpr float kVinylShoulder = 0.35f;

float Sq(float v) {
    return v * v;
}
float Clamp(float v, float lo, float hi) {
    // If lo is above hi, the result is hi.
    return std::min(std::max(v, lo), hi);
}

// Polynomial smooth minimum and maximum (k: the width of the blend).
float SMin(float a, float b, float k) {
    if (k <= 0.0f) return std::min(a, b);
    // h is 1 where a equals b and 0 once they differ by k or more, so the blend leaves distant
    // curves alone. At a tie the result lies k / 4 below both: k = 0.06 gives 0.015.
    const float h = std::max(k - std::fabs(a - b), 0.0f) / k;
    return std::min(a, b) - h * h * k * 0.25f;
}
float SMax(float a, float b, float k) {
    return -SMin(-a, -b, k);
}

// A bump 1 at t = 0 falling smoothly to 0 at |t| = 1.
float Bump(float t) {
    t = std::fabs(t);
    if (t >= 1.0f) return 0.0f;
    // The squared cosine has zero slope at the peak and at both ends, so whatever is added with it
    // starts and stops without a crease. At t = 0.5 it is 0.5.
    const float c = std::cos(t * kPi * 0.5f);
    return c * c;
}

// Height lost at distance d from an end rounded with a quarter circle of radius r.
float QuarterDrop(float d, float r) {
    // At the tip (d = 0) the loss is the full r, and beyond the tip it stays r because the root is
    // held at 0. With r = 0.08 and d = 0.04 it is 0.08 - 0.069 = 0.011.
    if (r <= 0.0f || d >= r) return 0.0f;
    return r - std::sqrt(std::max(0.0f, r * r - Sq(r - d)));
}

// 0 ... 1 ease from a straight line (curve = 1) to a sharper fall at s = 0.
float Ease(float s, float curve) {
    // A curve below 1 counts as 1. With curve = 2.4, s = 0.5 already gives 1 - 0.5^2.4 = 0.81, so
    // most of the climb happens close to s = 0.
    return 1.0f - std::pow(1.0f - Clamp(s, 0.0f, 1.0f), std::max(curve, 1.0f));
}

// A line bowed upward by `curve` between 0 and 1, carried on straight beyond.
float Bowed(float s, float curve) {
    // The slopes 1 + curve and 1 - curve are those of the bowed part at 0 and 1, so the extensions
    // join without a kink. RoofProfile() and the search for the roof's edges both sample past 1.
    if (s < 0.0f) return s * (1.0f + curve);
    if (s > 1.0f) return 1.0f + (1.0f - curve) * (s - 1.0f);
    return s + curve * s * (1.0f - s);
}

}  // namespace

CarBodyShape::CarBodyShape(const CarBodyParams& params) : p_(params) {
    p_.Validate();
    // With the default numbers the nose is at 1.35 + 0.95 = 2.30, the tail at -2.30, the foot of
    // the windscreen at 0.95 and the foot of the rear window at -1.32.
    zFront_ = 0.5f * p_.wheelbase + p_.frontOverhang;
    zRear_ = zFront_ - p_.length;
    zMid_ = 0.5f * (zFront_ + zRear_);
    zCowl_ = zFront_ - p_.bonnetLength;
    zCabinEnd_ = zRear_ + p_.bootLength;
    const float ra = archRadius();
    const float rearOverhang = p_.length - p_.wheelbase - p_.frontOverhang;
    // Corner rounding must end at least 4 cm before the wheel arch begins. On a short overhang
    // that limit wins over the 0.06 minimum.
    noseRound_ = Clamp(p_.noseRound, 0.06f, p_.frontOverhang - ra - 0.04f);
    tailRound_ = Clamp(p_.tailRound, 0.06f, rearOverhang - ra - 0.04f);

    // Widest flank exactly at width / 2.
    float widest = 0.0f;
    for (int i = 0; i <= 400; ++i)
        widest = std::max(widest, RawHalfWidth(Lerp(zRear_, zFront_, i / 400.0f)));
    // Plan taper and wheel flares peak at different places, so the widest spot is found by
    // sampling. RawHalfWidth() stays unscaled; Build() applies this factor.
    halfWidthScale_ = 0.5f * p_.width / std::max(widest, 1e-3f);

    // Where the windscreen and rear window lines would reach the roof: 0.15 and -0.70 with the
    // default numbers. RoofFn() needs both, so they are set before the roof height is fitted.
    zRoofA_ = zCowl_ - p_.windscreenRun;
    zRoofB_ = zCabinEnd_ + p_.rearWindowRun;
    // Roof top exactly at height (two corrections of the blended profile are plenty).
    roofTop_ = p_.height - p_.roofCrown;
    // GreenhouseHeight() reads roofTop_, so each pass measures the profile with the last
    // correction in it. The first guess tends to fall short because blending glass into roof can
    // only lower the peak.
    for (int pass = 0; pass < 3; ++pass) {
        float top = -1e9f;
        for (int i = 0; i <= 600; ++i) {
            const float z = Lerp(zCabinEnd_, zCowl_, i / 600.0f);
            const float h = GreenhouseHeight(z);
            top = std::max(top, DeckProfile(z) + h + p_.roofCrown * Clamp(h / 0.25f, 0.0f, 1.0f));
        }
        roofTop_ += p_.height - top;
    }
    // Where the windscreen and the rear window meet the roof.
    auto meet = [&](float zFrom, float zTo, bool front) {
        // Walks from the foot of the glass across the cabin and returns the first sample where the
        // unblended glass line has climbed to the roof curve. If it never gets there, the result
        // is zTo.
        float best = zFrom;
        for (int i = 0; i <= 400; ++i) {
            const float z = Lerp(zFrom, zTo, i / 400.0f);
            const float y0 = DeckProfile(front ? zCowl_ : zCabinEnd_);
            const float s = front ? (zCowl_ - z) / p_.windscreenRun : (z - zCabinEnd_) / p_.rearWindowRun;
            const float target = front ? RoofFn(zRoofA_) : RoofFn(zRoofB_);
            const float line = y0 + (target - y0) * Bowed(s, front ? 0.08f : p_.rearWindowCurve);
            if (line >= RoofFn(z)) return z;
            best = z;
        }
        return best;
    };
    // Both edges are moved 2 cm further onto the roof, clear of the corner itself.
    zRoofFront_ = meet(zCowl_, zRoofB_, true) - 0.02f;
    zRoofRear_ = meet(zCabinEnd_, zRoofA_, false) + 0.02f;
    // On a very short roof the two edges can pass each other; they then share the midpoint,
    // leaving a roof of zero length.
    if (zRoofRear_ > zRoofFront_) zRoofFront_ = zRoofRear_ = 0.5f * (zRoofFront_ + zRoofRear_);

    const float cabin = zCowl_ - zCabinEnd_;
    zGlassStart_ = zCowl_ - p_.sideGlassStart * cabin;
    zGlassEnd_ = zCowl_ - p_.sideGlassEnd * cabin;
    zBPillar_ = zCowl_ - p_.bPillar * cabin;
    // A pillar is kept where at least 10 cm of side glass remains both ahead of it and behind it.
    hasBPillar_ = zBPillar_ - 0.5f * p_.pillarWidth > zGlassEnd_ + 0.1f &&
                  zBPillar_ + 0.5f * p_.pillarWidth < zGlassStart_ - 0.1f;

    // Tumblehome: the roof's half-width is roofTaper of the glass foot's where the cabin is tallest.
    float tallest = 0.0f;
    float tallestZ = 0.5f * (zCowl_ + zCabinEnd_);
    for (int i = 0; i <= 200; ++i) {
        const float z = Lerp(zCabinEnd_, zCowl_, i / 200.0f);
        if (GreenhouseHeight(z) > tallest) {
            tallest = GreenhouseHeight(z);
            tallestZ = z;
        }
    }
    if (tallest > 0.01f) {
        // Cavity is passed as false so that the section keeps its cabin even where a cavity will
        // later be cut. The glass foot read here does not depend on tumble_.
        const BodySection s = Section(tallestZ, false, false, false);
        // Metres the side glass leans in per metre of height. A foot at 0.70, a taper of 0.84 and
        // a cabin 0.45 tall give 0.16 * 0.70 / 0.45 = 0.249, which puts the top at 0.588. Lower
        // parts of the cabin keep the same lean and so end further out.
        tumble_ = (1.0f - p_.roofTaper) * s.glassFootX / tallest;
    }

    // If both kinds are set, the load bed wins. It starts 3 cm behind the cab and leaves 7 cm at
    // the tail for the end wall.
    if (p_.openBed) {
        zCavityFront_ = zCabinEnd_ - 0.03f;
        zCavityRear_ = zRear_ + 0.07f;
    } else if (p_.openTop) {
        zCavityFront_ = zCabinEnd_ - 0.02f;
        zCavityRear_ = zCavityFront_ - p_.cockpitLength;
    }
    if (hasCavity()) {
        float rail = 1e9f;
        for (int i = 0; i <= 50; ++i) {
            const BodySection s = Section(Lerp(zCavityRear_, zCavityFront_, i / 50.0f), false, false, false);
            rail = std::min(rail, DeckY(s, s.railX));
        }
        // Depth is measured from the lowest point of the rail, so a sloping deck still gets one
        // flat floor. Where the cavity overlaps a wheel arch, the floor rises to 5 cm above the
        // arch's top; the last line puts staying 5 cm below the rail ahead of that clearance.
        cavityFloor_ = rail - p_.bedDepth;
        for (int axle = 0; axle < 2; ++axle)
            if (zCavityRear_ < wheelZ(axle) + ra && zCavityFront_ > wheelZ(axle) - ra)
                cavityFloor_ = std::max(cavityFloor_, p_.wheelRadius + ra + 0.05f);
        cavityFloor_ = std::min(cavityFloor_, rail - 0.05f);
    }

    // One count for each segment, in the order RawHalfPoint() lists them. The eighth is the cavity
    // wall, which shrinks to a single point on a body without a cavity.
    steps_ = {2, 1, 2, 2, 4, 3, 1, hasCavity() ? 1 : 0, 1, 2, 2, 4};
    BuildStations();
    // Where a flare meets a wheel arch the widest part of the flank is cut away: widen to the true width.
    float reach = 0.0f;
    // Measured on the finished stations, with arches cut and ends rounded. Changing the width
    // scale afterwards leaves stations_ valid, since their positions and flags depend on z alone.
    for (const BodyStation& st : stations_) {
        const BodySection s = Section(st);
        for (int k = 0; k <= 20; ++k)
            reach = std::max(reach, HalfPoint(s, BodySeg::Flank, k / 20.0f).x);
    }
    if (reach > 1e-3f) halfWidthScale_ *= 0.5f * p_.width / reach;
}

// Share of the full width left at z: 0 at a tip, 1 once past the rounding. Half way into the nose
// rounding it is (1 - 0.5^3.2)^(1/3.2) = 0.96, so the narrowing is concentrated near the tip.
// Where both roundings apply, the smaller share counts.
float CarBodyShape::PlanFactor(float z) const {
    const float dF = zFront_ - z, dR = z - zRear_;
    float f = 1.0f;
    if (dF < noseRound_)
        f = std::pow(std::max(0.0f, 1.0f - std::pow(1.0f - std::max(dF, 0.0f) / noseRound_, kNosePower)),
                     1.0f / kNosePower);
    if (dR < tailRound_)
        f = std::min(
            f, std::pow(std::max(0.0f, 1.0f - std::pow(1.0f - std::max(dR, 0.0f) / tailRound_, kTailPower)),
                        1.0f / kTailPower));
    return f;
}

float CarBodyShape::RawHalfWidth(float z) const {
    // u is -1 at the tail and 1 at the nose. The taper grows with its square: a half width of 0.90
    // and a taper of 0.05 leave 0.855 at the tips.
    const float u = (z - zMid_) / (0.5f * p_.length);
    float flare = 0.0f;
    // The flare reaches 1.5 arch radii either way from an axle. Taking the larger bump instead of
    // the sum stops overlapping flares from exceeding archFlare.
    for (int axle = 0; axle < 2; ++axle)
        flare = std::max(flare, Bump((z - wheelZ(axle)) / (1.5f * archRadius())));
    return (0.5f * p_.width - p_.archFlare) * (1.0f - p_.planTaper * u * u) + p_.archFlare * flare;
}

// Height of the body's centre line without the cabin. Ease() is 1 at the foot of either window, so
// bonnet and boot arrive exactly at bonnetHeight and bootHeight, where the straight line under the
// cabin starts and ends.
float CarBodyShape::DeckProfile(float z) const {
    if (z >= zCowl_) {
        const float s = (zFront_ - z) / p_.bonnetLength;
        return p_.noseHeight + (p_.bonnetHeight - p_.noseHeight) * Ease(s, p_.bonnetCurve);
    }
    // With hardly any boot this branch is skipped, which avoids dividing by zero; the line below
    // then holds bootHeight to the tail.
    if (z <= zCabinEnd_ && p_.bootLength > 1e-3f) {
        const float s = (z - zRear_) / p_.bootLength;
        return p_.tailHeight + (p_.bootHeight - p_.tailHeight) * Ease(s, p_.bootCurve);
    }
    const float cabin = std::max(zCowl_ - zCabinEnd_, 1e-3f);
    return Lerp(p_.bonnetHeight, p_.bootHeight, Clamp((zCowl_ - z) / cabin, 0.0f, 1.0f));
}

float CarBodyShape::RoofFn(float z) const {
    // The minimum length keeps the division valid when the windscreen and rear window lines meet
    // or cross. The drop is quadratic, so the roof starts level at its front and has sunk by
    // roofDrop at zRoofB_.
    const float len = std::max(zRoofA_ - zRoofB_, 0.05f);
    return roofTop_ - p_.roofDrop * Sq(Clamp((zRoofA_ - z) / len, 0.0f, 1.0f));
}

float CarBodyShape::RoofProfile(float z) const {
    const float yF = DeckProfile(zCowl_);
    const float front = yF + (RoofFn(zRoofA_) - yF) * Bowed((zCowl_ - z) / p_.windscreenRun, 0.08f);
    const float yR = DeckProfile(zCabinEnd_);
    const float rear =
        yR + (RoofFn(zRoofB_) - yR) * Bowed((z - zCabinEnd_) / p_.rearWindowRun, p_.rearWindowCurve);
    // Blend widths for the two corners, limited by the length of the glass so that a short window
    // is not swallowed. The default numbers give 0.07 at the front and 0.04 + 0.3 * 0.20 = 0.10 at
    // the rear.
    const float kFront = std::min(0.07f, 0.4f * p_.windscreenRun);
    const float kRear = std::min(0.04f + 0.3f * p_.rearWindowCurve, 0.5f * p_.rearWindowRun + 0.02f);
    return SMin(SMin(front, RoofFn(z), kFront), rear, kRear);
}

float CarBodyShape::GreenhouseHeight(float z) const {
    if (z >= zCowl_ || z <= zCabinEnd_) return 0.0f;
    // Blending can pull the roof curve below the deck close to the foot of the glass; the cabin
    // height then counts as 0.
    return std::max(0.0f, RoofProfile(z) - DeckProfile(z));
}

float CarBodyShape::TopDrop(float z) const {
    return std::max(QuarterDrop(zFront_ - z, p_.noseRoundover), QuarterDrop(z - zRear_, p_.tailRoundover));
}

float CarBodyShape::BottomRise(float z) const {
    return std::max(QuarterDrop(zFront_ - z, p_.chinRoundover), QuarterDrop(z - zRear_, p_.chinRoundover));
}

float CarBodyShape::Lift(float z) const {
    const float ra = archRadius();
    // The rise starts 0.3 arch radii outboard of each axle, within the arch's span, and its square
    // makes it leave the level underbody without a kink. The full overhangLift is reached at the
    // tip.
    const float zf = wheelZ(0) + 0.3f * ra, zr = wheelZ(1) - 0.3f * ra;
    if (z > zf) return p_.overhangLift * Sq(Clamp((z - zf) / (zFront_ - zf), 0.0f, 1.0f));
    if (z < zr) return p_.overhangLift * Sq(Clamp((zr - z) / (zr - zRear_), 0.0f, 1.0f));
    return 0.0f;
}

float CarBodyShape::FenderNeed(float z) const {
    const float ra = archRadius();
    // This large negative value means that no wheel is near; Build() tests for it before blending.
    float need = -1e9f;
    for (int axle = 0; axle < 2; ++axle) {
        const float t = (z - wheelZ(axle)) / (1.6f * ra);
        if (std::fabs(t) >= 1.0f) continue;
        // Height needed above the wheel centre for the arch, the sill round, part of the shoulder
        // and 4 cm of flank. With an arch radius of 0.395 and the default numbers that is 0.55, so
        // the deck edge over an axle must reach 0.88. It falls away as a half ellipse 1.6 arch
        // radii long each way.
        const float over = ra + p_.sillRadius + 0.6f * p_.shoulderRadius + 0.04f;
        need = std::max(need, p_.wheelRadius + over * std::sqrt(1.0f - t * t) + p_.fenderRise * Bump(t));
    }
    return need;
}

float CarBodyShape::Dome(float z) const {
    if (p_.bonnetBulge <= 0.0f) return 0.0f;
    const float a = zHoodFront() - 0.12f, b = zHoodRear() + 0.06f;
    // If the bonnet panel is so short that a is not ahead of b, any z passes one of these tests,
    // so the division below is not reached.
    if (z >= a || z <= b) return 0.0f;
    const float t = (z - b) / (a - b);
    // Rises quickly from the front of the bonnet, holds, then eases into the cowl.
    const float rise = Clamp((1.0f - t) / 0.25f, 0.0f, 1.0f);
    const float fall = Clamp(t / 0.15f, 0.0f, 1.0f);
    return p_.bonnetBulge * (3.0f * Sq(rise) - 2.0f * rise * Sq(rise)) *
           (3.0f * Sq(fall) - 2.0f * fall * Sq(fall));
}

// Picks the flags from z alone. The comparisons are strict: exactly at the end of an arch or
// cavity the section counts as outside, which is why BuildStations() sets flags itself for the
// stations placed there.
BodySection CarBodyShape::Section(float z) const {
    bool arch = false;
    for (int axle = 0; axle < 2; ++axle)
        arch = arch || std::fabs(z - wheelZ(axle)) < archRadius();
    const bool cavity = hasCavity() && z < zCavityFront_ && z > zCavityRear_;
    return Section(z, arch, cavity, false);
}

BodySection CarBodyShape::Section(float z, bool arch, bool cavity, bool archEdge) const {
    return Build(z, arch, cavity, archEdge, true);
}

// `pairing` stops the recursion. A section at an arch's end asks for the one beside it, and that
// one asks for the arch section again; both inner calls pass false, so the chain ends there.
BodySection CarBodyShape::Build(float z, bool arch, bool cavity, bool archEdge, bool pairing) const {
    BodySection s;
    s.z = z;
    s.arch = arch;
    s.cavity = cavity && hasCavity();
    s.plan = PlanFactor(z);
    s.halfWidth = RawHalfWidth(z) * halfWidthScale_;
    s.bulge = std::min(p_.flankBulge, 0.15f * s.halfWidth);
    s.bottom = p_.groundClearance + Lift(z) + BottomRise(z);

    float deckCentre = DeckProfile(z);
    float deckEdge = deckCentre - p_.bonnetCrown;
    const float need = FenderNeed(z);
    // Over a wheel the edge can end up higher than the centre, giving raised wings. The blend adds
    // at most 0.06 / 4 = 0.015.
    if (need > -1e8f) deckEdge = SMax(deckEdge, need, 0.06f);
    float greenhouse = s.cavity ? 0.0f : GreenhouseHeight(z);
    // Round the ends over: shave the top, the cabin first.
    float drop = TopDrop(z);
    // With a drop of 0.07 and a cabin 0.05 high, the cabin loses 0.05 and the deck the remaining
    // 0.02.
    const float fromCabin = std::min(drop, greenhouse);
    greenhouse -= fromCabin;
    drop -= fromCabin;
    deckCentre -= drop;
    // An edge already below the shaved centre is left alone. A higher one comes down by the drop
    // but stops level with the centre: centre 0.60, edge 0.65 and drop 0.08 give 0.60.
    deckEdge = std::min(deckEdge, std::max(deckCentre, deckEdge - drop));
    const float minDeck = s.bottom + 0.12f;
    deckCentre = std::max(deckCentre, minDeck);
    deckEdge = std::max(deckEdge, minDeck);
    s.deckCentreY = deckCentre;
    s.deckEdgeY = deckEdge;
    s.dome = Dome(z);

    // Each radius is capped by a share of the height left, so the sill top stays below the
    // shoulder and the flank keeps some height even at the 12 cm minimum.
    const float rb = std::min(p_.sillRadius, 0.25f * (deckEdge - s.bottom));
    s.sillTop = s.bottom + rb;
    const float rsY = std::min(p_.shoulderRadius, 0.35f * (deckEdge - s.sillTop));
    s.shoulderRadiusX = std::min(p_.shoulderRadius, 0.3f * s.halfWidth);
    s.shoulderY = deckEdge - rsY;
    // Equals FlankX() at the shoulder's height, so flank and shoulder meet.
    s.shoulderX = s.halfWidth - s.bulge;
    s.deckEdgeX = s.shoulderX - s.shoulderRadiusX;
    s.railX = s.deckEdgeX - 0.6f * p_.glassLedge;
    s.glassFootX = std::max(s.deckEdgeX - p_.glassLedge, 0.2f * s.halfWidth);
    // The rail must stay outside the foot of the glass, or the inner deck between them would run
    // backwards on a narrow section.
    s.railX = std::max(s.railX, s.glassFootX + 0.01f);

    // Away from a wheel the ceiling is the underbody itself: the well wall has no height and the
    // well ceiling simply continues the floor outward. Sections with and without an arch thus
    // share the same segments.
    s.ceiling = s.bottom;
    s.lipRadius = rb;
    if (s.arch) {
        float dz = 1e9f;
        for (int axle = 0; axle < 2; ++axle)
            if (std::fabs(z - wheelZ(axle)) < std::fabs(dz)) dz = z - wheelZ(axle);
        const float ra = archRadius();
        // Exactly the wheel centre's height at the arch's ends, where it meets its neighbour.
        const float gap = ra - std::fabs(dz);
        // The product is ra² - dz² in factored form, the height of a circle around the wheel
        // centre. With ra = 0.395 and dz = 0.20 the arch stands 0.341 above the wheel centre.
        const float c =
            p_.wheelRadius + (gap < 1e-4f ? 0.0f : std::sqrt(std::max(0.0f, gap * (ra + std::fabs(dz)))));
        s.ceiling = Clamp(c, s.bottom, s.shoulderY - 0.05f);
        // A sharp lip where the arch stands clear of the sill, easing into the sill's own round where the
        // arch comes down to it (a body riding higher than its wheel centres).
        const float t = Clamp((s.ceiling - s.bottom) / 0.08f, 0.0f, 1.0f);
        s.lipRadius = Lerp(rb, std::min(rb, 0.03f), t * t * (3.0f - 2.0f * t));
    }
    s.flankBottom = s.ceiling + s.lipRadius;
    s.flankBottomX = FlankX(s, s.flankBottom);
    // Set back by one radius so that the quarter round of the lip ends exactly at the foot of the
    // flank.
    s.lipX = s.flankBottomX - s.lipRadius;
    // The well's inner wall stands 4 cm inboard of the tyre, 0.6275 with the default numbers, and
    // in any case 2 cm inside the lip so that the ceiling keeps a positive width.
    s.wellInnerX =
        std::min(0.5f * p_.track - 0.5f * p_.tyreWidth - 0.04f, s.flankBottomX - s.lipRadius - 0.02f);
    if (archEdge && !s.arch) {
        // Beside the end of a wheel arch: the sill piece also climbs the flank to the arch's lip, so that
        // the station pairs with the arch's last one across the end wall of the wheel well.
        const BodySection a = Build(z, true, cavity, false, false);
        // Where the arch's flank starts no higher than the sill, edgeTop is left as it was and the
        // ordinary sill round serves. A positive edgeTop is what RawHalfPoint() tests for the bent
        // sill.
        if (a.flankBottom > s.sillTop + 0.0005f) {
            s.edgeTop = a.flankBottom;
            s.flankBottom = a.flankBottom;
            s.flankBottomX = a.flankBottomX;
            s.wellInnerX = a.wellInnerX;
        }
    }
    if (s.arch && pairing) {
        // The arch's last section pairs with the one beside it (see above): remember where that one's sill
        // runs, so that the lip can be kept inside it.
        float dz = 1e9f;
        for (int axle = 0; axle < 2; ++axle)
            if (std::fabs(z - wheelZ(axle)) < std::fabs(dz)) dz = z - wheelZ(axle);
        if (archRadius() - std::fabs(dz) < 1e-4f) {
            const BodySection e = Build(z, false, cavity, true, false);
            if (e.edgeTop > 0.0f) {
                s.archEnd = true;
                // Samples at 0, 0.5 and 1 give three corners, hence the two chords that
                // RawHalfPoint() checks the lip against.
                for (int k = 0; k < 3; ++k)
                    s.edgeSill[k] = RawHalfPoint(e, BodySeg::Sill, 0.5f * static_cast<float>(k));
            }
        }
    }
    // In a cavity the cabin height is 0, so glass, roof radius and crown vanish and the roof
    // segment becomes the cavity's floor at floorY.
    s.floorY = s.cavity ? std::min(cavityFloor_, DeckY(s, s.railX) - 0.05f) : s.deckCentreY;

    s.greenhouse = greenhouse;
    s.glassTopX = s.glassFootX - tumble_ * greenhouse;
    // The radius shrinks with the cabin and reaches 0 where there is none, so the roof rail closes
    // to a point at the ends of the cabin. The crown fades over the last 25 cm: a cabin 0.10 high
    // gets 40% of it.
    s.roofRadius = std::min({p_.roofRadius, 0.45f * greenhouse, 0.3f * s.glassTopX});
    s.roofCrown = p_.roofCrown * Clamp(greenhouse / 0.25f, 0.0f, 1.0f);
    return s;
}

float CarBodyShape::FlankX(const BodySection& s, float y) const {
    const float span = std::max(s.shoulderY - s.sillTop, 1e-3f);
    const float t = Clamp((y - s.sillTop) / span, 0.0f, 1.0f);
    // A parabola in height: the full half width midway between sill and shoulder, less the whole
    // bulge at either end. Heights outside that range take the end value.
    return s.halfWidth - s.bulge * Sq(2.0f * t - 1.0f);
}

float CarBodyShape::DeckY(const BodySection& s, float x) const {
    const float t = Clamp(x / std::max(s.deckEdgeX, 1e-3f), 0.0f, 1.0f);
    // Runs from the centre height to the edge height with the square of x, so it is level across
    // the centre line, and holds the edge height further out.
    float y = s.deckCentreY + (s.deckEdgeY - s.deckCentreY) * t * t;
    if (s.dome > 0.0f) {
        const float half = 0.5f * p_.bonnetBulgeWidth;
        y += s.dome * Bump(x / std::max(half, 0.05f));
    }
    return y;
}

float CarBodyShape::RoofY(const BodySection& s, float x) const {
    const float base = s.cavity ? s.floorY : DeckY(s, x);
    const float top = std::max(s.glassTopX - s.roofRadius, 1e-3f);
    return base + s.greenhouse + s.roofCrown * (1.0f - Sq(Clamp(x / top, 0.0f, 1.0f)));
}

Vec2 CarBodyShape::HalfPoint(const BodySection& s, BodySeg seg, float f) const {
    Vec2 q = RawHalfPoint(s, seg, f);
    // Plan rounding touches x alone. At the very tip the factor is 0 and the whole section folds
    // onto the centre line, which closes the body.
    q.x *= s.plan;
    return q;
}

// Walks a half section from the underbody's centre line out, up the flank and back in to the
// roof's centre line. x is still without the plan rounding.
Vec2 CarBodyShape::RawHalfPoint(const BodySection& s, BodySeg seg, float f) const {
    f = Clamp(f, 0.0f, 1.0f);
    Vec2 q(0.0f);
    const float lip = s.lipRadius;
    switch (seg) {
        case BodySeg::Underbody:
            q = {f * s.wellInnerX, s.bottom};
            break;
        case BodySeg::WellWall:
            q = {s.wellInnerX, Lerp(s.bottom, s.ceiling, f)};
            break;
        case BodySeg::WellCeiling:
            q = {Lerp(s.wellInnerX, s.lipX, f), s.ceiling};
            break;
        case BodySeg::Sill: {
            if (f >= 1.0f) {
                q = {s.flankBottomX,
                     s.flankBottom};  // exactly where the flank starts (it pairs with its neighbour's)
                break;
            }
            if (s.edgeTop > 0.0f && f > 0.5f) {
                // Beside an arch end: round the first half of the sill as the neighbours do, then straight
                // up to the arch's lip.
                const float h = 0.25f * kPi;
                // The 45-degree point of the ordinary round, the same point the formula below
                // gives at f = 0.5, so the straight part joins on without a step.
                const Vec2 mid(s.lipX + lip * std::sin(h), s.ceiling + lip - lip * std::cos(h));
                q = glm::mix(mid, Vec2(s.flankBottomX, s.flankBottom), 2.0f * f - 1.0f);
                break;
            }
            const float a = f * 0.5f * kPi;
            q = {s.lipX + lip * std::sin(a), s.ceiling + lip - lip * std::cos(a)};
            if (s.archEnd) {
                // Keep the lip inside the neighbouring section's sill, chord by chord: the wall between them
                // must not fold over.
                for (int k = 0; k < 2; ++k) {
                    const Vec2 e0 = s.edgeSill[k], e1 = s.edgeSill[k + 1];
                    const Vec2 d = e1 - e0;
                    const float len = glm::length(d);
                    if (len < 1e-5f) continue;
                    // Chords run outward and up the sill, so their left-hand normal points into
                    // the body. A lip point less than 2 mm inside is pushed in along it: a depth
                    // of 0.0005 moves by 0.0015. Points well past either end of a chord are left
                    // to the other one.
                    const Vec2 inward(-d.y / len, d.x / len);
                    const float depth = glm::dot(q - e0, inward);
                    const float along = glm::dot(q - e0, d) / (len * len);
                    if (depth < 0.002f && along > -0.2f && along < 1.2f) q += inward * (0.002f - depth);
                }
            }
            break;
        }
        case BodySeg::Flank: {
            const float y = Lerp(s.flankBottom, s.shoulderY, f);
            q = {FlankX(s, y), y};
            break;
        }
        case BodySeg::Shoulder: {
            const float a = f * 0.5f * kPi;
            q = {s.deckEdgeX + s.shoulderRadiusX * std::cos(a),
                 s.shoulderY + (s.deckEdgeY - s.shoulderY) * std::sin(a)};
            break;
        }
        case BodySeg::Deck: {
            const float x = Lerp(s.deckEdgeX, s.railX, f);
            q = {x, DeckY(s, x)};
            break;
        }
        case BodySeg::CavityWall: {
            const float top = DeckY(s, s.railX);
            q = {s.railX, s.cavity ? Lerp(top, s.floorY, f) : top};
            break;
        }
        case BodySeg::InnerDeck: {
            const float x = Lerp(s.railX, s.glassFootX, f);
            q = {x, s.cavity ? s.floorY : DeckY(s, x)};
            break;
        }
        case BodySeg::SideGlass: {
            const float foot = s.cavity ? s.floorY : DeckY(s, s.glassFootX);
            const float topX = std::max(s.glassTopX - s.roofRadius, 1e-3f);
            // The glass stops one roof radius below the roof's edge, where the roof rail's arc
            // begins.
            const float top = RoofY(s, topX) - s.roofRadius;
            q = {Lerp(s.glassFootX, s.glassTopX, f), Lerp(foot, top, f)};
            break;
        }
        case BodySeg::RoofRail: {
            const float topX = std::max(s.glassTopX - s.roofRadius, 1e-3f);
            const float top = RoofY(s, topX);
            const float a = f * 0.5f * kPi;
            q = {topX + s.roofRadius * std::cos(a), top - s.roofRadius + s.roofRadius * std::sin(a)};
            break;
        }
        case BodySeg::Roof: {
            const float topX = std::max(s.glassTopX - s.roofRadius, 1e-3f);
            const float x = (1.0f - f) * topX;
            q = {x, RoofY(s, x)};
            if (f >= 1.0f) q.x = 0.0f;
            break;
        }
    }
    return q;
}

Vec3 CarBodyShape::Point(const BodySection& s, BodySeg seg, float f, float side) const {
    const Vec2 q = HalfPoint(s, seg, f);
    return {side * q.x, q.y, s.z};
}

Vec2 CarBodyShape::VinylUv(const BodySection& s, BodySeg seg, float f) const {
    // Uses the point before plan rounding, so the pattern is not squeezed toward the tips. The
    // test below relies on BodySeg listing the segments up to the flank first. Half way down from
    // shoulder to bottom, v is 0.35 + 0.65 * 0.5 = 0.675.
    const Vec2 q = RawHalfPoint(s, seg, f);
    const float u = (zFront_ - s.z) / p_.length;
    if (static_cast<int>(seg) <= static_cast<int>(BodySeg::Flank)) {
        const float t = (s.shoulderY - q.y) / std::max(s.shoulderY - s.bottom, 1e-3f);
        return {u, kVinylShoulder + (1.0f - kVinylShoulder) * Clamp(t, 0.0f, 1.0f)};
    }
    return {u, kVinylShoulder * Clamp(q.x / std::max(s.shoulderX, 1e-3f), 0.0f, 1.0f)};
}

float CarBodyShape::TopY(float z) const {
    const BodySection s = Section(z);
    // Over a cavity this is the height of the rail, not of the floor inside.
    return s.cavity ? DeckY(s, s.railX) : RoofY(s, 0.0f);
}

// Gathers candidate stations from each feature, sorts them from nose to tail, thins out crowded
// ones and fills long gaps. Pairs at one z are kept through the thinning, because the end walls of
// wells and cavities stand between them.
void CarBodyShape::BuildStations() {
    struct Cand {
        BodyStation st;
        int rank = 0;       // order among stations at the same z, front to back
        bool pair = false;  // one of two stations at the same z that close a well or a cavity
    };
    std::vector<Cand> c;
    auto autoStation = [&](float z) {
        const BodySection s = Section(z);
        c.push_back({{z, s.arch, s.cavity}, 0, false});
    };
    // Ends: the plan-view superellipse sampled by angle, plus the side-view roundovers.
    auto ends = [&](float zTip, float dir, float round, float power, float roundover) {
        const int n = 6;
        for (int k = 0; k <= n; ++k) {
            const float phi = static_cast<float>(k) / n * 0.5f * kPi;
            // Equal angles crowd the stations toward the tip, where the outline turns fastest. For
            // the nose at 30 degrees t is 0.5^0.625 = 0.65, which puts a 0.40 rounding's station
            // 0.14 from the tip.
            const float t = k == n ? 1.0f : std::pow(std::sin(phi), 2.0f / power);
            autoStation(zTip - dir * round * (1.0f - t));
            if (k == n) c.back().pair = true;  // the tip itself is never dropped
        }
        for (float r : {roundover, p_.chinRoundover})
            for (float a : {kPi / 6.0f, kPi / 3.0f})
                autoStation(zTip - dir * r * (1.0f - std::cos(a)));
    };
    ends(zFront_, 1.0f, noseRound_, kNosePower, p_.noseRoundover);
    ends(zRear_, -1.0f, tailRound_, kTailPower, p_.tailRoundover);
    // Wheel arches: sampled by angle over the wheel, closed by a pair at each end.
    const float ra = archRadius();
    for (int axle = 0; axle < 2; ++axle) {
        const float wz = wheelZ(axle);
        const int n = 7;
        for (int k = 0; k <= n; ++k) {
            const float phi = (-0.5f + static_cast<float>(k) / n) * kPi;
            // The ends are computed without the sine so that they equal the z of the outside
            // stations bit for bit; otherwise the sort would not fall back on rank.
            const float z = k == 0 ? wz - ra : (k == n ? wz + ra : wz + ra * std::sin(phi));
            const bool cavity = Section(z).cavity;
            c.push_back({{z, true, cavity}, k == 0 ? 0 : 1, k == 0 || k == n});
        }
        // Ranks put the outside station ahead of the arch at its front end and behind it at its
        // rear end.
        c.push_back({{wz + ra, false, Section(wz + ra).cavity, true}, -1, true});
        c.push_back({{wz - ra, false, Section(wz - ra).cavity, true}, 2, true});
    }
    // Zone edges.
    for (float z :
         {zCowl_, zHoodRear(), zHoodFront(), zRoofFront_, zRoofRear_, zCabinEnd_, zGlassStart_, zGlassEnd_})
        if (z < zFront_ - 0.01f && z > zRear_ + 0.01f) autoStation(z);
    if (hasBPillar_) {
        autoStation(zBPillar_ + 0.5f * p_.pillarWidth);
        autoStation(zBPillar_ - 0.5f * p_.pillarWidth);
    }
    if (hasCavity()) {
        for (float z : {zCavityFront_, zCavityRear_}) {
            const BodySection s = Section(z);
            const bool front = z == zCavityFront_;
            // The same scheme for the cavity: outside then inside at the front wall, inside then
            // outside at the rear. The flags are set by hand because Section(z) reports no cavity
            // exactly on its edge.
            c.push_back({{z, s.arch, false}, front ? -1 : 2, true});
            c.push_back({{z, s.arch, true}, front ? 0 : 1, true});
        }
    }
    std::stable_sort(c.begin(), c.end(), [](const Cand& a, const Cand& b) {
        if (a.st.z != b.st.z) return a.st.z > b.st.z;
        return a.rank < b.rank;
    });
    // Drop near-duplicates (never a closing pair); fill long gaps.
    std::vector<BodyStation> out;
    std::vector<bool> outPair;
    for (const Cand& k : c) {
        // Within 4 mm, two pair stations both stay, a pair station replaces a free one before it,
        // and a free one gives way to whatever is already there.
        if (!out.empty() && out.back().z - k.st.z < 0.004f) {
            if (outPair.back() && k.pair) {
                // both kept: the two ends of a well or cavity wall
            } else if (k.pair) {
                out.pop_back();
                outPair.pop_back();
            } else {
                continue;
            }
        }
        out.push_back(k.st);
        outPair.push_back(k.pair);
    }
    // Keep free stations a few centimetres clear of the wheel arches' end walls: the section beside an
    // arch's end is laid out differently from its neighbours, and too close a neighbour twists the flank.
    {
        std::vector<BodyStation> kept;
        for (size_t i = 0; i < out.size(); ++i) {
            bool tooClose = false;
            // Pair stations and those inside an arch are exempt; a free station outside goes if it
            // is within 4.5 cm of an arch's outside station.
            if (!outPair[i])
                for (size_t j = 0; j < out.size() && !tooClose; ++j)
                    tooClose = out[j].archEdge && std::fabs(out[j].z - out[i].z) < 0.045f && !out[i].arch;
            if (!tooClose) kept.push_back(out[i]);
        }
        out = std::move(kept);
    }
    std::vector<BodyStation> filled;
    constexpr float kMaxGap = 0.24f;
    for (size_t i = 0; i < out.size(); ++i) {
        if (i > 0) {
            const float gap = out[i - 1].z - out[i].z;
            // A gap of 0.60 needs ceil(2.5) - 1 = 2 extra stations, 0.20 apart. The zero gap
            // inside a pair gives -1, so nothing is put between its two stations.
            const int extra = static_cast<int>(std::ceil(gap / kMaxGap)) - 1;
            for (int k = 1; k <= extra; ++k) {
                const float z = out[i - 1].z - gap * static_cast<float>(k) / static_cast<float>(extra + 1);
                const BodySection s = Section(z);
                filled.push_back({z, s.arch, s.cavity});
            }
        }
        filled.push_back(out[i]);
    }
    stations_ = std::move(filled);
}

}  // namespace dg
