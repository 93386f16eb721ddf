#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace dg {

class Camera;
class Light;
class MeshRenderer;
class LensFlare;
class Projector;
class ParticleSystem;
class SkidTrail;

// Everything there is to draw: components join while enabled (OnEnable) and leave when disabled or
// destroyed, so the renderer never searches the scene tree. Covers the active scene and the objects that
// survive scene loads alike.
class RenderWorld {
  public:
    static RenderWorld& Get();

    template <class T>
    class List {
      public:
        void Add(T* item) {
            if (std::find(items_.begin(), items_.end(), item) != items_.end()) return;
            items_.push_back(item);
            ++revision_;
        }
        void Remove(T* item) {
            auto it = std::find(items_.begin(), items_.end(), item);
            if (it == items_.end()) return;
            *it = items_.back();
            items_.pop_back();
            ++revision_;
        }
        // Changes with every addition and removal (never repeats), so a cache of the list can tell it is
        // stale.
        uint64_t revision() const { return revision_; }
        const std::vector<T*>& items() const { return items_; }
        size_t size() const { return items_.size(); }
        auto begin() const { return items_.begin(); }
        auto end() const { return items_.end(); }

      private:
        std::vector<T*> items_;
        uint64_t revision_ = 0;
    };

    List<Camera> cameras;
    List<Light> lights;
    List<MeshRenderer> renderers;
    List<LensFlare> lensFlares;
    List<Projector> projectors;
    List<ParticleSystem> particleSystems;
    List<SkidTrail> skidTrails;
};

}  // namespace dg
