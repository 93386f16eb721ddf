// A car drives every road between two regions, both ways, on the world's own ground: it never falls
// through and it arrives.
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/vehicle/VehicleController.h"
#include "game/core/TheManager.h"
#include "game/play/WorldFixture.h"

namespace dg::test {
namespace {

class ConnectionDrive : public WorldFixture {
  protected:
    struct Result {
        bool arrived = false;
        float lowest = 1e9f;
        float seconds = 0;
        float startError = 0;  // how far from the start the car stood once placed
        float offRoad = 0;     // the farthest it strayed from the centre line
    };

    // Puts the car 40 m before `from` (inside the first region) and steers it to 40 m past `to`.
    Result Drive(Vec3 from, Vec3 to) {
        const Vec3 dir = glm::normalize(to - from);
        const Vec3 start = from - dir * 40.0f, goal = to + dir * 40.0f;
        GameObject* car = TheManager::carObject.Get();
        auto* body = car->GetComponent<RigidBody>();
        VehicleController* vc = TheManager::drivo_controller.Get();
        vc->SetEnabled(true);
        body->MovePosition(start + Vec3(0, 0.6f, 0));
        body->MoveRotation(glm::angleAxis(std::atan2(dir.x, dir.z), Vec3(0, 1, 0)));
        body->SetVelocity(Vec3(0.0f));
        body->SetAngularVelocity(Vec3(0.0f));
        Steps(10);
        Result r;
        r.startError = glm::length(car->transform().position() - start);
        for (int i = 0; i < 2500; ++i) {
            const Vec3 p = car->transform().position();
            const Vec3 fwd = car->transform().rotation() * Vec3(0, 0, 1);
            // Aim at a point on the road's centre line ahead of the car.
            const float along = glm::dot(p - start, dir);
            const Vec3 aim = start + dir * (along + 25.0f);
            const Vec3 want = glm::normalize(Vec3(aim.x - p.x, 0, aim.z - p.z));
            const float cross = fwd.z * want.x - fwd.x * want.z;
            vc->steerInput = std::clamp(cross * 3.0f, -1.0f, 1.0f);
            vc->gasInput = vc->speed < 70.0f ? 1.0f : 0.2f;
            vc->brakeInput = 0.0f;
            Steps(1);
            r.lowest = std::min(r.lowest, car->transform().position().y);
            r.offRoad =
                std::max(r.offRoad, glm::length(glm::cross(car->transform().position() - start, dir)));
            if (glm::dot(car->transform().position() - goal, dir) > 0.0f) {
                r.arrived = true;
                r.seconds = static_cast<float>(i) * kStep;
                break;
            }
        }
        return r;
    }
};

TEST_F(ConnectionDrive, EveryConnectionRoadCarriesACarBothWays) {
    LoadWorld();
    for (const char* name : {"PortCityConnection", "CityAirportConnection", "CityOffroadConnection",
                             "AirportOffroadConnection"}) {
        GameObject* road = GameObject::Find(std::string(name) + "/Road");
        ASSERT_NE(road, nullptr) << name;
        const Bounds b = road->GetComponent<MeshRenderer>()->worldBounds();
        const bool alongX = b.size().x > b.size().z;
        const Vec3 c = b.center();
        const float half = (alongX ? b.size().x : b.size().z) * 0.5f;
        const Vec3 a = alongX ? Vec3(c.x - half, 0, c.z) : Vec3(c.x, 0, c.z - half);
        const Vec3 e = alongX ? Vec3(c.x + half, 0, c.z) : Vec3(c.x, 0, c.z + half);
        for (int way = 0; way < 2; ++way) {
            const Result r = way == 0 ? Drive(a, e) : Drive(e, a);
            const char* how = way == 0 ? " forwards" : " backwards";
            EXPECT_LT(r.startError, 1.5f) << name << how;
            EXPECT_TRUE(r.arrived) << name << how;
            EXPECT_GT(r.seconds, 8.0f) << name << how << ": the drive takes time";
            EXPECT_LT(r.offRoad, 4.0f) << name << how << ": the car left its road";
            EXPECT_GT(r.lowest, -0.5f) << name << how << ": the car sank";
        }
    }
}

TEST_F(ConnectionDrive, ACarOffTheQuayLandsInTheWaterAndStaysInTheWorld) {
    LoadWorld();
    const GameObject* zone = GameObject::Find("Port/RestartZone_Water");
    ASSERT_NE(zone, nullptr);
    const auto* box = zone->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    const Bounds water = Bounds::FromCenterSize(zone->transform().position(), box->size);
    // Straight south off the quay: the drive "arrives" only by crossing the quay's edge.
    const Result r = Drive({800, 0, -940}, {800, 0, -1010});
    EXPECT_TRUE(r.arrived);
    Steps(150);
    const Vec3 at = TheManager::carObject->transform().position();
    EXPECT_TRUE(water.Contains(at)) << "the car is in the restart zone at " << at.x << ", " << at.y << ", "
                                    << at.z;
    EXPECT_GT(at.y, -10.0f) << "the sea bed holds it";
}

}  // namespace
}  // namespace dg::test
