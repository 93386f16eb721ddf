/*
 * Lays tyre marks into one mesh that reserves four vertices and six indices for each slot of the
 * ring. AddSkidMark fills the next slot's quad, joining the mark at lastIndex to the new one, and
 * wraps round when the ring is full. Build sizes everything and runs from Awake, the first mark or
 * Clear; mesh() needs one of these to have happened. The trail is in RenderWorld's list while it
 * is enabled.
 */
#include "engine/render/SkidTrail.h"

#include <algorithm>

#include "engine/render/Mesh.h"
#include "engine/render/RenderWorld.h"

namespace dg {

void SkidTrail::Awake() {
    if (marks_.empty()) Build();
}

void SkidTrail::Build() {
    // At least two slots, or a mark and the one before it would share a slot. The limit is written
    // back, and a changed maxMarks takes effect only at the next Build.
    const int n = std::clamp(maxMarks, 2, 65536);
    maxMarks = n;
    marks_.assign(static_cast<size_t>(n), Mark{});
    if (!mesh_) mesh_ = std::make_shared<Mesh>();
    Mesh& m = *mesh_;
    const auto verts = static_cast<size_t>(n) * 4u;
    m.positions.assign(verts, Vec3(0.0f));
    m.normals.assign(verts, Vec3(0, 1, 0));
    m.uvs.resize(verts);
    m.colors.assign(verts, Color(1, 1, 1, 0));
    m.indices.resize(static_cast<size_t>(n) * 6u);
    for (uint32_t i = 0; i < static_cast<uint32_t>(n); ++i) {
        m.uvs[i * 4 + 0] = {0, 1};
        m.uvs[i * 4 + 1] = {1, 1};
        m.uvs[i * 4 + 2] = {0, 0};
        m.uvs[i * 4 + 3] = {1, 0};
        const uint32_t b = i * 4;
        const uint32_t idx[6] = {b, b + 2, b + 3, b, b + 3, b + 1};
        std::copy(idx, idx + 6, m.indices.begin() + static_cast<std::ptrdiff_t>(i) * 6);
    }
    m.submeshes.clear();
    m.Apply();
    // Starts from an empty box, so the unused vertices at the origin do not stretch the bounds.
    m.Touch(Bounds{});
    next_ = 0;
    markCount_ = 0;
}

void SkidTrail::OnEnable() {
    RenderWorld::Get().skidTrails.Add(this);
}
void SkidTrail::OnDisable() {
    RenderWorld::Get().skidTrails.Remove(this);
}
SkidTrail::~SkidTrail() {
    RenderWorld::Get().skidTrails.Remove(this);
}

int SkidTrail::AddSkidMark(const Vec3& position, const Vec3& normal, float intensity, int lastIndex) {
    if (marks_.empty()) Build();
    if (lastIndex >= static_cast<int>(marks_.size())) lastIndex = -1;
    const Vec3 up = glm::length(normal) > 1e-6f ? glm::normalize(normal) : Vec3(0, 1, 0);
    const Vec3 lifted = position + up * groundOffset;
    // Returning the old index keeps measuring from the same mark: with the default 0.2, steps of
    // 0.08 lay nothing at 0.08 and 0.16, then a mark at 0.24.
    if (lastIndex >= 0 && glm::length(lifted - marks_[static_cast<size_t>(lastIndex)].position) < minDistance)
        return lastIndex;

    const int index = next_;
    Mark& m = marks_[static_cast<size_t>(index)];
    m.position = lifted;
    m.normal = up;
    m.intensity = std::clamp(intensity, 0.0f, 1.0f);
    m.lastIndex = lastIndex;
    m.left = m.right = lifted;

    Mesh& mesh = *mesh_;
    const size_t v = static_cast<size_t>(index) * 4u;
    if (lastIndex >= 0) {
        Mark& last = marks_[static_cast<size_t>(lastIndex)];
        const Vec3 along = lifted - last.position;
        // With up +y, movement along +z and width 0.25, side becomes (0.125, 0, 0). Movement
        // straight along the normal has no sideways direction, so +x stands in.
        Vec3 side = glm::cross(up, along);
        const float len = glm::length(side);
        side = len > 1e-6f ? side / len * (markWidth * 0.5f) : Vec3(markWidth * 0.5f, 0, 0);
        m.left = lifted - side;
        m.right = lifted + side;
        // The first mark of a strip takes its width from the second.
        if (last.lastIndex < 0) {
            last.left = last.position - side;
            last.right = last.position + side;
        }
        // Corners are copied, so this quad stays whole when the earlier mark's slot is reused.
        mesh.positions[v + 0] = last.left;
        mesh.positions[v + 1] = last.right;
        mesh.positions[v + 2] = m.left;
        mesh.positions[v + 3] = m.right;
        for (int k = 0; k < 4; ++k)
            mesh.normals[v + static_cast<size_t>(k)] = up;
        mesh.colors[v + 0] = mesh.colors[v + 1] = Color(1, 1, 1, last.intensity);
        mesh.colors[v + 2] = mesh.colors[v + 3] = Color(1, 1, 1, m.intensity);
        // Keep the quad's front facing up whichever way the strip runs.
        const Vec3 face =
            glm::cross(mesh.positions[v + 2] - mesh.positions[v], mesh.positions[v + 3] - mesh.positions[v]);
        const size_t i = static_cast<size_t>(index) * 6u;
        const auto b = static_cast<uint32_t>(v);
        const bool flip = glm::dot(face, up) < 0.0f;
        const uint32_t fw[6] = {b, b + 2, b + 3, b, b + 3, b + 1};
        const uint32_t bw[6] = {b, b + 3, b + 2, b, b + 1, b + 3};
        std::copy(flip ? bw : fw, (flip ? bw : fw) + 6,
                  mesh.indices.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
        // The first mark of a strip has nothing to join to. Its quad collapses to an invisible
        // point, which also wipes the old quad from a reused slot.
        for (int k = 0; k < 4; ++k) {
            mesh.positions[v + static_cast<size_t>(k)] = lifted;
            mesh.colors[v + static_cast<size_t>(k)] = Color(1, 1, 1, 0);
        }
    }
    // The bounds only grow; overwritten marks keep counting until the next Build.
    Bounds b = mesh.bounds();
    for (int k = 0; k < 4; ++k)
        b.Encapsulate(mesh.positions[v + static_cast<size_t>(k)]);
    mesh.Touch(b);

    next_ = (next_ + 1) % static_cast<int>(marks_.size());
    markCount_ = std::min(markCount_ + 1, static_cast<int>(marks_.size()));
    return index;
}

void SkidTrail::Clear() {
    Build();
}

}  // namespace dg
