#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

class btTriangleIndexVertexArray;

namespace dg {

class Mesh;

// A triangle mesh for static ground (roads, terrain, ramps). Triangles are three indices into vertices, in
// the object's local space. Without triangles of its own it takes those of `mesh` (a mesh resource, so the
// ground a file draws and the ground it collides with are one and the same).
class MeshCollider : public Collider {
  public:
    MeshCollider();
    ~MeshCollider() override;

    std::vector<Vec3> vertices;
    std::vector<int32_t> indices;
    std::shared_ptr<Mesh> mesh;

    void SetTriangles(std::vector<Vec3> v, std::vector<int32_t> i);
    std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) override;

  private:
    std::unique_ptr<btTriangleIndexVertexArray> arrays_;
};

}  // namespace dg
