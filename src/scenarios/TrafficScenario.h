#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/traffic/RoadGrid.h"
#include "scenarios/ProvingGround.h"

namespace dg {

class GameObject;
class RoadNetwork;
class TrafficSystem;
class Transform;

// A generated grid city for the traffic's tests, soak, benchmark and pictures: a street grid with its road
// network, flat ground, a block of buildings in every block, the traffic system and a player test car that
// laps the outer streets, braking for what stands in front of it. Its layout is fixed by the options.
namespace traffic_scenario {

inline constexpr std::string_view kSceneName = "TrafficGrid";

struct Block {
    Vec3 min, max;
};

struct City {
    std::shared_ptr<RoadNetwork> network;
    RoadGridOptions grid;
    std::vector<Block> blocks;
    Ref<TrafficSystem> traffic;
    proving::TestCar player;
    Ref<GameObject> spawner;  // the traffic's centre, a child of the player's car
    Ref<GameObject> camera;   // follows behind the player
};

struct Options {
    RoadGridOptions grid{.columns = 5, .rows = 5, .spacing = 110.0f};
    int cars = 30;
    bool withPlayer = true;
    float playerSpeed = 11.0f;  // m/s
    bool draw = false;          // give the ground and blocks renderers, a sun and a sky
    float hour = 12.0f;         // the sky's hour when drawn
    // Without a player: the traffic centres on this junction and a fixed camera looks at it (-1: none).
    int viewJunction = -1;
    // A car prefab to drive instead of the proving ground's test car ("CarPrefabs/010_Car").
    std::string playerPrefab;
    // Off, the player's car gets no route driver of its own: the caller drives it.
    bool routeDriver = true;
};

// Builds the city into the active scene.
City Build(const Options& options);
// The route the player laps (the right-hand lanes around the grid's edge, with the turns between them).
std::vector<Vec3> PlayerRoute(const RoadNetwork& network, const RoadGridOptions& grid);
// Whether `p` lies inside one of the city's buildings.
bool InsideBlock(const City& city, const Vec3& p);

}  // namespace traffic_scenario
}  // namespace dg
