#pragma once

#include <array>
#include <vector>

#include "engine/math/Math.h"
#include "game/car/geometry/CarBodyParams.h"

namespace dg {

// The pieces of a half cross-section (the right half, x >= 0), in order from the middle of the underbody
// round the side to the middle of the roof. Pieces that a section lacks collapse to a point (a well
// wall outside the arches, the greenhouse over the bonnet, a cavity wall outside the bed).
enum class BodySeg : int {
    Underbody,    // flat floor from the centre line to the inner wall of the wheel wells
    WellWall,     // inner wall of a wheel well
    WellCeiling,  // roof of a wheel well (over the tyre)
    Sill,         // round lower edge of the flank (the arch lip inside an arch)
    Flank,
    Shoulder,    // round upper edge of the flank
    Deck,        // bonnet, boot or door top from the shoulder inward
    CavityWall,  // wall of an open bed or cockpit
    InnerDeck,   // rest of the deck, or the floor of the bed or cockpit
    SideGlass,
    RoofRail,
    Roof,  // roof, windscreen, rear window; over the bonnet and boot the middle of the deck
};
inline constexpr int kBodySegCount = 12;

// A place along the car where the body is cut across.
struct BodyStation {
    float z = 0.0f;
    bool arch = false;      // cuts through a wheel well
    bool cavity = false;    // cuts through the open bed or cockpit
    bool archEdge = false;  // beside the end of a wheel arch, outside it
};

// One cross-section, worked out: the heights and half-widths of its key points. Half-widths are before
// `plan`, the factor that narrows the nose and tail in plan view.
struct BodySection {
    float z = 0.0f;
    bool arch = false;
    bool cavity = false;
    float plan = 1.0f;
    float halfWidth = 0.0f;  // widest point of the flank
    float bulge = 0.0f;
    float bottom = 0.0f;   // underbody
    float sillTop = 0.0f;  // where the flank would start without a wheel arch
    float ceiling = 0.0f;  // wheel-well roof (== bottom outside an arch)
    float lipRadius = 0.0f;
    float flankBottom = 0.0f;
    float flankBottomX = 0.0f;
    float lipX = 0.0f;     // where the sill (or arch lip) corner leaves the underbody (or well roof)
    float edgeTop = 0.0f;  // beside an arch end: the sill piece climbs the flank to the arch's lip, here
    bool archEnd = false;  // the last section of an arch, paired with a section beside it
    Vec2 edgeSill[3]{};    // that section's sill points (f = 0, 0.5, 1)
    float wellInnerX = 0.0f;
    float shoulderY = 0.0f;  // top of the flank
    float shoulderX = 0.0f;
    float shoulderRadiusX = 0.0f;
    float deckEdgeY = 0.0f;
    float deckCentreY = 0.0f;
    float deckEdgeX = 0.0f;  // where the shoulder meets the deck
    float dome = 0.0f;       // bonnet bulge height here
    float railX = 0.0f;      // edge of the bed or cockpit
    float floorY = 0.0f;     // floor of the bed or cockpit (when `cavity`)
    float glassFootX = 0.0f;
    float greenhouse = 0.0f;  // height of the cabin above the deck (0 where there is none)
    float glassTopX = 0.0f;
    float roofRadius = 0.0f;
    float roofCrown = 0.0f;
};

// The car body as a surface: its profiles, cross-sections and the stations the mesh is cut at. Shared by
// the body mesh, the parts that sit on it (bonnets, spoilers) and its anchor points.
class CarBodyShape {
  public:
    explicit CarBodyShape(const CarBodyParams& params);

    const CarBodyParams& params() const { return p_; }

    // Key places along the car (z, metres).
    float zFront() const { return zFront_; }
    float zRear() const { return zRear_; }
    float zCowl() const { return zCowl_; }            // foot of the windscreen
    float zRoofFront() const { return zRoofFront_; }  // top of the windscreen
    float zRoofRear() const { return zRoofRear_; }
    float zCabinEnd() const { return zCabinEnd_; }  // foot of the rear window
    float zHoodFront() const { return zFront_ - p_.hoodGap; }
    float zHoodRear() const { return zCowl_ + p_.cowlWidth; }
    float zGlassStart() const { return zGlassStart_; }
    float zGlassEnd() const { return zGlassEnd_; }
    float zBPillar() const { return zBPillar_; }
    bool hasBPillar() const { return hasBPillar_; }
    bool hasCavity() const { return p_.openBed || p_.openTop; }
    float zCavityFront() const { return zCavityFront_; }
    float zCavityRear() const { return zCavityRear_; }
    float wheelZ(int axle) const { return axle == 0 ? 0.5f * p_.wheelbase : -0.5f * p_.wheelbase; }
    float archRadius() const { return p_.wheelRadius + p_.archGap; }
    float noseRound() const { return noseRound_; }
    float tailRound() const { return tailRound_; }

    // The cross-section at z, with the arch and cavity decided by z (strictly inside) or given.
    BodySection Section(float z) const;
    BodySection Section(float z, bool arch, bool cavity, bool archEdge = false) const;
    BodySection Section(const BodyStation& s) const { return Section(s.z, s.arch, s.cavity, s.archEdge); }
    // A point of the right half-section: f runs 0 ... 1 along the piece. x includes `plan`.
    Vec2 HalfPoint(const BodySection& s, BodySeg seg, float f) const;
    // The same in car space; side -1 mirrors it onto the left half.
    Vec3 Point(const BodySection& s, BodySeg seg, float f, float side = 1.0f) const;
    // Height of the deck (or floor) and roof surface at half-width x (before `plan`).
    float DeckY(const BodySection& s, float x) const;
    float RoofY(const BodySection& s, float x) const;
    float FlankX(const BodySection& s, float y) const;

    // The vinyl layout, shared by every painted zone: u runs from the nose (0) to the tail (1) on both
    // flanks; v runs from the centre line of the top (0) out to the shoulder line (0.35), then down the
    // flank to the underbody (1).
    Vec2 VinylUv(const BodySection& s, BodySeg seg, float f) const;

    // The stations the body mesh is cut at, front to back. Pairs with the same z close the ends of the
    // wheel wells and of the bed or cockpit.
    const std::vector<BodyStation>& stations() const { return stations_; }
    // Subdivisions of each piece across the section.
    int Steps(BodySeg seg) const { return steps_[static_cast<size_t>(seg)]; }

    // Height of the body's top along the centre line.
    float TopY(float z) const;

  private:
    Vec2 RawHalfPoint(const BodySection& s, BodySeg seg, float f) const;
    // `pairing` off: without the cross-references between the two sections at an arch's end.
    BodySection Build(float z, bool arch, bool cavity, bool archEdge, bool pairing) const;
    float PlanFactor(float z) const;
    float RawHalfWidth(float z) const;
    float DeckProfile(float z) const;
    float RoofFn(float z) const;
    float RoofProfile(float z) const;
    float GreenhouseHeight(float z) const;
    float TopDrop(float z) const;
    float BottomRise(float z) const;
    float Lift(float z) const;
    float FenderNeed(float z) const;
    float Dome(float z) const;
    void BuildStations();

    CarBodyParams p_;
    float zFront_ = 0, zRear_ = 0, zMid_ = 0, zCowl_ = 0, zCabinEnd_ = 0;
    float zRoofA_ = 0, zRoofB_ = 0, zRoofFront_ = 0, zRoofRear_ = 0;
    float zGlassStart_ = 0, zGlassEnd_ = 0, zBPillar_ = 0;
    bool hasBPillar_ = false;
    float zCavityFront_ = 0, zCavityRear_ = 0, cavityFloor_ = 0;
    float noseRound_ = 0, tailRound_ = 0;
    float halfWidthScale_ = 1.0f;
    float roofTop_ = 0.0f;
    float tumble_ = 0.0f;
    std::array<int, kBodySegCount> steps_{};
    std::vector<BodyStation> stations_;
};

}  // namespace dg
