#pragma once

#include <cstdint>

namespace dg {

// The game's random numbers: one seeded generator, so a run can be replayed (--seed N, tests). It starts
// over from its seed with every engine.
class Random {
  public:
    // Chooses the seed and starts the sequence over from it.
    static void Seed(uint64_t seed);
    // Starts the sequence over from the chosen seed (the engine does so when it starts).
    static void Reset();
    // A float in [0, 1).
    static float value();
    // A float in [min, max).
    static float Range(float min, float max);
    // A whole number in [min, max) (max excluded, as in the usual engines).
    static int Range(int min, int max);
    // 32 random bits, for seeding a stream.
    static uint32_t Bits();
};

// A small sequence of its own (xorshift32) for things that must not disturb the game's sequence, or that
// must give the same numbers from the same seed whatever else runs (a pattern drawn from its seed). Seed a
// stream from `Random::Bits()` when it may differ from run to run.
class RandomStream {
  public:
    explicit RandomStream(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    uint32_t NextBits() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // A float in [0, 1).
    float value() { return static_cast<float>(NextBits() >> 8) * (1.0f / 16777216.0f); }
    float Range(float min, float max) { return min + (max - min) * value(); }

  private:
    uint32_t state_;
};

}  // namespace dg
