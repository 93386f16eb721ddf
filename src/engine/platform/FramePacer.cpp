#include "engine/platform/FramePacer.h"

#include <algorithm>
#include <thread>

#include "engine/core/Application.h"

namespace dg {

FramePacer::FramePacer() : last_(std::chrono::steady_clock::now()), next_(last_) {}

int FramePacer::EffectiveRate() {
    const int r = Application::targetFrameRate();
    return r > 0 ? std::min(r, 1000) : 60;
}

float FramePacer::Wait() {
    using namespace std::chrono;
    const auto now = steady_clock::now();
    lastWork_ = duration<float>(now - last_).count();
    const auto period = duration_cast<steady_clock::duration>(duration<double>(1.0 / EffectiveRate()));
    next_ += period;
    // Fell far behind (a stall, a minimised window): start counting afresh rather than racing to catch up.
    if (next_ < now - period * 2) next_ = now;
    if (next_ > now) {
        // Sleep most of the way, then yield for the last fraction to land close to the mark.
        const auto sleepUntil = next_ - microseconds(500);
        if (sleepUntil > now) std::this_thread::sleep_until(sleepUntil);
        while (steady_clock::now() < next_)
            std::this_thread::yield();
    }
    const auto end = steady_clock::now();
    const float dt = duration<float>(end - last_).count();
    last_ = end;
    return std::clamp(dt, 0.0f, 0.1f);
}

}  // namespace dg
