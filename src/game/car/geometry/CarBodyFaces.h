#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "game/car/geometry/CarBodyShape.h"

namespace dg {

// The flank where it wraps round the nose or the tail, addressed by arc length from the centre line
// (0) outward along the face (right half), and by the flank parameter f (0 at its foot, 1 at the
// shoulder). Lamps, grilles and exhausts are laid out in these terms so that they follow the rounding.
class BodyEndFace {
  public:
    BodyEndFace(const CarBodyShape& shape, bool front);

    // Arc length from the centre line to the end of the plan-view rounding.
    float cornerArc() const { return cornerArc_; }
    Vec3 Point(float arc, float f) const;
    Vec3 Normal(float arc, float f) const;
    // Arc length at which the face reaches half-width x.
    float ArcAtX(float x) const;
    // Metres of height per unit of f at this end.
    float bandHeight() const { return bandHeight_; }

  private:
    float DistanceAt(float arc) const;
    const CarBodyShape& shape_;
    bool front_;
    std::vector<float> dist_;  // distance from the end
    std::vector<float> arc_;
    std::vector<float> x_;
    float cornerArc_ = 0.0f;
    float bandHeight_ = 0.3f;
};

// A lamp (or grille) on an end face: a patch from arc0 to arc1 whose top edge sits at fTop at the outer
// end and `slant` lower at the inner end, `height` tall (all in f).
struct FacePatch {
    float arc0 = 0, arc1 = 0;
    float fTop = 0, height = 0, slant = 0;
    // (a, b) in 0 ... 1: a from the inner to the outer end, b from the bottom to the top.
    float Arc(float a) const { return Lerp(arc0, arc1, a); }
    float F(float a, float b) const { return fTop - slant * (1.0f - a) - height * (1.0f - b); }
};

struct CarLampLayout {
    FacePatch head, grille, intake, tail, reverse;
};
CarLampLayout LayOutLamps(const CarBodyShape& shape, const BodyEndFace& front, const BodyEndFace& rear);

}  // namespace dg
