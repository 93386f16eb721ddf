#pragma once

#include "engine/math/Math.h"

namespace dg::bench {

inline constexpr const char* kBenchCityScene = "RenderBenchCity";

// Registers "RenderBenchCity": as heavy to draw as a busy city block next to an airport apron, built in
// code until the generated world lands. A 1.4 km ground; a street grid of road pieces with lane marks;
// about 320 buildings of varied footprint and height with far versions; street lamps, trees, bollards,
// hangars, a terminal and apron clutter, several thousand props that repeat; a shadowed sun and fog at
// the medium view distance. Every piece of the world is static. The camera is named "BenchCamera".
void RegisterBenchCity();

// The fixed camera path: along the busiest street at eye height, then across the apron. `t` runs 0...1.
void CameraOnPath(float t, Vec3& position, Vec3& lookAt);

}  // namespace dg::bench
