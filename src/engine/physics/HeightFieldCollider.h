#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace dg {

// A grid of heights for terrain: columns along x, rows along z, `cellSize` apart, starting at the object's
// origin (the grid covers x 0 … (columns-1)·cellSize, z 0 … (rows-1)·cellSize). Heights are local y.
class HeightFieldCollider : public Collider {
  public:
    int columns = 2;
    int rows = 2;
    float cellSize = 1.0f;
    std::vector<float> heights;  // rows × columns, row-major

    std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) override;
    // Bullet's height field is centred on its bounds; this puts the grid's corner at the origin.
    Vec3 ShapeOffset() const override;
};

}  // namespace dg
