/*
 * Computes the height and surface of the terrain at any point from a handful of numbers, and
 * converts those numbers to and from JSON. FromParams fills and checks a shape; after that Height
 * and Surface depend only on its fields and the position, so every caller gets the same answer for
 * the same point. Height fades noise hills out near edges, flats and mesas and then adds the
 * mesas, while Surface tests sand patches and tracks by distance.
 */
#include "game/play/geometry/TerrainShape.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ContentError.h"
#include "engine/resources/GeneratorParams.h"
#include "game/car/geometry/ValueNoise.h"

namespace dg {
namespace {

// Eases from 0 to 1 with no slope at either end, so blended ground shows no crease; 0.25 gives
// about 0.156. Values outside the range are clamped, which callers count on.
float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// How far down a mesa's side a point is: 0 on the top, 1 at the foot.
float MesaSlope(const TerrainShape::Mesa& m, float x, float z) {
    const float yaw = glm::radians(m.yawDegrees);
    const float c = std::cos(yaw), s = std::sin(yaw);
    const float dx = x - m.center.x, dz = z - m.center.y;
    // Turns the offset into the mesa's own axes, so the rest can treat it as an unturned
    // rectangle.
    const float lx = c * dx - s * dz, lz = s * dx + c * dz;
    const float fx = std::max(lx < 0.0f && m.approach > 0.0f ? m.approach : m.falloff, 1.0f);
    // Only the distance beyond the flat top counts, in units of the falloff. With half size 50 and
    // falloff 100, a point 100 m out along x gives 0.5. Past the foot the result goes on above 1.
    const float ox = std::max(std::fabs(lx) - m.halfSize.x, 0.0f) / fx;
    const float oz = std::max(std::fabs(lz) - m.halfSize.y, 0.0f) / std::max(m.falloff, 1.0f);
    return std::sqrt(ox * ox + oz * oz);
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // Clamping keeps the nearest point on the segment: from (0, 0) to (10, 0), the point (13, 4)
    // gives t = 1 and a distance of 5. A segment of no length counts as its point a.
    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

nlohmann::json V2(Vec2 v) {
    return nlohmann::json::array({v.x, v.y});
}

Vec2 ReadV2(const nlohmann::json& j, const char* what) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        throw ContentError(std::string("terrain: ") + what + " must be [x, z]");
    return {j[0].get<float>(), j[1].get<float>()};
}

float ReadF(const nlohmann::json& j, const char* key, float fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_number()) throw ContentError(std::string("terrain: ") + key + " must be a number");
    return it->get<float>();
}

// A missing key means an empty list. The result refers either to the parameters or to the caller's
// `empty`, so both must outlive its use.
const nlohmann::json& List(const GeneratorParams& p, const char* key, nlohmann::json& empty) {
    const nlohmann::json* raw = p.Raw(key);
    if (!raw) return empty;
    const nlohmann::json& j = *raw;
    if (!j.is_array()) throw ContentError(std::string("terrain: ") + key + " must be a list");
    return j;
}

}  // namespace

int TerrainShape::columns() const {
    // Counts points, one more than cells: 1000 m in cells of 8 m gives 126. A size that is no
    // multiple is rounded, so 100 m gives 13 cells and the grid reaches 104 m.
    return static_cast<int>(std::lround(size.x / cellSize)) + 1;
}
int TerrainShape::rows() const {
    return static_cast<int>(std::lround(size.y / cellSize)) + 1;
}

float TerrainShape::Height(float x, float z) const {
    const ValueNoise noise(seed);
    // Hills fade out towards the edge and around the flats, so roads meet the ground at height 0.
    const float edge = std::min(std::min(x - origin.x, origin.x + size.x - x),
                                std::min(z - origin.y, origin.y + size.y - z));
    float keep = Smooth(edge / std::max(flatBorder, 1.0f));
    // Hills are gone within a flat's radius and back in full at twice that distance; the smallest
    // factor wins where several apply.
    for (const Patch& f : flats)
        keep = std::min(keep,
                        Smooth((glm::length(Vec2(x, z) - f.center) - f.radius) / std::max(f.radius, 1.0f)));
    float mesaHeight = 0.0f;
    for (const Mesa& m : mesas) {
        const float t = MesaSlope(m, x, z);
        // The factor is 0 on a mesa's top, so hills don't roughen it, and 1 from its foot
        // outwards. Where mesas overlap, the higher one counts.
        keep = std::min(keep, Smooth(t));
        mesaHeight = std::max(mesaHeight, m.height * (1.0f - Smooth(t)));
    }
    // Noise below 0.35 is cut off to level ground at 0; with hillHeight 20, a noise value of 0.75
    // gives 8 m. `keep` scales the hills alone, not the mesas.
    const float hills = (noise.Fbm(x / hillScale, z / hillScale, 3) - 0.35f) * hillHeight;
    return std::max(hills, 0.0f) * keep + mesaHeight;
}

int TerrainShape::Surface(float x, float z) const {
    const Vec2 p(x, z);
    // Sand is tested first, so it covers a track that crosses it.
    for (const Patch& s : sand)
        if (glm::length(p - s.center) < s.radius) return 2;
    for (const Track& t : tracks)
        for (size_t i = 0; i + 1 < t.points.size(); ++i)
            if (SegmentDistance(p, t.points[i], t.points[i + 1]) < t.width * 0.5f) return 1;
    return 0;
}

// Uses the keys that FromParams reads, so the two must change together. An empty list writes no
// key, which FromParams takes as empty.
nlohmann::json TerrainShape::ToJson() const {
    nlohmann::json j = {
        {"origin", V2(origin)},     {"size", V2(size)},       {"cellSize", cellSize},    {"seed", seed},
        {"hillHeight", hillHeight}, {"hillScale", hillScale}, {"flatBorder", flatBorder}};
    for (const Patch& f : flats)
        j["flats"].push_back({{"center", V2(f.center)}, {"radius", f.radius}});
    for (const Mesa& m : mesas)
        j["mesas"].push_back({{"center", V2(m.center)},
                              {"halfSize", V2(m.halfSize)},
                              {"yaw", m.yawDegrees},
                              {"height", m.height},
                              {"falloff", m.falloff},
                              {"approach", m.approach}});
    for (const Track& t : tracks) {
        // Starts as an array so that a track without points still writes the "points" key
        // FromParams requires.
        nlohmann::json pts = nlohmann::json::array();
        for (Vec2 p : t.points)
            pts.push_back(V2(p));
        j["tracks"].push_back({{"points", pts}, {"width", t.width}});
    }
    for (const Patch& s : sand)
        j["sand"].push_back({{"center", V2(s.center)}, {"radius", s.radius}});
    return j;
}

TerrainShape TerrainShape::FromParams(const GeneratorParams& p) {
    TerrainShape t;
    // The struct's own defaults serve as fallbacks.
    t.origin = p.Vector2("origin", t.origin);
    t.size = p.Vector2("size", t.size);
    t.cellSize = p.Float("cellSize", t.cellSize);
    t.seed = static_cast<unsigned>(p.Int("seed", 1, 0, 1 << 30));
    t.hillHeight = p.Float("hillHeight", t.hillHeight);
    t.hillScale = p.Float("hillScale", t.hillScale);
    t.flatBorder = p.Float("flatBorder", t.flatBorder);
    // cellSize is tested first, so the divisions are not reached with a value below 1.
    if (t.cellSize < 1.0f || t.size.x < t.cellSize || t.size.y < t.cellSize ||
        t.size.x / t.cellSize > 1024.0f || t.size.y / t.cellSize > 1024.0f)
        throw ContentError("terrain: size and cellSize give no grid of 2 ... 1025 points a side");
    nlohmann::json empty = nlohmann::json::array();
    // at() throws when its key is missing, so centres, half sizes and track points are required,
    // while plain numbers fall back to a default.
    for (const auto& f : List(p, "flats", empty))
        t.flats.push_back({ReadV2(f.at("center"), "a flat's centre"), ReadF(f, "radius", 40.0f)});
    for (const auto& m : List(p, "mesas", empty)) {
        Mesa mesa;
        mesa.center = ReadV2(m.at("center"), "a mesa's centre");
        mesa.halfSize = ReadV2(m.at("halfSize"), "a mesa's half size");
        mesa.yawDegrees = ReadF(m, "yaw", 0.0f);
        mesa.height = ReadF(m, "height", 20.0f);
        mesa.falloff = ReadF(m, "falloff", 100.0f);
        mesa.approach = ReadF(m, "approach", 0.0f);
        t.mesas.push_back(mesa);
    }
    for (const auto& tr : List(p, "tracks", empty)) {
        Track track;
        track.width = ReadF(tr, "width", 8.0f);
        for (const auto& pt : tr.at("points"))
            track.points.push_back(ReadV2(pt, "a track point"));
        t.tracks.push_back(std::move(track));
    }
    for (const auto& s : List(p, "sand", empty))
        t.sand.push_back({ReadV2(s.at("center"), "a sand patch's centre"), ReadF(s, "radius", 40.0f)});
    return t;
}

}  // namespace dg
