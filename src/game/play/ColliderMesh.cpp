/*
 * Copies the mesh's positions and indices into the MeshCollider on the same object once, on
 * waking; if either is absent, nothing changes.
 */
#include "game/play/ColliderMesh.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/resources/AssetField.h"

namespace dg {

void ColliderMesh::Awake() {
    auto* collider = GetComponent<MeshCollider>();
    if (!collider || !mesh) return;
    // The indices are converted to int32_t in a temporary list.
    collider->SetTriangles(mesh->positions, std::vector<int32_t>(mesh->indices.begin(), mesh->indices.end()));
}

void ColliderMesh::Reflect() {
    TypeBuilder<ColliderMesh>("ColliderMesh").Field("mesh", &ColliderMesh::mesh);
}

}  // namespace dg
