/*
 * Lists the component in RenderWorld while it is enabled, and works out which mesh, first material
 * and world box to draw it with.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderWorld.h"

namespace dg {

void MeshRenderer::OnEnable() {
    RenderWorld::Get().renderers.Add(this);
}
void MeshRenderer::OnDisable() {
    RenderWorld::Get().renderers.Remove(this);
}
MeshRenderer::~MeshRenderer() {
    RenderWorld::Get().renderers.Remove(this);
}

// The static empty pointer gives the returned reference something lasting to refer to when there
// are no materials.
const std::shared_ptr<Material>& MeshRenderer::sharedMaterial() const {
    static const std::shared_ptr<Material> none;
    return materials.empty() ? none : materials.front();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials.empty())
        materials.push_back(std::move(material));
    else
        materials.front() = std::move(material);
    ownMaterial_ = false;
}

Material* MeshRenderer::material() {
    if (materials.empty() || !materials.front()) return nullptr;
    // Cloned once, then reused; SetSharedMaterial clears the flag, so the next call clones the
    // newly set material.
    if (!ownMaterial_) {
        materials.front() = materials.front()->Clone();
        ownMaterial_ = true;
    }
    return materials.front().get();
}

const std::shared_ptr<Mesh>& MeshRenderer::MeshSeenFrom(const Vec3& cameraPosition) const {
    if (!farMesh || farDistance <= 0.0f || !mesh) return mesh;
    const Bounds b = worldBounds();
    // Clamping the camera to the box gives the box's nearest point, so a camera inside measures 0
    // and keeps the near mesh.
    const float d = glm::length(glm::clamp(cameraPosition, b.min, b.max) - cameraPosition);
    return d > farDistance ? farMesh : mesh;
}

Bounds MeshRenderer::worldBounds() const {
    if (!mesh) return {};
    return mesh->bounds().Transformed(transform().localToWorldMatrix());
}

}  // namespace dg
