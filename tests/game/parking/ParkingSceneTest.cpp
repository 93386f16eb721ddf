#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/prefs/Prefs.h"
#include "game/core/TheManager.h"
#include "game/parking/ParkingLevels.h"
#include "game/parking/ParkingManager.h"
#include "support/TestEngine.h"

namespace dg {
namespace {

ParkingManager* Manager() {
    GameObject* o = GameObject::Find("ParkingManager");
    return o ? o->GetComponent<ParkingManager>() : nullptr;
}

// The real car, put down in the bay of the selected level: the bay's sensors see it, it is held still,
// and after 4 s the level is passed, once.
TEST(ParkingSceneTest, TheCarStoppedInTheBayIsSeenBySixSensorsAndScoredOnce) {
    test::TestEngine engine;
    Prefs::SetInt("LevelID", 4);
    Prefs::SetInt("LevelIDSelected", 2);
    engine.Load("ParkingLevel");
    ParkingManager* m = Manager();
    ASSERT_NE(m, nullptr);
    GameObject* car = TheManager::carObject.Get();
    ASSERT_NE(car, nullptr);
    ASSERT_EQ(m->car.Get(), car);
    EXPECT_EQ(m->levelIndex, 2);
    engine.Seconds(1.0f);
    EXPECT_FALSE(m->t0 || m->t1 || m->t2 || m->t3 || m->tFront || m->tBack);
    const parking::ParkingLevelData level = parking::ReadLevels().at(2);
    auto* rb = car->GetComponent<RigidBody>();
    ASSERT_NE(rb, nullptr);
    car->transform().SetPositionAndRotation(level.bay + Vec3(0, 0.6f, 0),
                                            QuatFromEuler(Vec3(0, level.bayHeading, 0)));
    rb->SetVelocity(Vec3(0.0f));
    engine.Seconds(1.0f);
    EXPECT_TRUE(m->AllSensors());
    EXPECT_TRUE(rb->isKinematic);
    EXPECT_FALSE(m->FinisheD);
    engine.Seconds(3.5f);
    EXPECT_TRUE(m->FinisheD);
    EXPECT_EQ(Prefs::GetInt("Star3"), 3);
    EXPECT_EQ(Prefs::GetInt("TotalPassed"), 1);
    engine.Seconds(5.0f);
    EXPECT_EQ(Prefs::GetInt("TotalPassed"), 1);
}

// Half out of the bay, some sensors do not see the car and nothing is scored.
TEST(ParkingSceneTest, ACarHalfInTheBayIsNotParked) {
    test::TestEngine engine;
    Prefs::SetInt("LevelIDSelected", 0);
    engine.Load("ParkingLevel");
    ParkingManager* m = Manager();
    ASSERT_NE(m, nullptr);
    GameObject* car = TheManager::carObject.Get();
    ASSERT_NE(car, nullptr);
    const parking::ParkingLevelData level = parking::ReadLevels().at(0);
    car->transform().SetPositionAndRotation(level.bay + Vec3(1.2f, 0.6f, 2.5f), QuatFromEuler(Vec3(0.0f)));
    if (auto* rb = car->GetComponent<RigidBody>()) rb->SetVelocity(Vec3(0.0f));
    engine.Seconds(6.0f);
    EXPECT_FALSE(m->AllSensors());
    EXPECT_FALSE(m->FinisheD);
}

}  // namespace
}  // namespace dg
