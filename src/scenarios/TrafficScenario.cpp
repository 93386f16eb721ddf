/*
 * Builds a grid city with buildings, a road network and traffic, then sets up either a fixed view
 * of one junction or a player car with a chase camera. Build is the entry point and fills a City
 * as it goes; the network has to come first, since the streets, the traffic and the route all read
 * it. PlayerRoute turns the outer lanes into a closed list of points, which RouteDriver follows in
 * each physics step by setting the vehicle controller's steering, gas and brake. The colliders
 * exist whether or not the city is drawn, so headless and drawn runs have the same obstacles.
 */
#include "scenarios/TrafficScenario.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshGenerators.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/sky/SkyController.h"
#include "engine/traffic/RoadNetwork.h"
#include "engine/traffic/TrafficSpawner.h"
#include "engine/traffic/TrafficSystem.h"
#include "engine/vehicle/VehicleController.h"

namespace dg::traffic_scenario {
namespace {

// Drives the player's test car round its route: pure pursuit at a steady speed, slower in the corners, and a
// stop for anything standing in its way.
class RouteDriver : public Component {
  public:
    // A closed loop: the last point leads back to the first. Build copies it in from PlayerRoute.
    std::vector<Vec3> route;
    float speed = 11.0f;
    Ref<VehicleController> car;
    // May be unset; the driver then follows its route without stopping for other cars.
    Ref<TrafficSystem> traffic;
    // Index of the route point the car has reached. The driver moves it forward only, wrapping at
    // the end.
    size_t nearest = 0;
    // Seconds in a row spent below 0.5 m/s; any faster step clears it.
    float standing = 0.0f;
    int resets = 0;

    // Finds the car's place on the route, steers at a point some metres further on, picks a wanted
    // speed from the bend and the traffic, and turns the speed error into pedal inputs. Steering
    // is set before the stuck check, the pedals after it.
    void FixedUpdate() override {
        VehicleController* vc = car.Get();
        if (!vc || route.size() < 2) return;
        const Transform& t = vc->transform();
        const Vec3 p = t.position();
        // Advance the nearest route point (the route is a loop).
        for (int k = 0; k < 8; ++k) {
            // Only the following point is compared, at most eight times a step, so the car cannot
            // jump to another part of the loop that happens to pass close by.
            const size_t next = (nearest + 1) % route.size();
            if (glm::length(route[next] - p) < glm::length(route[nearest] - p)) nearest = next;
        }
        size_t aim = nearest;
        float ahead = 0.0f;
        // Walks along the route until at least 9 m are covered. With points 4 m apart that means
        // three points, or 12 m.
        while (ahead < 9.0f) {
            const size_t next = (aim + 1) % route.size();
            ahead += glm::length(route[next] - route[aim]);
            aim = next;
        }
        // Heading and right vector are kept level so that pitch and roll do not disturb the
        // steering angle. Facing +z, right comes out as +x.
        Vec3 f = t.forward();
        f.y = 0.0f;
        f = glm::normalize(f);
        const Vec3 right(f.z, 0.0f, -f.x);
        const Vec3 local = route[aim] - p;
        const float angle = std::atan2(glm::dot(local, right), glm::dot(local, f));
        // The angle is positive to the right. Full lock is reached at 0.5 rad, about 29 degrees.
        vc->steerInput = std::clamp(angle * 2.0f, -1.0f, 1.0f);
        // An aim point more than 0.25 rad (14 degrees) off the nose counts as a corner: 11 m/s
        // drops to 6.05.
        float wanted = std::fabs(angle) > 0.25f ? 0.55f * speed : speed;
        if (TrafficSystem* ts = traffic.Get())
            for (int i = 0; i < ts->poolSize(); ++i) {
                if (ts->mode(i) == TrafficSystem::Mode::Parked) continue;
                // Queues behind cars going its way and stops short of one across its path.
                const Transform& other = ts->carObject(i)->transform();
                // A dot product below 0.5 means headings more than 60 degrees apart, which covers
                // crossing and oncoming cars. The shorter reach keeps the player from stopping for
                // those too early.
                const float reach = glm::dot(other.forward(), f) < 0.5f ? 9.0f : 16.0f;
                const Vec3 d = other.position() - p;
                const float fwd = glm::dot(d, f);
                // Only cars ahead and within 2.6 m either side of the car's centre line count,
                // measured between object origins. One such car is enough to ask for a full stop.
                if (fwd > 0.0f && fwd < reach && std::fabs(glm::dot(d, right)) < 2.6f) wanted = 0.0f;
            }
        // Signed speed along the nose: rolling backwards is negative, so it calls for gas and not
        // for the brake.
        const float v = glm::dot(vc->rigid()->velocity(), f);
        // Wedged after a crash: as a player presses reset, it is put back on its route further on.
        standing = std::fabs(v) < 0.5f ? standing + Time::fixedDeltaTime() : 0.0f;
        // The clock looks at speed alone, so time spent waiting behind traffic counts too.
        if (standing > 12.0f) {
            standing = 0.0f;
            // Eight points are about 32 m on a straight.
            const size_t to = (nearest + 8) % route.size();
            const Vec3 dir = glm::normalize(route[(to + 1) % route.size()] - route[to]);
            // A yaw of zero faces +z, so atan2(x, z) turns the nose along the route.
            vc->rigid()->transform().SetPositionAndRotation(
                route[to] + Vec3(0, 0.3f, 0), glm::angleAxis(std::atan2(dir.x, dir.z), Vec3(0, 1, 0)));
            // Without this the car would carry the motion it had before the move into its new
            // place.
            vc->rigid()->SetVelocity(Vec3(0.0f));
            vc->rigid()->SetAngularVelocity(Vec3(0.0f));
            ++resets;
            // v and wanted were worked out for the old place, so the pedals wait for the next
            // step.
            return;
        }
        // Gas grows with the missing speed and tops out at 0.7 once the car is 1.4 m/s short.
        vc->gasInput = v < wanted ? std::clamp((wanted - v) * 0.5f, 0.0f, 0.7f) : 0.0f;
        // The brake waits until the car is more than 1 m/s too fast, so gas and brake do not
        // alternate around the wanted speed. At 8 m/s with 6.05 wanted it is 0.78; from 2.5 m/s
        // over it is full.
        vc->brakeInput = v > wanted + 1.0f ? std::clamp((v - wanted) * 0.4f, 0.0f, 1.0f) : 0.0f;
    }
};

// Keeps a camera behind and above the player's car, looking ahead of it.
class ChaseCamera : public Component {
  public:
    Ref<GameObject> target;
    // Runs late so that it sees where the car ended up this frame. The heading is levelled, so the
    // view does not pitch or roll with the car; from 3.5 m up it looks down by about 11 degrees.
    void LateUpdate() override {
        GameObject* t = target.Get();
        if (!t) return;
        Vec3 f = t->transform().forward();
        f.y = 0.0f;
        f = glm::normalize(f);
        const Vec3 eye = t->transform().position() - f * 8.0f + Vec3(0, 3.5f, 0);
        const Vec3 at = t->transform().position() + f * 10.0f;
        transform().SetPositionAndRotation(eye, glm::quatLookAtLH(glm::normalize(at - eye), Vec3(0, 1, 0)));
    }
};

// Puts one building in each cell between four junctions, so 5 by 5 junctions give 16. Each is also
// recorded in city.blocks, which InsideBlock reads; the collider is added even when nothing is
// drawn.
void AddBlocks(City& city, bool draw) {
    const RoadGridOptions& g = city.grid;
    const float inset = 12.0f;
    std::shared_ptr<Material> facade;
    if (draw) {
        facade = Material::Create("Standard");
        facade->SetColor(Color(0.62f, 0.6f, 0.56f, 1));
    }
    int n = 0;
    for (int r = 0; r + 1 < g.rows; ++r)
        for (int c = 0; c + 1 < g.columns; ++c) {
            // With a spacing of 110 the first block runs from 12 to 98, leaving 12 m free on
            // either side of a street's middle.
            const float x0 = c * g.spacing + inset, x1 = (c + 1) * g.spacing - inset;
            const float z0 = r * g.spacing + inset, z1 = (r + 1) * g.spacing - inset;
            // Varied heights without random numbers, so the same options give the same city: 12 to
            // 36 m in steps of 6. c = 1, r = 2 gives 13 % 5 = 3, hence 30 m.
            const float h = 12.0f + static_cast<float>((c * 7 + r * 3) % 5) * 6.0f;
            Block b{Vec3(x0, g.height, z0), Vec3(x1, g.height + h, z1)};
            city.blocks.push_back(b);
            GameObject* o = GameObject::Create("Block" + std::to_string(n++));
            o->transform().SetPosition(0.5f * (b.min + b.max));
            o->SetStatic(true);
            auto* box = o->AddComponent<BoxCollider>();
            box->size = b.max - b.min;
            if (draw) {
                auto* mr = o->AddComponent<MeshRenderer>();
                mr->mesh = meshgen::Box(box->size);
                mr->materials = {facade};
            }
        }
}

// Adds renderers only; cars drive on the flat ground's collider beneath. The network must already
// be set, as the centre lines are laid from its lanes.
void DrawStreets(const City& city) {
    auto asphalt = Material::Create("Standard");
    asphalt->SetColor(Color(0.16f, 0.16f, 0.17f, 1));
    auto line = Material::Create("Standard");
    line->SetColor(Color(0.85f, 0.85f, 0.8f, 1));
    const RoadGridOptions& g = city.grid;
    const float width = 2.0f * g.laneWidth + 3.0f;
    const float spanX = (g.columns - 1) * g.spacing, spanZ = (g.rows - 1) * g.spacing;
    for (int r = 0; r < g.rows; ++r) {
        GameObject* o = GameObject::Create("StreetX" + std::to_string(r));
        o->transform().SetPosition(Vec3(0.5f * spanX, g.height + 0.01f, r * g.spacing));
        auto* mr = o->AddComponent<MeshRenderer>();
        // One street width longer than the span, so that the outer corners are filled.
        mr->mesh = meshgen::Box(Vec3(spanX + width, 0.02f, width));
        mr->materials = {asphalt};
    }
    for (int c = 0; c < g.columns; ++c) {
        GameObject* o = GameObject::Create("StreetZ" + std::to_string(c));
        // 2 mm above the streets along x, so the two surfaces do not flicker where they cross at
        // the junctions.
        o->transform().SetPosition(Vec3(c * g.spacing, g.height + 0.012f, 0.5f * spanZ));
        auto* mr = o->AddComponent<MeshRenderer>();
        mr->mesh = meshgen::Box(Vec3(width, 0.02f, spanZ + width));
        mr->materials = {asphalt};
    }
    // Centre lines between the junctions.
    for (const Lane& lane : city.network->lanes()) {
        const Vec3 a = lane.path.points.front(), b = lane.path.points.back();
        const Vec3 d = glm::normalize(b - a);
        const Vec3 right(d.z, 0.0f, -d.x);
        GameObject* o = GameObject::Create("Line");
        // Half a lane to the left of the lane's middle, which is its edge toward oncoming traffic.
        const Vec3 mid = 0.5f * (a + b) - right * (0.5f * g.laneWidth) + Vec3(0, 0.03f, 0);
        o->transform().SetPosition(mid);
        auto* mr = o->AddComponent<MeshRenderer>();
        const float len = glm::length(b - a);
        // The box is not rotated, so its length goes on x or z by the lane's direction. This holds
        // only while lanes run along the axes.
        mr->mesh = meshgen::Box(std::fabs(d.x) > 0.5f ? Vec3(len, 0.01f, 0.15f) : Vec3(0.15f, 0.01f, len));
        mr->materials = {line};
    }
}

}  // namespace

std::vector<Vec3> PlayerRoute(const RoadNetwork& net, const RoadGridOptions& g) {
    // Junction ids round the edge, counter-clockwise seen from above with +z ahead: along +x on the first
    // row, up the last column, back along the last row and down the first column.
    std::vector<int> ring;
    // Ids count along each row, r * columns + c. For 5 by 5 the ring is 0 to 4, then 9, 14, 19,
    // 24, then 23 down to 20, then 15, 10, 5: 16 junctions, with no corner repeated.
    for (int c = 0; c < g.columns; ++c)
        ring.push_back(c);
    for (int r = 1; r < g.rows; ++r)
        ring.push_back(r * g.columns + g.columns - 1);
    for (int c = g.columns - 2; c >= 0; --c)
        ring.push_back((g.rows - 1) * g.columns + c);
    for (int r = g.rows - 2; r >= 1; --r)
        ring.push_back(r * g.columns);
    // Lanes are one-way, so the order of a and b matters. Gives -1 when no lane joins them.
    auto laneBetween = [&](int a, int b) {
        for (size_t i = 0; i < net.lanes().size(); ++i)
            if (net.lanes()[i].from == a && net.lanes()[i].to == b) return static_cast<int>(i);
        return -1;
    };
    std::vector<Vec3> route;
    for (size_t k = 0; k < ring.size(); ++k) {
        // The indices wrap, so the last leg leads back to the first junction. The following lane
        // is looked up as well, because a turn is identified by the lane it leaves and the lane it
        // enters.
        const int lane = laneBetween(ring[k], ring[(k + 1) % ring.size()]);
        const int next = laneBetween(ring[(k + 1) % ring.size()], ring[(k + 2) % ring.size()]);
        if (lane < 0) continue;
        const RoadPath& p = net.lane(lane).path;
        // The lane's end is not sampled: a 90 m lane gives points from 0 to 88. The turn's own
        // points carry the route on from there.
        for (float s = 0.0f; s < p.length(); s += 4.0f) {
            Vec3 at, dir;
            p.Sample(s, at, dir);
            route.push_back(at);
        }
        for (const Turn& t : net.turns())
            if (t.laneIn == lane && t.laneOut == next)
                for (const Vec3& q : t.path.points)
                    route.push_back(q);
    }
    return route;
}

// Points exactly on a wall or the roof are outside. There is no lower height limit, so a point
// beneath a building counts as inside.
bool InsideBlock(const City& city, const Vec3& p) {
    for (const Block& b : city.blocks)
        if (p.x > b.min.x && p.x < b.max.x && p.z > b.min.z && p.z < b.max.z && p.y < b.max.y) return true;
    return false;
}

City Build(const Options& o) {
    // The static makes registration happen once however many cities are built, and before either
    // component is added below.
    static bool registered = [] {
        TypeBuilder<RouteDriver>("TrafficScenarioRouteDriver");
        TypeBuilder<ChaseCamera>("TrafficScenarioChaseCamera");
        return true;
    }();
    (void)registered;
    City city;
    city.grid = o.grid;
    std::string error;
    city.network = RoadNetwork::Parse(GenerateRoadGrid(o.grid), error);
    const float spanX = (o.grid.columns - 1) * o.grid.spacing, spanZ = (o.grid.rows - 1) * o.grid.spacing;
    // At least 100 m of ground beyond the outer streets. Five junctions at 110 m span 440, so the
    // size is 640 in 32 cells of 20 m.
    const float size = std::max(spanX, spanZ) + 200.0f;
    GameObject* ground = proving::AddFlatGround(Vec3(0.5f * spanX, o.grid.height, 0.5f * spanZ), size,
                                                static_cast<int>(size / 20.0f));
    AddBlocks(city, o.draw);
    if (o.draw) {
        auto grass = Material::Create("Standard");
        grass->SetColor(Color(0.3f, 0.36f, 0.26f, 1));
        auto* mr = ground->AddComponent<MeshRenderer>();
        mr->mesh = meshgen::Box(Vec3(size, 0.01f, size));
        mr->materials = {grass};
        DrawStreets(city);
        GameObject* sunObj = GameObject::Create("Sun");
        auto* sun = sunObj->AddComponent<Light>();
        sun->shadows = LightShadows::Soft;
        auto* sky = sunObj->AddComponent<SkyController>();
        sky->sun = sun;
        sky->SetHour(o.hour);
    }

    GameObject* manager = GameObject::Create("TrafficManager");
    auto* traffic = manager->AddComponent<TrafficSystem>();
    traffic->UseNetwork(city.network);
    traffic->SetTargetCars(o.cars);
    city.traffic = traffic;

    // A valid junction takes precedence over the player. An index out of range falls through to
    // the player branch, and with neither, the city has no camera and no spawner.
    if (o.viewJunction >= 0 && o.viewJunction < static_cast<int>(city.network->junctions().size())) {
        const Vec3 at = city.network->junctions()[static_cast<size_t>(o.viewJunction)].position;
        GameObject* centre = GameObject::Create("TrafficCentre");
        centre->transform().SetPosition(at);
        traffic->SetCentre(centre);
        city.spawner = centre;
        GameObject* cam = GameObject::Create("JunctionCamera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>()->farClipPlane = 500.0f;
        const Vec3 eye = at + Vec3(-5.0f, 14.0f, -34.0f);  // above the street, clear of the blocks
        cam->transform().SetPositionAndRotation(eye,
                                                glm::quatLookAtLH(glm::normalize(at - eye), Vec3(0, 1, 0)));
        city.camera = cam;
    } else if (o.withPlayer) {
        const std::vector<Vec3> route = PlayerRoute(*city.network, o.grid);
        const Vec3 start = route.front();
        // Takes the heading over the first three steps of the route, so at least four points are
        // needed. The route sets off along +x, which makes the yaw 90 degrees.
        const Vec3 dir = glm::normalize(route[3] - route[0]);
        const float yaw = std::atan2(dir.x, dir.z);
        std::shared_ptr<Prefab> prefab =
            o.playerPrefab.empty() ? nullptr : Resources::Load<Prefab>(o.playerPrefab);
        if (prefab) {
            GameObject* car =
                Resources::Instantiate(*prefab, start + Vec3(0, 0.3f, 0), glm::angleAxis(yaw, Vec3(0, 1, 0)));
            city.player.root = car;
            city.player.body = car->GetComponent<RigidBody>();
            city.player.controller = car->GetComponent<VehicleController>();
            for (int k = 0; k < 4 && city.player.controller; ++k)
                city.player.wheels[static_cast<size_t>(k)] = city.player.controller->wheel(k);
        }
        // Covers an empty prefab name, a prefab that did not load and one without a controller.
        // SpawnTestCar takes degrees, hence the conversion.
        if (!city.player.controller) city.player = proving::SpawnTestCar(start, yaw * kRad2Deg);
        if (o.routeDriver) {
            auto* driver = city.player.root->AddComponent<RouteDriver>();
            driver->route = route;
            driver->speed = o.playerSpeed;
            driver->car = city.player.controller;
            driver->traffic = traffic;
        }
        // As a child of the car it moves along with the player.
        GameObject* spawner = GameObject::Create("TrafficSpawner", &city.player.root->transform());
        spawner->AddComponent<TrafficSpawner>();
        city.spawner = spawner;
        GameObject* cam = GameObject::Create("ChaseCamera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>()->farClipPlane = 400.0f;
        cam->AddComponent<ChaseCamera>()->target = city.player.root;
        // Called once by hand, after the target is set, so the camera is in place before the first
        // frame.
        cam->GetComponent<ChaseCamera>()->LateUpdate();
        city.camera = cam;
    }
    return city;
}

}  // namespace dg::traffic_scenario
