/*
 * Runs small physics scenes on a flat mesh ground and checks motion, contact callbacks, layer
 * filtering, queries and body settings. The fixture lays the ground at height zero, Ball makes a
 * sphere body, and Steps advances the engine in ticks of 0.02 s. ContactLog is attached to an
 * object to record what its collider reports. Body settings are given before the first step, and
 * results are read from transforms and velocities afterwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "scenarios/ProvingGround.h"
#include "support/TestEngine.h"

namespace dg::test {
namespace {

// Counts the callbacks its object receives.
class ContactLog : public Component {
  public:
    int triggerEnter = 0, triggerStay = 0, triggerExit = 0;
    int collisionEnter = 0, collisionExit = 0;
    // Both hold the values of the latest collision that began, so they mean something only once
    // collisionEnter is above zero.
    Vec3 relativeVelocity{0.0f}, impulse{0.0f};
    void OnTriggerEnter(Collider&) override { ++triggerEnter; }
    void OnTriggerStay(Collider&) override { ++triggerStay; }
    void OnTriggerExit(Collider&) override { ++triggerExit; }
    void OnCollisionEnter(const Collision& c) override {
        ++collisionEnter;
        relativeVelocity = c.relativeVelocity;
        impulse = c.impulse;
    }
    void OnCollisionExit(const Collision&) override { ++collisionExit; }
};

class World : public ::testing::Test {
  protected:
    void SetUp() override {
        // Layer rules are static and would carry over from one test to the next, so they are reset
        // both before and after.
        Physics::ResetLayerCollisions();
        proving::AddFlatGround(Vec3(0.0f), 200.0f, 20);
    }
    void TearDown() override { Physics::ResetLayerCollisions(); }
    GameObject* Ball(Vec3 at, float mass = 1.0f) {
        GameObject* o = GameObject::Create("Ball");
        o->transform().SetPosition(at);
        o->AddComponent<RigidBody>()->mass = mass;
        // With this radius a ball at rest has its centre 0.5 above the ground.
        o->AddComponent<SphereCollider>()->radius = 0.5f;
        return o;
    }
    void Steps(int n) { te.Frames(n, 0.02f); }
    TestEngine te;
};

TEST_F(World, ABallFallsAndRestsOnTheMeshGround) {
    GameObject* b = Ball(Vec3(0, 5, 0));
    // Four seconds, while a fall of 4.5 m takes about one; the rest is time to settle.
    Steps(200);
    EXPECT_NEAR(b->transform().position().y, 0.5f, 0.02f);
}

TEST_F(World, CollisionEnterReportsTheImpactVelocityAndImpulse) {
    GameObject* b = Ball(Vec3(0, 3, 0), 2.0f);
    auto* log = b->AddComponent<ContactLog>();
    b->GetComponent<RigidBody>()->SetVelocity(Vec3(0, -10, 0));
    Steps(60);
    // Staying in contact after the landing must not count as another enter.
    EXPECT_EQ(log->collisionEnter, 1);
    // The velocity from before the impact is reported: it is about -10 or faster, whereas after
    // the contact it would be near zero.
    EXPECT_LT(log->relativeVelocity.y, -9.0f);
    EXPECT_GT(log->impulse.y, 10.0f);  // about m·v = 20 N s in total over the contact
}

TEST_F(World, TriggersReportEnterStayAndExit) {
    GameObject* zone = GameObject::Create("Zone");
    zone->transform().SetPosition(Vec3(0, 1, 0));
    auto* box = zone->AddComponent<BoxCollider>();
    box->isTrigger = true;
    // The box spans x from -2 to 2, so a ball of radius 0.5 touches it while its centre is between
    // -2.5 and 2.5.
    box->size = Vec3(4.0f);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    GameObject* b = Ball(Vec3(-6, 1, 0));
    b->GetComponent<RigidBody>()->SetUseGravity(false);
    auto* ballLog = b->AddComponent<ContactLog>();
    b->GetComponent<RigidBody>()->SetVelocity(Vec3(10, 0, 0));
    // At 10 m/s the ball reaches the zone after 0.35 s and has left it after 0.85 s, so 3 s cover
    // the whole passage.
    Steps(150);
    EXPECT_EQ(zoneLog->triggerEnter, 1);
    EXPECT_EQ(ballLog->triggerEnter, 1);
    EXPECT_GT(zoneLog->triggerStay, 0);
    EXPECT_EQ(zoneLog->triggerExit, 1);
    EXPECT_EQ(zoneLog->collisionEnter, 0);  // a trigger never pushes
    EXPECT_NEAR(b->GetComponent<RigidBody>()->velocity().x, 10.0f, 1e-3f);
}

TEST_F(World, IgnoredLayersPassThroughEachOther) {
    GameObject* b = Ball(Vec3(0, 3, 0));
    b->SetLayer(9);
    // The ground is on layer 0, so the ball finds nothing to stop it and falls through the mesh.
    Physics::IgnoreLayerCollision(9, 0);
    Steps(100);
    EXPECT_LT(b->transform().position().y, -1.0f);
}

TEST_F(World, QueriesSeeTheGroundAndRespectMasksAndTriggers) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(3, 10, 3), Vec3(0, -1, 0), 20.0f, hit));
    EXPECT_NEAR(hit.distance, 10.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    // The ground is 10 away, so a ray of length 5 ends short of it.
    EXPECT_FALSE(Physics::Raycast(Vec3(3, 10, 3), Vec3(0, -1, 0), 5.0f, hit));
    // The mask ~1u has every bit set but bit 0, which leaves out the layer of the ground.
    EXPECT_FALSE(Physics::Raycast(Vec3(3, 10, 3), Vec3(0, -1, 0), 20.0f, hit, ~1u));
    ASSERT_TRUE(Physics::SphereCast(Vec3(3, 10, 3), 1.0f, Vec3(0, -1, 0), 20.0f, hit));
    // A sphere of radius 1 touches when its centre is still 1 above the ground, so it travels 9
    // and not 10.
    EXPECT_NEAR(hit.distance, 9.0f, 0.05f);

    GameObject* zone = GameObject::Create("Zone");
    zone->transform().SetPosition(Vec3(20, 5, 0));
    zone->AddComponent<BoxCollider>()->isTrigger = true;
    // The ray may well go on to hit the ground at height 0; only a hit above 4 would mean that the
    // trigger stopped it.
    EXPECT_FALSE(Physics::Raycast(Vec3(20, 10, 0), Vec3(0, -1, 0), 20.0f, hit) && hit.point.y > 4.0f);
    ASSERT_TRUE(Physics::Raycast(Vec3(20, 10, 0), Vec3(0, -1, 0), 20.0f, hit, Physics::kAllLayers,
                                 QueryTriggers::Collide));
    // The box is centred at height 5 and has its default size, which puts the top face at 5.5. No
    // step has run since it was created, so queries see new colliders right away.
    EXPECT_NEAR(hit.point.y, 5.5f, 1e-3f);
    std::vector<Collider*> found;
    // The trigger is found here without passing a flag for it, unlike in the raycasts.
    EXPECT_EQ(Physics::OverlapSphere(Vec3(20, 5, 0), 0.2f, found), 1);
}

TEST_F(World, BodySettingsGravityKinematicFreezeAndImpulses) {
    GameObject* floating = Ball(Vec3(0, 10, 0));
    floating->GetComponent<RigidBody>()->useGravity = false;
    GameObject* frozen = Ball(Vec3(5, 10, 0));
    frozen->GetComponent<RigidBody>()->constraints = kFreezePositionY;
    GameObject* pushed = Ball(Vec3(10, 0.5f, 0), 4.0f);
    GameObject* mover = Ball(Vec3(15, 2, 0));
    mover->GetComponent<RigidBody>()->isKinematic = true;
    Steps(1);
    pushed->GetComponent<RigidBody>()->AddForce(Vec3(8, 0, 0), ForceMode::Impulse);
    // An impulse is divided by the mass: 8 / 4 = 2. The velocity is read with no step in between,
    // so the force acts on it at once.
    EXPECT_NEAR(pushed->GetComponent<RigidBody>()->velocity().x, 2.0f, 1e-4f);
    pushed->GetComponent<RigidBody>()->AddForce(Vec3(0, 0, 3), ForceMode::VelocityChange);
    // A velocity change ignores the mass, so the 4 kg ball gains the full 3.
    EXPECT_NEAR(pushed->GetComponent<RigidBody>()->velocity().z, 3.0f, 1e-4f);
    mover->GetComponent<RigidBody>()->MovePosition(Vec3(15, 2, 1));
    // In this second a free ball would drop by about 5 m, which is what the checks on height rule
    // out.
    Steps(50);
    EXPECT_NEAR(floating->transform().position().y, 10.0f, 1e-4f);
    EXPECT_NEAR(frozen->transform().position().y, 10.0f, 1e-4f);
    // A kinematic body goes to the position it was given, and the next check shows that gravity
    // does not pull it down on the way.
    EXPECT_NEAR(mover->transform().position().z, 1.0f, 1e-4f);
    EXPECT_NEAR(mover->transform().position().y, 2.0f, 1e-4f);
}

}  // namespace
}  // namespace dg::test
