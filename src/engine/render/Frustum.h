#pragma once

#include <array>

#include "engine/math/Math.h"
#include "engine/render/Bounds.h"

namespace dg {

// The six planes of a view volume (normals point inwards), for culling boxes.
struct Frustum {
    std::array<Vec4, 6> planes{};

    // The volume a view-projection matrix maps onto the clip cube.
    static Frustum FromMatrix(const Mat4& viewProjection);
    // False only when the box lies wholly outside one plane (a box near a corner may pass though unseen).
    bool Visible(const Bounds& b) const;
};

}  // namespace dg
