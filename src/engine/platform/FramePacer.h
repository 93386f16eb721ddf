#pragma once

#include <chrono>

namespace dg {

// Keeps the main loop at the target frame rate (Application::targetFrameRate(); 60 when unset) and
// measures each frame's real duration.
class FramePacer {
  public:
    FramePacer();
    // Waits until the next frame is due; returns the seconds since the previous call (at most 0.1).
    float Wait();
    // The real seconds the last frame's work took, before waiting.
    float lastWorkSeconds() const { return lastWork_; }
    static int EffectiveRate();

  private:
    std::chrono::steady_clock::time_point last_;
    std::chrono::steady_clock::time_point next_;
    float lastWork_ = 0.0f;
};

}  // namespace dg
