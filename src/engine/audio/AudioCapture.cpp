/*
 * Runs the game's sound through an OpenAL loopback device and keeps the mix in memory, where it
 * can be measured or saved. Install opens that device, wraps it in an OpenAlAudioDevice and makes
 * it the current AudioDevice, so sound played through AudioDevice::Current() lands in this mixer.
 * Render then pulls samples out and appends them to stereo_, two values per frame. The measuring
 * and saving methods only read that buffer, so Render has to come before them.
 */
#include "engine/audio/AudioCapture.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/OpenAlAudioDevice.h"

namespace dg {
namespace {

using RenderFn = void(ALC_APIENTRY*)(ALCdevice*, ALCvoid*, ALCsizei);

// Negative times count as 0 and times past the end as the frame count, so the result can bound a
// loop over the recording. At 48000 Hz, 0.5 s gives frame 24000.
size_t FrameAt(float seconds, int frequency, size_t frames) {
    const double f = std::max(0.0, static_cast<double>(seconds)) * frequency;
    return std::min(frames, static_cast<size_t>(f));
}

// Writes the low byte first whatever the machine's own order: 44100 (0xAC44) in 4 bytes becomes 44
// AC 00 00.
void PutLe(std::FILE* f, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        std::fputc(static_cast<int>((v >> (8 * i)) & 0xFF), f);
}

}  // namespace

std::unique_ptr<AudioCapture> AudioCapture::Install(int frequency, std::string& error) {
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
        error = "OpenAL offers no loopback device";
        return nullptr;
    }
    // Extension functions are looked up at run time. Both are checked before the device opens, so
    // a missing one leaves nothing to close.
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render = reinterpret_cast<RenderFn>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !render) {
        error = "OpenAL's loopback functions are missing";
        return nullptr;
    }
    ALCdevice* device = open(nullptr);
    if (!device) {
        error = "the loopback device does not open";
        return nullptr;
    }
    // Render relies on this format: two int16 values per frame. The final 0 ends the list.
    const int attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                              ALC_STEREO_SOFT,
                              ALC_FORMAT_TYPE_SOFT,
                              ALC_SHORT_SOFT,
                              ALC_FREQUENCY,
                              frequency,
                              0};
    auto al = OpenAlAudioDevice::OpenOn(device, attributes, error);
    if (!al) return nullptr;
    std::unique_ptr<AudioCapture> c(new AudioCapture);
    c->device_ = device;
    c->render_ = reinterpret_cast<void*>(render);
    // Taken before the move below, which empties `al`.
    c->installed_ = al.get();
    c->frequency_ = frequency;
    AudioDevice::Install(std::move(al));
    return c;
}

// The unique_ptr that Uninstall returns is dropped here, which destroys the device at once.
AudioCapture::~AudioCapture() {
    if (&AudioDevice::Current() == installed_) AudioDevice::Uninstall();
}

void AudioCapture::Render(float seconds) {
    // Once another device takes its place, the loopback device may already be destroyed, so
    // device_ must not be used.
    if (&AudioDevice::Current() != installed_ || seconds <= 0.0f) return;
    // The fraction of a frame is carried over, so many short steps add up to the right length. At
    // 48000 Hz, steps of 0.0001 s are 4.8 frames each: the first mixes 4 and keeps 0.8, the second
    // has 5.6 and mixes 5.
    owed_ += static_cast<double>(seconds) * frequency_;
    const auto frames = static_cast<size_t>(owed_);
    if (frames == 0) return;
    owed_ -= static_cast<double>(frames);
    const size_t at = stereo_.size();
    // Resizing can move the buffer, so data() is taken only afterwards.
    stereo_.resize(at + frames * 2);
    reinterpret_cast<RenderFn>(render_)(static_cast<ALCdevice*>(device_), stereo_.data() + at,
                                        static_cast<ALCsizei>(frames));
}

float AudioCapture::length() const {
    return frequency_ > 0 ? static_cast<float>(stereo_.size() / 2) / static_cast<float>(frequency_) : 0.0f;
}

float AudioCapture::Rms(float from, float to) const {
    const size_t frames = stereo_.size() / 2;
    const size_t a = FrameAt(from, frequency_, frames), b = FrameAt(to, frequency_, frames);
    // An empty or reversed range counts as silence, which also keeps the division below from being
    // by zero.
    if (b <= a) return 0.0f;
    double sum = 0.0;
    for (size_t i = a; i < b; ++i) {
        // The mean of both channels over 32768: 16384 on each side gives 0.5, while 16384 and
        // -16384 cancel to 0.
        const double m = (stereo_[2 * i] + stereo_[2 * i + 1]) / (2.0 * 32768.0);
        sum += m * m;
    }
    return static_cast<float>(std::sqrt(sum / static_cast<double>(b - a)));
}

float AudioCapture::Peak(float from, float to) const {
    const size_t frames = stereo_.size() / 2;
    const size_t a = FrameAt(from, frequency_, frames), b = FrameAt(to, frequency_, frames);
    double peak = 0.0;
    for (size_t i = a; i < b; ++i)
        peak = std::max(peak, std::fabs((stereo_[2 * i] + stereo_[2 * i + 1]) / (2.0 * 32768.0)));
    return static_cast<float>(peak);
}

bool AudioCapture::SaveWave(const std::string& file) const {
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) return false;
    const auto bytes = static_cast<uint32_t>(stereo_.size() * sizeof(int16_t));
    std::fputs("RIFF", f);
    // The RIFF size leaves out its own first 8 bytes, so the 44-byte header counts as 36.
    PutLe(f, 36 + bytes, 4);
    std::fputs("WAVEfmt ", f);
    PutLe(f, 16, 4);
    PutLe(f, 1, 2);  // PCM
    PutLe(f, 2, 2);
    PutLe(f, static_cast<uint32_t>(frequency_), 4);
    // Bytes per second: each frame is two channels of two bytes.
    PutLe(f, static_cast<uint32_t>(frequency_) * 4, 4);
    PutLe(f, 4, 2);
    PutLe(f, 16, 2);
    std::fputs("data", f);
    PutLe(f, bytes, 4);
    for (int16_t s : stereo_)
        PutLe(f, static_cast<uint16_t>(s), 2);
    // Buffered bytes may be written only on closing, so a failure here also counts as a failed
    // save.
    return std::fclose(f) == 0;
}

}  // namespace dg
