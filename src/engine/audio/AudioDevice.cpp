/*
 * Keeps the single installed sound device for the whole program. Install destroys the previous
 * one, Uninstall hands it to the caller, and Current falls back to a shared silent device.
 */
#include "engine/audio/AudioDevice.h"

namespace dg {
namespace {
std::unique_ptr<AudioDevice>& Installed() {
    static std::unique_ptr<AudioDevice> d;
    return d;
}
}  // namespace

AudioDevice::~AudioDevice() = default;

AudioDevice& AudioDevice::Current() {
    static NullAudioDevice silent;
    auto& d = Installed();
    return d ? *d : silent;
}

void AudioDevice::Install(std::unique_ptr<AudioDevice> device) {
    Installed() = std::move(device);
}
std::unique_ptr<AudioDevice> AudioDevice::Uninstall() {
    return std::move(Installed());
}

}  // namespace dg
