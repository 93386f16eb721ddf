/*
 * Runs moves and rotations of a parented object on a test engine in fixed steps of 1/50 s, then
 * reads the transform back. A tween is started with a static Tween call and advances only as the
 * engine steps, so the tests alternate between starting, running for some seconds and checking.
 * Mid-way checks allow for about one step of motion, while end checks expect the target itself.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/ObjectTween.h"
#include "support/TestEngine.h"

namespace dg {
namespace {

constexpr float kDt = 1.0f / 50.0f;

void ExpectVec(const Vec3& a, const Vec3& b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

class ObjectTweenTest : public ::testing::Test {
  protected:
    // Declared first, so the engine exists before the two objects are created and outlives the
    // fixture's other members.
    test::TestEngine t;
    GameObject* parent = GameObject::Create("Parent");
    GameObject* o = GameObject::Create("Mover", &parent->transform());
    void Run(float seconds) { t.engine().RunSeconds(seconds, kDt); }
};

TEST_F(ObjectTweenTest, LocalMoveFollowsItsCurveAndEndsOnTheTarget) {
    parent->transform().SetPosition({100, 0, 0});
    TweenOptions opt;
    opt.ease = Ease::Linear;
    opt.space = TweenSpace::Local;
    Tween::MoveTo(o, {10, 0, 0}, 1.0f, opt);
    t.engine().Step(kDt);  // the tweener starts
    Run(0.5f);
    // At 10 units per second one step covers 0.2, so the tolerance lets the tween be a single step
    // early or late.
    EXPECT_NEAR(o->transform().localPosition().x, 5.0f, 0.21f);
    Run(0.6f);
    ExpectVec(o->transform().localPosition(), {10, 0, 0}, 1e-5f);
    EXPECT_FALSE(Tween::IsMoving(o));
}

TEST_F(ObjectTweenTest, WorldMoveOfOneAxisKeepsTheOthers) {
    parent->transform().SetPosition({100, 0, 0});
    o->transform().SetPosition({101, 2, 3});
    TweenOptions opt;
    // With x and z switched off, the zeros given for them in the target must be ignored: only y
    // changes, from 2 to 1.
    opt.x = false;
    opt.z = false;
    Tween::MoveTo(o, {0, 1.0f, 0}, 0.5f, opt);
    Run(0.7f);
    ExpectVec(o->transform().position(), {101, 1, 3});
}

TEST_F(ObjectTweenTest, ANewMoveReplacesTheRunningOne) {
    Tween::MoveTo(o, {10, 0, 0}, 1.0f, "linear", TweenSpace::Local);
    Run(0.3f);
    Tween::MoveTo(o, {-4, 0, 0}, 0.5f, "easeInOutCubic", TweenSpace::Local);
    // This runs past the end of both moves (0.3 + 1.0 s against 1.0 s), so a first move still
    // alive would pull x towards 10.
    Run(1.0f);
    ExpectVec(o->transform().localPosition(), {-4, 0, 0});
}

TEST_F(ObjectTweenTest, RotationTurnsTheShortWayRound) {
    o->transform().SetLocalEulerAngles({0, 350, 0});
    TweenOptions opt;
    opt.ease = Ease::Linear;
    opt.space = TweenSpace::Local;
    Tween::RotateTo(o, {0, 10, 0}, 1.0f, opt);
    t.engine().Step(kDt);
    Run(0.5f);
    // Half way from 350 to 10 is 0, which may read back as just under 360 or just over 0, so both
    // sides are accepted.
    const float y = o->transform().localEulerAngles().y;
    EXPECT_TRUE(y > 355.0f || y < 5.0f) << y;  // through 0, not through 180
    Run(0.6f);
    EXPECT_NEAR(o->transform().localEulerAngles().y, 10.0f, 1e-2f);
}

TEST_F(ObjectTweenTest, PingPongLoopsWithoutEnd) {
    TweenOptions opt;
    opt.ease = Ease::Linear;
    opt.space = TweenSpace::Local;
    opt.loop = TweenLoop::PingPong;
    Tween::MoveTo(o, {0, 2, 0}, 1.0f, opt);
    t.engine().Step(kDt);
    Run(1.5f);  // there and half way back
    EXPECT_NEAR(o->transform().localPosition().y, 1.0f, 0.05f);
    // A round trip takes 2 s, so 10 s is five of them and the phase is the same as before: y is 1
    // again.
    Run(10.0f);  // five more passes: back at the start
    EXPECT_NEAR(o->transform().localPosition().y, 1.0f, 0.05f);
    EXPECT_TRUE(Tween::IsMoving(o));
}

TEST_F(ObjectTweenTest, StopLeavesTheObjectWhereItIs) {
    Tween::MoveTo(o, {10, 0, 0}, 1.0f, "linear", TweenSpace::Local);
    Tween::RotateTo(o, {0, 90, 0}, 1.0f, "linear", TweenSpace::Local);
    Run(0.5f);
    Tween::Stop(o);
    const Vec3 p = o->transform().localPosition();
    Run(1.0f);
    ExpectVec(o->transform().localPosition(), p, 0.0f);
    EXPECT_FALSE(Tween::IsMoving(o));
    EXPECT_FALSE(Tween::IsRotating(o));
}

TEST_F(ObjectTweenTest, GameTimeTweensWaitWhilePausedAndRealTimeOnesDoNot) {
    GameObject* other = GameObject::Create("Other");
    TweenOptions real;
    real.ignoreTimeScale = true;
    real.space = TweenSpace::Local;
    Tween::MoveTo(o, {10, 0, 0}, 0.5f, "linear", TweenSpace::Local);
    Tween::MoveTo(other, {10, 0, 0}, 0.5f, real);
    Time::SetTimeScale(0.0f);
    Run(1.0f);
    // No step follows the return to normal speed, so the checks still see the positions reached
    // during the pause.
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(o->transform().localPosition().x, 0.0f);
    EXPECT_EQ(other->transform().localPosition().x, 10.0f);
}

TEST_F(ObjectTweenTest, AnUnknownCurveNameIsLoggedAndTheDefaultUsed) {
    // The capture has to exist before MoveTo, which logs the bad name during the call itself.
    LogCapture log;
    Tween::MoveTo(o, {1, 0, 0}, 0.2f, "easeSideways", TweenSpace::Local);
    EXPECT_TRUE(log.Contains("easeSideways"));
    Run(0.5f);
    EXPECT_EQ(o->transform().localPosition().x, 1.0f);
}

}  // namespace
}  // namespace dg
