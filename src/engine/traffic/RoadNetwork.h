#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace dg {

// A polyline driven in the order of its points, with the distance along it at each point.
struct RoadPath {
    std::vector<Vec3> points;
    std::vector<float> along;  // along[i]: metres from points[0] to points[i]
    float length() const { return along.empty() ? 0.0f : along.back(); }
    // The point `s` metres along (clamped to the ends) and the unit direction of travel there.
    void Sample(float s, Vec3& position, Vec3& direction) const;
    // The distance along the path of the point on it closest to `p`, and the squared distance to it.
    float Project(const Vec3& p, float& distanceSq) const;
    void Measure();
};

// A lane: driven from junction `from` to junction `to` (-1: an open end at the edge of the network).
struct Lane {
    int from = -1;
    int to = -1;
    RoadPath path;
    float width = 3.5f;
    float speed = 13.9f;   // m/s
    bool giveWay = false;  // yields at its end junction to the lanes that do not
    // Indices into RoadNetwork::turns() of the continuations at the end junction.
    std::vector<int> turns;
};

// A continuation from one lane into another across their junction, with the curve a car follows inside it.
struct Turn {
    int laneIn = -1;
    int laneOut = -1;
    int junction = -1;
    RoadPath path;
    // Signed heading change (radians, negative to the right).
    float angle = 0.0f;
    // Its place in its junction's list of turns, and which of those its path crosses or merges with
    // (bit k: the junction's turn k). Turns from the same lane never conflict: their cars follow each other.
    int slot = 0;
    uint64_t conflicts = 0;
};

struct Junction {
    Vec3 position{0.0f};
    std::vector<int> lanesIn;
    std::vector<int> turns;  // at most 64 are told apart; any further one conflicts with all
};

// Where a query found a lane: the lane, the distance along it, and the squared distance from the query point.
struct LaneLocation {
    int lane = -1;
    float along = 0.0f;
    float distanceSq = 0.0f;
    bool valid() const { return lane >= 0; }
};

// The road network traffic drives on: lanes with direction, width and speed, and the junctions that join
// them with their allowed turns and right of way. Read once from data; queries never allocate.
class RoadNetwork {
  public:
    // Reads the network's JSON text. Returns null and fills `error` (naming the element) when it is
    // malformed.
    static std::shared_ptr<RoadNetwork> Parse(std::string_view json, std::string& error);
    // Loads a network from the resource folder ("Traffic/FreeroamRoads"); null (logged) when missing or bad.
    static std::shared_ptr<RoadNetwork> Load(std::string_view resourcePath);

    const std::vector<Lane>& lanes() const { return lanes_; }
    const std::vector<Junction>& junctions() const { return junctions_; }
    const std::vector<Turn>& turns() const { return turns_; }
    const Lane& lane(int i) const { return lanes_[static_cast<size_t>(i)]; }
    const Turn& turn(int i) const { return turns_[static_cast<size_t>(i)]; }
    // Whether cars on turns `a` and `b` (of one junction) could meet inside it.
    bool TurnsConflict(int a, int b) const;
    // Clearance below which two turn paths count as crossing: two cars at an angle to each other (a half
    // length and a half width), less than a wheeled car strays from its path in a corner.
    static constexpr float kConflictClearance = 3.2f;
    // The tightest circle a wheeled traffic car follows well (45° of steering on a 2.7 m wheelbase, with room
    // for its steering to lag). A curve tighter than that is driven wide by the difference, so two such turns
    // count as crossing further apart.
    static constexpr float kWheeledTurnRadius = 4.5f;

    // The lane nearest to `p` within `maxDistance` metres (horizontally and vertically alike); invalid when
    // none. With `direction` non-zero, only lanes running within 60° of it count.
    LaneLocation NearestLane(const Vec3& p, float maxDistance, const Vec3& direction = Vec3(0.0f)) const;

    // Spawn slots: points every `slotSpacing` metres along every lane, kept in a coarse grid for ring
    // queries.
    struct Slot {
        int lane;
        float along;
        Vec3 position;
    };
    static constexpr float kSlotSpacing = 12.0f;
    const std::vector<Slot>& slots() const { return slots_; }
    // Calls `fn(slot)` for the slots whose grid cell meets the square around `centre` of half size `radius`.
    template <class F>
    void ForSlotsNear(const Vec3& centre, float radius, F&& fn) const;

  private:
    void Build();
    int CellOf(float x, float z) const;

    std::vector<Lane> lanes_;
    std::vector<Junction> junctions_;
    std::vector<Turn> turns_;
    std::vector<Slot> slots_;
    // Slots sorted by cell; cellStart_[c] .. cellStart_[c + 1] are cell c's.
    std::vector<int> cellStart_;
    Vec2 gridMin_{0.0f};
    int gridW_ = 0, gridH_ = 0;
    static constexpr float kCell = 50.0f;
};

template <class F>
void RoadNetwork::ForSlotsNear(const Vec3& centre, float radius, F&& fn) const {
    if (gridW_ == 0) return;
    const int x0 = std::max(0, static_cast<int>((centre.x - radius - gridMin_.x) / kCell));
    const int x1 = std::min(gridW_ - 1, static_cast<int>((centre.x + radius - gridMin_.x) / kCell));
    const int z0 = std::max(0, static_cast<int>((centre.z - radius - gridMin_.y) / kCell));
    const int z1 = std::min(gridH_ - 1, static_cast<int>((centre.z + radius - gridMin_.y) / kCell));
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) {
            const int c = z * gridW_ + x;
            for (int i = cellStart_[static_cast<size_t>(c)]; i < cellStart_[static_cast<size_t>(c) + 1]; ++i)
                fn(slots_[static_cast<size_t>(i)]);
        }
}

}  // namespace dg
