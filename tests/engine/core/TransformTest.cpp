/*
 * Checks the arithmetic of the transform hierarchy: world and local poses under a turned parent,
 * conversion between Euler angles and quaternions, and lookup by path.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "support/TestEngine.h"

namespace dg {
namespace {

void ExpectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(TransformTest, ChildFollowsParentAndKeepsWorldPoseWhenReparented) {
    test::TestEngine t;
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", &parent->transform());
    child->transform().SetLocalPosition({0, 0, 2});
    parent->transform().SetPosition({10, 0, 0});
    // The child's offset (0, 0, 2) turns into (2, 0, 0) and is added to the parent's (10, 0, 0),
    // which gives (12, 0, 0).
    parent->transform().SetLocalEulerAngles({0, 90, 0});
    // Turning 90 degrees about up takes forward (+z) to +x.
    ExpectNear(child->transform().position(), {12, 0, 0});
    ExpectNear(parent->transform().forward(), {1, 0, 0});
    child->transform().SetParent(nullptr);
    ExpectNear(child->transform().position(), {12, 0, 0});
    // Here the child is at (12, 0, 0) in the world, and attaching it with the pose kept has to
    // work the local offset (0, 0, 2) out again.
    child->transform().SetParent(&parent->transform(), true);
    ExpectNear(child->transform().localPosition(), {0, 0, 2});
    // The child still hangs under the parent, so this would close a loop in the hierarchy.
    EXPECT_THROW(parent->transform().SetParent(&child->transform()), std::logic_error);
}

TEST(TransformTest, EulerRoundTrip) {
    for (Vec3 e : {Vec3(10, 20, 30), Vec3(0, 270, 0), Vec3(350, 5, 80)}) {
        const Vec3 back = EulerFromQuat(QuatFromEuler(e));
        const Quat a = QuatFromEuler(e), b = QuatFromEuler(back);
        // Different Euler angles can describe one rotation, so rotations are compared and not
        // angles. A quaternion and its negative are the same rotation too, hence the absolute
        // value of the dot product, which is 1 for equal ones.
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f);
    }
}

TEST(TransformTest, FindByPath) {
    test::TestEngine t;
    GameObject* root = GameObject::Create("Root");
    GameObject* a = GameObject::Create("A", &root->transform());
    GameObject* b = GameObject::Create("B", &a->transform());
    EXPECT_EQ(root->transform().Find("A/B"), &b->transform());
    EXPECT_EQ(root->transform().Find("A/C"), nullptr);
    EXPECT_EQ(b->transform().HierarchyPath(), "Root/A/B");
    // Transform::Find starts below the object it is called on, whereas this path begins with the
    // root's own name.
    EXPECT_EQ(GameObject::Find("Root/A/B"), b);
}

}  // namespace
}  // namespace dg
