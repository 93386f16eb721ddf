/*
 * Draws all numbers from one shared 64-bit Mersenne Twister, so a result depends on the seed and
 * on how many draws came before it.
 */
#include "engine/core/Random.h"

#include <random>

namespace dg {
namespace {
constexpr uint64_t kDefaultSeed = 0x5eed;
uint64_t gSeed = kDefaultSeed;

std::mt19937_64& Generator() {
    static std::mt19937_64 g(kDefaultSeed);
    return g;
}
}  // namespace

void Random::Seed(uint64_t seed) {
    gSeed = seed;
    Generator().seed(seed);
}

void Random::Reset() {
    Generator().seed(gSeed);
}

uint32_t Random::Bits() {
    return static_cast<uint32_t>(Generator()() >> 32);
}

float Random::value() {
    // The cast to float can round up to 1.0f; the factor, the largest float below 1, keeps the
    // result under 1.
    return static_cast<float>(std::generate_canonical<double, 32>(Generator())) * 0.99999994f;
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<int> d(min, max - 1);
    return d(Generator());
}

}  // namespace dg
