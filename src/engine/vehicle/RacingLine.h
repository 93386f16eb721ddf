#pragma once

#include <vector>

#include "engine/math/Math.h"

namespace dg {

class WaypointCircuit;

// A line round a circuit for a driver to follow: a sideways offset from the route every few metres, bent as
// little as the usable width allows (wide into a bend, inside at its apex, wide out of it), and at every
// point the highest speed a car of the given grip can hold there and still brake in time for what comes
// after. Built once; reading it never allocates.
class RacingLine {
  public:
    struct Settings {
        float halfWidth = 0.0f;    // metres either side of the route the line may use
        float lateralGrip = 9.0f;  // m/s² of cornering the driver trusts
        float braking = 6.0f;      // m/s² of braking it counts on
        float topSpeed = 40.0f;    // m/s
        float spacing = 2.5f;      // metres between samples
    };

    void Build(const WaypointCircuit& circuit, const Settings& settings);
    bool empty() const { return offsets_.empty(); }
    float length() const { return length_; }
    // Metres right of the route (negative: left) at `distance` along it (wrapping every lap).
    float OffsetAt(float distance) const;
    // The speed to hold there, m/s.
    float SpeedAt(float distance) const;
    // How sharply the line bends there, 1/m (positive: to the right).
    float CurvatureAt(float distance) const;

    // The offsets of the least-bending closed line through `points` (a loop, evenly spaced) moved along
    // `rights`, each within ±halfWidth.
    static std::vector<float> LeastBendingOffsets(const std::vector<Vec2>& points,
                                                  const std::vector<Vec2>& rights, float halfWidth);
    // Signed curvature (positive: turning right, seen with +y up) at every point of a closed loop.
    static std::vector<float> Curvatures(const std::vector<Vec2>& points);
    // The speed at every point of a closed loop of `curvature` samples `spacing` apart: what the grip allows
    // there, lowered wherever braking at `braking` could not reach what a later point allows.
    static std::vector<float> SpeedProfile(const std::vector<float>& curvature, float spacing,
                                           const Settings& settings);

  private:
    float Sample(const std::vector<float>& values, float distance) const;

    std::vector<float> offsets_, speeds_, curvatures_;
    float spacing_ = 1.0f;
    float length_ = 0.0f;
};

}  // namespace dg
