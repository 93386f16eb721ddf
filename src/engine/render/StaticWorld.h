#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/render/Bounds.h"
#include "engine/render/GpuResource.h"
#include "engine/render/MeshRenderer.h"

namespace dg {

class Material;
class Mesh;
class RenderWorld;
struct Frustum;

// The static geometry of the loaded scenes (objects marked static never move once loaded), gathered into a
// grid of square cells so that a camera leaves out whole cells before it looks at anything in them.
// - Each object's triangles go to the cell their centre falls in (a ground or a road larger than a cell is
//   cut along the grid), merged with the others of that cell per material: one draw per cell and material.
// - A prop repeated at least kMinInstances times (the same mesh and materials) is kept once per cell with
//   the list of its places and drawn instanced.
// - Objects with a far version (`farMesh`, `farDistance`) form groups per switch distance; a group draws
//   its far meshes when the camera is farther than that from every part of the group.
// Materials are shared, not copied: a change to a shared material (a texture swapped at night) shows.
class StaticWorld {
  public:
    static constexpr float kCellSize = 64.0f;
    static constexpr int kMinInstances = 4;
    // Objects larger than this draw after the rest, so what stands on them fills the depth buffer first.
    static constexpr float kHugeSize = 60.0f;

    struct Batch {
        std::shared_ptr<Mesh> mesh;  // world space, one sub-mesh
        std::shared_ptr<Material> material;
        Bounds bounds;
        int layer = 0;
        ShadowCasting castShadows = ShadowCasting::On;
        bool huge = false;
        int triangles = 0;
    };
    struct InstanceSet {
        std::shared_ptr<Mesh> mesh;  // the prop's own mesh
        std::vector<std::shared_ptr<Material>> materials;
        std::vector<Mat4> matrices;  // one per place
        Bounds bounds;
        int layer = 0;
        ShadowCasting castShadows = ShadowCasting::On;
        int triangles = 0;  // of one instance
        // The backend's copy of the places.
        mutable GpuSlot gpu;
    };
    // What a group draws at one distance band.
    struct Version {
        std::vector<Batch> batches;
        std::vector<InstanceSet> instances;
    };
    struct Group {
        float farDistance = 0.0f;  // 0: never switches
        Bounds bounds;             // of the near version
        Version near, far;
    };
    struct Cell {
        int x = 0, z = 0;
        Bounds bounds;
        std::vector<Group> groups;
    };

    // What one camera (or the sun's shadow) sees of the static world this frame. Reused frame after frame.
    struct View {
        std::vector<const Batch*> batches;
        std::vector<const InstanceSet*> instances;
        int visibleCells = 0, culledCells = 0;
        void Clear();
    };

    // Follows the render world's list of renderers: rebuilds the cells when the set of static renderers
    // changed (a scene loaded, a static object was switched off) and otherwise only refreshes the list of
    // renderers drawn one by one. Costs nothing when the list has not changed.
    void Sync(const RenderWorld& world);
    // The renderers drawn one by one: moving ones and static ones that cannot be merged (transparent or
    // projector materials).
    const std::vector<MeshRenderer*>& looseRenderers() const { return loose_; }
    const std::vector<Cell>& cells() const { return cells_; }
    // Off: nothing is gathered, every renderer is drawn one by one (to compare pictures and timings).
    void SetEnabled(bool enabled);
    bool enabled() const { return enabled_; }
    // Static renderers merged or instanced in the cells.
    size_t gatheredCount() const { return gathered_.size(); }
    uint32_t buildCount() const { return builds_; }
    // Times only the cells of a few objects switched on or off were gathered again.
    uint32_t partialBuildCount() const { return partialBuilds_; }

    // Collects the cells inside the frustum and, in each, the version for the camera's distance on the
    // camera's layers. For the shadow map (`shadowCasters`), only what casts shadows; otherwise only what
    // is seen (not shadows-only).
    void Collect(const Frustum& frustum, const Vec3& cameraPosition, int cullingMask, bool shadowCasters,
                 View& out) const;

    // Whether a renderer can be gathered here (static, with a mesh and only opaque materials).
    static bool Gatherable(const MeshRenderer& r);
    // Whether an object is larger than a cell across, so that its triangles go to the cells they lie in.
    static bool CutAcrossCells(const MeshRenderer& r);
    // The cell holding a point, made when new (for the building code).
    size_t CellAt(const Vec3& p);
    Cell& MutableCell(size_t i) { return cells_[i]; }
    // The distance from a point to a box (0 inside): what far versions switch on.
    static float DistanceToBox(const Vec3& p, const Bounds& b);

  private:
    void Build(const std::vector<MeshRenderer*>& statics);
    void Rebuild(const std::vector<MeshRenderer*>& statics, std::vector<size_t>& touched);
    // Adds the renderers (those in the `only` cells, when given) to the cells.
    void Gather(const std::vector<MeshRenderer*>& statics, const std::vector<size_t>* only);
    // Fixes each cell's meshes, boxes and counts after gathering.
    void Finish(const std::vector<size_t>& cells);

    std::vector<Cell> cells_;
    std::vector<MeshRenderer*> loose_;
    std::vector<MeshRenderer*> statics_;  // scratch of Sync
    std::vector<ObjectId> ids_;           // scratch of Sync
    std::vector<ObjectId> gathered_;      // sorted by index, to tell when the static set changed
    std::map<std::pair<int, int>, size_t> cellIndex_;
    std::unordered_map<uint64_t, int> placement_;  // object id -> its cell, -1 when cut across cells
    uint32_t partialBuilds_ = 0;
    uint64_t seenRevision_ = ~0ull;
    uint32_t builds_ = 0;
    bool enabled_ = true;
};

}  // namespace dg
