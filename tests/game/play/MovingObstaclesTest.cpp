#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "game/core/TheManager.h"
#include "game/play/MovingObstacles.h"
#include "support/TestEngine.h"

namespace dg::test {
namespace {

// The play scene with the car standing on the proving ground's flat.
class MovingObstacles : public ::testing::Test {
  protected:
    void Begin() {
        te.Load("ProvingGround");
        te.Seconds(1.5f);
        car = TheManager::carObject.Get();
        ASSERT_NE(car, nullptr);
        start = car->transform().position();
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(start + Vec3(12.0f, 5.0f, 0.0f), Vec3(0.0f, -1.0f, 0.0f), 20.0f, hit));
        ground = hit.point.y;
    }
    static GameObject* Box(const char* name, const Vec3& at, const Vec3& size) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition(at);
        o->AddComponent<BoxCollider>()->size = size;
        return o;
    }
    TestEngine te;
    GameObject* car = nullptr;
    Vec3 start{0.0f};
    float ground = 0.0f;
};

// What a platform does to the car it meets: lifts it (rising under it) or shoves it (a wall sliding into
// its side). Each leg of the way takes movingTime × 1.5 s.
TEST_F(MovingObstacles, a_moving_platform_carries_its_collider_and_moves_the_car) {
    struct Case {
        const char* name;
        Vec3 offset;  // from the car, on the ground
        Vec3 size;
        Vec3 move;
        Vec3 expected;  // the car's least displacement along the move
    } cases[] = {
        {"rising under the car",
         {0.0f, -0.31f, 0.0f},
         {7.0f, 0.6f, 9.0f},
         {0.0f, 2.0f, 0.0f},
         {0.0f, 1.6f, 0.0f}},
        {"sliding into its side",
         {4.0f, 1.5f, 0.0f},
         {1.0f, 3.0f, 10.0f},
         {-9.0f, 0.0f, 0.0f},
         {-3.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Begin();
        const Vec3 at(start.x + c.offset.x, ground + c.offset.y, start.z + c.offset.z);
        GameObject* platform = Box("Platform_T", at, c.size);
        auto* mover = platform->AddComponent<PlatformMover>();
        mover->moveDistance = c.move;
        mover->movingTime = 1.0f;
        te.Seconds(1.6f);
        // The collider went with the object: a ray down at its far end finds it where it now is.
        const Vec3 top = platform->transform().position() + Vec3(0.0f, c.size.y / 2.0f, 0.0f);
        EXPECT_NEAR(platform->transform().position().x, at.x + c.move.x, 0.05f);
        EXPECT_NEAR(platform->transform().position().y, at.y + c.move.y, 0.05f);
        RaycastHit hit;
        const Vec3 probe = top + Vec3(c.size.x / 2.0f - 0.2f, 3.0f, c.size.z / 2.0f - 0.2f);
        ASSERT_TRUE(Physics::Raycast(probe, Vec3(0.0f, -1.0f, 0.0f), 10.0f, hit));
        EXPECT_EQ(&hit.collider->gameObject(), platform);
        EXPECT_NEAR(hit.point.y, top.y, 0.05f);
        const Vec3 moved = car->transform().position() - start;
        const Vec3 dir = glm::normalize(c.move);
        EXPECT_GT(glm::dot(moved, dir), glm::length(c.expected))
            << "the car moved by " << moved.x << ", " << moved.y << ", " << moved.z;
    }
}

// A hammer turns its collider with it: a bar standing up lies across after one swing of 3 s.
TEST_F(MovingObstacles, a_hammer_turns_its_collider_with_it) {
    Begin();
    const Vec3 pivot(start.x + 8.0f, ground + 6.0f, start.z);
    GameObject* hammer = Box("Hammer_T", pivot, {1.0f, 8.0f, 1.0f});
    hammer->AddComponent<HammerMover>()->rotateZ = 90.0f;
    RaycastHit hit;
    const Vec3 beside = pivot + Vec3(3.0f, 10.0f, 0.0f);
    te.Frames(2);
    EXPECT_FALSE(Physics::Raycast(beside, Vec3(0.0f, -1.0f, 0.0f), 10.0f, hit) &&
                 &hit.collider->gameObject() == hammer);
    te.Seconds(3.0f);
    ASSERT_TRUE(Physics::Raycast(beside, Vec3(0.0f, -1.0f, 0.0f), 10.0f, hit));
    EXPECT_EQ(&hit.collider->gameObject(), hammer);
    EXPECT_NEAR(hit.point.y, pivot.y + 0.5f, 0.1f);
}

}  // namespace
}  // namespace dg::test
