/*
 * Describes three audio component types to the engine's type system and tells the resource system
 * how to turn sound files into assets. RegisterAudioTypes is the entry point: it runs the three
 * Reflect functions, then registers a loader for each file extension. The ".wav" and ".ogg"
 * loaders decode the file's bytes, while the ".synth" loader parses JSON and has a generator make
 * the sound.
 */
#include "engine/audio/AudioTypes.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioReverbZone.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "engine/core/ContentError.h"
#include "engine/core/EnumField.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/AssetField.h"
#include "engine/resources/Resources.h"

// Gives each preset the text name used for the reverbPreset field below. These are the same ten
// presets that ParamsFor in the OpenAL device has cases for, so a new one needs an entry in both
// places.
DG_NAMED_ENUM_FIELD(dg::ReverbPreset, {dg::ReverbPreset::Off, "Off"}, {dg::ReverbPreset::Generic, "Generic"},
                    {dg::ReverbPreset::Room, "Room"}, {dg::ReverbPreset::Hall, "Hall"},
                    {dg::ReverbPreset::Cave, "Cave"}, {dg::ReverbPreset::Arena, "Arena"},
                    {dg::ReverbPreset::Hangar, "Hangar"}, {dg::ReverbPreset::City, "City"},
                    {dg::ReverbPreset::ParkingLot, "ParkingLot"}, {dg::ReverbPreset::Tunnel, "Tunnel"})

namespace dg {

// The published names are strings apart from the C++ members, so renaming a member does not rename
// its field.
void AudioSource::Reflect() {
    TypeBuilder<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mute", &AudioSource::mute)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance)
        .Operation("Play", &AudioSource::Play)
        .Operation("Stop", &AudioSource::Stop)
        .Operation("Pause", &AudioSource::Pause)
        .Operation("UnPause", &AudioSource::UnPause);
}

void AudioListener::Reflect() {
    TypeBuilder<AudioListener>("AudioListener");
}

void AudioReverbZone::Reflect() {
    TypeBuilder<AudioReverbZone>("AudioReverbZone")
        .Field("minDistance", &AudioReverbZone::minDistance)
        .Field("maxDistance", &AudioReverbZone::maxDistance)
        .Field("reverbPreset", &AudioReverbZone::reverbPreset);
}

void RegisterAudioTypes() {
    AudioSource::Reflect();
    AudioListener::Reflect();
    AudioReverbZone::Reflect();
    Resources::RegisterLoader(
        ".wav", [](const AssetSource& s) -> std::shared_ptr<Asset> { return AudioClip::DecodeWav(s.bytes); });
    Resources::RegisterLoader(
        ".ogg", [](const AssetSource& s) -> std::shared_ptr<Asset> { return AudioClip::DecodeOgg(s.bytes); });
    Resources::RegisterLoader(".synth", [](const AssetSource& s) -> std::shared_ptr<Asset> {
        nlohmann::json j;
        // Only the parse sits inside the try. Malformed text becomes a ContentError, and errors
        // from FromJson pass through unchanged.
        try {
            j = nlohmann::json::parse(s.bytes);
        } catch (const nlohmann::json::exception& e) {
            throw ContentError(std::string("not valid JSON: ") + e.what());
        }
        return SoundGenerators::FromJson(j);
    });
}

}  // namespace dg
