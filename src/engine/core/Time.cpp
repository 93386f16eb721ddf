/*
 * Gives access to one shared TimeState, which the engine advances through detail::Clock(). Inside
 * a fixed step, deltaTime and time switch to the fixed values, while unscaled and real time do
 * not.
 */
#include "engine/core/Time.h"

#include <stdexcept>

namespace dg {

namespace detail {
TimeState& Clock() {
    static TimeState state;
    return state;
}
}  // namespace detail

using detail::Clock;

float Time::deltaTime() {
    return Clock().inFixedStep ? Clock().fixedDeltaTime : Clock().deltaTime;
}
float Time::unscaledDeltaTime() {
    return Clock().unscaledDeltaTime;
}
float Time::time() {
    return static_cast<float>(Clock().inFixedStep ? Clock().fixedTime : Clock().time);
}
// Keeps the precision that time() loses in its cast: near 100000 seconds, neighbouring floats are
// about 0.008 seconds apart.
double Time::timeAsDouble() {
    return Clock().inFixedStep ? Clock().fixedTime : Clock().time;
}
float Time::unscaledTime() {
    return static_cast<float>(Clock().unscaledTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(Clock().realtime);
}
double Time::realtimeAsDouble() {
    return Clock().realtime;
}
float Time::timeScale() {
    return Clock().timeScale;
}
void Time::SetTimeScale(float scale) {
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused too. The throw comes before the assignment, so the old scale stays.
    if (!(scale >= 0.0f) || scale > 100.0f)
        throw std::invalid_argument("time scale must be within 0 ... 100");
    Clock().timeScale = scale;
}
float Time::fixedDeltaTime() {
    return Clock().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float step) {
    // Zero is refused as well as negative steps and NaN.
    if (!(step > 0.0f)) throw std::invalid_argument("fixed step must be positive");
    Clock().fixedDeltaTime = step;
}
float Time::fixedTime() {
    return static_cast<float>(Clock().fixedTime);
}
bool Time::inFixedTimeStep() {
    return Clock().inFixedStep;
}
int64_t Time::frameCount() {
    return Clock().frameCount;
}
int64_t Time::droppedFixedSteps() {
    return Clock().droppedFixedSteps;
}

}  // namespace dg
