/*
 * Gathers static, opaque renderers into square cells on the ground plane, so that whole cells can
 * be culled at once. Sync compares the enabled renderers with those gathered last time and, on a
 * change, runs Build for everything or Rebuild for a few cells; the rest go to a loose list.
 * Gather turns often repeated props into instance sets and merges the others by material, then
 * Finish computes the bounds. Collect picks what a camera or shadow pass needs; its view points
 * into the cells, so it holds only until they are next rebuilt.
 */
#include "engine/render/StaticWorld.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Frustum.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Shader.h"

namespace dg {
namespace {

// A layer outside 0 to 31 has no bit in the mask and counts as visible. Within that range, a mask
// of 5 shows layers 0 and 2.
bool OnLayer(int mask, int layer) {
    return layer < 0 || layer > 31 || (mask & (1 << layer)) != 0;
}

// The shadow pass leaves out Off and the camera pass leaves out ShadowsOnly; other modes go into
// both.
bool Takes(ShadowCasting mode, bool shadowCasters) {
    return shadowCasters ? mode != ShadowCasting::Off : mode != ShadowCasting::ShadowsOnly;
}

// Sub-meshes beyond the material list use its last entry: with 2 materials, sub-mesh 3 gets index
// 1. The list must not be empty, which Gatherable sees to.
const std::shared_ptr<Material>& MaterialFor(const MeshRenderer& r, size_t submesh) {
    return r.materials[std::min(submesh, r.materials.size() - 1)];
}

float FarDistanceOf(const MeshRenderer& r) {
    return r.farMesh && r.farDistance > 0.0f ? r.farDistance : 0.0f;
}

// What makes two renderers the same prop.
using PropKey = std::tuple<const Mesh*, const Mesh*, float, int, int, std::vector<const Material*>>;
PropKey KeyOf(const MeshRenderer& r) {
    std::vector<const Material*> m;
    for (const auto& p : r.materials)
        m.push_back(p.get());
    return {r.mesh.get(),
            r.farMesh.get(),
            FarDistanceOf(r),
            r.gameObject().layer(),
            static_cast<int>(r.castShadows),
            std::move(m)};
}

// Finds (or makes) the cell holding a point; the list of cells may move as it grows, so cells go by index.
struct CellIndex {
    StaticWorld* world;
    size_t At(const Vec3& p) { return world->CellAt(p); }
    StaticWorld::Cell& operator[](size_t i) { return world->MutableCell(i); }
};

StaticWorld::Group& GroupOf(StaticWorld::Cell& cell, float farDistance) {
    for (auto& g : cell.groups)
        if (g.farDistance == farDistance) return g;
    cell.groups.emplace_back();
    cell.groups.back().farDistance = farDistance;
    return cell.groups.back();
}

StaticWorld::Batch& BatchOf(StaticWorld::Version& v, const std::shared_ptr<Material>& m, int layer,
                            ShadowCasting cast, bool huge) {
    for (auto& b : v.batches)
        if (b.material == m && b.layer == layer && b.castShadows == cast && b.huge == huge) return b;
    v.batches.emplace_back();
    StaticWorld::Batch& b = v.batches.back();
    b.mesh = std::make_shared<Mesh>();
    b.material = m;
    b.layer = layer;
    b.castShadows = cast;
    b.huge = huge;
    return b;
}

// Copies one sub-mesh of a renderer's mesh, moved into world space, into the cells: a small object whole into
// the cell of its centre, a large one triangle by triangle into the cell each falls in.
void MergeInto(CellIndex& cells, const MeshRenderer& r, const Mesh& mesh, bool far,
               std::vector<uint32_t>& remap) {
    const Mat4& model = r.transform().localToWorldMatrix();
    // The inverse transpose keeps normals at right angles to their surface under uneven scale:
    // scaling x by 2 turns (1, 1, 0) into (0.5, 1, 0) before normalising.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    // A mirrored transform, such as x scaled by -1, reverses the winding, so two corners are
    // swapped below to keep the front in front.
    const bool flip = glm::determinant(glm::mat3(model)) < 0.0f;
    // Placed by the near version's box, so both versions of an object share a cell.
    const Bounds wb = r.worldBounds();
    const Vec3 size = wb.size();
    const float largest = std::max(size.x, std::max(size.y, size.z));
    const bool huge = largest > StaticWorld::kHugeSize;
    const bool cut = StaticWorld::CutAcrossCells(r);
    const float farDistance = FarDistanceOf(r);
    std::vector<Vec3> world(mesh.positions.size());
    for (size_t i = 0; i < world.size(); ++i)
        world[i] = Vec3(model * Vec4(mesh.positions[i], 1.0f));
    for (size_t s = 0; s < mesh.submeshCount(); ++s) {
        const SubMesh sub = mesh.submesh(s);
        const std::shared_ptr<Material>& material = MaterialFor(r, s);
        // Triangles by the cell they go to.
        std::map<size_t, std::vector<uint32_t>> byCell;
        // An incomplete triangle at the end is dropped: 8 indices give triangles at 0 and 3.
        for (uint32_t k = 0; k + 2 < sub.indexCount; k += 3) {
            const uint32_t* t = &mesh.indices[sub.firstIndex + k];
            const Vec3 at = cut ? (world[t[0]] + world[t[1]] + world[t[2]]) / 3.0f : wb.center();
            // At may grow the cell list here. References into cells are taken only in the loop
            // below, once this sub-mesh's cells all exist.
            byCell[cells.At(at)].push_back(sub.firstIndex + k);
        }
        for (auto& [cell, triangles] : byCell) {
            StaticWorld::Group& g = GroupOf(cells[cell], farDistance);
            StaticWorld::Batch& b =
                BatchOf(far ? g.far : g.near, material, r.gameObject().layer(), r.castShadows, huge);
            Mesh& out = *b.mesh;
            // The new vertex numbers belong to one output mesh, so the table starts afresh for
            // each; UINT32_MAX marks a vertex not copied yet.
            remap.assign(mesh.positions.size(), UINT32_MAX);
            // Colours only where a merged mesh has them: white for the others.
            const bool colors = !out.colors.empty() || !mesh.colors.empty();
            // Keeps colours in step with positions: if 12 uncoloured vertices are already there
            // when the first coloured mesh arrives, they get 12 whites.
            if (colors) out.colors.resize(out.positions.size(), Color::White());
            auto vertex = [&](uint32_t i) {
                if (remap[i] != UINT32_MAX) return remap[i];
                remap[i] = static_cast<uint32_t>(out.positions.size());
                out.positions.push_back(world[i]);
                out.normals.push_back(i < mesh.normals.size() ? glm::normalize(normalMatrix * mesh.normals[i])
                                                              : Vec3(0, 1, 0));
                out.uvs.push_back(i < mesh.uvs.size() ? mesh.uvs[i] : Vec2(0.0f));
                if (colors) out.colors.push_back(i < mesh.colors.size() ? mesh.colors[i] : Color::White());
                return remap[i];
            };
            for (uint32_t first : triangles) {
                const uint32_t a = vertex(mesh.indices[first]);
                const uint32_t b1 = vertex(mesh.indices[first + 1]);
                const uint32_t c = vertex(mesh.indices[first + 2]);
                out.indices.insert(out.indices.end(), {a, flip ? c : b1, flip ? b1 : c});
            }
        }
    }
}

void AddInstance(CellIndex& cells, const MeshRenderer& r, bool far) {
    const Mesh& mesh = far ? *r.farMesh : *r.mesh;
    const Mat4& model = r.transform().localToWorldMatrix();
    // These bounds are those of the version being added, while the cell comes from the renderer's
    // own box, so near and far land in one group.
    const Bounds wb = mesh.bounds().Transformed(model);
    StaticWorld::Group& g = GroupOf(cells[cells.At(r.worldBounds().center())], FarDistanceOf(r));
    StaticWorld::Version& v = far ? g.far : g.near;
    StaticWorld::InstanceSet* set = nullptr;
    for (auto& s : v.instances)
        if (s.mesh.get() == &mesh && s.materials == r.materials && s.layer == r.gameObject().layer() &&
            s.castShadows == r.castShadows)
            set = &s;
    if (!set) {
        v.instances.emplace_back();
        set = &v.instances.back();
        set->mesh = far ? r.farMesh : r.mesh;
        set->materials = r.materials;
        set->layer = r.gameObject().layer();
        set->castShadows = r.castShadows;
        set->triangles = static_cast<int>(mesh.triangleCount());
    }
    set->matrices.push_back(model);
    set->bounds.Encapsulate(wb);
}

}  // namespace

void StaticWorld::View::Clear() {
    batches.clear();
    instances.clear();
    visibleCells = culledCells = 0;
}

// Height is ignored, since cells divide only x and z: a tall tower on a small base stays whole.
bool StaticWorld::CutAcrossCells(const MeshRenderer& r) {
    const Vec3 size = r.worldBounds().size();
    return std::max(size.x, size.z) > kCellSize;
}

// One unfit material keeps the whole renderer out, as its sub-meshes are gathered together. A
// material in queue 2000 may pass, one in queue 2500 does not. Passing also guarantees a mesh and
// at least one material, which the merging code relies on.
bool StaticWorld::Gatherable(const MeshRenderer& r) {
    if (!r.gameObject().isStatic() || !r.mesh || r.materials.empty() || !r.isActiveAndEnabled()) return false;
    for (const auto& m : r.materials) {
        if (!m || m->renderQueue() >= 2450 || m->shader().transparent()) return false;
        const ShaderKind k = m->shader().kind();
        if (k == ShaderKind::ProjectorShadow || k == ShaderKind::ProjectorLight) return false;
    }
    return true;
}

// Clamping gives the nearest point of the box: from (13, 5, 14) to a box from 0 to 10 on each axis
// it is (10, 5, 10), 5 away. A point inside gives 0, and so does an empty box.
float StaticWorld::DistanceToBox(const Vec3& p, const Bounds& b) {
    if (b.empty()) return 0.0f;
    return glm::length(glm::clamp(p, b.min, b.max) - p);
}

void StaticWorld::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // A value the counter will not reach in practice, so the next Sync does not stop early
    // although the list itself has not changed.
    seenRevision_ = ~0ull;
}

namespace {
// Slot in the high half, generation in the low: slot 3, generation 2 gives 0x300000002. A new
// object in a reused slot thus gets another key.
uint64_t KeyOfId(const ObjectId& id) {
    return (static_cast<uint64_t>(id.index) << 32) | id.generation;
}
bool IdLess(const ObjectId& a, const ObjectId& b) {
    return a.index != b.index ? a.index < b.index : a.generation < b.generation;
}
}  // namespace

void StaticWorld::Sync(const RenderWorld& world) {
    // Only joining and leaving are noticed; moving a gathered object or changing its materials
    // does not by itself cause a rebuild.
    if (world.renderers.revision() == seenRevision_) return;
    seenRevision_ = world.renderers.revision();
    // Moving renderers come and go often (lights, parts switched on and off): the lists are reused, so
    // telling that the static set is unchanged allocates nothing.
    loose_.clear();
    statics_.clear();
    ids_.clear();
    for (MeshRenderer* r : world.renderers) {
        if (enabled_ && Gatherable(*r)) {
            statics_.push_back(r);
            ids_.push_back(r->Id());
        } else {
            loose_.push_back(r);
        }
    }
    // The renderer list changes order when a member leaves, so the ids are sorted before they are
    // compared.
    std::sort(ids_.begin(), ids_.end(), IdLess);
    // The test of builds_ lets the first Sync build even when nothing is static.
    if (ids_ == gathered_ && builds_ > 0) return;
    // A few objects switched on or off (far props at a distance) redo only their cells; a scene load, or a
    // change to something cut across cells, redoes everything.
    std::vector<ObjectId> removed, added;
    std::set_difference(gathered_.begin(), gathered_.end(), ids_.begin(), ids_.end(),
                        std::back_inserter(removed), IdLess);
    std::set_difference(ids_.begin(), ids_.end(), gathered_.begin(), gathered_.end(),
                        std::back_inserter(added), IdLess);
    gathered_ = ids_;
    std::vector<size_t> touched;
    // At most one change for every 8 gathered: with 100 objects, 12 changes (96) may go cell by
    // cell, 13 (104) may not.
    bool partial = builds_ > 0 && (removed.size() + added.size()) * 8 <= gathered_.size();
    for (const ObjectId& id : removed) {
        // Looked up by id, because the removed renderer may no longer exist. A negative place
        // means it was cut over several cells, which takes a full Build.
        auto it = placement_.find(KeyOfId(id));
        if (it == placement_.end() || it->second < 0) partial = false;
        if (it != placement_.end()) {
            touched.push_back(static_cast<size_t>(std::max(0, it->second)));
            placement_.erase(it);
        }
    }
    for (MeshRenderer* r : statics_)
        if (std::binary_search(added.begin(), added.end(), r->Id(), IdLess)) {
            if (CutAcrossCells(*r)) partial = false;
            touched.push_back(CellAt(r->worldBounds().center()));
        }
    if (partial)
        Rebuild(statics_, touched);
    else
        Build(statics_);
}

size_t StaticWorld::CellAt(const Vec3& p) {
    // Rounding down, not towards zero, keeps the cells equally wide: a point a tenth of a cell
    // below zero falls in cell -1, not in cell 0.
    const int x = static_cast<int>(std::floor(p.x / kCellSize));
    const int z = static_cast<int>(std::floor(p.z / kCellSize));
    auto [it, added] = cellIndex_.try_emplace({x, z}, cells_.size());
    if (added) {
        cells_.emplace_back();
        cells_.back().x = x;
        cells_.back().z = z;
    }
    return it->second;
}

void StaticWorld::Build(const std::vector<MeshRenderer*>& statics) {
    ++builds_;
    cells_.clear();
    cellIndex_.clear();
    placement_.clear();
    std::vector<size_t> all;
    Gather(statics, nullptr);
    for (size_t i = 0; i < cells_.size(); ++i)
        all.push_back(i);
    Finish(all);
}

void StaticWorld::Rebuild(const std::vector<MeshRenderer*>& statics, std::vector<size_t>& touched) {
    ++partialBuilds_;
    // Gather does a binary search in this list, so it must be sorted. The cells are emptied but
    // not removed, which keeps the indexes in placement_ valid.
    std::sort(touched.begin(), touched.end());
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    for (size_t c : touched) {
        cells_[c].groups.clear();
        cells_[c].bounds = {};
    }
    Gather(statics, &touched);
    Finish(touched);
}

void StaticWorld::Gather(const std::vector<MeshRenderer*>& statics, const std::vector<size_t>* only) {
    // Counted over all statics before any is placed, also when only some cells are refilled.
    // Whether a prop is instanced depends on the whole world, so a cell may hold a set of one.
    std::map<PropKey, int> uses;
    for (const MeshRenderer* r : statics)
        ++uses[KeyOf(*r)];
    CellIndex index{this};
    std::vector<uint32_t> remap;
    for (const MeshRenderer* r : statics) {
        const bool cut = CutAcrossCells(*r);
        const size_t cell = cut ? 0 : CellAt(r->worldBounds().center());
        if (only && (cut || !std::binary_search(only->begin(), only->end(), cell))) continue;
        placement_[KeyOfId(r->Id())] = cut ? -1 : static_cast<int>(cell);
        const bool instanced = uses[KeyOf(*r)] >= kMinInstances;
        const bool hasFar = FarDistanceOf(*r) > 0.0f;
        if (instanced) {
            AddInstance(index, *r, false);
            if (hasFar) AddInstance(index, *r, true);
        } else {
            MergeInto(index, *r, *r->mesh, false, remap);
            if (hasFar) MergeInto(index, *r, *r->farMesh, true, remap);
        }
    }
}

void StaticWorld::Finish(const std::vector<size_t>& cells) {
    for (size_t i : cells) {
        Cell& c = cells_[i];
        c.bounds = {};
        for (Group& g : c.groups) {
            for (Version* v : {&g.near, &g.far}) {
                Bounds vb;
                for (Batch& b : v->batches) {
                    b.mesh->Apply();
                    b.bounds = b.mesh->bounds();
                    b.triangles = static_cast<int>(b.mesh->triangleCount());
                    vb.Encapsulate(b.bounds);
                }
                for (InstanceSet& s : v->instances)
                    vb.Encapsulate(s.bounds);
                // The switch is measured to the near meshes, as for a renderer drawn on its own.
                if (v == &g.near) g.bounds = vb;
                // Covers the near and far versions, because a cell is culled before either is
                // chosen.
                c.bounds.Encapsulate(vb);
            }
        }
    }
}

void StaticWorld::Collect(const Frustum& frustum, const Vec3& cameraPosition, int cullingMask,
                          bool shadowCasters, View& out) const {
    out.Clear();
    for (const Cell& c : cells_) {
        if (!frustum.Visible(c.bounds)) {
            ++out.culledCells;
            continue;
        }
        ++out.visibleCells;
        for (const Group& g : c.groups) {
            // A group switches as a whole. At exactly farDistance the near version is still drawn.
            const bool far = g.farDistance > 0.0f && DistanceToBox(cameraPosition, g.bounds) > g.farDistance;
            const Version& v = far ? g.far : g.near;
            for (const Batch& b : v.batches)
                if (OnLayer(cullingMask, b.layer) && Takes(b.castShadows, shadowCasters) &&
                    frustum.Visible(b.bounds))
                    out.batches.push_back(&b);
            // A set is culled by one box around all its copies, so one copy in view brings in the
            // others of that cell.
            for (const InstanceSet& s : v.instances)
                if (OnLayer(cullingMask, s.layer) && Takes(s.castShadows, shadowCasters) &&
                    frustum.Visible(s.bounds))
                    out.instances.push_back(&s);
        }
    }
}

}  // namespace dg
