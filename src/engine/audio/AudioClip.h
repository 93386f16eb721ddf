#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/resources/Asset.h"

namespace dg {

// A device's copy of a clip (an OpenAL buffer).
class AudioResource {
  public:
    virtual ~AudioResource() = default;
};

// A sound: 16-bit samples, interleaved when stereo. Clips come from the resource folder (".wav", ".ogg")
// or are made in code (see AudioSynth.h).
class AudioClip : public Asset {
  public:
    AudioClip(std::vector<int16_t> samples, int channels, int frequency);

    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Sample frames (one value per channel each).
    size_t frames() const { return samples_.size() / static_cast<size_t>(channels_); }
    // Seconds.
    float length() const { return static_cast<float>(frames()) / static_cast<float>(frequency_); }
    const std::vector<int16_t>& samples() const { return samples_; }

    // Decoders; throw ContentError for bytes that are not such a file.
    static std::shared_ptr<AudioClip> DecodeWav(std::string_view bytes);
    static std::shared_ptr<AudioClip> DecodeOgg(std::string_view bytes);

    // The device copy (backends only).
    std::unique_ptr<AudioResource>& device() const { return device_; }
    const void*& deviceOwner() const { return deviceOwner_; }

  private:
    std::vector<int16_t> samples_;
    int channels_ = 1;
    int frequency_ = 44100;
    mutable std::unique_ptr<AudioResource> device_;
    mutable const void* deviceOwner_ = nullptr;
};

}  // namespace dg
