#pragma once

#include <cstdint>

namespace dg {

// The game clock. The engine advances it by exactly the dt each frame is stepped with.
class Time {
  public:
    // Scaled frame time; inside a fixed step it is the fixed step.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static double realtimeAsDouble();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float step);
    static float fixedTime();
    static bool inFixedTimeStep();
    static int64_t frameCount();
    // At most this much game time of fixed steps runs in one frame; the rest is dropped.
    static constexpr float kMaximumFixedTimePerFrame = 0.1f;
    static int64_t droppedFixedSteps();
};

namespace detail {
struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double realtime = 0.0;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0.0;
    double fixedAccumulator = 0.0;
    bool inFixedStep = false;
    int64_t frameCount = 0;
    int64_t droppedFixedSteps = 0;
};
TimeState& Clock();
}  // namespace detail

}  // namespace dg
