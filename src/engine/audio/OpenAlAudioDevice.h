#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace dg {

// The sound card through OpenAL Soft: a source per voice, a small pool for one-shots, and an EFX reverb
// send for reverb zones when the driver offers it.
class OpenAlAudioDevice final : public AudioDevice {
  public:
    // Null (with the reason in `error`) when no sound device opens.
    static std::unique_ptr<OpenAlAudioDevice> Open(std::string& error);
    // The same on an OpenAL device opened elsewhere (an ALCdevice*, which it then owns and closes), with
    // extra context attributes (pairs ending in 0; may be null), as the offline capture opens one.
    static std::unique_ptr<OpenAlAudioDevice> OpenOn(void* alcDevice, const int* attributes,
                                                     std::string& error);
    ~OpenAlAudioDevice() override;

    const char* name() const override { return "openal"; }
    int CreateVoice() override;
    void DestroyVoice(int voice) override;
    void Play(int voice, const AudioClip& clip, bool loop, float offsetSeconds) override;
    void Stop(int voice) override;
    void SetPaused(int voice, bool paused) override;
    void SetParams(int voice, const VoiceParams& params) override;
    void PlayOneShot(const AudioClip& clip, const VoiceParams& params) override;
    void SetListener(const Vec3& position, const Vec3& forward, const Vec3& up) override;
    void SetMasterGain(float gain) override;
    void SetAllPaused(bool paused) override;
    void SetReverb(ReverbPreset preset, float mix) override;

  private:
    struct Impl;
    explicit OpenAlAudioDevice(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace dg
