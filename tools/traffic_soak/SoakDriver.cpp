/*
 * Drives one car along a chain of lane and turn paths. The place on the way is a path index, a
 * distance along it and the turn picked for the lane's end. Drive projects the car onto that path,
 * hops to the next path near its end, then takes steering from a point found by Ahead and the
 * pedals from a wanted speed. Reset advances the same state and moves the body to match. path_
 * indexes turns while onTurn_ is set and lanes otherwise, so the two must change together.
 */
#include "SoakDriver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/traffic/RoadNetwork.h"
#include "engine/traffic/TrafficSystem.h"
#include "engine/vehicle/VehicleController.h"

namespace dg {

namespace {

// Xorshift: a state of zero would stay zero for ever, which is why the constructor swaps seed 0
// for 1. The same seed gives the same route for the same run of calls.
uint32_t NextRandom(uint32_t& s) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
}

constexpr float kStandingReset = 10.0f;  // seconds still before a reset
constexpr float kOffRoad = 7.0f;         // metres from its way that count as thrown off it
constexpr float kOffRoadReset = 3.0f;    // seconds off its way before a reset

}  // namespace

const RoadPath& SoakDriver::Path() const {
    return onTurn_ ? network_.turn(path_).path : network_.lane(path_).path;
}

// Picked on entering a lane, so that aiming and corner braking know the turn in advance. -1 marks
// a lane with no way on.
int SoakDriver::NextTurnOf(int lane) {
    const auto& turns = network_.lane(lane).turns;
    return turns.empty() ? -1 : turns[NextRandom(rng_) % turns.size()];
}

void SoakDriver::Seat(const Vec3& position, const Vec3& forward) {
    // The first search is near and respects the heading; the second takes a lane at almost any
    // distance. If both fail, seated_ stays false and the next Drive tries again.
    LaneLocation at = network_.NearestLane(position, 30.0f, forward);
    if (!at.valid()) at = network_.NearestLane(position, 1e5f);
    if (!at.valid()) return;
    seated_ = true;
    onTurn_ = false;
    path_ = at.lane;
    along_ = at.along;
    nextTurn_ = NextTurnOf(path_);
}

void SoakDriver::Ahead(float ahead, Vec3& point, Vec3& direction) const {
    const RoadPath& path = Path();
    const float rest = path.length() - along_;
    if (ahead <= rest) {
        path.Sample(along_ + ahead, point, direction);
        return;
    }
    // With 4 m of lane left, looking 6 m ahead lands 2 m into the chosen turn, or on its exit lane
    // if the turn is shorter than that.
    if (!onTurn_ && nextTurn_ >= 0) {
        const RoadPath& turn = network_.turn(nextTurn_).path;
        if (ahead - rest <= turn.length()) {
            turn.Sample(ahead - rest, point, direction);
            return;
        }
        network_.lane(network_.turn(nextTurn_).laneOut)
            .path.Sample(ahead - rest - turn.length(), point, direction);
        return;
    }
    if (onTurn_) {
        network_.lane(network_.turn(path_).laneOut).path.Sample(ahead - rest, point, direction);
        return;
    }
    // No way on: the point runs straight out past the end, so steering still has a target.
    path.Sample(path.length(), point, direction);
    point += direction * (ahead - rest);
}

void SoakDriver::Reset(VehicleController& car, const TrafficSystem* traffic) {
    ++resets_;
    standing_ = offRoad_ = 0.0f;
    // Further on along its way, at the first place no traffic car stands near; a lane that ends at the
    // network's edge sends it to a random lane instead.
    for (int attempt = 0; attempt < 12; ++attempt) {
        // Tries 30 m on, then 45, 60 and so forth, up to 195 m at the twelfth attempt.
        along_ += attempt == 0 ? 30.0f : 15.0f;
        for (int guard = 0; guard < 4 && along_ > Path().length(); ++guard) {
            // The overshoot carries over to the next path, so the distance moved is kept across
            // joins.
            const float over = along_ - Path().length();
            if (onTurn_) {
                path_ = network_.turn(path_).laneOut;
                onTurn_ = false;
                nextTurn_ = NextTurnOf(path_);
            } else if (nextTurn_ >= 0) {
                path_ = nextTurn_;
                onTurn_ = true;
            } else {
                path_ = static_cast<int>(NextRandom(rng_) % network_.lanes().size());
                nextTurn_ = NextTurnOf(path_);
            }
            along_ = over;
        }
        along_ = std::min(along_, Path().length());
        Vec3 at, dir;
        Path().Sample(along_, at, dir);
        bool clear = true;
        if (traffic)
            for (int i = 0; i < traffic->poolSize() && clear; ++i)
                if (traffic->mode(i) != TrafficSystem::Mode::Parked &&
                    glm::length(traffic->carObject(i)->transform().position() - at) < 10.0f)
                    clear = false;
        // The last attempt takes its place even if a car is near, so the search ends with the car
        // put somewhere.
        if (!clear && attempt + 1 < 12) continue;
        RigidBody* body = car.rigid();
        dir.y = 0.0f;
        dir = glm::length(dir) > 1e-4f ? glm::normalize(dir) : Vec3(0, 0, 1);
        // Yaw 0 faces +Z, hence x before z in atan2: a direction of +X gives 90 degrees.
        body->transform().SetPositionAndRotation(at + Vec3(0, 0.4f, 0),
                                                 glm::angleAxis(std::atan2(dir.x, dir.z), Vec3(0, 1, 0)));
        body->SetVelocity(Vec3(0.0f));
        body->SetAngularVelocity(Vec3(0.0f));
        return;
    }
}

void SoakDriver::Drive(VehicleController& car, const TrafficSystem* traffic, float dt) {
    RigidBody* body = car.rigid();
    if (!body) return;
    const Transform& t = car.transform();
    const Vec3 p = t.position();
    Vec3 f = t.forward();
    f.y = 0.0f;
    f = glm::length(f) > 1e-4f ? glm::normalize(f) : Vec3(0, 0, 1);
    if (!seated_) Seat(p, f);
    if (!seated_) return;
    const Vec3 right(f.z, 0.0f, -f.x);
    const float v = glm::dot(body->velocity(), f);

    // Where it is along its way: projected on its path, moving on to the next one past the end.
    float d2 = 0.0f;
    for (int guard = 0; guard < 3; ++guard) {
        along_ = Path().Project(p, d2);
        // The next path is taken half a metre early, and the car is then projected again on that
        // one.
        if (along_ < Path().length() - 0.5f) break;
        if (onTurn_) {
            path_ = network_.turn(path_).laneOut;
            onTurn_ = false;
            nextTurn_ = NextTurnOf(path_);
        } else if (nextTurn_ >= 0) {
            path_ = nextTurn_;
            onTurn_ = true;
        } else {
            Reset(car, traffic);  // the lane leaves the network
            return;
        }
    }
    // d2 is a squared distance, so 7 m is tested as 49. One step back within range restarts the
    // timer.
    offRoad_ = d2 > kOffRoad * kOffRoad ? offRoad_ + dt : 0.0f;
    standing_ = std::fabs(v) < 0.5f ? standing_ + dt : 0.0f;
    if (standing_ > kStandingReset || offRoad_ > kOffRoadReset) {
        Reset(car, traffic);
        car.gasInput = car.brakeInput = car.steerInput = 0.0f;
        return;
    }

    // Pure pursuit of a point ahead on its way.
    Vec3 aim, aimDir;
    // Looks 0.7 s ahead but at least 6 m: at 20 m/s the point is 14 m away.
    Ahead(std::max(6.0f, 0.7f * std::fabs(v)), aim, aimDir);
    const Vec3 local = aim - p;
    const float angle = std::atan2(glm::dot(local, right), glm::dot(local, f));
    car.steerInput = std::clamp(angle * 2.0f, -1.0f, 1.0f);

    // A calm player's speed: the lane's, slower into a corner, and a stop short of a car ahead.
    const float laneSpeed = network_.lane(onTurn_ ? network_.turn(path_).laneIn : path_).speed * 0.9f;
    float wanted = laneSpeed;
    const int cornerTurn = onTurn_ ? path_ : nextTurn_;
    if (cornerTurn >= 0 && std::fabs(network_.turn(cornerTurn).angle) > 0.3f) {
        const float toCorner = onTurn_ ? 0.0f : std::max(0.0f, Path().length() - along_);
        // Speed from which braking at 2.5 m/s² reaches 6 m/s at the corner: 20 m before it,
        // sqrt(36 + 100), about 11.7 m/s.
        wanted = std::min(wanted, std::sqrt(6.0f * 6.0f + 2.0f * 2.5f * toCorner));
    }
    if (traffic)
        for (int i = 0; i < traffic->poolSize(); ++i) {
            if (traffic->mode(i) == TrafficSystem::Mode::Parked) continue;
            const Vec3 d = traffic->carObject(i)->transform().position() - p;
            const float ahead = glm::dot(d, f);
            if (ahead <= 0.0f || ahead > 40.0f || std::fabs(d.y) > 4.0f) continue;
            if (std::fabs(glm::dot(d, right)) > 2.3f) continue;
            // Centre distance less a car length and a 3 m margin. A car 13.8 m ahead leaves 6 m,
            // so 6 m/s is wanted; at 7.8 m or less, zero.
            const float gap = ahead - 4.8f - 3.0f;
            wanted = std::min(wanted, std::sqrt(std::max(0.0f, 2.0f * 3.0f * gap)));
        }
    // Between wanted and 0.5 m/s above it neither pedal is pressed, which keeps the car from
    // switching between gas and brake.
    car.gasInput = v < wanted ? std::clamp((wanted - v) * 0.5f, 0.0f, 0.8f) : 0.0f;
    car.brakeInput = v > wanted + 0.5f ? std::clamp((v - wanted) * 0.4f, 0.0f, 1.0f) : 0.0f;
    car.handbrakeInput = 0.0f;
}

}  // namespace dg
