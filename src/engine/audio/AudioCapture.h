#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dg {

// The game's sound mixed offline: an OpenAL Soft loopback device stands in for the sound card and mixes
// only when asked, so a test hears exactly what a player would, frame by frame, and nothing plays aloud.
// While it lives it is the installed sound device.
class AudioCapture {
  public:
    // Null (with the reason in `error`) when OpenAL offers no loopback device.
    static std::unique_ptr<AudioCapture> Install(int frequency, std::string& error);
    // Puts the silent device back.
    ~AudioCapture();
    AudioCapture(const AudioCapture&) = delete;
    AudioCapture& operator=(const AudioCapture&) = delete;

    // Mixes the next `seconds` of sound onto the end of the recording.
    void Render(float seconds);
    int frequency() const { return frequency_; }
    // Seconds recorded so far.
    float length() const;
    // Loudness between two times of the recording (seconds), of the left and right channels mixed to one,
    // full scale 1.
    float Rms(float from, float to) const;
    float Peak(float from, float to) const;
    // The recording as a 16-bit stereo wave file, for a person to listen to.
    bool SaveWave(const std::string& file) const;

  private:
    AudioCapture() = default;
    void* device_ = nullptr;           // the loopback ALCdevice, owned by the installed sound device
    void* render_ = nullptr;           // alcRenderSamplesSOFT
    const void* installed_ = nullptr;  // the sound device installed, to leave another alone
    int frequency_ = 0;
    double owed_ = 0.0;  // sample frames asked for but not yet whole
    std::vector<int16_t> stereo_;
};

}  // namespace dg
