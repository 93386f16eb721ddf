// A long headless drive with traffic on, in the grid city and in the open world's city (its real road
// network, "Traffic/FreeroamRoads"): the player's catalogue car drives the lanes, turning at random, while
// the traffic lives around it. Prints the traffic's health and cost: cars stuck for more than 30 s (other
// than in a queue behind the player), pop-ins (cars appearing in the camera's view or near the player, or
// vanishing in view), spawns and recycles, cars overlapping, below the road or inside a building, and
// microseconds per car.
//   build/tools/traffic_soak/traffic_soak [SECONDS] [--seed N] [--world grid|freeroam|both] [--verbose]
// (600 s, seed 1, both worlds by default). The exit status is 0 when nothing went wrong.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "SoakDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/traffic/RoadNetwork.h"
#include "engine/traffic/SpawnRules.h"
#include "engine/traffic/TrafficSystem.h"
#include "engine/vehicle/VehicleController.h"
#include "game/RegisterGameTypes.h"
#include "game/core/TheManager.h"
#include "game/play/MenuController.h"
#include "scenarios/TrafficScenario.h"

namespace dg {
namespace {

constexpr float kStuckSeconds = 30.0f;
constexpr float kPopInDistance = 40.0f;

// Whether two car footprints (centre, heading, half length and width) overlap by more than `slack` metres.
bool Overlap(const Vec3& pa, const Vec3& fa, const Vec3& pb, const Vec3& fb, float hl, float hw,
             float slack) {
    // Separating axis test on the ground plane: two rectangles are apart if, along the side
    // direction of either one, the distance between centres exceeds the sum of their half extents.
    // One such axis settles it; passing all four means they overlap.
    const Vec2 c(pb.x - pa.x, pb.z - pa.z);
    const Vec2 axes[4] = {Vec2(fa.x, fa.z), Vec2(-fa.z, fa.x), Vec2(fb.x, fb.z), Vec2(-fb.z, fb.x)};
    const Vec2 a0(fa.x, fa.z), a1(-fa.z, fa.x), b0(fb.x, fb.z), b1(-fb.z, fb.x);
    for (Vec2 axis : axes) {
        const float l = glm::length(axis);
        // A car standing on its nose has no heading on the ground, and its axis could not be
        // normalised.
        if (l < 1e-6f) continue;
        axis /= l;
        const float ra = hl * std::fabs(glm::dot(a0, axis)) + hw * std::fabs(glm::dot(a1, axis));
        const float rb = hl * std::fabs(glm::dot(b0, axis)) + hw * std::fabs(glm::dot(b1, axis));
        // Two cars side by side with a half width of 0.85 and a slack of 0.15 count as apart once
        // their centres are more than 1.55 m from each other.
        if (std::fabs(glm::dot(c, axis)) > ra + rb - slack) return false;
    }
    return true;
}

// A point inside something built: a collider of the static world around it.
bool InsideStaticWorld(const Vec3& p, std::vector<Collider*>& scratch) {
    scratch.clear();
    // The sphere sits 1 m up with a radius of 0.3 m, so its lowest point is 0.7 m above p and a
    // flat road at the car's feet does not touch it.
    Physics::OverlapSphere(p + Vec3(0, 1.0f, 0), 0.3f, scratch, Physics::kAllLayers, QueryTriggers::Ignore);
    // A collider attached to a rigid body can move and is passed over; the first one without a
    // body decides.
    for (const Collider* c : scratch)
        if (!c->attachedRigidbody()) return true;
    return false;
}

// What a run needs from either world, as plain pointers that own nothing: the engine and the grid
// city must outlive it. A null city makes Soak look for buildings with a physics query.
struct World {
    std::string name;
    TrafficSystem* traffic = nullptr;
    VehicleController* player = nullptr;
    const RoadNetwork* network = nullptr;
    const traffic_scenario::City* city = nullptr;  // the grid city, whose buildings are boxes
};

// Results of one run. Pop-ins, vanishings and stuck cars are counted once per event, but overlaps,
// belowRoad and inside count samples, so one badly placed car can add many. Clean leaves out hits,
// resets and waits behind the player, which are reported without failing the run.
struct Figures {
    float seconds = 0.0f;
    float playerKm = 0.0f;
    int playerResets = 0;
    int spawned = 0, recycled = 0, mostAtOnce = 0, hits = 0;
    int popIns = 0, vanishedInView = 0;
    int stuck = 0, waitsBehindPlayer = 0;
    float longestWait = 0.0f;  // not behind the player
    int overlaps = 0, belowRoad = 0, inside = 0;
    double trafficMicrosPerCar = 0.0, stepMicros = 0.0, stepMicrosPerCar = 0.0;
    bool Clean() const {
        return stuck == 0 && popIns == 0 && vanishedInView == 0 && overlaps == 0 && belowRoad == 0 &&
               inside == 0;
    }
};

// Prints the surroundings of a stuck car from the outside in: its own plan and gap, cars with a
// physical body within 90 m, cars on the lane it wants to leave by, then those competing for the
// junction ahead. It changes nothing in the traffic.
void Describe(const World& w, int i, float t, const Vec3& player) {
    const TrafficSim& sim = *w.traffic->sim();
    const TrafficCarState& sc = sim.car(i);
    const Vec3 at = w.traffic->carObject(i)->transform().position();
    std::printf(
        "  stuck: car %d at %.0f s, %s %d at %.1f of %.1f m, mode %d, granted %d, next turn %d, "
        "%.0f m from the player, holding %d\n",
        i, t, sc.onTurn ? "turn" : "lane", sc.path, sc.along, sim.PathOf(sc).length(),
        static_cast<int>(w.traffic->mode(i)), sc.granted, sc.nextTurn, glm::length(at - player), sc.holding);
    {
        float ls = 0.0f;
        int leader = -1;
        const float gap = sim.GapAhead(i, ls, leader);
        std::printf("    gap ahead %.1f m to %d, free speed?\n", gap, leader);
    }
    for (int k = 0; k < sim.capacity(); ++k) {
        const auto mode = w.traffic->mode(k);
        // These cars are moved by physics, so the body can drift from the planned position; the
        // line printed below shows by how much.
        if (k == i || (mode != TrafficSystem::Mode::Physical && mode != TrafficSystem::Mode::Hit)) continue;
        const Vec3 q = w.traffic->carObject(k)->transform().position();
        if (glm::length(q - at) < 90.0f)
            std::printf("    wheeled car %d (mode %d) %.1f m away, its plan %.1f m from its body\n", k,
                        static_cast<int>(mode), glm::length(q - at), glm::length(sim.car(k).position - q));
    }
    {
        // The exit lane comes from the turn being driven, or from the next turn when still on a
        // lane; -1 when no turn has been chosen.
        const int out = sc.onTurn ? sim.network().turn(sc.path).laneOut
                                  : (sc.nextTurn >= 0 ? sim.network().turn(sc.nextTurn).laneOut : -1);
        if (out >= 0)
            for (int k = 0; k < sim.capacity(); ++k) {
                const TrafficCarState& oc = sim.car(k);
                if (oc.active && !oc.onTurn && oc.path == out)
                    std::printf(
                        "    on its exit lane %d: car %d along %.1f v %.1f queued %d wait %.0f mode %d\n",
                        out, k, oc.along, oc.speed, oc.queuedBehindObstacle, oc.waitingFor,
                        static_cast<int>(w.traffic->mode(k)));
            }
    }
    // The junction listing is for a car still waiting on a lane. A car on a turn has already
    // entered, and a negative index means there is no junction to list.
    if (sc.onTurn) return;
    const int j = sim.network().lane(sc.path).to;
    if (j < 0) return;
    std::printf("    junction %d busy %llx preferred turn %d\n", j,
                static_cast<unsigned long long>(sim.JunctionBusy(j)), sim.JunctionPreferred(j));
    for (int k = 0; k < sim.capacity(); ++k) {
        const TrafficCarState& oc = sim.car(k);
        if (!oc.active) continue;
        const Lane& lane = sim.network().lane(sim.LaneOf(oc));
        // Cars whose lane leads into the junction, plus those within the first 12 m of a lane
        // leaving it, since a car standing there can block the exit.
        if (lane.to == j || (lane.from == j && !oc.onTurn && oc.along < 12.0f))
            std::printf(
                "      car %d %s %d along %.1f v %.1f granted %d next %d mode %d queued %d wait %.0f\n", k,
                oc.onTurn ? "turn" : "lane", oc.path, oc.along, oc.speed, oc.granted, oc.nextTurn,
                static_cast<int>(w.traffic->mode(k)), oc.queuedBehindObstacle, oc.waitingFor);
    }
}

// Runs the driver and the engine in lockstep and compares each pool slot with what it was one step
// before; events such as pop-ins and hits are seen as changes of mode. The inputs have to be set
// before the engine steps, and the checks read the positions that result.
Figures Soak(Engine& engine, World& w, float seconds, uint32_t seed, bool verbose) {
    Figures fig;
    fig.seconds = seconds;
    TrafficSystem& traffic = *w.traffic;
    traffic.SetSeed(static_cast<int>(seed));
    // A seed derived from the given one, so the player's turns do not follow the same number as
    // the traffic: seed 1 gives 7922.
    SoakDriver driver(*w.network, seed * 7919u + 3u);
    const float step = Time::fixedDeltaTime();
    const int steps = static_cast<int>(seconds / step);
    const auto pool = static_cast<size_t>(traffic.poolSize());
    std::vector<TrafficSystem::Mode> lastMode(pool, TrafficSystem::Mode::Parked);
    std::vector<bool> stuck(pool, false), behind(pool, false), wasSeen(pool, false);
    std::vector<Collider*> scratch;
    std::vector<float> lastDistance(pool, 0.0f);
    // The traffic's clock and step count may already hold work from earlier steps, so the cost is
    // taken as a difference from here.
    const double busyBefore = traffic.busySeconds();
    const long long carStepsBefore = traffic.carSteps();
    double stepSeconds = 0.0;
    int clears = traffic.clearCount();
    long long carSteps = 0;
    Vec3 lastPlayer = w.player->transform().position();
    for (int s = 0; s < steps; ++s) {
        const int resetsBefore = driver.resets();
        driver.Drive(*w.player, &traffic, step);
        // Only the engine's step is timed; the driver and the checks below stay out of the cost.
        const auto started = std::chrono::steady_clock::now();
        engine.Step(step);
        stepSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        carSteps += traffic.activeCars();
        // Cars the game cleared away (an event began), or left behind by a player put back on the road far
        // away, do not count as vanishing.
        const bool cleared = traffic.clearCount() != clears || driver.resets() != resetsBefore;
        // Updated after the comparison, so one clearing excuses the cars that vanish in this step
        // and not in later ones.
        clears = traffic.clearCount();
        const float t = static_cast<float>(s) * step;
        const Vec3 player = w.player->transform().position();
        // A jump of 20 m or more in one step is a car being put somewhere else, so it does not
        // count as distance driven.
        if (glm::length(player - lastPlayer) < 20.0f)
            fig.playerKm += glm::length(player - lastPlayer) / 1000.0f;
        lastPlayer = player;
        fig.mostAtOnce = std::max(fig.mostAtOnce, traffic.activeCars());
        Camera* cam = Camera::main();
        // Without a camera no car counts as seen: the view tests fall away and only the distance
        // to the player can make a pop-in.
        const Mat4 vp = cam ? cam->viewProjectionMatrix() : Mat4(1.0f);
        const Vec3 eye = cam ? cam->transform().position() : player;
        for (size_t k = 0; k < pool; ++k) {
            const int i = static_cast<int>(k);
            const auto mode = traffic.mode(i);
            const auto before = lastMode[k];
            lastMode[k] = mode;
            if (mode == TrafficSystem::Mode::Parked) {
                // A car now parked cannot be tested against the view, so the answer from the step
                // before is used. It counts only on the step where the slot changes to Parked.
                if (before != mode && wasSeen[k] && !cleared) {
                    ++fig.vanishedInView;
                    if (verbose)
                        std::printf("  vanished in view: car %d at %.0f s, mode %d, %.0f m from the camera\n",
                                    i, t, static_cast<int>(before), lastDistance[k]);
                }
                // The slot may be used again, and its next car must not inherit these flags.
                stuck[k] = behind[k] = wasSeen[k] = false;
                continue;
            }
            const Vec3 at = traffic.carObject(i)->transform().position();
            const bool seen = cam && !OutsideView(vp, at, 2.5f);
            // Near the player counts even out of view: a car appearing 35 m behind the camera is
            // still a pop-in, one at 45 m is not.
            if (before == TrafficSystem::Mode::Parked &&
                (seen || glm::length(at - player) < kPopInDistance)) {
                ++fig.popIns;
                if (verbose)
                    std::printf("  popped in: car %d at %.0f s, %.0f m from the player, in view %d\n", i, t,
                                glm::length(at - player), seen);
            }
            wasSeen[k] = seen;
            lastDistance[k] = glm::length(at - eye);
            if (mode == TrafficSystem::Mode::Hit && before != mode) ++fig.hits;
            const TrafficCarState& sc = traffic.sim()->car(i);
            if (!sc.queuedBehindObstacle) fig.longestWait = std::max(fig.longestWait, sc.waitingFor);
            const bool over = sc.waitingFor > kStuckSeconds;
            // The flag makes one long wait count once, however many steps it lasts. Stuck and
            // behind have separate flags, so a wait that changes from one kind to the other is
            // counted in both.
            if (over && !sc.queuedBehindObstacle && !stuck[k]) {
                stuck[k] = true;
                // The increment comes first so that the count also runs without verbose; only the
                // first four are described.
                if (++fig.stuck <= 4 && verbose) Describe(w, i, t, player);
            }
            if (over && sc.queuedBehindObstacle && !behind[k]) {
                behind[k] = true;
                ++fig.waitsBehindPlayer;
            }
            // Once the wait falls to 30 s or less both flags are dropped, and a later long wait by
            // the same car counts anew.
            if (!over) stuck[k] = behind[k] = false;
            // The geometry checks below cost more, the pairwise one above all, so they run on
            // every fifth step. An overlap lasting 50 steps therefore adds 10 samples. The mode
            // tracking above has to stay ahead of this line, as it needs each step.
            if (s % 5 != 0) continue;
            const Transform& tr = traffic.carObject(i)->transform();
            const LaneLocation road = w.network->NearestLane(at, 12.0f);
            // With no lane within 12 m there is no road height to compare with, and the test is
            // left out.
            if (road.valid()) {
                Vec3 q, dir;
                w.network->lane(road.lane).path.Sample(road.along, q, dir);
                // The margin of 1 m lets a car sink on its springs or cross uneven ground without
                // being counted.
                if (at.y < q.y - 1.0f) ++fig.belowRoad;
            }
            // The grid city is tested against its blocks at each sample. The open world needs a
            // physics query per car, so it is tested every 25th step, one sample in five.
            if (w.city ? traffic_scenario::InsideBlock(*w.city, at)
                       : (s % 25 == 0 && InsideStaticWorld(at, scratch)))
                ++fig.inside;
            // Starting after k visits each pair once and keeps a car from being compared with
            // itself.
            for (size_t m = k + 1; m < pool; ++m) {
                if (traffic.mode(static_cast<int>(m)) == TrafficSystem::Mode::Parked) continue;
                const Transform& u = traffic.carObject(static_cast<int>(m))->transform();
                // A quick distance test first. Both footprints are taken as 4.2 by 1.7 m, with a
                // diagonal of about 4.5 m, so cars 6 m apart cannot overlap.
                if (glm::length(u.position() - at) < 6.0f &&
                    Overlap(at, tr.forward(), u.position(), u.forward(), 2.1f, 0.85f, 0.15f)) {
                    // The increment must stay on the left of the test, or overlaps would go
                    // uncounted without verbose. The first six are printed.
                    if (++fig.overlaps > 6 || !verbose) continue;
                    std::printf(
                        "  overlap: cars %d (mode %d) and %zu (mode %d) at %.0f s, %.0f m from the player\n",
                        i, static_cast<int>(mode), m, static_cast<int>(traffic.mode(static_cast<int>(m))), t,
                        glm::length(at - player));
                    const TrafficCarState& a = traffic.sim()->car(i);
                    const TrafficCarState& b = traffic.sim()->car(static_cast<int>(m));
                    // Bodies that touch while their plans are well apart point to a car off its
                    // plan; plans just as close point to the planning itself.
                    std::printf(
                        "    %s %d along %.1f / %s %d along %.1f, bodies %.1f m apart, plans %.1f m apart\n",
                        a.onTurn ? "turn" : "lane", a.path, a.along, b.onTurn ? "turn" : "lane", b.path,
                        b.along, glm::length(u.position() - at), glm::length(a.position - b.position));
                }
            }
        }
    }
    fig.playerResets = driver.resets();
    fig.spawned = traffic.spawnCount();
    fig.recycled = traffic.recycleCount();
    const long long served = traffic.carSteps() - carStepsBefore;
    // The divisions are guarded because a very short run, or one in which no car came out, leaves
    // these counts at zero; the figures then stay 0.
    if (served > 0)
        fig.trafficMicrosPerCar = (traffic.busySeconds() - busyBefore) * 1e6 / static_cast<double>(served);
    if (steps > 0) fig.stepMicros = stepSeconds * 1e6 / steps;
    // The whole step shared out over the active cars: 1000 steps taking 2 s with 20 cars out are
    // 2000 us per step and 100 us per car.
    if (carSteps > 0) fig.stepMicrosPerCar = stepSeconds * 1e6 / static_cast<double>(carSteps);
    return fig;
}

void Print(const World& w, uint32_t seed, const Figures& f) {
    std::printf("traffic soak, %s, seed %u: %.0f s simulated, the player drove %.1f km (reset %d times)\n",
                w.name.c_str(), seed, f.seconds, f.playerKm, f.playerResets);
    std::printf("  cars spawned %d, recycled %d, most at once %d; hit by the player or each other %d\n",
                f.spawned, f.recycled, f.mostAtOnce, f.hits);
    std::printf("  pop-ins: %d appeared in view or within %.0f m of the player, %d vanished in view\n",
                f.popIns, kPopInDistance, f.vanishedInView);
    std::printf(
        "  stuck over %.0f s: %d (longest wait not behind the player %.1f s); %d waited that long in a "
        "queue behind the player\n",
        kStuckSeconds, f.stuck, f.longestWait, f.waitsBehindPlayer);
    std::printf("  overlapping (samples) %d, below the road (samples) %d, inside a building (samples) %d\n",
                f.overlaps, f.belowRoad, f.inside);
    std::printf(
        "  cost: the traffic's own work %.2f us per car per step; the whole step %.0f us, %.1f us per car\n",
        f.trafficMicrosPerCar, f.stepMicros, f.stepMicrosPerCar);
    // The same test that decides the exit status, so the printed verdict and the status agree.
    std::printf("  %s\n", f.Clean() ? "clean" : "NOT CLEAN");
}

// Builds the small city, lets it start, soaks it and returns whether the run was clean. A world
// that could not be set up counts as a failure, so a broken scene cannot pass for a good run.
bool SoakGrid(float seconds, uint32_t seed, bool verbose) {
    auto engine = std::make_unique<Engine>();
    traffic_scenario::Options o;
    o.playerPrefab = "CarPrefabs/010_Car";
    o.cars = 30;
    // The scenario's own route driver stays off, because SoakDriver sets the inputs of this car.
    o.routeDriver = false;
    auto city = traffic_scenario::Build(o);
    engine->Step(Time::fixedDeltaTime());  // the pool is built when the scene starts
    World w;
    w.name = "grid city";
    w.traffic = city.traffic.Get();
    w.player = city.player.controller.Get();
    w.network = city.network.get();
    w.city = &city;
    if (!w.traffic || !w.player) {
        std::printf("traffic soak: the grid city has no traffic or no player's car\n");
        return false;
    }
    const Figures f = Soak(*engine, w, seconds, seed, verbose);
    Print(w, seed, f);
    // The engine goes down while city and its road network still exist. Left to the end of the
    // function, city would be destroyed first, as it was declared later. The figures are a copy
    // and can still be read.
    engine.reset();
    return f.Clean();
}

bool SoakOpenWorld(float seconds, uint32_t seed, bool verbose) {
    // Set before the scene is loaded, so that it is already on when the scene starts. It is a
    // static flag and stays on afterwards; main runs the grid city first, before it is touched.
    TheManager::trafficMode = true;
    auto engine = std::make_unique<Engine>();
    SceneManager::LoadScene("Freeroam");
    // Past the opening fade: the car is the player's.
    for (int k = 0; k < 150; ++k)
        engine->Step(Time::fixedDeltaTime());
    World w;
    w.name = "open world";
    w.traffic = TrafficSystem::current();
    GameObject* car = TheManager::carObject.Get();
    w.player = car ? car->GetComponent<VehicleController>() : nullptr;
    // The road network belongs to the running simulation, so it is looked up after the steps above
    // and stays null if there is no simulation yet.
    w.network = w.traffic && w.traffic->sim() ? &w.traffic->sim()->network() : nullptr;
    if (!w.traffic || !w.player || !w.network) {
        std::printf("traffic soak: the open world has no traffic, no road network or no player's car\n");
        return false;
    }
    const Figures f = Soak(*engine, w, seconds, seed, verbose);
    Print(w, seed, f);
    // The pointers in w lead into this engine's scene and are not used after this point.
    engine.reset();
    return f.Clean();
}

}  // namespace
}  // namespace dg

int main(int argc, char** argv) {
    float seconds = 600.0f;
    uint32_t seed = 1;
    std::string world = "both";
    // Being set is enough, whatever the value: SOAK_VERBOSE=0 also turns it on.
    bool verbose = std::getenv("SOAK_VERBOSE") != nullptr;
    for (int k = 1; k < argc; ++k) {
        const std::string a = argv[k];
        // An option that needs a value is matched only if one follows. As the last argument it
        // falls through to the number test, reads as 0 and is ignored, as is other text that does
        // not start with a positive number.
        if (a == "--seed" && k + 1 < argc)
            seed = static_cast<uint32_t>(std::strtoul(argv[++k], nullptr, 10));
        else if (a == "--world" && k + 1 < argc)
            world = argv[++k];
        else if (a == "--verbose")
            verbose = true;
        else if (const float s = static_cast<float>(std::atof(a.c_str())); s > 0.0f)
            seconds = s;
    }
    dg::Log::SetEcho(false);
    dg::RegisterGameTypes();
    dg::VehicleController::automaticGear = true;
    // A profile of its own, gone afterwards.
    const auto dir = std::filesystem::temp_directory_path() / ("traffic-soak-" + std::to_string(getpid()));
    // The process id in the name keeps runs at the same time out of each other's profile. Both
    // worlds of one run share it.
    std::filesystem::create_directories(dir);
    dg::Prefs::Open(dir / "profile.db");
    bool ok = true;
    // With &= the second world is still run when the first was not clean, which && would skip.
    if (world == "grid" || world == "both") ok &= dg::SoakGrid(seconds, seed, verbose);
    if (world == "freeroam" || world == "both") ok &= dg::SoakOpenWorld(seconds, seed, verbose);
    // Closed before its directory is deleted, so the database is not removed while open.
    dg::Prefs::Close();
    std::error_code ec;
    // Given an error code, remove_all does not throw on a file error, so a failed clean-up leaves
    // the exit status to the soak's result.
    std::filesystem::remove_all(dir, ec);
    return ok ? 0 : 1;
}
