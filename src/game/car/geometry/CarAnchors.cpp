/*
 * Derives from the body parameters the points where other things attach to a car, such as wheels,
 * lights, cameras and a spoiler, and the boxes used for collision. Heights on the bodywork are
 * sampled with TopY at a chosen z, so they follow the body when its parameters change. Positive x
 * is right and positive z is forward; paired parts are placed on the right and mirrored to the
 * left.
 */
#include "game/car/geometry/CarAnchors.h"

#include <algorithm>

#include "game/car/geometry/CarBodyDetails.h"
#include "game/car/geometry/CarBodyShape.h"
#include "game/car/geometry/TyreMesh.h"

namespace dg {

CarAnchors ComputeCarAnchors(const CarBodyParams& p) {
    const CarBodyShape shape(p);
    const CarBodyDetailPlaces d = PlaceCarBodyDetails(shape);
    CarAnchors a;
    const float x = 0.5f * p.track, y = p.wheelRadius, z = 0.5f * p.wheelbase;
    // The order is front left, front right, rear left, rear right; a height of one radius rests
    // the tyres on y = 0.
    a.wheels = {Vec3(-x, y, z), Vec3(x, y, z), Vec3(-x, y, -z), Vec3(x, y, -z)};
    a.wheelScale = p.wheelRadius / kTyreRadius;
    auto pair = [](const Vec3& right) {
        return std::array<Vec3, 2>{Vec3(-right.x, right.y, right.z), right};
    };
    a.headLights = pair(d.headLight);
    a.brakeLights = pair(d.tailLight);
    a.reverseLights = pair(d.reverseLight);
    const Vec3& fi = d.frontIndicator;
    const Vec3& ri = d.rearIndicator;
    a.indicators = {Vec3(-fi.x, fi.y, fi.z), fi, Vec3(-ri.x, ri.y, ri.z), ri};
    a.exhausts = d.exhausts;
    a.mirrors[0] = Vec3(-d.mirror.x, d.mirror.y, d.mirror.z);
    a.mirrors[1] = d.mirror;

    a.cameraTarget = {0.0f, 0.75f * p.height, 0.0f};
    const float zHood = shape.zCowl() + 0.35f;
    a.hoodCamera = {0.0f, shape.TopY(zHood) + 0.10f, zHood};
    // Without a B-pillar the middle of the roof takes its place.
    const float zBack =
        shape.hasBPillar() ? shape.zBPillar() : 0.5f * (shape.zRoofFront() + shape.zRoofRear());
    // The eye sits 65 percent of the way back: from 0.4 to -0.2 that is 0.01.
    const float zEye = Lerp(shape.zRoofFront(), zBack, 0.65f);
    const float driverX = -0.22f * p.width;
    // An open car has no roof to hang the eye from, so it is placed from the cavity and the
    // overall height.
    if (p.openTop) {
        const float zSeat = shape.zCavityFront() - 0.62f;
        a.insideCamera = {driverX, p.height - 0.14f, zSeat};
    } else {
        a.insideCamera = {driverX, shape.TopY(zEye) - 0.17f, zEye};
    }
    // An open car has no roof to carry a spoiler, so it gets the tail mount even when
    // spoilerOnRoof is set.
    if (p.spoilerOnRoof && !p.openTop) {
        const float zs = shape.zRoofRear() + 0.02f;
        a.spoilerMount = {0.0f, shape.TopY(zs), zs};
    } else {
        const float zs = shape.zRear() + p.tailRoundover + 0.05f;
        a.spoilerMount = {0.0f, shape.TopY(zs), zs};
    }
    if (p.openTop) {
        const float zr = 0.5f * (shape.zCavityRear() + shape.zRear());
        a.roofScoop = {0.0f, shape.TopY(zr), zr};
    } else {
        const float zr = 0.5f * (shape.zRoofFront() + shape.zRoofRear());
        a.roofScoop = {0.0f, shape.TopY(zr), zr};
    }

    // This height is the top of the body box and the bottom of the cabin box, so the two meet
    // without a gap.
    const float belt = 0.5f * (p.bonnetHeight + p.bootHeight);
    constexpr float kColliderLift = 0.20f;
    const float hw = 0.485f * p.width;
    // The body box stays clear of the road when the car rolls and squats in a slide: a box corner that
    // touches the ground snags on its mesh edges and stops the car as a wall would.
    a.collider = {Vec3(-hw, p.groundClearance + kColliderLift, shape.zRear() + 0.03f),
                  Vec3(hw, belt, shape.zFront() - 0.03f)};
    if (!p.openTop) {
        // The cabin box is as narrow as the roof. Lengthwise it reaches 0.3 past the roof at each
        // end, but no farther than the cowl and the cabin's end.
        const float roofHw = 0.5f * p.roofTaper * (p.width - 2.0f * p.glassLedge);
        a.cabinCollider = {
            Vec3(-roofHw, belt, std::max(shape.zCabinEnd(), shape.zRoofRear() - 0.3f)),
            Vec3(roofHw, p.height - 0.02f, std::min(shape.zCowl(), shape.zRoofFront() + 0.3f))};
    }
    return a;
}

}  // namespace dg
