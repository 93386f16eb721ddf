#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace dg {

class Mesh;

// Gives the object's MeshCollider the triangles of a mesh resource when it wakes, so the ground a scene
// file draws and the ground the car drives on are one and the same, without the triangles in the file.
class ColliderMesh : public Component {
  public:
    std::shared_ptr<Mesh> mesh;
    void Awake() override;
    static void Reflect();
};

}  // namespace dg
