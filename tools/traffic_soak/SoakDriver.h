#pragma once

#include <cstdint>

#include "engine/math/Math.h"

namespace dg {

class RoadNetwork;
class TrafficSystem;
class VehicleController;

// Drives the player's car round a road network as a calm player would: it keeps to the lanes, takes a random
// turn at every junction, slows for corners and stops short of any car in its way. It ignores right of way
// (a player does), so traffic must give way to it. Standing still too long, or thrown far off its lane, it is
// put back on the road further on, as a player presses reset.
class SoakDriver {
  public:
    SoakDriver(const RoadNetwork& network, uint32_t seed) : network_(network), rng_(seed ? seed : 1u) {}

    // Sets the car's inputs for the next physics step (call before every step).
    void Drive(VehicleController& car, const TrafficSystem* traffic, float dt);
    int resets() const { return resets_; }

  private:
    const class RoadPath& Path() const;
    int NextTurnOf(int lane);
    // The point `ahead` metres further along the driver's way, with its direction.
    void Ahead(float ahead, Vec3& point, Vec3& direction) const;
    void Seat(const Vec3& position, const Vec3& forward);
    void Reset(VehicleController& car, const TrafficSystem* traffic);

    const RoadNetwork& network_;
    uint32_t rng_;
    bool seated_ = false;
    bool onTurn_ = false;
    int path_ = -1;
    float along_ = 0.0f;
    int nextTurn_ = -1;
    float standing_ = 0.0f;
    float offRoad_ = 0.0f;
    int resets_ = 0;
};

}  // namespace dg
