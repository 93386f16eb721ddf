/*
 * Measures the rounded nose or tail of a body and places lamps and openings on it. The BodyEndFace
 * constructor samples the flank into matching tables of distance, arc length and x; Point, Normal
 * and ArcAtX then look values up in them. LayOutLamps turns sizes in metres into arc lengths and
 * fractions of the flank's height, each patch placed relative to those before it.
 */
#include "game/car/geometry/CarBodyFaces.h"

#include <algorithm>
#include <cmath>

namespace dg {
namespace {

constexpr float kReferenceF = 0.7f;

// Looks v up in a rising table and blends between neighbours. Values outside are held at the ends,
// and after those two tests the search lands strictly inside, so i - 1 and i are both valid.
float Interpolate(const std::vector<float>& from, const std::vector<float>& to, float v) {
    if (v <= from.front()) return to.front();
    if (v >= from.back()) return to.back();
    const auto it = std::upper_bound(from.begin(), from.end(), v);
    const size_t i = static_cast<size_t>(it - from.begin());
    const float t = (v - from[i - 1]) / std::max(from[i] - from[i - 1], 1e-9f);
    return Lerp(to[i - 1], to[i], t);
}

}  // namespace

// Keeps a reference to the shape, which must outlive the face.
BodyEndFace::BodyEndFace(const CarBodyShape& shape, bool front) : shape_(shape), front_(front) {
    const CarBodyParams& p = shape.params();
    const float round = front ? shape.noseRound() : shape.tailRound();
    const float overhang = front ? p.frontOverhang : p.length - p.wheelbase - p.frontOverhang;
    // The samples go 25 cm past the rounding but stop 1 cm short of the wheel arch.
    const float reach = std::min(round + 0.25f, overhang - shape.archRadius() - 0.01f);
    constexpr int n = 64;
    Vec3 last(0.0f);
    for (int k = 0; k < n; ++k) {
        const float t = static_cast<float>(k) / (n - 1);
        // Squaring t crowds the samples at the very end, where a small step in z covers a long way
        // across the face. For a reach of 0.45 m the first step is 0.1 mm and the last 14 mm.
        const float d = reach * t * t;
        const float z = front ? shape.zFront() - d : shape.zRear() + d;
        const Vec3 q = shape.Point(shape.Section(z), BodySeg::Flank, kReferenceF);
        dist_.push_back(d);
        x_.push_back(q.x);
        arc_.push_back(k == 0 ? 0.0f : arc_.back() + glm::length(q - last));
        last = q;
    }
    cornerArc_ = Interpolate(dist_, arc_, round);
    const float d = 0.35f * round;
    const BodySection s = shape.Section(front ? shape.zFront() - d : shape.zRear() + d);
    // LayOutLamps divides by this, so it must not reach zero.
    bandHeight_ = std::max(s.shoulderY - s.flankBottom, 0.05f);
}

float BodyEndFace::DistanceAt(float arc) const {
    return Interpolate(arc_, dist_, arc);
}

float BodyEndFace::ArcAtX(float x) const {
    return Interpolate(x_, arc_, x);
}

Vec3 BodyEndFace::Point(float arc, float f) const {
    const float d = DistanceAt(std::max(arc, 0.0f));
    const float z = front_ ? shape_.zFront() - d : shape_.zRear() + d;
    return shape_.Point(shape_.Section(z), BodySeg::Flank, f);
}

Vec3 BodyEndFace::Normal(float arc, float f) const {
    constexpr float h = 0.004f;
    const float a0 = std::max(arc - h, 0.0f), a1 = arc + h;
    const float f0 = std::max(f - 0.01f, 0.0f), f1 = std::min(f + 0.01f, 1.0f);
    const Vec3 da = Point(a1, f) - Point(a0, f);
    const Vec3 df = Point(arc, f1) - Point(arc, f0);
    // Along the arc and then up gives +z at the nose; at the tail the same product points into the
    // car and is reversed.
    Vec3 n = glm::cross(da, df) * (front_ ? 1.0f : -1.0f);
    const float l = glm::length(n);
    return l > 1e-12f ? n / l : Vec3(0, 0, front_ ? 1.0f : -1.0f);
}

CarLampLayout LayOutLamps(const CarBodyShape& shape, const BodyEndFace& front, const BodyEndFace& rear) {
    const CarBodyParams& p = shape.params();
    CarLampLayout l;
    const float cf = front.cornerArc(), bf = front.bandHeight();
    l.head.arc0 = p.headLightInner * cf;
    l.head.arc1 = p.headLightOuter * cf;
    l.head.height = std::min(p.headLightHeight / bf, 0.6f);
    l.head.fTop = 0.95f;
    // The second limit keeps the lamp's inner bottom corner at 0.05 or above: 0.95 - slant -
    // height.
    l.head.slant = std::min(p.headLightSlant * l.head.height, 0.9f - l.head.height);

    const float innerTop = l.head.F(0.0f, 1.0f);
    l.grille.arc0 = 0.0f;
    l.grille.arc1 = std::clamp(p.grilleWidth * (l.head.arc0 - 0.03f), 0.05f, 0.9f * cf);
    l.grille.fTop = innerTop - 0.015f / bf;
    l.grille.height = std::min(p.grilleHeight / bf, l.grille.fTop - 0.12f);

    const float grilleBottom = l.grille.fTop - l.grille.height;
    l.intake.arc0 = 0.0f;
    l.intake.arc1 = 0.55f * cf;
    l.intake.fTop = std::min(0.32f, grilleBottom - 0.05f);
    l.intake.height = std::min(0.07f / bf, l.intake.fTop - 0.06f);
    // An intake squeezed this thin is left out; FacePatchOn skips a patch without height.
    if (l.intake.height < 0.05f) l.intake.height = 0.0f;

    const float cr = rear.cornerArc(), br = rear.bandHeight();
    l.tail.arc0 = p.tailLightInner * cr;
    l.tail.arc1 = p.tailLightOuter * cr;
    l.tail.fTop = 0.95f;
    l.tail.height = std::min(p.tailLightHeight / br, 0.8f);
    l.reverse = l.tail;
    if (p.tailLightHeight > 0.18f) {
        // Tall corner lamps: the reverse light is the foot of the cluster.
        const float h = l.tail.height;
        // The cluster is split with a small gap: the tail lamp takes the top 70 % and the reverse
        // light runs from 72 to 98 %.
        l.tail.height = 0.7f * h;
        l.reverse.fTop = l.tail.fTop - 0.72f * h;
        l.reverse.height = 0.26f * h;
    } else {
        l.reverse.arc1 = l.tail.arc0 - 0.03f;
        l.reverse.arc0 = std::max(0.04f, l.tail.arc0 - 0.15f);
        l.reverse.fTop = l.tail.fTop - 0.15f * l.tail.height;
        l.reverse.height = 0.6f * l.tail.height;
        // Too little room beside the lamp, so the light goes under its inner half. A lamp starting
        // at 0.10 m leaves only 0.04 to 0.07, which is 3 cm.
        if (l.reverse.arc1 - l.reverse.arc0 < 0.04f) {
            l.reverse = l.tail;
            l.reverse.fTop = l.tail.fTop - l.tail.height - 0.02f / br;
            l.reverse.height = std::min(0.05f / br, l.reverse.fTop - 0.05f);
            l.reverse.arc1 = Lerp(l.tail.arc0, l.tail.arc1, 0.5f);
        }
    }
    return l;
}

}  // namespace dg
