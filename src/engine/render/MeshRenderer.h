#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/Bounds.h"

namespace dg {

class Mesh;
class Material;

enum class ShadowCasting : int { Off = 0, On = 1, ShadowsOnly = 2 };

// Draws a mesh at its object's transform, one material per sub-mesh (the last material serves any
// further sub-meshes).
class MeshRenderer final : public Component {
  public:
    std::shared_ptr<Mesh> mesh;
    std::vector<std::shared_ptr<Material>> materials;
    ShadowCasting castShadows = ShadowCasting::On;
    bool receiveShadows = true;
    // A cheaper version drawn instead of `mesh` when the camera is farther than `farDistance` metres from
    // the renderer's box (0 or no far mesh: always `mesh`). Same materials, sub-mesh by sub-mesh.
    std::shared_ptr<Mesh> farMesh;
    float farDistance = 0.0f;
    // The mesh to draw seen from a camera at this place.
    const std::shared_ptr<Mesh>& MeshSeenFrom(const Vec3& cameraPosition) const;

    // The first material, shared with every other user of it.
    const std::shared_ptr<Material>& sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // The first material as this renderer's own copy (made on the first call; later changes to the shared
    // material no longer reach this renderer).
    Material* material();

    // The mesh's box in world space (empty without a mesh).
    Bounds worldBounds() const;

    void OnEnable() override;
    void OnDisable() override;
    ~MeshRenderer() override;

    static void Reflect();

  private:
    bool ownMaterial_ = false;
};

}  // namespace dg
