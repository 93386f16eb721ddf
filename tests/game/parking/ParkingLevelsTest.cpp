/*
 * Checks the parking level data as it is read: how many levels there are, how they are numbered
 * and timed, and that obstacles keep clear of the places a car needs. A distance helper measures
 * the gaps on the ground, and damaged text goes straight to the parser.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/parking/ParkingLevels.h"
#include "game/parking/ParkingRules.h"
#include "support/TestEngine.h"

namespace dg {
namespace {

using namespace parking;

// The distance from a point to the nearest point of an obstacle's box, on the ground.
float GapTo(const ParkingObstacle& o, Vec2 p) {
    const float a = -o.heading * 3.14159265f / 180.0f;
    const Vec2 d(p.x - o.position.x, p.y - o.position.z);
    const Vec2 local(d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a));
    // Half the size comes off each offset and a negative rest becomes 0. A point over the box
    // therefore gives 0, and one 4 from the centre of a box 2 wide, straight along that axis,
    // gives 3.
    const float dx = std::max(0.0f, std::abs(local.x) - o.size.x * 0.5f);
    const float dz = std::max(0.0f, std::abs(local.y) - o.size.z * 0.5f);
    return std::sqrt(dx * dx + dz * dz);
}

TEST(ParkingLevelsTest, TheGeneratedLevelsAreTwentyFiveWithSixSensorsAndAClockFromEleven) {
    test::TestEngine engine;
    const auto levels = ReadLevels();
    ASSERT_EQ(levels.size(), static_cast<size_t>(kLevelCount));
    for (size_t i = 0; i < levels.size(); ++i) {
        const ParkingLevelData& l = levels[i];
        EXPECT_EQ(l.number, static_cast<int>(i) + 1);
        // Numbers start at 1 but IsTimed takes the index from 0.
        EXPECT_EQ(l.timed, IsTimed(static_cast<int>(i))) << l.number;
        ASSERT_EQ(l.sensors.size(), 6u);
        // Nothing stands in the bay or on the car's start.
        for (const ParkingObstacle& o : l.obstacles) {
            EXPECT_GT(GapTo(o, Vec2(l.bay.x, l.bay.z)), 1.0f) << "level " << l.number << " " << o.kind;
            EXPECT_GT(GapTo(o, Vec2(l.start.x, l.start.z)), 2.0f) << "level " << l.number << " " << o.kind;
        }
    }
}

TEST(ParkingLevelsTest, DamagedDataReadsAsNoLevels) {
    EXPECT_TRUE(ParseLevels("{").empty());
    // Well-formed JSON, but its one level has no sensors; the answer is an empty list, not a
    // partial one.
    EXPECT_TRUE(ParseLevels(R"({"levels":[{"number":1,"start":{"position":[0,0,0]},
        "bay":{"position":[0,0,9],"size":[3,5],"sensors":[]},"obstacles":[]}]})")
                    .empty());
}

}  // namespace
}  // namespace dg
