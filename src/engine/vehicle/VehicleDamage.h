#pragma once

#include <array>
#include <span>

#include "engine/math/Math.h"

namespace dg {

// The dents of a car body, in the body's local space. A mesh shows them by moving its vertices with Deform.
class VehicleDamage {
  public:
    struct Dent {
        Vec3 point{0.0f};      // where the body was hit (local)
        Vec3 direction{0.0f};  // the push, local, length = depth (m)
    };
    static constexpr int kMaxDents = 32;

    // Impacts below this speed (m/s) leave no mark; a tougher car has a higher durability.
    float durability = 6.0f;
    float radius = 0.6f;
    float maximumDepth = 0.25f;
    float depthPerSpeed = 0.01f;

    // Records a dent for an impact; returns whether the impact was hard enough.
    bool Impact(const Vec3& localPoint, const Vec3& localPush, float impactSpeed);
    void Repair();
    int dentCount() const { return count_; }
    const Dent& dent(int i) const { return dents_[static_cast<size_t>(i)]; }
    // 0 for an untouched body, toward 1 as dents add up.
    float amount() const;
    // Writes the dented positions of `original` (body-local vertices) into `out` (same size).
    void Deform(std::span<const Vec3> original, std::span<Vec3> out) const;
    // Bumped by every new dent and every repair, so a mesh knows when to redo its vertices.
    int revision() const { return revision_; }

  private:
    std::array<Dent, kMaxDents> dents_{};
    int count_ = 0;
    int next_ = 0;
    int revision_ = 0;
};

}  // namespace dg
