#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/traffic/RoadNetwork.h"

namespace dg {

// What the drivers know of a thing on the road that is not a lane-following car: the player, or a traffic car
// knocked off its lane.
struct RoadObstacle {
    Vec3 position{0.0f};
    Vec3 velocity{0.0f};
    float halfLength = 2.3f;
    float halfWidth = 1.0f;
    int ownCar = -1;  // the sim car it stands for, which ignores it; -1 for the player
};

// One car's place in the traffic: on a lane or on the turn it has taken across a junction.
struct TrafficCarState {
    bool active = false;
    bool onTurn = false;
    int path = -1;       // a lane index, or a turn index while onTurn
    float along = 0.0f;  // metres along that path
    float speed = 0.0f;  // m/s
    float accel = 0.0f;
    int nextTurn = -1;     // the turn it will take at the end of its lane (-1: the lane ends open)
    bool granted = false;  // may enter the junction ahead
    bool holding =
        false;  // not driven by the sim: it waits where it is (knocked off, or in the player's hands)
    bool reachedOpenEnd = false;
    int lastTurn = -1;  // the turn it took at its last junction
    float length = 4.5f;
    float width = 1.8f;
    float waitingFor = 0.0f;            // seconds slower than walking pace
    float requestTime = -1.0f;          // when it started asking for the junction ahead
    bool queuedBehindObstacle = false;  // its leader is an obstacle (the player) or a car that is
    uint32_t rng = 1;
    // World pose of the centre of the car's footprint on the road, and its heading.
    Vec3 position{0.0f};
    Vec3 direction{0, 0, 1};
};

// Lane following for every traffic car: car-following (an intelligent-driver model), slowing for turns, and
// junction rules — a junction is entered only from one lane at a time, lanes that give way wait for the
// others' approaching cars, a long wait wins the junction next, and nobody enters without room to leave it.
// Pure logic on a road network; the traffic system moves bodies from its results. Steps never allocate
// once the pool is built.
class TrafficSim {
  public:
    struct Params {
        float maxAccel = 2.0f;
        float comfortDecel = 3.0f;
        float maxDecel = 9.0f;
        float minGap = 2.5f;        // bumper to bumper when stopped
        float headway = 1.2f;       // seconds
        float lateralAccel = 2.5f;  // through turns
        float lookAhead = 80.0f;
        float stopLineGap = 1.5f;     // bumper to the end of its lane when waiting, clear of the turns
        float giveWayHorizon = 5.0f;  // seconds: approaching priority cars closer than this are waited for
        float longWait = 5.0f;        // after this, the waiting lane wins the junction next
        float phaseTime = 5.0f;       // and keeps it this long, so the whole queue gets through in turn
    };

    TrafficSim(std::shared_ptr<const RoadNetwork> network, int capacity, Params params);
    TrafficSim(std::shared_ptr<const RoadNetwork> network, int capacity)
        : TrafficSim(std::move(network), capacity, Params{}) {}

    const RoadNetwork& network() const { return *network_; }
    int capacity() const { return static_cast<int>(cars_.size()); }
    TrafficCarState& car(int i) { return cars_[static_cast<size_t>(i)]; }
    const TrafficCarState& car(int i) const { return cars_[static_cast<size_t>(i)]; }
    Params& params() { return params_; }

    // Puts car `i` on `lane` at `along`, moving at `speed`; `seed` picks its turns.
    void Place(int i, int lane, float along, float speed, uint32_t seed);
    void Remove(int i);
    // Forces the turn a car takes at the end of its current lane (tests, scripted scenes).
    void SetNextTurn(int i, int turn);
    // Car `i` waits (true) or drives on (false); `along` re-seats it on its path when it resumes.
    void SetHolding(int i, bool holding);
    void Reseat(int i, float along, float speed);

    void Step(float dt, const RoadObstacle* obstacles, int obstacleCount);

    // The path a car is on.
    const RoadPath& PathOf(const TrafficCarState& c) const;
    // The lane that feeds a junction's turn the car is on, or its own lane.
    int LaneOf(const TrafficCarState& c) const;
    // Cars inside junction `j` (on one of its turns).
    int CarsInJunction(int j) const;
    float time() const { return time_; }
    // The gap from car `i` to what it follows on the road and that thing (a car's index, -2 for the stop
    // line of a junction not yet its own, -1 for nothing), as its last step saw them (the soak reports it).
    float GapAhead(int i, float& leaderSpeed, int& leader) const { return LeaderGap(i, leaderSpeed, leader); }
    // The turns of junction `j` in use this step (bit k: its turn k), and the turn that has waited long.
    uint64_t JunctionBusy(int j) const { return junctions_[static_cast<size_t>(j)].busy; }
    int JunctionPreferred(int j) const { return junctions_[static_cast<size_t>(j)].preferTurn; }

  private:
    struct JunctionState {
        uint64_t busy = 0;    // turns with a car granted, on them, or leaving them
        int preferTurn = -1;  // the turn of a car that waited long: nothing crossing it is granted first
        float preferWait = 0.0f;
        bool heldUp = false;  // a car keeping it busy waits for an obstacle (the player) itself
        // The lane that won the junction by a long wait, until when, and its front waiting car's turn.
        int phaseLane = -1;
        float phaseEnd = 0.0f;
        int phaseTurn = -1;
    };
    void Bucket();
    void PickTurn(TrafficCarState& c);
    float LeaderGap(int i, float& leaderSpeed, int& leader) const;
    float ObstacleGap(int i, const RoadObstacle* obstacles, int count, float& obstacleSpeed) const;
    float FreeSpeed(const TrafficCarState& c) const;
    void Junctions();
    bool MayEnter(const TrafficCarState& c) const;
    bool RoomOnLane(int lane, float needed) const;
    // The frontmost car of a lane not yet given the way at its end; -1 when none.
    int FrontWaiting(int lane) const;
    float DistanceToEnd(const TrafficCarState& c) const;

    std::shared_ptr<const RoadNetwork> network_;
    Params params_;
    std::vector<TrafficCarState> cars_;
    // Cars on each lane and each turn, sorted by distance along it.
    std::vector<std::vector<int>> onLane_;
    std::vector<std::vector<int>> onTurn_;
    std::vector<JunctionState> junctions_;
    std::vector<int> order_;
    std::vector<int> incoming_;  // per lane: cars granted a turn into it, not yet on it
    float time_ = 0.0f;
};

}  // namespace dg
