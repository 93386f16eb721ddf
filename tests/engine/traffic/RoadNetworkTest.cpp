#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GridFixture.h"

namespace dg::test {
namespace {

TEST(RoadNetwork, GridHasEveryStreetBothWaysAndNoUTurns) {
    auto net = MakeGrid({.columns = 3, .rows = 2});
    ASSERT_TRUE(net);
    // 2 rows × 2 streets along x + 3 columns × 1 street along z, two lanes each.
    EXPECT_EQ(net->lanes().size(), 2u * (2 * 2 + 3 * 1));
    EXPECT_EQ(net->junctions().size(), 6u);
    for (const Turn& t : net->turns()) {
        const Lane& in = net->lane(t.laneIn);
        const Lane& out = net->lane(t.laneOut);
        EXPECT_EQ(in.to, out.from);
        EXPECT_NE(out.to, in.from) << "a U-turn back to where the car came from";
    }
    // A corner junction (0) is left only by turning: two lanes arrive, each has one continuation.
    for (int laneIn : net->junctions()[0].lanesIn)
        EXPECT_EQ(net->lane(laneIn).turns.size(), 1u);
}

TEST(RoadNetwork, ReadsLaneFieldsInTheirUnits) {
    const char* text = R"({"version": 1,
        "junctions": [{"position": [0, 0, 0]}, {"position": [50, 0, 0]}],
        "lanes": [{"from": -1, "to": 0, "points": [[-40, 0, 2], [-8, 0, 2]], "width": 3.0, "speedKmh": 36,
                   "giveWay": true, "surface": "asphalt"},
                  {"from": 0, "to": 1, "points": [[8, 0, 2], [42, 0, 2]]}],
        "turns": [[0, 1]]})";
    std::string error;
    auto net = RoadNetwork::Parse(text, error);
    ASSERT_TRUE(net) << error;
    const Lane& a = net->lane(0);
    EXPECT_EQ(a.from, -1);
    EXPECT_FLOAT_EQ(a.width, 3.0f);
    EXPECT_NEAR(a.speed, 10.0f, 1e-4f);
    EXPECT_TRUE(a.giveWay);
    EXPECT_NEAR(a.path.length(), 32.0f, 1e-4f);
    // Defaults where a field is absent.
    EXPECT_FLOAT_EQ(net->lane(1).width, 3.5f);
    EXPECT_NEAR(net->lane(1).speed, 50.0f / 3.6f, 1e-4f);
    EXPECT_FALSE(net->lane(1).giveWay);
    ASSERT_EQ(net->turns().size(), 1u);
    // The turn's curve joins the two lanes' ends.
    const RoadPath& curve = net->turn(0).path;
    EXPECT_NEAR(glm::length(curve.points.front() - Vec3(-8, 0, 2)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(curve.points.back() - Vec3(8, 0, 2)), 0.0f, 1e-4f);
}

struct BadNetwork {
    const char* name;
    const char* json;
    const char* mentions;
};

class RoadNetworkRejects : public ::testing::TestWithParam<BadNetwork> {};

TEST_P(RoadNetworkRejects, MalformedDataWithTheElementNamed) {
    std::string error;
    EXPECT_FALSE(RoadNetwork::Parse(GetParam().json, error));
    EXPECT_NE(error.find(GetParam().mentions), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoadNetworkRejects,
    ::testing::Values(
        BadNetwork{"NotJson", "{", "parse"},
        BadNetwork{"WrongVersion", R"({"version": 2, "junctions": [], "lanes": []})", "version"},
        BadNetwork{"OnePoint", R"({"version": 1, "junctions": [], "lanes": [{"points": [[0,0,0]]}]})",
                   "lane 0"},
        BadNetwork{"JunctionOutOfRange",
                   R"({"version": 1, "junctions": [], "lanes": [{"to": 3, "points": [[0,0,0],[9,0,0]]}]})",
                   "lane 0"},
        BadNetwork{"BadPoint", R"({"version": 1, "junctions": [], "lanes": [{"points": [[0,0],[9,0,0]]}]})",
                   "lane 0 point"},
        BadNetwork{
            "ZeroSpeed",
            R"({"version": 1, "junctions": [], "lanes": [{"speedKmh": 0, "points": [[0,0,0],[9,0,0]]}]})",
            "speed"},
        BadNetwork{"TurnNotMeeting",
                   R"({"version": 1, "junctions": [{"position": [0,0,0]}],
                       "lanes": [{"to": 0, "points": [[0,0,0],[9,0,0]]}, {"points": [[20,0,0],[29,0,0]]}],
                       "turns": [[0, 1]]})",
                   "turn 0"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(RoadNetwork, NearestLaneKeepsToTheRightSideAndTheDirectionAsked) {
    auto net = MakeGrid({.columns = 2, .rows = 2, .spacing = 100.0f});
    ASSERT_TRUE(net);
    const int east = LaneBetween(*net, 0, 1);  // along +x at z = 0
    const int west = LaneBetween(*net, 1, 0);
    // Driving +x, the right-hand lane lies at negative z.
    const Vec3 eastSide = net->lane(east).path.points[2];
    EXPECT_LT(eastSide.z, 0.0f);
    LaneLocation at = net->NearestLane(Vec3(50, 0, -1.0f), 10.0f);
    EXPECT_EQ(at.lane, east);
    EXPECT_NEAR(at.along, 50.0f - 9.0f, 0.1f);
    // On the east lane's line but heading west: the west lane.
    at = net->NearestLane(Vec3(50, 0, -1.5f), 10.0f, Vec3(-1, 0, 0));
    EXPECT_EQ(at.lane, west);
    // Nothing within reach in the middle of a block.
    EXPECT_FALSE(net->NearestLane(Vec3(50, 0, 50), 10.0f).valid());
}

TEST(RoadNetwork, SlotsCoverEveryLaneAndRingQueriesFindThem) {
    auto net = MakeGrid({.columns = 4, .rows = 4});
    ASSERT_TRUE(net);
    std::vector<int> perLane(net->lanes().size(), 0);
    for (const auto& s : net->slots())
        ++perLane[static_cast<size_t>(s.lane)];
    for (size_t i = 0; i < perLane.size(); ++i)
        EXPECT_GE(perLane[i], 5) << "lane " << i;
    // Every slot within 120 m of a point is reported by the query around it.
    const Vec3 centre(150, 0, 150);
    int expected = 0, found = 0;
    for (const auto& s : net->slots())
        if (glm::length(s.position - centre) < 120.0f) ++expected;
    net->ForSlotsNear(centre, 120.0f, [&](const RoadNetwork::Slot& s) {
        if (glm::length(s.position - centre) < 120.0f) ++found;
    });
    EXPECT_GT(expected, 20);
    EXPECT_EQ(found, expected);
}

// Which pairs of turns at a 3×3 grid's centre junction are told apart, by how far the lanes stop short of
// it. A right turn and the left turn that shares its corner run about 3.5 m apart; at a tight junction the
// right turn is sharper than a wheeled car can follow, so it runs wide into the left turn's cars, and toward
// the oncoming lane.
struct ConflictCase {
    float setback;
    bool rightAndSharedLeft;  // W->S right turn against the S->W left turn
    bool rightAndOncoming;    // W->S right turn against the E->W straight, whose lane runs beside its start
};

class TurnConflicts : public ::testing::TestWithParam<ConflictCase> {};

TEST_P(TurnConflicts, TightCornersCrossTheLeftTurnBesideThem) {
    const ConflictCase c = GetParam();
    auto net = MakeGrid({.columns = 3, .rows = 3, .setback = c.setback});
    ASSERT_TRUE(net);
    // Junction ids run r * 3 + c: the centre is 4, west 3, east 5, south 1, north 7.
    const int westIn = LaneBetween(*net, 3, 4), southIn = LaneBetween(*net, 1, 4);
    const int rightWS = TurnBetween(*net, westIn, LaneBetween(*net, 4, 1));
    const int leftSW = TurnBetween(*net, southIn, LaneBetween(*net, 4, 3));
    const int straightWE = TurnBetween(*net, westIn, LaneBetween(*net, 4, 5));
    const int straightSN = TurnBetween(*net, southIn, LaneBetween(*net, 4, 7));
    ASSERT_LT(net->turn(rightWS).angle, -1.0f) << "a right turn";
    EXPECT_EQ(net->TurnsConflict(rightWS, leftSW), c.rightAndSharedLeft);
    EXPECT_EQ(net->TurnsConflict(leftSW, rightWS), c.rightAndSharedLeft);
    EXPECT_EQ(
        net->TurnsConflict(rightWS, TurnBetween(*net, LaneBetween(*net, 5, 4), LaneBetween(*net, 4, 3))),
        c.rightAndOncoming);
    // Crossing straights conflict at any size.
    EXPECT_TRUE(net->TurnsConflict(straightWE, straightSN));
}

INSTANTIATE_TEST_SUITE_P(Setbacks, TurnConflicts,
                         ::testing::Values(ConflictCase{5.0f, true, true}, ConflictCase{6.5f, true, true},
                                           ConflictCase{9.0f, false, false},
                                           ConflictCase{12.0f, false, false}));

}  // namespace
}  // namespace dg::test
