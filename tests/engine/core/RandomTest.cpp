/*
 * Checks that random numbers can be replayed: the shared Random starts over whenever an Engine is
 * built, and two RandomStream objects with equal seeds agree number for number. The chosen seed is
 * global and outlives a test, so the first test sets another before it ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"

namespace dg {
namespace {

std::vector<float> Draws(int n) {
    std::vector<float> out;
    for (int i = 0; i < n; ++i)
        out.push_back(Random::value());
    return out;
}

// Every engine starts the game's random numbers over from the chosen seed, so a run replays.
TEST(RandomTest, EachEngineStartsTheSequenceOverFromTheSeed) {
    Random::Seed(42);
    std::vector<float> first, second;
    {
        Engine engine;
        first = Draws(5);
    }
    {
        Engine engine;
        second = Draws(5);
    }
    EXPECT_EQ(first, second);
    Random::Seed(43);
    Engine engine;
    EXPECT_NE(Draws(5), first);
    Random::Seed(0x5eed);
}

TEST(RandomTest, AStreamGivesTheSameNumbersFromTheSameSeedInRange) {
    RandomStream a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const float x = a.value();
        EXPECT_EQ(x, b.value());
        EXPECT_GE(x, 0.0f);
        EXPECT_LT(x, 1.0f);
        // Different seeds may still agree on a single draw, so one difference among the 100 is
        // enough.
        differs = differs || x != c.value();
    }
    EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace dg
