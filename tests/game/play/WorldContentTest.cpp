// The generated open world, loaded as the game loads it: its set-up finds every piece, every placement
// stands on ground a car can reach and outside every building, the region borders lie on their roads,
// the origin is clear for the parkour courses, and the jumps carry a car as far as the tables promise.
#include <cmath>
#include <map>
#include <set>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "game/core/TheManager.h"
#include "game/play/Tarvik.h"
#include "game/play/WorldFixture.h"
#include "game/play/WorldPlacement.h"

namespace dg::test {
namespace {

Vec3 Pos(const GameObject& o) {
    return o.transform().position();
}

// Every test gets its own freshly loaded world. A failed ASSERT in SetUp makes googletest skip the
// test body, so the tests may use tarvik without checking it again.
class WorldContent : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        LoadWorld();
        ASSERT_EQ(SceneManager::ActiveSceneName(), "Freeroam");
        tarvik = Tarvik::current.Get();
        ASSERT_NE(tarvik, nullptr);
    }
    Tarvik* tarvik = nullptr;
};

TEST_F(WorldContent, TheSetUpFindsEveryRegionConnectionAndStart) {
    for (const Ref<GameObject>* r :
         {&tarvik->cityParent, &tarvik->offroadParent, &tarvik->airportParent, &tarvik->portParent,
          &tarvik->cityAirportConnection, &tarvik->cityOffroadConnection, &tarvik->airportOffroadConnection,
          &tarvik->portCityConnection, &tarvik->cityDetailsParent, &tarvik->eventsParent,
          &tarvik->menuController})
        EXPECT_NE(r->Get(), nullptr);
    EXPECT_NE(tarvik->todSky.Get(), nullptr);
    EXPECT_NE(tarvik->directionalLight.Get(), nullptr);
    ASSERT_NE(tarvik->mainBuildingMaterial, nullptr);
    EXPECT_GE(tarvik->Vehicle.size(), 4u);
    EXPECT_GT(tarvik->nightObjects.size(), 250u) << "street lamps and lit signs";
    EXPECT_NE(TheManager::carObject.Get(), nullptr);
    // Assets looked up by path have no reference in the scene to check, so each path must resolve
    // to something; an empty result counts as missing.
    for (const char* path :
         {"Traffic/FreeroamRoads", "Misc/WorldMap", "Misc/WorldMapBounds", "CashParents/0",
          "Misc/MainBuildingAtlasDay", "Misc/MainBuildingAtlasNight", "Play/MenuController"})
        EXPECT_FALSE(Resources::Resolve(path).empty()) << path;
}

TEST_F(WorldContent, EveryPlacementStandsOnReachableGroundOutsideTheBuildings) {
    const std::vector<Bounds> buildings = BuildingBoxes();
    // BuildingBoxes leaves out roots it cannot find, so without this floor a renamed root would
    // empty the list and the building check below would pass without testing anything.
    ASSERT_GE(buildings.size(), 150u);
    std::vector<GameObject*> placed = GameObject::FindGameObjectsWithTag(WorldPlacement::kTag);
    // Reading a kind that was never counted through operator[] yields 0, so the checks after the
    // loop fail for a missing kind.
    std::map<std::string, int> kinds;
    for (GameObject* o : placed) {
        const auto* p = o->GetComponent<WorldPlacement>();
        ASSERT_NE(p, nullptr) << PathOf(*o);
        ++kinds[p->kind];
        // A placement may name a second object in point; that position has to meet the same rules
        // as the placement's own.
        std::vector<Vec3> spots = {Pos(*o)};
        if (GameObject* point = p->point.Get()) spots.push_back(Pos(*point));
        for (const Vec3& at : spots) {
            for (const Bounds& b : buildings) {
                // The footprint is drawn in by 0.2 m on each side, so a spot against a wall
                // passes: with a wall face at x = 10, 10.1 is outside and 10.3 inside. Height has
                // only an upper limit, so a spot on the roof passes while one under the floor
                // counts as inside.
                const bool inside = at.x > b.min.x + 0.2f && at.x < b.max.x - 0.2f && at.z > b.min.z + 0.2f &&
                                    at.z < b.max.z - 0.2f && at.y < b.max.y;
                EXPECT_FALSE(inside) << PathOf(*o) << " stands inside a building";
            }
            // These kinds need no ground below them, but they have already been through the
            // building check above, so this line must stay after it.
            if (p->kind == "PlatformMover" || p->kind == "HammerMover" || p->kind == "RestartZone") continue;
            RaycastHit hit;
            // The ray starts 2 m above the spot, so a placement level with the surface still finds
            // it. With a length of 12 m it reaches 10 m below the spot; the last check of the loop
            // then narrows that to 6 m.
            const bool ground = Physics::Raycast(at + Vec3(0, 2.0f, 0), Vec3(0, -1, 0), 12.0f, hit);
            ASSERT_TRUE(ground) << PathOf(*o) << " has no ground below it";
            // A normal with y = 0.8 belongs to a slope of about 37 degrees; anything steeper
            // fails.
            EXPECT_GT(hit.normal.y, 0.8f) << PathOf(*o) << " stands on a slope no car holds";
            // The searches run over the whole path, so a collider is also refused for a parent's
            // name: whatever lies under City/Buildings contains "Building".
            const std::string under = PathOf(hit.collider->gameObject());
            EXPECT_EQ(under.find("Wall"), std::string::npos) << PathOf(*o) << " stands on " << under;
            EXPECT_EQ(under.find("Building"), std::string::npos) << PathOf(*o) << " stands on " << under;
            EXPECT_LT(at.y - hit.point.y, 6.0f) << PathOf(*o) << " floats " << at.y - hit.point.y << " m up";
        }
    }
    // Every kind the world promises is there.
    for (const char* k : {"EventStarter", "Cash", "Diamond", "CollectibleMap", "TirePickup", "RepairPickup",
                          "DoubleScore", "CashBonusArea", "NoGravityZone", "ReverbZone", "RestartZone",
                          "Shop", "LockedBorder", "RegionBorder", "PlatformMover", "HammerMover"})
        EXPECT_GT(kinds[k], 0) << k;
    // Exact totals, unlike the presence check above: adding or removing a starter or a region
    // border in the world means changing these numbers, and the border count in the border test
    // too.
    EXPECT_EQ(kinds["EventStarter"], 7 + 5 + 10 + 4 + 3);
    EXPECT_EQ(kinds["RegionBorder"], 16);
}

TEST_F(WorldContent, EveryStartHasRoomForTheCar) {
    for (const Ref<GameObject>& start : tarvik->Vehicle) {
        ASSERT_NE(start.Get(), nullptr);
        std::vector<Collider*> hits;
        // The sphere's lowest point is 1.2 - 1.0 = 0.2 m above the start, so flat ground does not
        // count as an obstacle.
        Physics::OverlapSphere(Pos(*start) + Vec3(0, 1.2f, 0), 1.0f, hits, Physics::kAllLayers,
                               QueryTriggers::Ignore);
        for (Collider* c : hits) {
            // The player's car may be standing on one of the starts, so anything that shares its
            // root is no obstacle.
            if (c->isTrigger ||
                c->gameObject().transform().root() == TheManager::carObject->transform().root())
                continue;
            ADD_FAILURE() << PathOf(*start) << " is blocked by " << PathOf(c->gameObject());
        }
        RaycastHit hit;
        EXPECT_TRUE(Physics::Raycast(Pos(*start) + Vec3(0, 2, 0), Vec3(0, -1, 0), 6.0f, hit))
            << PathOf(*start);
    }
}

TEST_F(WorldContent, DiamondsAndMapsHaveUniqueIdsAndTheLockedBordersAreNamed) {
    std::set<std::string> diamonds, maps, locked, shops;
    for (GameObject* o : GameObject::FindGameObjectsWithTag(WorldPlacement::kTag)) {
        const auto* p = o->GetComponent<WorldPlacement>();
        if (p->kind == "Diamond") {
            // insert reports false in second when the id is already in the set, which is how a
            // duplicate shows up.
            EXPECT_TRUE(diamonds.insert(p->id).second) << "diamond " << p->id << " twice";
        }
        if (p->kind == "CollectibleMap") {
            EXPECT_TRUE(maps.insert(p->id).second) << "map " << p->id << " twice";
        }
        // Labels may repeat, since several borders can share one; the set drops repeats, and the
        // comparison below then demands exactly the listed names, no more and no fewer.
        if (p->kind == "LockedBorder") locked.insert(p->label);
        if (p->kind == "Shop") shops.insert(p->label);
    }
    EXPECT_GE(diamonds.size(), 10u);
    EXPECT_GE(maps.size(), 5u);
    EXPECT_EQ(locked, (std::set<std::string>{"PORT", "COUNTRYSIDE", "BUY A CAR"}));
    EXPECT_EQ(shops, (std::set<std::string>{"CarShop", "TuningShop"}));
}

TEST_F(WorldContent, EveryBorderVolumeLiesOnItsConnectionRoadAndNamesARegionOperation) {
    const std::set<std::string> ops = {"EnableCity",    "DisableCity",    "EnableOffroad", "DisableOffroad",
                                       "EnableAirport", "DisableAirport", "EnablePort",    "DisablePort"};
    int checked = 0;
    for (GameObject* o : GameObject::FindGameObjectsWithTag(WorldPlacement::kTag)) {
        const auto* p = o->GetComponent<WorldPlacement>();
        if (p->kind != "RegionBorder") continue;
        EXPECT_TRUE(ops.contains(p->enter)) << PathOf(*o) << ": " << p->enter;
        Transform* root = o->transform().parent();
        ASSERT_NE(root, nullptr);
        const std::string connection = root->gameObject().name();
        EXPECT_NE(connection.find("Connection"), std::string::npos) << PathOf(*o);
        // The operation names one of the two regions the connection joins.
        const std::string region = p->enter.substr(p->enter.find("able") + 4);
        // The region is what follows "able": in "EnableCity" that starts at index 2, so the cut at
        // 6 leaves "City"; in "DisablePort" it starts at 3, and the cut at 7 leaves "Port".
        EXPECT_NE(connection.find(region == "Offroad" ? "Offroad" : region), std::string::npos) << PathOf(*o);
        Transform* road = root->Find("Road");
        ASSERT_NE(road, nullptr);
        // The box is aligned to the world axes, and only x and z are compared, with half a metre
        // of slack, so a volume may sit above the road surface.
        const Bounds b = road->gameObject().GetComponent<MeshRenderer>()->worldBounds();
        const Vec3 at = Pos(*o);
        EXPECT_TRUE(at.x >= b.min.x - 0.5f && at.x <= b.max.x + 0.5f && at.z >= b.min.z - 0.5f &&
                    at.z <= b.max.z + 0.5f)
            << PathOf(*o) << " is off its road";
        ++checked;
    }
    EXPECT_EQ(checked, 16);
}

TEST_F(WorldContent, TheOriginIsClearForTheParkourCourses) {
    // The box starts at 0.3 m, so flat ground and low surfaces may cross the area; anything that
    // reaches higher within 100 m of the origin along x and z, up to 60 m, fails.
    const Bounds clear{{-100, 0.3f, -100}, {100, 60, 100}};
    int seen = 0;
    for (const auto& o : SceneManager::ActiveScene().objects()) {
        const auto* r = o->GetComponent<MeshRenderer>();
        if (!r || !r->mesh || !o->activeInHierarchy()) continue;
        ++seen;
        EXPECT_FALSE(r->worldBounds().Intersects(clear))
            << PathOf(*o) << " stands in the origin's clear area";
    }
    // Shows that the loop really looked at a full world; an empty scene would pass the check
    // above.
    EXPECT_GT(seen, 1000);
}

// Flies a point from a kicker's lip at a speed along the lip's slope until it meets the ground.
float FlightMetres(const GameObject& kicker, float length, float height, float kmh) {
    // The kicker's local z axis is the direction of the jump.
    const Vec3 forward = kicker.transform().rotation() * Vec3(0, 0, 1);
    // A parabola that rises by height over length ends with a slope of 2 * height / length: 2 *
    // 3.5 / 14 = 0.5 for the big jump, about 26.6 degrees.
    const float slope = std::atan(2.0f * height / length);  // the kicker steepens to this at its lip
    // Half a length ahead of the position and one height up, so the kicker's origin has to be at
    // the middle of its base.
    const Vec3 lip = kicker.transform().position() + forward * (length * 0.5f) + Vec3(0, height, 0);
    Vec3 v = (forward * std::cos(slope) + Vec3(0, std::sin(slope), 0)) * (kmh / 3.6f);
    // The half metre of clearance keeps the first ray from hitting the kicker itself.
    Vec3 p = lip + Vec3(0, 0.5f, 0);
    // At most 3000 steps of 0.01 s, which is 30 s of flight, with gravity but no air drag.
    for (int i = 0; i < 3000; ++i) {
        const Vec3 next = p + v * 0.01f;
        v.y -= 9.81f * 0.01f;
        RaycastHit hit;
        // Casting along the whole step keeps the point from passing through thin ground: at 145
        // km/h it moves about 0.4 m per step.
        if (Physics::Raycast(p, glm::normalize(next - p), glm::length(next - p), hit))
            return glm::length(Vec2(hit.point.x - lip.x, hit.point.z - lip.z));
        p = next;
    }
    // A flight that meets nothing counts as 0 m, so it fails the minimum distances.
    return 0.0f;
}

TEST_F(WorldContent, TheJumpsCarryACarOverAHundredAndOverTwoHundredMetres) {
    const GameObject* small = GameObject::Find("Offroad/Jumps/SmallJump");
    const GameObject* big = GameObject::Find("Offroad/Jumps/BigJump");
    ASSERT_NE(small, nullptr);
    ASSERT_NE(big, nullptr);
    EXPECT_GT(FlightMetres(*small, 14, 3.0f, 110), 100.0f);
    // Over level ground this launch would land only about 140 m out, and the small one about 76 m,
    // so both distances also depend on the land falling away beyond the kickers. Changing the
    // terrain there can break this test.
    EXPECT_GT(FlightMetres(*big, 14, 3.5f, 145), 200.0f);
    // Too slow, and the big one is no 200 m jump: the distance comes from the speed, not the test.
    EXPECT_LT(FlightMetres(*big, 14, 3.5f, 80), 200.0f);
}

}  // namespace
}  // namespace dg::test
