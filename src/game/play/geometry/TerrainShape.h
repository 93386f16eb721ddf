#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/math/Math.h"

namespace dg {

class GeneratorParams;

// The countryside's ground as numbers: rolling hills from seeded noise, flat-topped mesas that carry the
// jumps, dirt tracks and sand patches. The terrain mesh, its colliders and the world generator (which
// stands trees, rocks and ramps on it) all read heights from here, so they agree to the centimetre.
struct TerrainShape {
    struct Mesa {
        Vec2 center{0.0f};
        Vec2 halfSize{50.0f};  // of the flat top, along its own x and z
        float yawDegrees = 0.0f;
        float height = 20.0f;
        float falloff = 100.0f;  // metres from the top's edge down to the surrounding ground
        float approach = 0.0f;   // a longer, gentler falloff on the top's -x side (0: the same as falloff)
    };
    struct Track {
        std::vector<Vec2> points;
        float width = 8.0f;
    };
    struct Patch {
        Vec2 center{0.0f};
        float radius = 40.0f;
    };

    Vec2 origin{0.0f};  // the corner with the smallest x and z
    Vec2 size{1000.0f};
    float cellSize = 8.0f;
    unsigned seed = 1;
    float hillHeight = 20.0f;
    float hillScale = 320.0f;   // metres across one hill
    float flatBorder = 120.0f;  // the ground falls to height 0 within this distance of the edge
    std::vector<Patch> flats;   // kept at height 0 (where the roads come in)
    std::vector<Mesa> mesas;
    std::vector<Track> tracks;  // dirt roads
    std::vector<Patch> sand;

    float Height(float x, float z) const;
    // 0 grass, 1 dirt track, 2 sand.
    int Surface(float x, float z) const;
    int columns() const;
    int rows() const;

    nlohmann::json ToJson() const;
    static TerrainShape FromParams(const GeneratorParams& p);
};

}  // namespace dg
