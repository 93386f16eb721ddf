/*
 * Writes a grid of streets as the JSON text that RoadNetwork::Parse reads. Junctions come first,
 * then a pair of opposite lanes for each two neighbouring junctions, then the turns, found by
 * comparing lane ends and directions. Lanes and junctions are referred to by their index, so the
 * order in which they are added is part of the result.
 */
#include "engine/traffic/RoadGrid.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/math/Math.h"

namespace dg {

std::string GenerateRoadGrid(const RoadGridOptions& o) {
    using nlohmann::json;
    json junctions = json::array();
    // Matches the row-by-row order of the loop below: with 3 columns, column 1 of row 2 is
    // junction 7.
    auto id = [&](int c, int r) { return r * o.columns + c; };
    for (int r = 0; r < o.rows; ++r)
        for (int c = 0; c < o.columns; ++c)
            junctions.push_back({{"position", {c * o.spacing, o.height, r * o.spacing}}});
    struct L {
        int from, to;
        Vec3 dir;
    };
    std::vector<L> lanes;
    json laneJson = json::array();
    auto addLane = [&](int c0, int r0, int c1, int r1, bool giveWay) {
        const Vec3 a(c0 * o.spacing, o.height, r0 * o.spacing);
        const Vec3 b(c1 * o.spacing, o.height, r1 * o.spacing);
        const Vec3 d = glm::normalize(b - a);
        // Right of the direction of travel, seen from above with +z ahead: +x.
        const Vec3 right(d.z, 0.0f, -d.x);
        // Half a width to the right keeps opposite lanes one full width apart. With the defaults,
        // the lane from (0, 0) to (100, 0) runs from x = 9 to x = 91 at z = -1.75.
        const Vec3 off = right * (0.5f * o.laneWidth);
        const Vec3 p0 = a + d * o.setback + off;
        const Vec3 p1 = b - d * o.setback + off;
        json pts = json::array();
        const int pieces = 4;
        for (int k = 0; k <= pieces; ++k) {
            const Vec3 p = glm::mix(p0, p1, static_cast<float>(k) / pieces);
            pts.push_back({p.x, p.y, p.z});
        }
        laneJson.push_back({{"from", id(c0, r0)},
                            {"to", id(c1, r1)},
                            {"points", pts},
                            {"width", o.laneWidth},
                            {"speedKmh", o.speedKmh},
                            {"giveWay", giveWay}});
        // Must grow in step with laneJson, because the turns below use indices into this list as
        // lane ids.
        lanes.push_back({id(c0, r0), id(c1, r1), d});
    };
    for (int r = 0; r < o.rows; ++r)
        for (int c = 0; c + 1 < o.columns; ++c) {
            addLane(c, r, c + 1, r, false);
            addLane(c + 1, r, c, r, false);
        }
    for (int c = 0; c < o.columns; ++c)
        for (int r = 0; r + 1 < o.rows; ++r) {
            addLane(c, r, c, r + 1, true);
            addLane(c, r + 1, c, r, true);
        }
    json turns = json::array();
    for (size_t i = 0; i < lanes.size(); ++i)
        for (size_t k = 0; k < lanes.size(); ++k) {
            if (lanes[k].from != lanes[i].to) continue;
            // No U-turns: the way back is the only continuation pointing against the arrival.
            if (glm::dot(lanes[i].dir, lanes[k].dir) < -0.5f) continue;
            // In a 2 × 2 grid each of the 8 lanes ends at a corner with one way on, which gives 8
            // turns.
            turns.push_back({static_cast<int>(i), static_cast<int>(k)});
        }
    json net = {{"version", 1}, {"junctions", junctions}, {"lanes", laneJson}, {"turns", turns}};
    return net.dump();
}

}  // namespace dg
