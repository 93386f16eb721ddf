#pragma once

#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "game/play/geometry/TerrainShape.h"

namespace dg::world {

// An axis-aligned rectangle on the ground (x and z, metres).
struct Rect {
    float x0 = 0, z0 = 0, x1 = 0, z1 = 0;
    bool Contains(float x, float z, float margin = 0.0f) const {
        return x >= x0 - margin && x <= x1 + margin && z >= z0 - margin && z <= z1 + margin;
    }
    Vec2 center() const { return {(x0 + x1) * 0.5f, (z0 + z1) * 0.5f}; }
    Vec2 size() const { return {x1 - x0, z1 - z0}; }
};

// One of the four regions: its root object, its flat ground (or the countryside terrain) and where its
// closed edge lets a connection road through.
struct RegionDef {
    std::string name;  // "City", "Port", "Airport", "Offroad": the play operations' region names
    std::string root;  // the scene's root object
    Rect ground;
    std::string groundMaterial;
    std::string groundKind;  // "Road", "OffRoad" or "Sand"
    bool terrain = false;    // the countryside's height field instead of a flat ground
    std::vector<Vec2> gaps;  // points on the edge where a road passes (the wall leaves 24 m open)
};

// A road joining two regions. `from` lies in region a, `to` in region b; both ends overlap their regions.
struct ConnectionDef {
    std::string root;  // "CityAirportConnection" ...
    std::string a, b;  // region names
    Vec2 from, to;
    float width = 10.0f;
    Rect edgeA, edgeB;  // the two region grounds, to place the border volumes
    bool tunnel = false;
};

// The city's street grid.
struct StreetGrid {
    float x0 = 150, z0 = -600, spacing = 150;
    int lines = 9;  // streets each way
    float roadWidth = 10;
    float pavementWidth = 5;
    // Traffic lanes end this far short of a junction's centre (past the junction's own square): the turns
    // between them are then wide enough for a wheeled car to follow, and a right turn keeps clear of the
    // left turn that shares its corner.
    float laneSetback = 9;
    // Blocks (column, row) merged into the plaza; the streets between them are left out.
    std::vector<std::pair<int, int>> plazaBlocks;
    // Blocks kept as parks (trees, no buildings).
    std::vector<std::pair<int, int>> parkBlocks;
    float StreetX(int i) const { return x0 + spacing * static_cast<float>(i); }
    float StreetZ(int j) const { return z0 + spacing * static_cast<float>(j); }
};

// One building type of the city library: every building of that type shares its two meshes.
struct BuildingType {
    std::string name;
    Vec3 size;
    int style = 0;
    int shop = -1;
    Vec3 roofBox{0.0f};
};

// A building placed in the world.
struct BuildingDef {
    std::string type;
    Vec3 position;  // the centre of the footprint, at its base
    float yaw = 0;
    std::string region;
    bool sign = false;  // a lit sign over its shop front
};

// An event-starter slot and where its starter stands (stage 0; stage 1 stands nearby).
struct StarterDef {
    std::string kind;
    int slot = 0;
    Vec3 position;
    float yaw = 0;
};

// A placement the play scene gives meaning to (see WorldPlacement for the kinds).
struct PlacementDef {
    std::string kind;
    std::string id;
    std::string region;  // the root it lives under ("Cash" goes into the cash layout instead)
    Vec3 position;
    Vec3 size{4.0f};  // the trigger volume; 0 for none
    float yaw = 0;
    int amount = 0;
    std::string label, enter, exit;
    Vec3 move{0.0f};
    float seconds = 0, angle = 0;
    Vec3 point{0.0f};  // a restart zone's restart point
};

// A start position of the player's car.
struct StartDef {
    Vec3 position;
    float yaw = 0;
};

// A jump: a kicker on the ground and the distance the table promises at a speed (checked by the tests).
struct JumpDef {
    std::string name;
    Vec3 lip;       // the top of the kicker's lip
    float yaw = 0;  // the direction of flight (0 = +z, 90 = +x)
    float length = 14, width = 10, height = 3;
    float promisedMetres = 0;
    float atKmh = 0;
};

struct World {
    std::vector<RegionDef> regions;
    std::vector<ConnectionDef> connections;
    StreetGrid grid;
    Rect originClear;  // kept free for the parkour courses
    Rect plaza;
    TerrainShape terrain;
    std::vector<BuildingType> buildingTypes;
    std::vector<BuildingDef> buildings;
    std::vector<StartDef> starts;
    std::vector<StarterDef> starters;
    std::vector<PlacementDef> placements;
    std::vector<JumpDef> jumps;
    Rect water;
    float waterLevel = -2.5f;
    float seabed = -8.0f;
};

// Builds the tables (the layout rules below the data are seeded, so the same tables give the same world).
World BuildWorld();
// Every rule the tables must keep; returns the faults found (empty when the world is sound).
std::vector<std::string> CheckWorld(const World& w);

const RegionDef* FindRegion(const World& w, const std::string& name);

}  // namespace dg::world
