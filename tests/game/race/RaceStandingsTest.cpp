/*
 * Checks how race places, laps and HUD texts are worked out, and how the starting-grid camera
 * steps. PlaceOf takes the whole field and a car's index and returns a place counted from 1. The
 * cases fix its order of precedence: finishing order first, then progress, then distance along the
 * circuit, then the lower index.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/race/RaceCameras.h"
#include "game/race/RaceStandings.h"

namespace dg::test {
namespace {

using race::Standing;

TEST(RaceStandings, ThePlaceGoesByProgress) {
    struct Case {
        std::vector<float> progress;
        int place;
    };
    // Only car 0 changes between cases: at 250 it trails just the car at 300, so it is 2nd.
    for (const Case& c : {Case{{500, 100, 200, 300}, 1}, Case{{250, 100, 200, 300}, 2},
                          Case{{150, 100, 200, 300}, 3}, Case{{50, 100, 200, 300}, 4}}) {
        std::vector<Standing> s;
        for (float p : c.progress)
            s.push_back({p, p, 0});
        EXPECT_EQ(race::PlaceOf(s, 0), c.place) << c.progress[0];
    }
}

TEST(RaceStandings, ATieIsPlacedByWhoIsReallyAheadNotLast) {
    // Level on progress with car 2, but 1.5 m further along the circuit.
    std::vector<Standing> s{{200, 201.5f, 0}, {100, 100, 0}, {200, 200.0f, 0}, {300, 300, 0}};
    EXPECT_EQ(race::PlaceOf(s, 0), 2);
    EXPECT_EQ(race::PlaceOf(s, 2), 3);
    // Level in every way: the lower index is ahead, and no two cars share a place.
    std::vector<Standing> grid(4);
    std::vector<int> places;
    for (size_t i = 0; i < 4; ++i)
        places.push_back(race::PlaceOf(grid, i));
    EXPECT_EQ(places, (std::vector<int>{1, 2, 3, 4}));
}

TEST(RaceStandings, AFinishedCarKeepsItsPlace) {
    // Car 1 finished first; the player, still racing, has driven further since.
    std::vector<Standing> s{{5700, 5700, 0}, {5581, 5581, 1}, {5000, 5000, 0}, {5590, 5590, 2}};
    EXPECT_EQ(race::PlaceOf(s, 1), 1);
    EXPECT_EQ(race::PlaceOf(s, 3), 2);
    EXPECT_EQ(race::PlaceOf(s, 0), 3);
    EXPECT_EQ(race::PlaceOf(s, 2), 4);
}

TEST(RaceStandings, LapsAre1860Metres) {
    EXPECT_EQ(race::CurrentLap(0.0f), 1);
    EXPECT_EQ(race::CurrentLap(1859.9f), 1);
    EXPECT_EQ(race::CurrentLap(1860.0f), 2);
    EXPECT_EQ(race::CurrentLap(5579.0f), 3);
    // The lap number is not capped: 5580 is three full laps, so it gives 4.
    EXPECT_EQ(race::CurrentLap(5580.0f), 4);
}

TEST(RaceStandings, TextsOfTheHud) {
    // Speeds are cut, not rounded: 7.9 shows as 007.
    EXPECT_EQ(race::PaddedSpeed(7.9f), "007");
    EXPECT_EQ(race::PaddedSpeed(42.0f), "042");
    EXPECT_EQ(race::PaddedSpeed(180.4f), "180");
    EXPECT_EQ(race::FinalText(1), "You finished 1st.");
    EXPECT_EQ(race::FinalText(2), "You finished 2nd.");
    EXPECT_EQ(race::FinalText(3), "You finished 3rd.");
    EXPECT_EQ(race::FinalText(4), "You finished 4th.");
    EXPECT_EQ(race::RaceTime(65.42f), "1:05.42");
    EXPECT_EQ(race::RaceTime(0.0f), "--");
}

TEST(DollyCamera, NeverOvershootsItsGoal) {
    const Vec3 goal(10.0f, 2.0f, 0.0f);
    // The goal is about 10.2 away, so a step of 1000 must land on it exactly.
    EXPECT_EQ(StartingGridDollyCam::StepToward(Vec3(0.0f), goal, 1000.0f), goal);
    const Vec3 step = StartingGridDollyCam::StepToward(Vec3(0.0f), goal, 1.0f);
    EXPECT_NEAR(glm::length(step), 1.0f, 1e-5f);
    EXPECT_GT(glm::dot(step, goal), 0.0f);
}

}  // namespace
}  // namespace dg::test
