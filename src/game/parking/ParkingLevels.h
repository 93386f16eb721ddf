#pragma once

#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace dg::parking {

struct ParkingObstacle {
    std::string kind;
    Vec3 position{0.0f};
    float heading = 0.0f;
    Vec3 size{1.0f};
};

struct ParkingLevelData {
    int number = 0;
    bool timed = false;
    Vec3 start{0.0f};
    float startHeading = 0.0f;
    Vec3 bay{0.0f};
    float bayHeading = 0.0f;
    Vec2 baySize{2.8f, 5.4f};
    // Sensor points in the bay's frame (x across, z along), in the order t0, t1, t2, t3, tFront, tBack.
    std::vector<Vec2> sensors;
    std::vector<ParkingObstacle> obstacles;
};

// The levels of "Parking/Levels" (written by tools/gen_parking); empty (logged) when missing or damaged.
std::vector<ParkingLevelData> ReadLevels();
std::vector<ParkingLevelData> ParseLevels(const std::string& json);

}  // namespace dg::parking
