#pragma once

#include <cstddef>
#include <unordered_map>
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

    // Joining and leaving take constant time, however many there are (a thousand spawned cars bring
    // ten thousand renderers).
    template <class T>
    class List {
      public:
        void Add(T* item) {
            if (slots_.try_emplace(item, items_.size()).second) items_.push_back(item);
        }
        void Remove(T* item) {
            auto it = slots_.find(item);
            if (it == slots_.end()) return;
            const size_t slot = it->second;
            slots_.erase(it);
            T* last = items_.back();
            items_.pop_back();
            if (last != item) {
                items_[slot] = last;
                slots_[last] = slot;
            }
        }
        const std::vector<T*>& items() const { return items_; }
        size_t size() const { return items_.size(); }
        auto begin() const { return items_.begin(); }
        auto end() const { return items_.end(); }

      private:
        std::vector<T*> items_;
        std::unordered_map<const T*, size_t> slots_;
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
