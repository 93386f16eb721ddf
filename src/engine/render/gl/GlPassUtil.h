#pragma once

#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace dg {

inline Vec3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

// Whether a camera's culling mask takes a layer (layers out of range always draw).
inline bool InMask(int mask, int layer) {
    return layer < 0 || layer > 31 || (mask & (1 << layer)) != 0;
}

}  // namespace dg
