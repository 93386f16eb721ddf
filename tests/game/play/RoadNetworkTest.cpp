// The road network the world writes for traffic: lanes join junctions that exist, every allowed turn
// continues the lane it leaves, traffic keeps to the right, and the city has its junctions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "engine/math/Math.h"
#include "engine/resources/Resources.h"
#include "engine/traffic/RoadNetwork.h"

namespace dg {
namespace {

nlohmann::json ReadNetwork() {
    std::ifstream f(Resources::Resolve("Traffic/FreeroamRoads"));
    std::stringstream s;
    s << f.rdbuf();
    return nlohmann::json::parse(s.str());
}

Vec3 P(const nlohmann::json& j) {
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

TEST(RoadNetwork, LanesJoinRealJunctionsAndEveryTurnContinuesItsLane) {
    const nlohmann::json net = ReadNetwork();
    ASSERT_EQ(net.at("version"), 1);
    const auto& junctions = net.at("junctions");
    const auto& lanes = net.at("lanes");
    const auto& turns = net.at("turns");
    EXPECT_GE(junctions.size(), 40u);
    const int nj = static_cast<int>(junctions.size());
    std::vector<int> into(junctions.size(), 0);
    int open = 0;
    for (const auto& l : lanes) {
        const int from = l.at("from"), to = l.at("to");
        EXPECT_TRUE(from >= -1 && from < nj && to >= -1 && to < nj);
        ASSERT_GE(l.at("points").size(), 2u);
        EXPECT_GT(l.at("width").get<float>(), 2.5f);
        EXPECT_GT(l.at("speedKmh").get<float>(), 0.0f);
        if (to >= 0) {
            ++into[static_cast<size_t>(to)];
            // The lane ends short of its junction's centre.
            EXPECT_LT(
                glm::length(P(l.at("points").back()) - P(junctions[static_cast<size_t>(to)].at("position"))),
                12.0f);
        }
        open += from < 0 || to < 0;
    }
    EXPECT_GT(open, 0) << "the connection roads leave the grid";
    for (size_t j = 0; j < into.size(); ++j)
        EXPECT_GE(into[j], 2) << "junction " << j << " is a dead end";
    ASSERT_FALSE(turns.empty());
    for (const auto& t : turns) {
        const auto& in = lanes.at(t[0].get<size_t>());
        const auto& out = lanes.at(t[1].get<size_t>());
        EXPECT_EQ(in.at("to"), out.at("from"));
        EXPECT_NE(out.at("to"), in.at("from")) << "no U-turns";
    }
}

TEST(RoadNetwork, TrafficKeepsToTheRight) {
    const nlohmann::json net = ReadNetwork();
    // A lane's right-hand side is away from the road's centre: its twin runs the other way on its left.
    int checked = 0;
    for (const auto& a : net.at("lanes")) {
        const Vec3 a0 = P(a.at("points").front()), a1 = P(a.at("points").back());
        const Vec3 d = glm::normalize(a1 - a0);
        for (const auto& b : net.at("lanes")) {
            if (b.at("from") != a.at("to") || b.at("to") != a.at("from") || a.at("from").get<int>() < 0)
                continue;
            const Vec3 mid = (P(b.at("points").front()) + P(b.at("points").back())) * 0.5f - (a0 + a1) * 0.5f;
            const Vec3 right(d.z, 0, -d.x);
            EXPECT_LT(glm::dot(mid, right), 0.0f) << "the oncoming lane lies on the right";
            ++checked;
        }
    }
    EXPECT_GT(checked, 100);
}

// The radius of the circle through three points in the ground plane (huge when they stand in a line).
float CircleRadius(const Vec3& a, const Vec3& b, const Vec3& c) {
    const Vec2 p(a.x, a.z), q(b.x, b.z), r(c.x, c.z);
    const Vec2 u = q - p, v = r - p;
    const float twiceArea = std::fabs(u.x * v.y - u.y * v.x);
    if (twiceArea < 1e-6f) return 1e9f;
    return glm::length(u) * glm::length(v) * glm::length(r - q) / (2.0f * twiceArea);
}

TEST(RoadNetwork, EveryTurnIsWideEnoughForAWheeledCar) {
    // A traffic car's front wheels turn 45° at most: with its wheelbase of about 2.7 m it circles no tighter
    // than about 3.8 m, and its steering lags the curve. A tighter corner is driven wide, across the corner
    // of the left turn beside it or into a car waiting at the next stop line.
    const nlohmann::json net = ReadNetwork();
    std::string error;
    auto roads = RoadNetwork::Parse(net.dump(), error);
    ASSERT_TRUE(roads) << error;
    ASSERT_FALSE(roads->turns().empty());
    int rightTurns = 0;
    for (size_t t = 0; t < roads->turns().size(); ++t) {
        const Turn& turn = roads->turns()[t];
        const auto& pts = turn.path.points;
        float tightest = 1e9f;
        for (size_t i = 2; i < pts.size(); ++i)
            tightest = std::min(tightest, CircleRadius(pts[i - 2], pts[i - 1], pts[i]));
        EXPECT_GE(tightest, 4.5f) << "turn " << t << " at junction " << turn.junction;
        rightTurns += turn.angle < -1.0f;
    }
    EXPECT_GT(rightTurns, 40) << "the city's corners are among the turns checked";
}

}  // namespace
}  // namespace dg
