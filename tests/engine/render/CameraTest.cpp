/*
 * Checks the camera's mapping between world and screen, its aspect ratio, and which camera counts
 * as the main one. The fixture fixes the screen at 1280 x 720, so expected pixels can be written
 * as numbers, and Make builds a camera on an object of its own. Screen points carry the distance
 * in front of the camera as z, which is what lets them be turned back into world points.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "support/TestEngine.h"

namespace dg {
namespace {

class CameraTest : public ::testing::Test {
  protected:
    // The engine member is built before this body runs, so the size is set with the engine already
    // there.
    CameraTest() { Screen::SetSize(1280, 720); }
    test::TestEngine t;
    Camera* Make(const char* name, float depth, const char* tag = nullptr) {
        GameObject* o = GameObject::Create(name);
        if (tag) o->SetTag(tag);
        auto* c = o->AddComponent<Camera>();
        c->depth = depth;
        return c;
    }
};

TEST_F(CameraTest, PointsInFrontLandOnScreenWhereExpected) {
    Camera* c = Make("Cam", 0);
    c->transform().SetPosition({0, 1, -10});
    // The point is level with the camera and 10 units ahead of it, from z = -10 to 0. It lands in
    // the middle, (640, 360), with depth 10.
    const Vec3 centre = c->WorldToScreenPoint({0, 1, 0});
    EXPECT_NEAR(centre.x, 640.0f, 0.01f);
    EXPECT_NEAR(centre.y, 360.0f, 0.01f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f) << "z is the distance in front";
    const Vec3 right = c->WorldToScreenPoint({1, 2, 0});
    EXPECT_GT(right.x, 640.0f) << "+X is to the right";
    EXPECT_GT(right.y, 360.0f) << "+Y is up (screen origin bottom-left)";
    EXPECT_LT(c->WorldToScreenPoint({0, 1, -20}).z, 0.0f) << "behind the camera";
}

TEST_F(CameraTest, ScreenPointsRoundTripThroughTheWorld) {
    Camera* c = Make("Cam", 0);
    c->transform().SetPosition({3, 2, -5});
    c->transform().SetEulerAngles({15, 30, 0});
    for (const Vec3 world : {Vec3(3, 1, 4), Vec3(-2, 0, 8), Vec3(5, 3, 2)}) {
        const Vec3 s = c->WorldToScreenPoint(world);
        // s.z holds the depth, without which a pixel would stand for a whole line of world points.
        const Vec3 back = c->ScreenToWorldPoint(s);
        EXPECT_NEAR(glm::length(back - world), 0.0f, 1e-3f);
        const Ray ray = c->ScreenPointToRay({s.x, s.y});
        // The nearest point on the ray: the dot product is the distance along it, which holds for
        // a direction of length 1. If the ray passes through the point, the two coincide.
        const Vec3 onRay = ray.origin + ray.direction * glm::dot(world - ray.origin, ray.direction);
        EXPECT_NEAR(glm::length(onRay - world), 0.0f, 1e-3f) << "the ray passes through the point";
    }
}

TEST_F(CameraTest, AspectFollowsTheTarget) {
    Camera* c = Make("Cam", 0);
    EXPECT_FLOAT_EQ(c->aspect(), 1280.0f / 720.0f);
    // The texture takes over from the screen: 256 / 512 gives 0.5, where the screen gave about
    // 1.78.
    c->targetTexture = std::make_shared<RenderTexture>(256, 512);
    EXPECT_FLOAT_EQ(c->aspect(), 0.5f);
    EXPECT_EQ(c->pixelWidth(), 256);
}

TEST_F(CameraTest, MainIsTheTaggedEnabledCameraWithLowestDepth) {
    Camera* plain = Make("Plain", -5);
    Camera* back = Make("Back", 2, "MainCamera");
    Camera* front = Make("Front", 1, "MainCamera");
    // "Plain" has the lowest depth, -5, but no tag. The tag counts first, and depth decides only
    // between the tagged two, 1 against 2.
    EXPECT_EQ(Camera::main(), front);
    front->SetEnabled(false);
    EXPECT_EQ(Camera::main(), back);
    back->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), plain) << "no tagged camera left: any enabled one";
    GameObject::DestroyImmediate(&plain->gameObject());
    // "Back" and "Front" still exist here, one inactive and the other disabled, and neither may be
    // returned.
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace dg
