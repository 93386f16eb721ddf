#pragma once

#include <string>

namespace dg {

// A rectangular grid of two-way streets in the road network's data format, for tests, benchmarks and the
// development scenes: `columns` × `rows` junctions `spacing` metres apart, starting at the origin along +x
// and +z, one lane each way (right-hand traffic), every straight, left and right continuation allowed.
// Streets along z give way to streets along x.
struct RoadGridOptions {
    int columns = 3;
    int rows = 3;
    float spacing = 100.0f;
    float laneWidth = 3.5f;
    float speedKmh = 50.0f;
    // Lanes stop this far short of a junction's centre; the turns fill the gap.
    float setback = 9.0f;
    float height = 0.0f;
};
std::string GenerateRoadGrid(const RoadGridOptions& options);

}  // namespace dg
