/*
 * Keeps hits as dents in a fixed ring and turns them into vertex offsets on demand. Impact fills
 * the ring, amount and Deform read its first count_ slots, and each change bumps revision_.
 */
#include "engine/vehicle/VehicleDamage.h"

#include <algorithm>

namespace dg {

bool VehicleDamage::Impact(const Vec3& localPoint, const Vec3& localPush, float impactSpeed) {
    if (!(impactSpeed > durability)) return false;
    const float len = glm::length(localPush);
    if (!(len > 0.0f)) return false;
    // With the default values a 16 m/s hit gives (16 - 6) * 0.01 = 0.1 m; the 0.25 m cap is
    // reached at 31 m/s.
    const float depth = std::min(maximumDepth, (impactSpeed - durability) * depthPerSpeed);
    dents_[static_cast<size_t>(next_)] = {localPoint, localPush / len * depth};
    // Once the ring is full, next_ points at the oldest dent, so the next hit replaces it.
    next_ = (next_ + 1) % kMaxDents;
    count_ = std::min(count_ + 1, kMaxDents);
    ++revision_;
    return true;
}

void VehicleDamage::Repair() {
    count_ = 0;
    next_ = 0;
    ++revision_;
}

float VehicleDamage::amount() const {
    float total = 0.0f;
    for (int i = 0; i < count_; ++i)
        total += glm::length(dents_[static_cast<size_t>(i)].direction);
    return std::min(1.0f, total / (maximumDepth * 8.0f));
}

void VehicleDamage::Deform(std::span<const Vec3> original, std::span<Vec3> out) const {
    const size_t n = std::min(original.size(), out.size());
    for (size_t v = 0; v < n; ++v) {
        Vec3 p = original[v];
        for (int i = 0; i < count_; ++i) {
            const Dent& d = dents_[static_cast<size_t>(i)];
            // Measured from the undented vertex, so the order of the dents does not change the
            // result.
            const float dist = glm::length(original[v] - d.point);
            if (dist >= radius) continue;
            const float falloff = 1.0f - dist / radius;
            p += d.direction * (falloff * falloff);
        }
        out[v] = p;
    }
}

}  // namespace dg
