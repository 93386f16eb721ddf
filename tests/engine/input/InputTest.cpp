/*
 * Feeds raw device events into the static Input and checks what the game reads after the next
 * engine step. A typical test sets a key, stick, touch or mouse button, runs a frame and then
 * queries, because edges, phases and axis ramps move on once per frame. Input is shared by the
 * whole process, so the fixture resets it around each test. The last test puts a fake backend in
 * place of the direct setter calls.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputBackend.h"
#include "support/TestEngine.h"

namespace dg {
namespace {

// Fifty frames make one second; the expected axis values below follow from this step.
constexpr float kDt = 0.02f;

class InputTest : public ::testing::Test {
  protected:
    // The member t is built before this body runs and destroyed after the destructor's, so both
    // resets happen while the engine exists.
    InputTest() { Input::Reset(); }
    ~InputTest() override { Input::Reset(); }
    void Frame() { t.engine().Step(kDt); }
    test::TestEngine t;
};

TEST_F(InputTest, KeyEdgesLastOneFrame) {
    Frame();
    Input::SetKey(Key::W, true);
    Frame();
    EXPECT_TRUE(Input::GetKey(Key::W));
    EXPECT_TRUE(Input::GetKeyDown(Key::W));
    Frame();
    EXPECT_TRUE(Input::GetKey(Key::W));
    EXPECT_FALSE(Input::GetKeyDown(Key::W));
    Input::SetKey(Key::W, false);
    Frame();
    EXPECT_FALSE(Input::GetKey(Key::W));
    EXPECT_TRUE(Input::GetKeyUp(Key::W));
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(Key::W));
}

TEST_F(InputTest, ATapBetweenTwoFramesIsBothDownAndUp) {
    Frame();
    Input::SetKey(Key::Space, true);
    // The key is already up when the frame looks, so its state alone would hide the tap; both
    // edges have to be remembered until then.
    Input::SetKey(Key::Space, false);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(Input::GetKeyUp(Key::Space));
    EXPECT_FALSE(Input::GetKey(Key::Space));
}

TEST_F(InputTest, KeyNames) {
    EXPECT_EQ(KeyFromName("W"), Key::W);
    // The lower-case spelling is accepted as well.
    EXPECT_EQ(KeyFromName("space"), Key::Space);
    EXPECT_EQ(KeyFromName("LeftShift"), Key::LeftShift);
    EXPECT_EQ(KeyFromName("Escape"), Key::Escape);
    EXPECT_EQ(KeyFromName("Up"), Key::Up);
    EXPECT_EQ(KeyFromName("Alpha3"), Key::Alpha3);
    EXPECT_FALSE(KeyFromName("Hyper"));
    EXPECT_EQ(KeyName(Key::LeftShift), "LeftShift");
}

// Horizontal: sensitivity 3 and gravity 3 per second, snapping through zero.
TEST_F(InputTest, AxesRampWithTheTimeTheKeysAreHeld) {
    Frame();
    Input::SetKey(Key::D, true);
    for (int i = 0; i < 5; ++i)
        Frame();  // 0.1 s
    EXPECT_NEAR(Input::GetAxis(InputAxis::Horizontal), 0.3f, 1e-4f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    for (int i = 0; i < 20; ++i)
        Frame();
    // Another 0.4 s would add 1.2 to the 0.3, so the value is held at exactly 1.
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    Input::SetKey(Key::D, false);
    for (int i = 0; i < 5; ++i)
        Frame();
    // Five frames of release take off 3 · 0.1 = 0.3 from 1.
    EXPECT_NEAR(Input::GetAxis(InputAxis::Horizontal), 0.7f, 1e-4f);
    // Reversing snaps to zero first, then ramps the other way.
    Input::SetKey(Key::Left, true);
    Frame();
    // One frame adds 3 · 0.02 = 0.06 towards the left. Without the snap the axis would read 0.64.
    EXPECT_NEAR(Input::GetAxis(InputAxis::Horizontal), -0.06f, 1e-4f);
}

TEST_F(InputTest, AxesAdvanceAlsoWhenNobodyReadsThem) {
    Frame();
    Input::SetKey(Key::W, true);
    for (int i = 0; i < 10; ++i)
        Frame();  // 0.2 s, unread
    // 3 · 0.2 = 0.6: the ramp belongs to the frame step and not to the getter, or the first read
    // would find it behind.
    EXPECT_NEAR(Input::GetAxis(InputAxis::Vertical), 0.6f, 1e-4f);
}

TEST_F(InputTest, JumpIsSpaceOrTheGamepadsA) {
    Frame();
    Input::SetKey(Key::Space, true);
    Frame();
    EXPECT_TRUE(Input::GetButtonDown(InputAxis::Jump));
    EXPECT_EQ(Input::GetAxis("Jump"), 1.0f);
    // Space is let go before the gamepad's button goes down, so the final check can be met only by
    // the gamepad.
    Input::SetKey(Key::Space, false);
    Input::SetGamepadConnected(true);
    Input::SetGamepadButton(GamepadButton::A, true);
    Frame();
    EXPECT_TRUE(Input::GetButton(InputAxis::Jump));
}

TEST_F(InputTest, GamepadStickHasADeadZoneAndReachesOne) {
    Input::SetGamepadConnected(true);
    Input::SetGamepadAxis(GamepadAxis::LeftX, 0.1f);
    Frame();
    // A deflection of 0.1 lies inside the dead zone and has to read as exactly zero, so a stick at
    // rest causes no drift.
    EXPECT_EQ(Input::GetAxis(InputAxis::Horizontal), 0.0f);
    Input::SetGamepadAxis(GamepadAxis::LeftX, -1.0f);
    Frame();
    // Full deflection still gives exactly -1 despite the dead zone, and in a single frame: the
    // stick is not ramped as keys are.
    EXPECT_EQ(Input::GetAxis(InputAxis::Horizontal), -1.0f);
    // The stick was last reported at full deflection; unplugging must not leave the axis stuck
    // there.
    Input::SetGamepadConnected(false);
    Frame();
    EXPECT_EQ(Input::GetAxis(InputAxis::Horizontal), 0.0f);
}

TEST_F(InputTest, TouchesGoThroughTheirPhases) {
    Frame();
    // The first argument is the finger's id, which is separate from its index in the list: finger
    // 3 gets index 0 and finger 7 index 1.
    Input::TouchDown(3, {100, 200});
    Input::TouchDown(7, {500, 200});
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 7);
    Input::TouchMove(3, {110, 190});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // From (100, 200) to (110, 190). Finger 7 had no event in this frame and so counts as
    // stationary.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(10, -10));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    Input::TouchUp(3, {110, 190});
    Frame();
    // A lifted finger stays listed for one more frame so that its Ended phase can be read. After
    // that it is dropped and finger 7 moves up to index 0.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
}

TEST_F(InputTest, TheHeldMouseIsAPointer) {
    Frame();
    Input::SetMousePosition({40, 50});
    Frame();
    // Moving the mouse with no button held makes no pointer.
    EXPECT_EQ(Input::pointerCount(), 0);
    Input::SetMouseButton(0, true);
    Frame();
    ASSERT_EQ(Input::pointerCount(), 1);
    EXPECT_EQ(Input::GetPointer(0).fingerId, kMouseFingerId);
    EXPECT_EQ(Input::GetPointer(0).phase, TouchPhase::Began);
    Input::SetMousePosition({60, 50});
    Frame();
    EXPECT_EQ(Input::GetPointer(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetPointer(0).deltaPosition, Vec2(20, 0));
    Input::SetMouseButton(0, false);
    Frame();
    // As with touches, the released mouse stays for one frame to report Ended.
    ASSERT_EQ(Input::pointerCount(), 1);
    EXPECT_EQ(Input::GetPointer(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::pointerCount(), 0);
}

TEST_F(InputTest, AccelerationIsEmulatedFromKeysUntilASensorReports) {
    EXPECT_FALSE(Input::accelerometerAvailable());
    Frame();
    Input::SetKey(Key::Right, true);
    for (int i = 0; i < 50; ++i)
        Frame();
    // One second of holding the key brings x to its full 1, while z stays at -1.
    EXPECT_EQ(Input::acceleration(), Vec3(1, 0, -1));
    Input::SetAcceleration({0.25f, -0.5f, -0.8f});
    EXPECT_TRUE(Input::accelerometerAvailable());
    // Right is still held and no frame has run since the report, so sensor values replace the
    // emulated ones at once.
    EXPECT_EQ(Input::acceleration(), Vec3(0.25f, -0.5f, -0.8f));
}

TEST_F(InputTest, PumpAsksTheBackend) {
    struct Fake final : InputBackend {
        int pumps = 0;
        void Pump() override {
            ++pumps;
            Input::SetKey(Key::A, true);
        }
        bool hasAccelerometer() const override { return true; }
    } fake;
    Input::SetBackend(&fake);
    // Has to come before the frame, which turns the key set by the backend into a down edge. The
    // count of 1 below also shows that the frame does not pump by itself.
    Input::Pump();
    Frame();
    EXPECT_EQ(fake.pumps, 1);
    EXPECT_TRUE(Input::GetKeyDown(Key::A));
    EXPECT_TRUE(Input::accelerometerAvailable());
    // The backend is a local variable, so Input has to let go of it before the test returns.
    Input::SetBackend(nullptr);
}

}  // namespace
}  // namespace dg
