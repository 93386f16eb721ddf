#pragma once

#include <functional>

#include "engine/math/Math.h"
#include "engine/render/ZoneMeshBuilder.h"

namespace dg {

// A patch laid over a surface: `place(a, b, position, normal)` gives the surface point and its outward
// normal for a, b in 0 ... 1; the patch floats `lift` metres above it, rising by `dome` more in its
// middle. `roundness` (0 ... 1) rounds the patch's corners. `mirror` also lays its mirror image on the
// other side (x negated). The faces point along the given normals.
struct SurfacePatch {
    int zone = 0;
    int stepsA = 4;
    int stepsB = 2;
    float lift = 0.004f;
    float dome = 0.0f;
    float roundness = 0.0f;
    bool mirror = true;
    bool fromCentre =
        false;  // the a = 0 edge is the centre line (shared with the mirror image): keep it square
    std::function<void(float a, float b, Vec3& position, Vec3& normal)> place;
};
void AddSurfacePatch(ZoneMeshBuilder& out, const SurfacePatch& patch);

// A closed ellipsoid.
void AddEllipsoid(ZoneMeshBuilder& out, int zone, const Vec3& centre, const Vec3& radii, int segments = 10,
                  int rings = 6);
// A closed box between two corners, turned by `rotation` about its centre.
void AddBox(ZoneMeshBuilder& out, int zone, const Vec3& centre, const Vec3& size,
            const Quat& rotation = Quat(1, 0, 0, 0));

}  // namespace dg
