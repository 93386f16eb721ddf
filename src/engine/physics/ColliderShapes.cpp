// The shapes of the simple colliders, built for a world scale.
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/HeightFieldCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

namespace dg {

namespace {
// Lower limit for box half extents and for sphere and capsule radii, so a zero size or scale still
// yields a shape with some volume.
constexpr float kTiny = 1e-4f;
float MaxComponent(const Vec3& v) {
    return std::max(v.x, std::max(v.y, v.z));
}
}  // namespace

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vec3& scale) {
    // Bullet takes half extents: size (2, 1, 0) at scale (1, 2, 1) gives (1, 1, kTiny). A thinnest
    // half extent of 0.05 would cap the margin at 0.01.
    const Vec3 half = glm::max(glm::abs(size) * scale * 0.5f, Vec3(kTiny));
    auto box = std::make_unique<btBoxShape>(bt::V(half));
    // Bullet's margin sits inside the box; keep it small next to thin boxes.
    box->setMargin(std::min(0.04f, 0.2f * std::min(half.x, std::min(half.y, half.z))));
    return box;
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vec3& scale) {
    // A sphere can't stretch, so the largest axis scale wins: radius 0.5 at scale (1, 3, 2)
    // becomes 1.5.
    return std::make_unique<btSphereShape>(std::max(kTiny, radius * MaxComponent(scale)));
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vec3& scale) {
    const int axis = std::clamp(direction, 0, 2);
    const float along = scale[axis];
    const float across = axis == 0 ? std::max(scale.y, scale.z)
                                   : (axis == 1 ? std::max(scale.x, scale.z) : std::max(scale.x, scale.y));
    const float r = std::max(kTiny, radius * across);
    // Height includes both round caps while Bullet wants the part between them: height 2 and
    // radius 0.5 leave 1. A height below the diameter leaves 0, which is a plain sphere.
    const float cylinder = std::max(0.0f, height * along - 2.0f * r);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    return std::make_unique<btCapsuleShape>(r, cylinder);
}

// Defined here, where Bullet's array type is complete; the header only declares it, and the
// unique_ptr must be able to delete it.
MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetTriangles(std::vector<Vec3> v, std::vector<int32_t> i) {
    vertices = std::move(v);
    indices = std::move(i);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const Vec3& scale) {
    if (vertices.empty() || indices.size() < 3) return std::make_unique<btEmptyShape>();
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(indices.size() / 3);
    // Bullet reads both vectors in place, so they must not be resized or replaced while a shape
    // built from them is in use.
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
    part.m_triangleIndexStride = 3 * sizeof(int32_t);
    part.m_numVertices = static_cast<int>(vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices.data());
    part.m_vertexStride = sizeof(Vec3);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    // The shape keeps a raw pointer to this array, so the collider owns it. A later build replaces
    // it, and shapes from earlier builds must not be used after that.
    arrays_ = std::make_unique<btTriangleIndexVertexArray>();
    arrays_->addIndexedMesh(part, PHY_INTEGER);
    auto mesh = std::make_unique<btBvhTriangleMeshShape>(arrays_.get(), true, true);
    if (scale != Vec3(1.0f)) {
        // A scaled copy shares the mesh's tree.
        struct Scaled : btScaledBvhTriangleMeshShape {
            // The base reads the raw pointer first, then ownership moves into child, so the
            // unscaled mesh lives as long as its wrapper.
            Scaled(std::unique_ptr<btBvhTriangleMeshShape> c, const btVector3& s)
                : btScaledBvhTriangleMeshShape(c.get(), s), child(std::move(c)) {}
            std::unique_ptr<btBvhTriangleMeshShape> child;
        };
        return std::make_unique<Scaled>(std::move(mesh), bt::V(scale));
    }
    return mesh;
}

std::unique_ptr<btCollisionShape> HeightFieldCollider::BuildShape(const Vec3& scale) {
    const size_t need = static_cast<size_t>(std::max(columns, 0)) * static_cast<size_t>(std::max(rows, 0));
    if (columns < 2 || rows < 2 || heights.size() < need) return std::make_unique<btEmptyShape>();
    const auto [lo, hi] = std::minmax_element(heights.begin(), heights.begin() + static_cast<long>(need));
    auto field = std::make_unique<btHeightfieldTerrainShape>(columns, rows, heights.data(), 1.0f, *lo, *hi, 1,
                                                             PHY_FLOAT, false);
    // The grid is built with unit spacing, so cellSize enters here for x and z; heights take the
    // object's scale alone.
    field->setLocalScaling(btVector3(cellSize * scale.x, scale.y, cellSize * scale.z));
    field->buildAccelerator();
    return field;
}

// The result is in unscaled local units: 5 columns at cellSize 2 give x 4, and heights from 1 to 3
// give y 2.
Vec3 HeightFieldCollider::ShapeOffset() const {
    const size_t need = static_cast<size_t>(std::max(columns, 0)) * static_cast<size_t>(std::max(rows, 0));
    if (columns < 2 || rows < 2 || heights.size() < need) return Vec3(0.0f);
    const auto [lo, hi] = std::minmax_element(heights.begin(), heights.begin() + static_cast<long>(need));
    return {0.5f * static_cast<float>(columns - 1) * cellSize, 0.5f * (*lo + *hi),
            0.5f * static_cast<float>(rows - 1) * cellSize};
}

}  // namespace dg
