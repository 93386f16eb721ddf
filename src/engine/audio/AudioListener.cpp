/*
 * Keeps the game-wide volume, pause flags and list of enabled listeners in one static state, and
 * passes them on to the current AudioDevice. Each frame only the listener in use sends its
 * position and then updates the reverb zones for that place.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioReverbZone.h"
#include "engine/core/Transform.h"

namespace dg {
namespace {
struct ListenerState {
    float volume = 1.0f;
    bool pause = false;
    bool suspended = false;
    std::vector<AudioListener*> listeners;
};
ListenerState& State() {
    static ListenerState s;
    return s;
}
// Either flag is enough to pause, so restoring the window doesn't resume a game that paused its
// own sound.
void ApplyPause() {
    AudioDevice::Current().SetAllPaused(State().pause || State().suspended);
}
}  // namespace

float AudioListener::volume() {
    return State().volume;
}
void AudioListener::SetVolume(float v) {
    State().volume = std::clamp(v, 0.0f, 1.0f);
    AudioDevice::Current().SetMasterGain(State().volume);
}
bool AudioListener::pause() {
    return State().pause;
}
void AudioListener::SetPause(bool paused) {
    State().pause = paused;
    ApplyPause();
}
bool AudioListener::suspended() {
    return State().suspended;
}
void AudioListener::SetSuspended(bool s) {
    State().suspended = s;
    ApplyPause();
}

AudioListener* AudioListener::current() {
    auto& l = State().listeners;
    return l.empty() ? nullptr : l.back();
}

// Removing it first avoids a duplicate and moves a listener enabled again to the back, where
// current() looks.
void AudioListener::OnEnable() {
    auto& l = State().listeners;
    std::erase(l, this);
    l.push_back(this);
}
void AudioListener::OnDisable() {
    std::erase(State().listeners, this);
}
AudioListener::~AudioListener() {
    std::erase(State().listeners, this);
}

void AudioListener::LateUpdate() {
    if (current() != this) return;
    const Transform& t = transform();
    AudioDevice::Current().SetListener(t.position(), t.forward(), t.up());
    AudioReverbZone::UpdateAt(t.position());
}

}  // namespace dg
