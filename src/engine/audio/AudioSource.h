#pragma once

#include <array>
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace dg {

class AudioClip;

// Plays a clip, in 2D (`spatialBlend` 0: the same everywhere) or from its object's position (1: fading
// between `minDistance` and `maxDistance` from the listener). Its state (playing, time, volume, pitch)
// is kept here, the same with or without a sound device, so tests can check it. Sounds play in real
// time: a paused game (time scale 0) does not stop them; disabling the source does, and enabling a
// source that plays on wake starts it again.
class AudioSource final : public Component {
  public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    float spatialBlend = 0.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays a clip once over whatever plays, at volume × volumeScale (several at a time).
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);
    // True while the clip or a one-shot plays (also while the whole game's audio is paused).
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Seconds into the clip.
    float time() const { return time_; }
    void SetTime(float seconds);
    int oneShotsPlaying() const;

    // Plays a clip once at a point in the world, from a temporary object.
    static void PlayClipAtPoint(std::shared_ptr<AudioClip> clip, const Vec3& position, float volume = 1.0f);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;
    ~AudioSource() override;

    static void Reflect();

  private:
    void Advance(float dt);
    void PushParams();
    // The voice on the current device (made on demand); -1 when the device has none free.
    int Voice();
    VoiceParams Params() const;

    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float remaining = 0.0f;
    };
    std::array<OneShot, 8> oneShots_{};
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0.0f;
    int voice_ = -1;
    const void* voiceDevice_ = nullptr;  // the device the voice belongs to
};

}  // namespace dg
