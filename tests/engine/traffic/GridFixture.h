#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/traffic/RoadGrid.h"
#include "engine/traffic/RoadNetwork.h"

namespace dg::test {

// A small generated street grid, and ways to name its lanes by where they run.
inline std::shared_ptr<RoadNetwork> MakeGrid(const RoadGridOptions& options = {}) {
    std::string error;
    auto net = RoadNetwork::Parse(GenerateRoadGrid(options), error);
    EXPECT_TRUE(net) << error;
    return net;
}

// The lane from junction `from` to junction `to`.
inline int LaneBetween(const RoadNetwork& net, int from, int to) {
    for (size_t i = 0; i < net.lanes().size(); ++i)
        if (net.lanes()[i].from == from && net.lanes()[i].to == to) return static_cast<int>(i);
    ADD_FAILURE() << "no lane " << from << " -> " << to;
    return -1;
}

inline int TurnBetween(const RoadNetwork& net, int laneIn, int laneOut) {
    for (size_t i = 0; i < net.turns().size(); ++i)
        if (net.turns()[i].laneIn == laneIn && net.turns()[i].laneOut == laneOut) return static_cast<int>(i);
    ADD_FAILURE() << "no turn " << laneIn << " -> " << laneOut;
    return -1;
}

}  // namespace dg::test
