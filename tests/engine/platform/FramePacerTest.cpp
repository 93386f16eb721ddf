/*
 * Measures the frame pacer against the real clock and checks the two-step switch to full screen.
 * The target rate and the screen state are static, so each test puts them back at its end.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/Application.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/Screen.h"

namespace dg {
namespace {

TEST(FramePacer, HoldsFramesToTheTargetRate) {
    Application::SetTargetFrameRate(100);
    FramePacer pacer;
    const auto start = std::chrono::steady_clock::now();
    float total = 0.0f;
    for (int i = 0; i < 20; ++i)
        total += pacer.Wait();
    const float elapsed = std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count();
    // Twenty frames of 10 ms make 0.2 s; the bound leaves 5 ms for timer error.
    EXPECT_GE(elapsed, 0.195f) << "twenty frames at 100 a second take a fifth of a second at least";
    EXPECT_NEAR(total, elapsed, 0.02f) << "each frame reports the time it took";
    Application::SetTargetFrameRate(-1);
}

TEST(FramePacer, AStallIsReportedAsAtMostATenthOfASecond) {
    Application::SetTargetFrameRate(60);
    FramePacer pacer;
    // Gives the next Wait a frame start to measure the stall from.
    pacer.Wait();
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    // The reported step is capped so that a stall of 0.25 s does not reach the game as one huge
    // step, while lastWorkSeconds keeps the real length.
    EXPECT_FLOAT_EQ(pacer.Wait(), 0.1f);
    EXPECT_GE(pacer.lastWorkSeconds(), 0.25f);
    Application::SetTargetFrameRate(-1);
    EXPECT_EQ(FramePacer::EffectiveRate(), 60) << "no target set: 60";
}

TEST(Screen, FullScreenRequestsWaitForTheWindow) {
    Screen::SetFullScreenState(false);
    // Only records the wish; fullScreen() follows SetFullScreenState, which stands for the
    // window's answer here.
    Screen::SetFullScreen(true);
    EXPECT_TRUE(Screen::fullScreenRequested());
    EXPECT_FALSE(Screen::fullScreen()) << "until the window has switched";
    Screen::SetFullScreenState(true);
    EXPECT_TRUE(Screen::fullScreen());
    Screen::SetFullScreenState(false);
}

}  // namespace
}  // namespace dg
