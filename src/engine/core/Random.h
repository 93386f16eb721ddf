#pragma once

#include <cstdint>

namespace dg {

// The game's random numbers: one seeded generator, so a run can be replayed (--seed N, tests).
class Random {
  public:
    static void Seed(uint64_t seed);
    // A float in [0, 1).
    static float value();
    // A float in [min, max).
    static float Range(float min, float max);
    // A whole number in [min, max) (max excluded, as in the usual engines).
    static int Range(int min, int max);
};

}  // namespace dg
