/*
 * Plays clips through a voice of the current AudioDevice while keeping its own clock and flags,
 * which go on even when no voice is free. Play sets the state and starts the voice, Update
 * advances the clock, and LateUpdate sends gain, pitch and position. A voice number means
 * something only on the device that made it, so each use first compares voiceDevice_ with the
 * current device.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace dg {

// Makes a new voice when the device has changed. A -1 is remembered too, so the same device isn't
// asked again until OnDisable clears voiceDevice_.
int AudioSource::Voice() {
    AudioDevice& d = AudioDevice::Current();
    if (voiceDevice_ != &d) {
        voice_ = d.CreateVoice();
        voiceDevice_ = &d;
    }
    return voice_;
}

// The pitch limits match those in Advance, so the device and the source's own clock run at one
// speed. spatialBlend acts as a switch at 0.5.
VoiceParams AudioSource::Params() const {
    VoiceParams p;
    p.gain = mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    p.pitch = std::clamp(pitch, 0.05f, 4.0f);
    p.spatial = spatialBlend >= 0.5f;
    p.position = transform().position();
    p.minDistance = std::max(0.01f, minDistance);
    p.maxDistance = std::max(p.minDistance, maxDistance);
    return p;
}

void AudioSource::Play() {
    if (!clip) return;
    playing_ = true;
    paused_ = false;
    time_ = 0.0f;
    if (!isActiveAndEnabled()) return;
    const int v = Voice();
    if (v < 0) return;
    AudioDevice& d = AudioDevice::Current();
    // Set before the start, so the first samples already have the right gain and place.
    d.SetParams(v, Params());
    d.Play(v, *clip, loop, 0.0f);
}

// Also forgets the one-shots, so isPlaying is false right after.
void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
    for (auto& s : oneShots_)
        s = {};
    if (voice_ >= 0 && voiceDevice_ == &AudioDevice::Current()) AudioDevice::Current().Stop(voice_);
}

void AudioSource::Pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    if (voice_ >= 0 && voiceDevice_ == &AudioDevice::Current())
        AudioDevice::Current().SetPaused(voice_, true);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    if (voice_ >= 0 && voiceDevice_ == &AudioDevice::Current())
        AudioDevice::Current().SetPaused(voice_, false);
}

void AudioSource::SetTime(float seconds) {
    if (!clip) return;
    time_ = std::clamp(seconds, 0.0f, clip->length());
    if (playing_ && voice_ >= 0 && voiceDevice_ == &AudioDevice::Current()) {
        // Seeking starts the clip again at the new place, so a paused source has to be paused once
        // more.
        AudioDevice::Current().Play(voice_, *clip, loop, time_);
        if (paused_) AudioDevice::Current().SetPaused(voice_, true);
    }
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    // The slot closest to finishing gives way when all are busy.
    auto slot = std::min_element(oneShots_.begin(), oneShots_.end(), [](const OneShot& a, const OneShot& b) {
        // Free slots hold 0 and so are taken before busy ones.
        return a.remaining < b.remaining;
    });
    // Real seconds, not clip seconds: a 2 s clip at pitch 2 lasts 1 s.
    slot->remaining = oneShot->length() / std::clamp(pitch, 0.05f, 4.0f);
    VoiceParams p = Params();
    p.gain *= std::max(0.0f, volumeScale);
    AudioDevice::Current().PlayOneShot(*oneShot, p);
    slot->clip = std::move(oneShot);
}

bool AudioSource::isPlaying() const {
    return (playing_ && !paused_) || oneShotsPlaying() > 0;
}

int AudioSource::oneShotsPlaying() const {
    int n = 0;
    for (const auto& s : oneShots_)
        if (s.clip && s.remaining > 0.0f) ++n;
    return n;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

// Stop needs the voice, so it comes before the voice is given back. Clearing both fields makes the
// next Play ask for a new one.
void AudioSource::OnDisable() {
    Stop();
    if (voice_ >= 0 && voiceDevice_ == &AudioDevice::Current()) AudioDevice::Current().DestroyVoice(voice_);
    voice_ = -1;
    voiceDevice_ = nullptr;
}

AudioSource::~AudioSource() {
    if (voice_ >= 0 && voiceDevice_ == &AudioDevice::Current()) AudioDevice::Current().DestroyVoice(voice_);
}

void AudioSource::Advance(float dt) {
    if (AudioListener::pause() || AudioListener::suspended() || dt <= 0.0f) return;
    const float rate = std::clamp(pitch, 0.05f, 4.0f);
    for (auto& s : oneShots_)
        if (s.clip) {
            // Pitch was already counted when the slot was filled, so this runs in plain seconds,
            // while time_ below moves by dt times the pitch.
            s.remaining -= dt;
            if (s.remaining <= 0.0f) s = {};
        }
    if (!playing_ || paused_ || !clip) return;
    time_ += dt * rate;
    const float len = clip->length();
    if (time_ >= len) {
        if (loop && len > 0.0f) {
            // Works for steps longer than the clip too: 4.5 s into a 2 s loop is 0.5 s.
            time_ = std::fmod(time_, len);
        } else {
            playing_ = false;
            time_ = 0.0f;
        }
    }
}

void AudioSource::Update() {
    Advance(Time::unscaledDeltaTime());
}

void AudioSource::LateUpdate() {
    PushParams();
}

void AudioSource::PushParams() {
    if (!playing_ || voice_ < 0 || voiceDevice_ != &AudioDevice::Current()) return;
    AudioDevice::Current().SetParams(voice_, Params());
}

namespace {
// Removes its object once its sound has played.
class OneShotPlayer final : public Component {
  public:
    float remaining = 0.0f;
    void Update() override {
        remaining -= Time::unscaledDeltaTime();
        if (remaining <= 0.0f) GameObject::Destroy(&gameObject());
    }
};
}  // namespace

void AudioSource::PlayClipAtPoint(std::shared_ptr<AudioClip> clip, const Vec3& position, float volume) {
    if (!clip) return;
    GameObject* o = GameObject::Create("One shot audio");
    o->transform().SetPosition(position);
    auto* s = o->AddComponent<AudioSource>();
    s->clip = clip;
    s->spatialBlend = 1.0f;
    s->volume = volume;
    s->playOnAwake = false;
    s->Play();
    // Set at once, because a player left at 0 would remove the object on its first update. The
    // extra 0.1 s gives the sound time to end.
    o->AddComponent<OneShotPlayer>()->remaining = clip->length() + 0.1f;
}

}  // namespace dg
