#pragma once

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/resources/GeneratorParams.h"

namespace dg {

// The "trackStrip" generator: a band along a closed centre line of [x, z] points, from `inner` to `outer`
// metres right of the driving direction, at height `y`. With `stripe` the band alternates its two
// sub-meshes every that many metres (kerbs); with `height` it is a wall: two sides and a top.
std::shared_ptr<Mesh> GenerateTrackStrip(const GeneratorParams& params);

}  // namespace dg
