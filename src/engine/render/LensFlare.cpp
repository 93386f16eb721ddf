/*
 * Fades a flare in and out after the renderer's verdicts and keeps it listed in RenderWorld while
 * enabled. ReportSeen stamps each verdict with its frame, and LateUpdate follows it only while
 * that stamp is fresh.
 */
#include "engine/render/LensFlare.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/RenderWorld.h"

namespace dg {

void LensFlare::ReportSeen(bool seen) {
    seen_ = seen;
    seenFrame_ = Time::frameCount();
}

void LensFlare::LateUpdate() {
    // A verdict older than a frame or two means no renderer looks at the flare.
    const bool judged = Time::frameCount() - seenFrame_ <= 2;
    const float target = !judged || seen_ ? 1.0f : 0.0f;
    const float step = std::max(0.01f, fadeSpeed) * Time::unscaledDeltaTime();
    // Clamping at the target prevents overshoot; at speed 3 a full fade takes a third of a second.
    visibility_ =
        target > visibility_ ? std::min(target, visibility_ + step) : std::max(target, visibility_ - step);
}

void LensFlare::OnEnable() {
    RenderWorld::Get().lensFlares.Add(this);
}
void LensFlare::OnDisable() {
    RenderWorld::Get().lensFlares.Remove(this);
    visibility_ = 0.0f;
    // Makes the old verdict stale for the next enabling.
    seenFrame_ = -1000;
}
LensFlare::~LensFlare() {
    RenderWorld::Get().lensFlares.Remove(this);
}

}  // namespace dg
