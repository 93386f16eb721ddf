#pragma once

#include <cmath>
#include <cstdint>

namespace dg {

// Seeded, platform-independent 2D value noise (integer hashing only, so the same seed gives the same
// picture everywhere).
class ValueNoise {
  public:
    explicit ValueNoise(uint32_t seed) : seed_(seed) {}

    // A hash of a lattice point, 0 ... 1.
    float Lattice(int32_t x, int32_t y) const {
        uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^
                     seed_ * 0xcb1ab31fu;
        h ^= h >> 13;
        h *= 0x5bd1e995u;
        h ^= h >> 15;
        return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffffu);
    }
    // Smoothly interpolated, 0 ... 1.
    float At(float x, float y) const {
        const float fx = std::floor(x), fy = std::floor(y);
        const auto ix = static_cast<int32_t>(fx), iy = static_cast<int32_t>(fy);
        const float tx = Fade(x - fx), ty = Fade(y - fy);
        const float a = Lattice(ix, iy), b = Lattice(ix + 1, iy), c = Lattice(ix, iy + 1),
                    d = Lattice(ix + 1, iy + 1);
        return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
    }
    // Sum of `octaves` layers, each twice as fine and half as strong, normalised to 0 ... 1.
    float Fbm(float x, float y, int octaves = 4) const {
        float sum = 0.0f, amp = 0.5f, norm = 0.0f;
        for (int o = 0; o < octaves; ++o) {
            sum += amp * At(x, y);
            norm += amp;
            x = x * 2.03f + 17.1f;
            y = y * 2.03f + 9.7f;
            amp *= 0.5f;
        }
        return sum / norm;
    }

  private:
    static float Fade(float t) { return t * t * (3.0f - 2.0f * t); }
    uint32_t seed_;
};

}  // namespace dg
