#pragma once

#include <memory>

#include "engine/math/Math.h"

namespace dg {

class AudioClip;
enum class ReverbPreset : int;

// How a voice sounds this frame.
struct VoiceParams {
    float gain = 1.0f;
    float pitch = 1.0f;
    bool spatial = false;
    Vec3 position{0.0f};
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
};

// The sound device behind the audio sources: OpenAL Soft, or the null device (silent) for tests and
// headless runs. Sources keep their own state; the device only mirrors it.
class AudioDevice {
  public:
    virtual ~AudioDevice();
    // The installed device, or a shared null device.
    static AudioDevice& Current();
    static void Install(std::unique_ptr<AudioDevice> device);
    static std::unique_ptr<AudioDevice> Uninstall();

    virtual const char* name() const = 0;
    // A voice plays one clip at a time; -1 when none is free.
    virtual int CreateVoice() = 0;
    virtual void DestroyVoice(int voice) = 0;
    virtual void Play(int voice, const AudioClip& clip, bool loop, float offsetSeconds) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetPaused(int voice, bool paused) = 0;
    virtual void SetParams(int voice, const VoiceParams& params) = 0;
    // Fire and forget.
    virtual void PlayOneShot(const AudioClip& clip, const VoiceParams& params) = 0;
    virtual void SetListener(const Vec3& position, const Vec3& forward, const Vec3& up) = 0;
    virtual void SetMasterGain(float gain) = 0;
    // Pauses or resumes every voice together.
    virtual void SetAllPaused(bool paused) = 0;
    virtual void SetReverb(ReverbPreset preset, float mix) = 0;
};

// The silent device: accepts everything, plays nothing.
class NullAudioDevice final : public AudioDevice {
  public:
    const char* name() const override { return "null"; }
    int CreateVoice() override { return next_++; }
    void DestroyVoice(int) override {}
    void Play(int, const AudioClip&, bool, float) override {}
    void Stop(int) override {}
    void SetPaused(int, bool) override {}
    void SetParams(int, const VoiceParams&) override {}
    void PlayOneShot(const AudioClip&, const VoiceParams&) override {}
    void SetListener(const Vec3&, const Vec3&, const Vec3&) override {}
    void SetMasterGain(float) override {}
    void SetAllPaused(bool) override {}
    void SetReverb(ReverbPreset, float) override {}

  private:
    int next_ = 1;
};

}  // namespace dg
