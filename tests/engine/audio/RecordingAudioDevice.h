/*
 * Stands in for a real sound device and makes no sound: requests become short strings, and the
 * newest parameters, the pause flag and the voice count stay in public fields for tests to read.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

namespace dg::test {

// A sound device that writes down what it is asked to do.
class RecordingAudioDevice final : public AudioDevice {
  public:
    std::vector<std::string> calls;
    // Overwritten by both SetParams and PlayOneShot, so it holds whichever came last, for any
    // voice.
    VoiceParams lastParams;
    bool allPaused = false;
    // Created minus destroyed voices; 0 means all were given back.
    int liveVoices = 0;

    const char* name() const override { return "recording"; }
    int CreateVoice() override {
        ++liveVoices;
        calls.push_back("create");
        return next_++;
    }
    void DestroyVoice(int) override {
        --liveVoices;
        calls.push_back("destroy");
    }
    void Play(int, const AudioClip&, bool loop, float offset) override {
        // The suffixes join in a fixed order, so a looped play from an offset reads "play loop
        // offset".
        calls.push_back(std::string("play") + (loop ? " loop" : "") + (offset > 0.0f ? " offset" : ""));
    }
    void Stop(int) override { calls.push_back("stop"); }
    void SetPaused(int, bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
    void SetParams(int, const VoiceParams& p) override { lastParams = p; }
    void PlayOneShot(const AudioClip&, const VoiceParams& p) override {
        lastParams = p;
        calls.push_back("oneshot");
    }
    void SetListener(const Vec3&, const Vec3&, const Vec3&) override {}
    void SetMasterGain(float) override {}
    void SetAllPaused(bool paused) override { allPaused = paused; }
    void SetReverb(ReverbPreset, float) override { calls.push_back("reverb"); }
    // Matches the whole string: "play" does not find "play loop".
    bool Called(const std::string& c) const {
        for (const auto& x : calls)
            if (x == c) return true;
        return false;
    }

  private:
    int next_ = 1;
};

}  // namespace dg::test
