#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"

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
    // ten thousand renderers): each member's place is kept by its object slot.
    template <class T>
    class List {
      public:
        void Add(T* item) {
            const size_t key = Key(item);
            if (key >= places_.size()) places_.resize(std::max(key + 1, places_.size() * 2), kAbsent);
            if (places_[key] != kAbsent) return;
            places_[key] = static_cast<uint32_t>(items_.size());
            items_.push_back(item);
            ++revision_;
        }
        void Remove(T* item) {
            const size_t key = Key(item);
            if (key >= places_.size() || places_[key] == kAbsent) return;
            const uint32_t place = places_[key];
            places_[key] = kAbsent;
            T* last = items_.back();
            items_.pop_back();
            if (last != item) {
                items_[place] = last;
                places_[Key(last)] = place;
            }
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
        static constexpr uint32_t kAbsent = 0xffffffffu;
        static size_t Key(const T* item) { return static_cast<const Object*>(item)->Id().index; }
        std::vector<T*> items_;
        std::vector<uint32_t> places_;  // by object slot: the member's index in items_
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
