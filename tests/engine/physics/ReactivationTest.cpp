#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "support/TestEngine.h"

namespace dg::test {
namespace {

// A body whose collider hangs on a child, switched off and on again (a pooled object), must come back as one
// movable body: no immovable copy of its collider may stay behind in the world.
TEST(Reactivation, ABodySwitchedOffAndOnIsStillPushedByWhatHitsIt) {
    for (const bool kinematicWhileOff : {false, true}) {
        TestEngine te;
        auto make = [](const char* name, Vec3 at) {
            GameObject* o = GameObject::Create(name);
            o->transform().SetPosition(at);
            auto* rb = o->AddComponent<RigidBody>();
            rb->mass = 100.0f;
            rb->useGravity = false;
            GameObject* part = GameObject::Create("Part", &o->transform());
            part->AddComponent<BoxCollider>()->size = Vec3(1.0f);
            return o;
        };
        GameObject* target = make("Target", Vec3(0, 5, 4));
        GameObject* striker = make("Striker", Vec3(0, 5, 0));
        te.Frames(2, 0.02f);
        auto* body = target->GetComponent<RigidBody>();
        if (kinematicWhileOff) body->SetKinematic(true);
        target->SetActive(false);
        te.Frames(3, 0.02f);
        target->SetActive(true);
        te.Frames(2, 0.02f);
        body->SetKinematic(false);
        striker->GetComponent<RigidBody>()->SetVelocity(Vec3(0, 0, 5));
        te.Frames(60, 0.02f);
        // Equal masses: the target takes most of the striker's motion.
        EXPECT_GT(body->velocity().z, 2.0f) << (kinematicWhileOff ? "kinematic while off" : "dynamic");
        EXPECT_GT(target->transform().position().z, 5.0f);
    }
}

}  // namespace
}  // namespace dg::test
