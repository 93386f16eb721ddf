#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

class btTriangleIndexVertexArray;

namespace dg {

// A triangle mesh for static ground (roads, terrain, ramps). Triangles are three indices into vertices, in
// the object's local space.
class MeshCollider : public Collider {
  public:
    MeshCollider();
    ~MeshCollider() override;

    std::vector<Vec3> vertices;
    std::vector<int32_t> indices;

    void SetTriangles(std::vector<Vec3> v, std::vector<int32_t> i);
    std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) override;

  private:
    std::unique_ptr<btTriangleIndexVertexArray> arrays_;
};

}  // namespace dg
