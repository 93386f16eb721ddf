/*
 * Moves a fixed pool of cars along the lanes and turns of a road network. Each step sorts the
 * active cars into per-path buckets, shares out the junctions from those buckets, then gives each
 * car an acceleration from its free speed and the nearest thing ahead, and carries it across path
 * ends. The buckets run from the rearmost car to the foremost, and the gap, room and right-of-way
 * tests rely on that order. A car's position along its path is its centre, so gaps subtract half
 * lengths.
 */
#include "engine/traffic/TrafficSim.h"

#include <algorithm>
#include <cmath>

namespace dg {

namespace {

// Stands for "no limit", both as a gap and as a turn speed; callers compare against it before
// using the value.
constexpr float kFar = 1e6f;
constexpr float kWalkingPace = 0.5f;
// Cars on a sibling turn still share the start of the curve for this many metres.
constexpr float kSharedTurnStart = 8.0f;
// The leader a car sees when the junction ahead is not yet its own.
constexpr int kStopLine = -2;

// A xorshift generator: a state of zero would stay zero for good, which is why Place replaces a
// zero seed.
uint32_t NextRandom(uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

void InsertSorted(std::vector<int>& bucket, const std::vector<TrafficCarState>& cars) {
    // Insertion sort: a handful of cars per path, already nearly in order from the last step.
    for (size_t k = 1; k < bucket.size(); ++k) {
        const int v = bucket[k];
        size_t m = k;
        // The strict comparison keeps cars at the same distance in index order, the order
        // LeaderGap assumes when it breaks ties.
        while (m > 0 && cars[static_cast<size_t>(bucket[m - 1])].along > cars[static_cast<size_t>(v)].along) {
            bucket[m] = bucket[m - 1];
            --m;
        }
        bucket[m] = v;
    }
}

}  // namespace

// The buckets reserve room for the whole pool, since all cars may end up on one path; refilling
// them each step then needs no allocation. The network must not be null.
TrafficSim::TrafficSim(std::shared_ptr<const RoadNetwork> network, int capacity, Params params)
    : network_(std::move(network)), params_(params) {
    cars_.resize(static_cast<size_t>(std::max(capacity, 0)));
    onLane_.resize(network_->lanes().size());
    onTurn_.resize(network_->turns().size());
    for (auto& b : onLane_)
        b.reserve(cars_.size());
    for (auto& b : onTurn_)
        b.reserve(cars_.size());
    junctions_.resize(network_->junctions().size());
    order_.reserve(cars_.size());
    incoming_.assign(network_->lanes().size(), 0);
}

const RoadPath& TrafficSim::PathOf(const TrafficCarState& c) const {
    return c.onTurn ? network_->turn(c.path).path : network_->lane(c.path).path;
}

int TrafficSim::LaneOf(const TrafficCarState& c) const {
    // A car inside a junction still counts as being on the lane it came from.
    return c.onTurn ? network_->turn(c.path).laneIn : c.path;
}

// Resets a pool entry to a fresh car, keeping only its length and width. The path and the random
// state must be set before PickTurn, which reads both.
void TrafficSim::Place(int i, int lane, float along, float speed, uint32_t seed) {
    TrafficCarState& c = car(i);
    const float length = c.length, width = c.width;
    c = TrafficCarState{};
    c.length = length;
    c.width = width;
    c.active = true;
    c.path = lane;
    c.along = std::clamp(along, 0.0f, network_->lane(lane).path.length());
    c.speed = std::max(speed, 0.0f);
    c.rng = seed ? seed : 0x9e3779b9u;
    PickTurn(c);
    PathOf(c).Sample(c.along, c.position, c.direction);
}

void TrafficSim::Remove(int i) {
    car(i).active = false;
}

void TrafficSim::SetNextTurn(int i, int turn) {
    TrafficCarState& c = car(i);
    // Ignored for a car already inside a junction or a turn that starts from another lane, since
    // the car would otherwise jump to an unconnected path at the lane's end.
    if (!c.onTurn && turn >= 0 && network_->turn(turn).laneIn == c.path) c.nextTurn = turn;
}

// A held car is skipped by the movement in Step but stays in its bucket, so the cars behind still
// queue for it.
void TrafficSim::SetHolding(int i, bool holding) {
    car(i).holding = holding;
    if (holding) car(i).speed = 0.0f;
}

void TrafficSim::Reseat(int i, float along, float speed) {
    TrafficCarState& c = car(i);
    // The car stays on its current path: a distance past the end is clamped, not carried into the
    // next path.
    c.along = std::clamp(along, 0.0f, PathOf(c).length());
    c.speed = std::max(speed, 0.0f);
    PathOf(c).Sample(c.along, c.position, c.direction);
}

void TrafficSim::PickTurn(TrafficCarState& c) {
    const Lane& lane = network_->lane(c.path);
    c.nextTurn =
        lane.turns.empty()
            ? -1
            : lane.turns[static_cast<size_t>(NextRandom(c.rng) % static_cast<uint32_t>(lane.turns.size()))];
    // The grant and the request time belong to the junction at the end of one lane, so a new lane
    // starts without either.
    c.granted = false;
    c.requestTime = -1.0f;
}

void TrafficSim::Bucket() {
    for (auto& b : onLane_)
        b.clear();
    for (auto& b : onTurn_)
        b.clear();
    for (size_t i = 0; i < cars_.size(); ++i) {
        const TrafficCarState& c = cars_[i];
        if (!c.active) continue;
        (c.onTurn ? onTurn_ : onLane_)[static_cast<size_t>(c.path)].push_back(static_cast<int>(i));
    }
    for (auto& b : onLane_)
        InsertSorted(b, cars_);
    for (auto& b : onTurn_)
        InsertSorted(b, cars_);
}

float TrafficSim::DistanceToEnd(const TrafficCarState& c) const {
    return PathOf(c).length() - c.along;
}

bool TrafficSim::RoomOnLane(int lane, float needed) const {
    const auto& b = onLane_[static_cast<size_t>(lane)];
    if (b.empty()) return true;
    // The front of the bucket is the rearmost car. With its centre at 12 m and a length of 4 m its
    // tail is at 10 m, so a need of 8 m fits and one of 10 m does not.
    const TrafficCarState& last = cars_[static_cast<size_t>(b.front())];
    return last.along - 0.5f * last.length > needed;
}

// Walks back from the car nearest the junction past those already given the way; -1 when none is
// left waiting.
int TrafficSim::FrontWaiting(int lane) const {
    const auto& b = onLane_[static_cast<size_t>(lane)];
    for (size_t k = b.size(); k-- > 0;)
        if (!cars_[static_cast<size_t>(b[k])].granted) return b[k];
    return -1;
}

// Expects a car on a lane with a next turn chosen. The way must be free of conflicting turns, not
// kept for a conflicting long-waiting car, have room on the exit and, on a give-way lane, no
// priority car about to arrive.
bool TrafficSim::MayEnter(const TrafficCarState& c) const {
    const Lane& lane = network_->lane(c.path);
    const Turn& turn = network_->turn(c.nextTurn);
    const JunctionState& js = junctions_[static_cast<size_t>(turn.junction)];
    // Turns past the 64 bits of the mask are treated as crossing whatever is in the junction.
    const uint64_t crossing = turn.slot < 64 ? turn.conflicts : ~uint64_t{0};
    if (js.busy & crossing) return false;
    const bool preferred = js.preferTurn >= 0 && network_->turn(js.preferTurn).laneIn == c.path;
    if (js.preferTurn >= 0 && !preferred && network_->TurnsConflict(c.nextTurn, js.preferTurn)) return false;
    // Cars already given the way to this exit are not on it yet, so each needs its own place: with
    // two on their way, three lengths and gaps must be free.
    const float room =
        (c.length + params_.minGap) * static_cast<float>(1 + incoming_[static_cast<size_t>(turn.laneOut)]);
    if (!RoomOnLane(turn.laneOut, room)) return false;
    // A car that has waited long enough to be preferred skips the give-way check, or a steady
    // priority flow could keep it out for good.
    if (lane.giveWay && !preferred) {
        // Wait for cars about to arrive on the lanes that have the right of way, where their ways cross.
        for (int other : network_->junctions()[static_cast<size_t>(lane.to)].lanesIn) {
            if (other == c.path || network_->lane(other).giveWay) continue;
            const auto& b = onLane_[static_cast<size_t>(other)];
            if (b.empty()) continue;
            // Only the foremost car of the other lane is looked at, as it is the first that could
            // arrive.
            const TrafficCarState& first = cars_[static_cast<size_t>(b.back())];
            if (first.nextTurn < 0 || !network_->TurnsConflict(c.nextTurn, first.nextTurn)) continue;
            const float d = DistanceToEnd(first);
            // The distance grows with speed: with a horizon of 4 s, a car doing 10 m/s counts from
            // 40 m, while a slow or standing one still counts within 12 m.
            if (d < std::max(12.0f, first.speed * params_.giveWayHorizon)) return false;
        }
    }
    return true;
}

// Rebuilds who occupies each junction from the cars' own states, then hands out new grants.
// Existing grants must be entered in the masks and exit counts before a new one is judged, so
// granting comes last. Only a junction's phase lane and phase end carry over between steps.
void TrafficSim::Junctions() {
    for (auto& js : junctions_) {
        js.busy = 0;
        js.preferTurn = -1;
        js.preferWait = 0.0f;
        js.heldUp = false;
        js.phaseTurn = -1;
    }
    // A turn without its own bit marks the whole junction busy.
    auto bit = [](const Turn& t) { return t.slot < 64 ? uint64_t{1} << t.slot : ~uint64_t{0}; };
    std::fill(incoming_.begin(), incoming_.end(), 0);
    order_.clear();
    // A car keeps the way only behind cars that have it: one that lost it (its exit filled up) holds up the
    // ones behind, which must not keep crossing traffic out meanwhile.
    for (const auto& b : onLane_) {
        bool blocked = false;
        for (size_t k = b.size(); k-- > 0;) {
            TrafficCarState& c = cars_[static_cast<size_t>(b[k])];
            if (blocked) c.granted = false;
            blocked |= !c.granted;
        }
    }
    for (size_t i = 0; i < cars_.size(); ++i) {
        TrafficCarState& c = cars_[i];
        if (!c.active) continue;
        const bool heldUp = c.queuedBehindObstacle || c.holding;
        if (c.onTurn) {
            const Turn& t = network_->turn(c.path);
            junctions_[static_cast<size_t>(t.junction)].busy |= bit(t);
            junctions_[static_cast<size_t>(t.junction)].heldUp |= heldUp;
            continue;
        }
        const Lane& lane = network_->lane(c.path);
        // A 4 m car keeps its last turn busy until its centre is 3 m into the new lane.
        if (c.lastTurn >= 0 && c.along < 0.5f * c.length + 1.0f) {
            // Its tail still stands in the junction it just crossed.
            const Turn& t = network_->turn(c.lastTurn);
            junctions_[static_cast<size_t>(t.junction)].busy |= bit(t);
            junctions_[static_cast<size_t>(t.junction)].heldUp |= heldUp;
        }
        if (c.nextTurn < 0) continue;
        const Turn& next = network_->turn(c.nextTurn);
        // A car given the way that stands still short of a junction whose exit has filled up gives the way
        // back, so it does not hold the junction for a queue it cannot join.
        if (c.granted && c.speed < 2.0f && !RoomOnLane(next.laneOut, c.length + params_.minGap))
            c.granted = false;
        JunctionState& js = junctions_[static_cast<size_t>(lane.to)];
        // A standing grant holds its turn from the approach on, before the car is inside, and
        // takes a place on the exit.
        if (c.granted) {
            js.busy |= bit(next);
            js.heldUp |= heldUp;
            ++incoming_[static_cast<size_t>(next.laneOut)];
            continue;
        }
        // Asked early enough that a car given the way never has to brake for the stop line.
        const float stopping = c.speed * c.speed / (2.0f * params_.comfortDecel);
        // The distance is that needed to stop, plus a second of travel, the minimum gap and 15 m.
        // At 10 m/s and a comfortable 2 m/s², that is 25 + 10 + 15 = 50 m plus the gap.
        if (DistanceToEnd(c) >= stopping + c.speed + params_.minGap + 15.0f) continue;
        // Set once per lane, so a car keeps its place in the order of asking even if it loses a
        // grant.
        if (c.requestTime < 0.0f) c.requestTime = time_;
        order_.push_back(static_cast<int>(i));
        // The front car that has stood longest wins the junction next, so no lane starves.
        if (FrontWaiting(c.path) != static_cast<int>(i)) continue;
        // Follows the phase lane's present front car, whose turn may differ from that of the car
        // that won the phase.
        if (c.path == js.phaseLane) js.phaseTurn = c.nextTurn;
        if (c.waitingFor > params_.longWait && c.waitingFor > js.preferWait) {
            js.preferWait = c.waitingFor;
            js.preferTurn = c.nextTurn;
        }
    }
    // A lane that won its junction keeps it for a while: the cars queued behind its front car would each
    // wait the long wait again, and the last of a long queue would wait for good.
    for (JunctionState& js : junctions_) {
        // A phase holds only while its lane has a front car asking; otherwise the longest waiter,
        // if there is one, starts a new phase at once.
        if (time_ < js.phaseEnd && js.phaseTurn >= 0) {
            js.preferTurn = js.phaseTurn;
        } else if (js.preferTurn >= 0) {
            js.phaseLane = network_->turn(js.preferTurn).laneIn;
            js.phaseEnd = time_ + params_.phaseTime;
        } else {
            js.phaseLane = -1;
        }
    }
    // First come, first served. Equal request times fall back to the index, so the order does not
    // depend on the sort.
    std::sort(order_.begin(), order_.end(), [&](int a, int b) {
        const auto& ca = cars_[static_cast<size_t>(a)];
        const auto& cb = cars_[static_cast<size_t>(b)];
        return ca.requestTime != cb.requestTime ? ca.requestTime < cb.requestTime : a < b;
    });
    for (int i : order_) {
        TrafficCarState& c = cars_[static_cast<size_t>(i)];
        // Only the first waiting car of a lane may ask: the others follow it in.
        if (FrontWaiting(c.path) != i || !MayEnter(c)) continue;
        const Turn& next = network_->turn(c.nextTurn);
        JunctionState& js = junctions_[static_cast<size_t>(next.junction)];
        c.granted = true;
        js.busy |= bit(next);
        // Once the preferred car has its grant, its turn is guarded by the busy mask, and turns
        // that do not conflict may be granted too.
        if (js.preferTurn == c.nextTurn) js.preferTurn = -1;
        ++incoming_[static_cast<size_t>(next.laneOut)];
    }
}

// Cars whose tails still stand in the junction from the exit lane are not counted.
int TrafficSim::CarsInJunction(int j) const {
    int n = 0;
    for (const auto& c : cars_)
        if (c.active && c.onTurn && network_->turn(c.path).junction == j) ++n;
    return n;
}

// Searches outwards and stops at the first hit: the car's own path, the stop line if it has no
// grant, the start of the turns from its lane, then the exit lane. The result is bumper to bumper:
// centres 10 m apart with two 4 m cars give 6 m. No leader gives kFar with a leader of -1.
float TrafficSim::LeaderGap(int i, float& leaderSpeed, int& leader) const {
    const TrafficCarState& c = cars_[static_cast<size_t>(i)];
    leaderSpeed = 0.0f;
    leader = -1;
    auto gapTo = [&](int k, float offset) {
        const TrafficCarState& o = cars_[static_cast<size_t>(k)];
        leaderSpeed = o.speed;
        leader = k;
        return offset + o.along - 0.5f * (o.length + c.length);
    };
    const auto& own = (c.onTurn ? onTurn_ : onLane_)[static_cast<size_t>(c.path)];
    for (int k : own)
        if (k != i && cars_[static_cast<size_t>(k)].along >= c.along) {
            // Of two cars at the same distance the lower index follows the higher, so they never
            // both wait for each other.
            if (cars_[static_cast<size_t>(k)].along == c.along && k < i) continue;
            return gapTo(k, -c.along);
        }
    float dist = DistanceToEnd(c);
    int outLane = -1;
    if (!c.onTurn) {
        // At an open end there is no stop line, so the car drives on to the end of the lane.
        if (c.nextTurn < 0) return kFar;
        if (!c.granted) {
            leader = kStopLine;
            return dist - 0.5f * c.length - params_.stopLineGap;
        }
        // Cars that took a sibling turn share the first metres of the curve.
        float best = kFar;
        for (int t : network_->lane(c.path).turns) {
            const auto& b = onTurn_[static_cast<size_t>(t)];
            if (b.empty()) continue;
            const TrafficCarState& o = cars_[static_cast<size_t>(b.front())];
            // Further along, the curves have parted and the other car is no longer in the way.
            if (t != c.nextTurn && o.along > kSharedTurnStart) continue;
            const float g = dist + o.along - 0.5f * (o.length + c.length);
            if (g < best) {
                best = g;
                leaderSpeed = o.speed;
                leader = b.front();
            }
        }
        if (best < kFar) return best;
        dist += network_->turn(c.nextTurn).path.length();
        outLane = network_->turn(c.nextTurn).laneOut;
    } else {
        outLane = network_->turn(c.path).laneOut;
    }
    // The look-ahead limits only the search beyond the junction; a leader on the car's own path is
    // found at any distance.
    if (dist > params_.lookAhead) return kFar;
    const auto& next = onLane_[static_cast<size_t>(outLane)];
    if (!next.empty()) return gapTo(next.front(), dist);
    return kFar;
}

// Takes the obstacle with the smallest gap in a straight corridor along the car's direction. The
// speed is written only when one is found, so the caller must set it beforehand.
float TrafficSim::ObstacleGap(int i, const RoadObstacle* obstacles, int count, float& obstacleSpeed) const {
    const TrafficCarState& c = cars_[static_cast<size_t>(i)];
    const Vec3 right(c.direction.z, 0.0f, -c.direction.x);
    float best = kFar;
    for (int k = 0; k < count; ++k) {
        const RoadObstacle& o = obstacles[k];
        if (o.ownCar == i) continue;
        const Vec3 d = o.position - c.position;
        // Skips obstacles on another level, such as a road above or below.
        if (std::fabs(d.y) > 4.0f) continue;
        const float ahead = glm::dot(d, c.direction);
        if (ahead <= 0.0f || ahead > params_.lookAhead) continue;
        // The corridor is both half widths plus 0.4 m: for a 1.8 m wide car and a half width of
        // 0.9 m, 2.2 m to either side.
        if (std::fabs(glm::dot(d, right)) > 0.5f * c.width + o.halfWidth + 0.4f) continue;
        const float gap = ahead - 0.5f * c.length - o.halfLength;
        if (gap < best) {
            best = gap;
            // Only the motion along the car's direction counts, and an oncoming obstacle is
            // treated as standing.
            obstacleSpeed = std::max(0.0f, glm::dot(o.velocity, c.direction));
        }
    }
    return best;
}

float TrafficSim::FreeSpeed(const TrafficCarState& c) const {
    auto turnSpeed = [&](const Turn& t) {
        const float a = std::fabs(t.angle);
        if (a < 0.2f) return kFar;
        // An arc's radius is its length over its angle: 7.85 m through 1.57 rad gives 5 m. The
        // speed then follows from v² = a * r.
        const float radius = t.path.length() / a;
        return std::sqrt(params_.lateralAccel * radius);
    };
    if (c.onTurn) {
        const Turn& t = network_->turn(c.path);
        return std::min(network_->lane(t.laneIn).speed, turnSpeed(t));
    }
    float v = network_->lane(c.path).speed;
    if (c.nextTurn >= 0) {
        const float vt = turnSpeed(network_->turn(c.nextTurn));
        // Slows ahead of the turn by v² = vt² + 2 * a * d: for a turn at 5 m/s, braking at 2 m/s²
        // with 25 m to go, 11.2 m/s is still allowed.
        if (vt < kFar)
            v = std::min(v,
                         std::sqrt(vt * vt + 2.0f * params_.comfortDecel * std::max(DistanceToEnd(c), 0.0f)));
    }
    return v;
}

void TrafficSim::Step(float dt, const RoadObstacle* obstacles, int obstacleCount) {
    // Written as a negation so that a NaN is refused along with zero and negative steps.
    if (!(dt > 0.0f)) return;
    time_ += dt;
    Bucket();
    Junctions();
    // The denominator of the closing-speed term of the Intelligent Driver Model, the car-following
    // law used below.
    const float ab = 2.0f * std::sqrt(params_.maxAccel * params_.comfortDecel);
    for (size_t i = 0; i < cars_.size(); ++i) {
        TrafficCarState& c = cars_[i];
        if (!c.active) continue;
        if (c.holding) {
            c.accel = 0.0f;
            c.waitingFor += dt;
            continue;
        }
        float leaderSpeed = 0.0f, obstacleSpeed = 0.0f;
        int leader = -1;
        float gap = LeaderGap(static_cast<int>(i), leaderSpeed, leader);
        const float og = ObstacleGap(static_cast<int>(i), obstacles, obstacleCount, obstacleSpeed);
        bool behindObstacle = leader >= 0 && cars_[static_cast<size_t>(leader)].queuedBehindObstacle;
        bool stopLine = leader == kStopLine;
        // Waiting for a junction kept busy by cars that wait for the player is waiting for the player too.
        if (stopLine && junctions_[static_cast<size_t>(network_->lane(c.path).to)].heldUp)
            behindObstacle = true;
        // So is waiting for room on an exit filled by a queue that waits for the player.
        if (stopLine && c.nextTurn >= 0) {
            const auto& exit = onLane_[static_cast<size_t>(network_->turn(c.nextTurn).laneOut)];
            if (!exit.empty() && cars_[static_cast<size_t>(exit.front())].queuedBehindObstacle)
                behindObstacle = true;
        }
        // The nearer of leader and obstacle decides alone, and an obstacle short of the stop line
        // is followed like a car.
        if (og < gap) {
            gap = og;
            leaderSpeed = obstacleSpeed;
            behindObstacle = true;
            stopLine = false;
        }
        const float v = c.speed;
        // The floor keeps the ratio below finite on a lane whose speed is zero.
        const float v0 = std::max(FreeSpeed(c), 0.1f);
        const float r = v / v0;
        float a = params_.maxAccel * (1.0f - r * r * r * r);
        // Stopping within d metres takes v² / (2d); the target lies 0.2 m short of the stop gap.
        // At 10 m/s with 20.2 m left, that is 2.5 m/s².
        if (stopLine) {
            // A stop line is braked for only once the comfortable stopping distance reaches it, so a car
            // that is given the way on time keeps its speed.
            if (gap < v * v / (2.0f * params_.comfortDecel) + 0.5f * v + 0.5f)
                a = std::min(a, -v * v / (2.0f * std::max(gap - 0.2f, 0.1f)));
        } else if (gap < kFar) {
            // The wanted gap grows with speed and with closing speed. When the actual gap equals
            // it, the term subtracted is the full maximum acceleration, so a standing car stays
            // put.
            const float sStar =
                params_.minGap + std::max(0.0f, v * params_.headway + v * (v - leaderSpeed) / ab);
            const float q = sStar / std::max(gap, 0.1f);
            a -= params_.maxAccel * q * q;
        }
        a = std::max(a, -params_.maxDecel);
        float nv = std::max(0.0f, v + a * dt);
        // Never close the last metres: a car stands still rather than touch what is ahead.
        float move = nv * dt;
        const float room = gap - 0.5f;
        // The speed is cut to match the shortened move, or the car would report a speed it does
        // not have. This limit holds even where the braking limit is too weak to stop in time.
        if (gap < kFar && move > room) {
            move = std::max(0.0f, room);
            nv = std::min(nv, move / dt);
        }
        c.accel = a;
        c.speed = nv;
        c.along += move;
        // Followers read this flag from their leader, so it spreads back through a queue car by
        // car and clears as they move off.
        c.queuedBehindObstacle = behindObstacle && nv < kWalkingPace;
        c.waitingFor = nv < kWalkingPace ? c.waitingFor + dt : 0.0f;

        // One step may cross several short paths, with the surplus distance carried over; the
        // guard ends the loop if paths have no length.
        for (int guard = 0; guard < 4 && c.along > PathOf(c).length(); ++guard) {
            const float over = c.along - PathOf(c).length();
            if (!c.onTurn) {
                if (c.nextTurn < 0 || !c.granted) {
                    // Distinguishes a car that has run out of road from one stopped at the line
                    // for want of a grant.
                    c.reachedOpenEnd = c.nextTurn < 0;
                    c.along = PathOf(c).length();
                    c.speed = 0.0f;
                    break;
                }
                // Remembered after the turn is left, so that Junctions can keep it busy until the
                // tail is clear.
                c.lastTurn = c.nextTurn;
                c.path = c.nextTurn;
                c.onTurn = true;
            } else {
                c.path = network_->turn(c.path).laneOut;
                c.onTurn = false;
                PickTurn(c);
            }
            c.along = over;
        }
        PathOf(c).Sample(c.along, c.position, c.direction);
    }
}

}  // namespace dg
