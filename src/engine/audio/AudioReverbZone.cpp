/*
 * Chooses one reverb for the listener's place from a static list of enabled zones. The zones
 * register themselves on enabling and leave on disabling or destruction, so the list holds no dead
 * pointers. UpdateAt compares their strengths and remembers the winner.
 */
#include "engine/audio/AudioReverbZone.h"

#include <algorithm>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Transform.h"

namespace dg {
namespace {
struct ZoneState {
    std::vector<AudioReverbZone*> zones;
    ReverbPreset preset = ReverbPreset::Off;
    float mix = 0.0f;
};
ZoneState& State() {
    static ZoneState s;
    return s;
}
}  // namespace

float AudioReverbZone::MixAt(const Vec3& listenerPosition) const {
    const float d = glm::length(listenerPosition - transform().position());
    if (d <= minDistance) return 1.0f;
    // Limits in the wrong order give a hard edge at minDistance and never reach the division
    // below. With 10 and 15, a distance of 12 gives 0.6.
    if (d >= maxDistance || maxDistance <= minDistance) return 0.0f;
    return 1.0f - (d - minDistance) / (maxDistance - minDistance);
}

ReverbPreset AudioReverbZone::currentPreset() {
    return State().preset;
}
float AudioReverbZone::currentMix() {
    return State().mix;
}

void AudioReverbZone::OnEnable() {
    auto& z = State().zones;
    if (std::find(z.begin(), z.end(), this) == z.end()) z.push_back(this);
}
void AudioReverbZone::OnDisable() {
    std::erase(State().zones, this);
}
AudioReverbZone::~AudioReverbZone() {
    std::erase(State().zones, this);
}

void AudioReverbZone::UpdateAt(const Vec3& listenerPosition) {
    ZoneState& s = State();
    ReverbPreset preset = ReverbPreset::Off;
    float mix = 0.0f;
    for (const AudioReverbZone* z : s.zones) {
        const float m = z->reverbPreset == ReverbPreset::Off ? 0.0f : z->MixAt(listenerPosition);
        // On a tie the zone enabled first stays, as only a greater mix wins.
        if (m > mix) {
            mix = m;
            preset = z->reverbPreset;
        }
    }
    // The device hears only of changes.
    if (preset != s.preset || mix != s.mix) AudioDevice::Current().SetReverb(preset, mix);
    s.preset = preset;
    s.mix = mix;
}

}  // namespace dg
