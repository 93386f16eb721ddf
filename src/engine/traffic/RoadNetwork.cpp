/*
 * Reads a road network from JSON and prepares it for lookups by position. Load fetches the text,
 * Parse checks it and fills junctions, lanes and turns, and Build then derives the turn curves,
 * the conflict masks and a grid of sample points along the lanes. Junctions, lanes and turns refer
 * to each other by index. RoadPath::Measure has to run after the points of a path change, since
 * Sample and Project read the running distances it stores. NearestLane takes candidate lanes from
 * the grid and then measures them exactly.
 */
#include "engine/traffic/RoadNetwork.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace dg {

namespace {

// Straight pieces per turn curve; a curve therefore has one point more, 11.
constexpr int kTurnSegments = 10;

Vec3 ReadPoint(const nlohmann::json& j, const std::string& where) {
    // The array and size tests come first, so the element tests never index past the end. The
    // exception ends up as the error text of Parse.
    if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
        throw std::runtime_error(where + ": expected [x, y, z]");
    return Vec3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
}

// Drops the height: the world's z becomes the y of the 2D vector.
Vec2 Flat(const Vec3& v) {
    return Vec2(v.x, v.z);
}

// Closest distance between two segments, in the ground plane.
float SegmentDistance(const Vec3& a0, const Vec3& a1, const Vec3& b0, const Vec3& b1) {
    // The closest points are p + d1 * s and q + d2 * t with s and t in 0 ... 1; a and e are the
    // squared lengths. For (0, 0)-(10, 0) and (4, 3)-(4, 8), s is 0.4, t comes out as -0.6 and is
    // clamped to 0, and the distance is 3.
    const Vec2 p = Flat(a0), q = Flat(b0);
    const Vec2 d1 = Flat(a1) - p, d2 = Flat(b1) - q, r = p - q;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0.0f, t = 0.0f;
    // Segments of almost no length count as points, which keeps the divisions by a and e below
    // away from zero.
    if (a <= 1e-9f && e <= 1e-9f) return glm::length(r);
    if (a <= 1e-9f) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= 1e-9f) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2), denom = a * e - b * b;
            // Parallel segments make denom zero. Starting from s = 0 is then good enough, since t
            // is worked out from s and corrected below.
            s = denom > 1e-9f ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // When t falls outside the segment it is fixed to that end, and s must be found again
            // for that end point.
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return glm::length((p + d1 * s) - (q + d2 * t));
}

// How far a wheeled car runs wide of a path whose tightest bend is sharper than it can turn.
float RunsWide(const RoadPath& path) {
    float tightest = 1e9f;
    for (size_t i = 2; i < path.points.size(); ++i) {
        const Vec2 p = Flat(path.points[i - 2]), q = Flat(path.points[i - 1]), r = Flat(path.points[i]);
        const Vec2 u = q - p, v = r - p;
        // The circle through three points has the radius (product of the sides) / (4 × area). For
        // (0, 0), (1, 1), (2, 0) that is 4 / 4 = 1. Points in a line have no area and are skipped,
        // so a straight path keeps the huge starting value and yields 0.
        const float twiceArea = std::fabs(u.x * v.y - u.y * v.x);
        if (twiceArea > 1e-6f)
            tightest =
                std::min(tightest, glm::length(u) * glm::length(v) * glm::length(r - q) / (2.0f * twiceArea));
    }
    return std::max(0.0f, RoadNetwork::kWheeledTurnRadius - tightest);
}

}  // namespace

bool RoadNetwork::TurnsConflict(int a, int b) const {
    const Turn& ta = turns_[static_cast<size_t>(a)];
    const Turn& tb = turns_[static_cast<size_t>(b)];
    // Turns out of the same lane do not conflict, nor do turns at different junctions.
    if (ta.junction != tb.junction || a == b || ta.laneIn == tb.laneIn) return false;
    // The mask has 64 bits, so a turn with a higher slot has no bit of its own and is taken to
    // conflict.
    if (ta.slot >= 64 || tb.slot >= 64) return true;
    return (ta.conflicts >> tb.slot) & 1u;
}

// Stores the distance from the start at each point: pieces of 3 and 4 metres give 0, 3, 7.
void RoadPath::Measure() {
    along.resize(points.size());
    float total = 0.0f;
    for (size_t i = 0; i < points.size(); ++i) {
        if (i > 0) total += glm::length(points[i] - points[i - 1]);
        along[i] = total;
    }
}

// Finds the piece that holds distance s and interpolates in it; s beyond either end gives the end
// point. Empty and single-point paths have no direction of their own and report +z.
void RoadPath::Sample(float s, Vec3& position, Vec3& direction) const {
    const size_t n = points.size();
    if (n == 0) {
        position = Vec3(0.0f);
        direction = Vec3(0, 0, 1);
        return;
    }
    if (n == 1) {
        position = points[0];
        direction = Vec3(0, 0, 1);
        return;
    }
    // Few points per path: a binary search is not worth its branches below a dozen.
    size_t i = 1;
    if (s <= 0.0f)
        i = 1;
    else if (s >= along.back())
        i = n - 1;
    else
        i = static_cast<size_t>(std::upper_bound(along.begin(), along.end(), s) - along.begin());
    // With distances 0, 4, 10 and s = 4, upper_bound gives i = 2, so a point on a corner takes the
    // direction of the piece after it. The clamp keeps both i - 1 and i valid.
    i = std::clamp<size_t>(i, 1, n - 1);
    const float seg = along[i] - along[i - 1];
    const float t = seg > 1e-6f ? std::clamp((s - along[i - 1]) / seg, 0.0f, 1.0f) : 0.0f;
    position = glm::mix(points[i - 1], points[i], t);
    const Vec3 d = points[i] - points[i - 1];
    const float l = glm::length(d);
    direction = l > 1e-6f ? d / l : Vec3(0, 0, 1);
}

// Returns the distance along the path of the point closest to p, measured in 3D. For a path from x
// = 0 to x = 10 and p = (4, 0, 3) it returns 4 with distanceSq 9. On a tie the earlier piece wins.
float RoadPath::Project(const Vec3& p, float& distanceSq) const {
    distanceSq = 1e30f;
    float best = 0.0f;
    for (size_t i = 1; i < points.size(); ++i) {
        const Vec3 a = points[i - 1];
        const Vec3 d = points[i] - a;
        const float dd = glm::dot(d, d);
        const float t = dd > 1e-9f ? std::clamp(glm::dot(p - a, d) / dd, 0.0f, 1.0f) : 0.0f;
        const Vec3 q = a + d * t;
        const float e = glm::dot(p - q, p - q);
        if (e < distanceSq) {
            distanceSq = e;
            best = along[i - 1] + t * (along[i] - along[i - 1]);
        }
    }
    // A single point has no pieces for the loop to visit, so its distance is taken here.
    if (points.size() == 1) distanceSq = glm::dot(p - points[0], p - points[0]);
    return best;
}

// On any failure in the checks the reason goes into error and the result is null, so a half-read
// network is never handed out.
std::shared_ptr<RoadNetwork> RoadNetwork::Parse(std::string_view text, std::string& error) {
    auto net = std::make_shared<RoadNetwork>();
    try {
        const nlohmann::json j = nlohmann::json::parse(text);
        if (!j.is_object()) throw std::runtime_error("the network must be an object");
        // A missing version reads as 0 and is refused too.
        if (j.value("version", 0) != 1) throw std::runtime_error("version: expected 1");
        const auto& junctions = j.at("junctions");
        for (size_t i = 0; i < junctions.size(); ++i) {
            Junction jn;
            jn.position =
                ReadPoint(junctions[i].at("position"), "junction " + std::to_string(i) + " position");
            net->junctions_.push_back(jn);
        }
        const int junctionCount = static_cast<int>(net->junctions_.size());
        const auto& lanes = j.at("lanes");
        for (size_t i = 0; i < lanes.size(); ++i) {
            const auto& l = lanes[i];
            const std::string where = "lane " + std::to_string(i);
            Lane lane;
            // -1 stands for a lane end without a junction, and is also what a missing id becomes.
            lane.from = l.value("from", -1);
            lane.to = l.value("to", -1);
            if (lane.from < -1 || lane.from >= junctionCount || lane.to < -1 || lane.to >= junctionCount)
                throw std::runtime_error(where + ": junction id out of range");
            for (const auto& p : l.at("points"))
                lane.path.points.push_back(ReadPoint(p, where + " point"));
            if (lane.path.points.size() < 2) throw std::runtime_error(where + ": needs at least two points");
            lane.width = l.value("width", 3.5f);
            // From km/h to metres per second: 50 becomes about 13.9.
            lane.speed = l.value("speedKmh", 50.0f) / 3.6f;
            lane.giveWay = l.value("giveWay", false);
            // Written as negated comparisons so that NaN is refused as well.
            if (!(lane.width > 0.0f) || !(lane.speed > 0.0f))
                throw std::runtime_error(where + ": width and speed must be positive");
            lane.path.Measure();
            if (lane.path.length() < 0.5f) throw std::runtime_error(where + ": shorter than half a metre");
            net->lanes_.push_back(std::move(lane));
        }
        const int laneCount = static_cast<int>(net->lanes_.size());
        if (j.contains("turns")) {
            for (size_t i = 0; i < j["turns"].size(); ++i) {
                const auto& t = j["turns"][i];
                const std::string where = "turn " + std::to_string(i);
                if (!t.is_array() || t.size() != 2 || !t[0].is_number_integer() || !t[1].is_number_integer())
                    throw std::runtime_error(where + ": expected [laneIn, laneOut]");
                Turn turn;
                turn.laneIn = t[0].get<int>();
                turn.laneOut = t[1].get<int>();
                if (turn.laneIn < 0 || turn.laneIn >= laneCount || turn.laneOut < 0 ||
                    turn.laneOut >= laneCount)
                    throw std::runtime_error(where + ": lane id out of range");
                const Lane& in = net->lanes_[static_cast<size_t>(turn.laneIn)];
                const Lane& out = net->lanes_[static_cast<size_t>(turn.laneOut)];
                // The test for a negative id is needed because two open ends, both -1, would
                // otherwise compare as equal.
                if (in.to < 0 || in.to != out.from)
                    throw std::runtime_error(where + ": the lanes do not meet at a junction");
                turn.junction = in.to;
                net->turns_.push_back(std::move(turn));
            }
        }
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
    // Build indexes by the stored ids without checking them, so it runs only after every id has
    // passed the checks above.
    net->Build();
    return net;
}

std::shared_ptr<RoadNetwork> RoadNetwork::Load(std::string_view resourcePath) {
    auto text = Resources::Load<TextAsset>(resourcePath);
    if (!text) {
        Log::Error("Road network " + std::string(resourcePath) + " not found");
        return nullptr;
    }
    std::string error;
    auto net = Parse(text->text(), error);
    if (!net) Log::Error("Road network " + std::string(resourcePath) + ": " + error);
    return net;
}

// Meant to run once per network: it appends to the turn and lane lists of junctions and lanes, and
// a second run would double them.
void RoadNetwork::Build() {
    for (size_t i = 0; i < lanes_.size(); ++i)
        if (lanes_[i].to >= 0)
            junctions_[static_cast<size_t>(lanes_[i].to)].lanesIn.push_back(static_cast<int>(i));
    // The curve inside a junction: a quadratic from the end of one lane to the start of the next, its control
    // point where their tangents cross (the middle when they run parallel).
    for (size_t t = 0; t < turns_.size(); ++t) {
        Turn& turn = turns_[t];
        Lane& in = lanes_[static_cast<size_t>(turn.laneIn)];
        const Lane& out = lanes_[static_cast<size_t>(turn.laneOut)];
        in.turns.push_back(static_cast<int>(t));
        Vec3 p0, d0, p1, d1;
        in.path.Sample(in.path.length(), p0, d0);
        out.path.Sample(0.0f, p1, d1);
        Vec3 control = 0.5f * (p0 + p1);
        const Vec2 a = Flat(d0), b = Flat(d1);
        // For level directions this is the sine of the angle between them, so 0.05 treats less
        // than about 3 degrees as parallel.
        const float cross = a.x * b.y - a.y * b.x;
        if (std::fabs(cross) > 0.05f) {
            const Vec2 w = Flat(p1) - Flat(p0);
            // Distance from p0 along a to where the tangents cross. From (0, 0) heading +x to (10,
            // 10) heading +z it is 10, which puts the control point at (10, 0). A crossing behind
            // the start or too far off is dropped for the middle, as it would bend the curve
            // badly.
            const float u = (w.x * b.y - w.y * b.x) / cross;
            const float gap = glm::length(w);
            if (u > 0.0f && u < 2.0f * gap + 1.0f) {
                const Vec2 c = Flat(p0) + a * u;
                control = Vec3(c.x, 0.5f * (p0.y + p1.y), c.y);
            }
        }
        turn.path.points.clear();
        for (int k = 0; k <= kTurnSegments; ++k) {
            const float s = static_cast<float>(k) / kTurnSegments;
            const float r = 1.0f - s;
            // At s = 0 this is exactly p0 and at s = 1 exactly p1, so the curve joins both lanes
            // without a gap.
            turn.path.points.push_back(r * r * p0 + 2.0f * r * s * control + s * s * p1);
        }
        turn.path.Measure();
        // Signed angle in radians: a right turn from +z to +x gives -pi/2, a left turn a positive
        // value.
        turn.angle = std::atan2(cross, a.x * b.x + a.y * b.y);
    }

    // Slots number the turns within their junction. They must all be set before the masks below,
    // which use the other turn's slot as a bit position.
    for (size_t t = 0; t < turns_.size(); ++t) {
        Junction& jn = junctions_[static_cast<size_t>(turns_[t].junction)];
        turns_[t].slot = static_cast<int>(jn.turns.size());
        jn.turns.push_back(static_cast<int>(t));
    }
    // Worked out once per turn, since the pair loop below needs each value many times.
    std::vector<float> wide(turns_.size());
    for (size_t t = 0; t < turns_.size(); ++t)
        wide[t] = RunsWide(turns_[t].path);
    for (Junction& jn : junctions_)
        for (int a : jn.turns)
            for (int b : jn.turns) {
                Turn& ta = turns_[static_cast<size_t>(a)];
                const Turn& tb = turns_[static_cast<size_t>(b)];
                // Both orders of a pair are visited, so each turn fills just its own mask. Slots
                // from 64 on would shift past the mask; TurnsConflict answers for them without it.
                if (a == b || ta.laneIn == tb.laneIn || tb.slot >= 64) continue;
                const float clearance =
                    kConflictClearance + wide[static_cast<size_t>(a)] + wide[static_cast<size_t>(b)];
                // Turns into the same lane always conflict, however far apart their curves start.
                // Others conflict when their curves come closer than the clearance, which grows
                // with how wide each car swings.
                bool meet = ta.laneOut == tb.laneOut;
                for (size_t i = 1; !meet && i < ta.path.points.size(); ++i)
                    for (size_t k = 1; !meet && k < tb.path.points.size(); ++k)
                        meet = SegmentDistance(ta.path.points[i - 1], ta.path.points[i],
                                               tb.path.points[k - 1], tb.path.points[k]) < clearance;
                if (meet) ta.conflicts |= uint64_t{1} << tb.slot;
            }

    slots_.clear();
    Vec2 lo(1e30f), hi(-1e30f);
    for (size_t i = 0; i < lanes_.size(); ++i) {
        const RoadPath& p = lanes_[i].path;
        // Samples sit in the middle of each step, at 0.5, 1.5, 2.5 ... spacings from the lane's
        // start.
        for (float s = 0.5f * kSlotSpacing; s < p.length(); s += kSlotSpacing) {
            Vec3 pos, dir;
            p.Sample(s, pos, dir);
            slots_.push_back({static_cast<int>(i), s, pos});
            lo = glm::min(lo, Flat(pos));
            hi = glm::max(hi, Flat(pos));
        }
    }
    // Without samples lo and hi still hold their inverted starting values, and no grid can be
    // sized from them.
    if (slots_.empty()) return;
    gridMin_ = lo;
    // The extra cell takes in the far edge: a span of 2.5 cells gives 3 columns. The origin and
    // both sizes must be set before the sort, because CellOf reads them.
    gridW_ = static_cast<int>((hi.x - lo.x) / kCell) + 1;
    gridH_ = static_cast<int>((hi.y - lo.y) / kCell) + 1;
    // Puts the samples of a cell next to each other, so a cell is just a range of slots_; within
    // it they stay in lane order.
    std::stable_sort(slots_.begin(), slots_.end(), [&](const Slot& x, const Slot& y) {
        return CellOf(x.position.x, x.position.z) < CellOf(y.position.x, y.position.z);
    });
    cellStart_.assign(static_cast<size_t>(gridW_ * gridH_ + 1), 0);
    // Counts go one place ahead so that the running sum turns them into start positions. Counts of
    // 2, 0, 3 become 0, 2, 2, 5, and cell c covers cellStart_[c] up to cellStart_[c + 1].
    for (const Slot& s : slots_)
        ++cellStart_[static_cast<size_t>(CellOf(s.position.x, s.position.z)) + 1];
    for (size_t c = 1; c < cellStart_.size(); ++c)
        cellStart_[c] += cellStart_[c - 1];
}

int RoadNetwork::CellOf(float x, float z) const {
    // Positions outside the grid land in the nearest edge cell.
    const int cx = std::clamp(static_cast<int>((x - gridMin_.x) / kCell), 0, gridW_ - 1);
    const int cz = std::clamp(static_cast<int>((z - gridMin_.y) / kCell), 0, gridH_ - 1);
    return cz * gridW_ + cx;
}

LaneLocation RoadNetwork::NearestLane(const Vec3& p, float maxDistance, const Vec3& direction) const {
    LaneLocation best;
    // The limit doubles as the first best distance, so a lane farther away than maxDistance never
    // qualifies.
    best.distanceSq = maxDistance * maxDistance;
    // A zero direction means that lanes of any heading are accepted.
    const bool wantDir = glm::dot(direction, direction) > 1e-6f;
    const Vec3 dir = wantDir ? glm::normalize(direction) : Vec3(0.0f);
    // Lanes already measured for this query; a few dozen at most meet the search square.
    int seen[64];
    int seenCount = 0;
    auto consider = [&](int laneIndex) {
        for (int k = 0; k < seenCount; ++k)
            if (seen[k] == laneIndex) return;
        // Once the list is full, further lanes are no longer remembered and may be measured again,
        // which costs time but does not change the result.
        if (seenCount < 64) seen[seenCount++] = laneIndex;
        const Lane& lane = lanes_[static_cast<size_t>(laneIndex)];
        float d2;
        const float s = lane.path.Project(p, d2);
        if (d2 > best.distanceSq) return;
        if (wantDir) {
            Vec3 at, along;
            lane.path.Sample(s, at, along);
            // 0.5 is the cosine of 60 degrees: a lane heading further away than that from the
            // wanted direction is passed over, such as the opposite lane of the street.
            if (glm::dot(along, dir) < 0.5f) return;
        }
        best.lane = laneIndex;
        best.along = s;
        best.distanceSq = d2;
    };
    // The end of a lane can lie up to one spacing beyond its last sample, so the search reaches
    // that much further than maxDistance.
    ForSlotsNear(p, maxDistance + kSlotSpacing, [&](const Slot& slot) { consider(slot.lane); });
    // A miss reports distance 0 instead of the search limit; valid() tells it from a lane right at
    // p.
    if (!best.valid()) best.distanceSq = 0.0f;
    return best;
}

}  // namespace dg
