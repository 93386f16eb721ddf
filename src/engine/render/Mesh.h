#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/Bounds.h"
#include "engine/render/GpuResource.h"
#include "engine/resources/Asset.h"

namespace dg {

// A range of the index list drawn with one material.
struct SubMesh {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

// Triangles to draw: vertex streams (positions required; normals, uvs and colours optional, each either
// empty or as long as the positions) and an index list cut into sub-meshes, one per material. Triangles
// wind clockwise seen from their front. Change the streams, then call Apply so that the bounds and the
// device copy follow.
class Mesh : public Asset {
  public:
    Mesh() = default;

    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<Color> colors;
    std::vector<uint32_t> indices;
    // Empty: one sub-mesh holding every index.
    std::vector<SubMesh> submeshes;

    size_t vertexCount() const { return positions.size(); }
    size_t triangleCount() const { return indices.size() / 3; }
    size_t submeshCount() const { return submeshes.empty() ? 1 : submeshes.size(); }
    SubMesh submesh(size_t i) const;

    // Recomputes the bounds, checks the streams and bumps the revision. Throws std::invalid_argument when a
    // stream has the wrong length or an index is out of range.
    void Apply();
    // Marks the streams changed without checking them, with bounds the caller knows (per-frame updates of
    // a mesh whose layout never changes).
    void Touch(const Bounds& bounds) {
        bounds_ = bounds;
        ++revision_;
    }
    uint32_t revision() const { return revision_; }
    const Bounds& bounds() const { return bounds_; }

    // Smooth normals from the triangles (call Apply afterwards).
    void RecalculateNormals();
    // Adds another mesh's triangles moved by a matrix, as new sub-meshes (or into the last one when
    // `merge` is set).
    void Append(const Mesh& other, const Mat4& transform = Mat4(1.0f), bool merge = false);
    void Clear();

    GpuSlot& gpu() const { return gpu_; }

  private:
    Bounds bounds_;
    uint32_t revision_ = 1;
    mutable GpuSlot gpu_;
};

// Helps game code build its own meshes: add vertices and triangles, start a new sub-mesh per material.
class MeshBuilder {
  public:
    uint32_t Vertex(const Vec3& position, const Vec3& normal, const Vec2& uv = Vec2(0.0f));
    uint32_t Vertex(const Vec3& position, const Vec3& normal, const Vec2& uv, const Color& color);
    void Triangle(uint32_t a, uint32_t b, uint32_t c);
    // a b c d around the quad, clockwise seen from the front.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
    // A flat quad from four corners (clockwise from the front), with its own vertices and uvs 0..1.
    void FlatQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec2& uvMin = Vec2(0.0f),
                  const Vec2& uvMax = Vec2(1.0f));
    // Ends the current sub-mesh; the next triangles go to a new one.
    void NextSubMesh();
    uint32_t vertexCount() const { return static_cast<uint32_t>(mesh_.positions.size()); }
    Mesh& mesh() { return mesh_; }
    // The finished mesh (Apply already called).
    std::shared_ptr<Mesh> Build();

  private:
    Mesh mesh_;
    uint32_t subStart_ = 0;
    bool useColors_ = false;
};

}  // namespace dg
