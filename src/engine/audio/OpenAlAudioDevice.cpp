/*
 * Plays the engine's sounds through OpenAL. Open checks that sound output is likely and hands the
 * default device to OpenOn, which builds the context, the optional reverb slot and the one-shot
 * pool that the other methods share through Impl. A voice is an index into a table of sources:
 * CreateVoice gives it out, Play and SetParams use it, and DestroyVoice frees it for reuse.
 * Samples are uploaded when a clip is first played and the buffer is then kept in the clip. A
 * global pause remembers which sources it stopped so that they can be resumed later.
 */
#include "engine/audio/OpenAlAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#define AL_ALEXT_PROTOTYPES
#include <AL/efx.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioReverbZone.h"

namespace dg {
namespace {

// The OpenAL buffer a clip holds. The weak pointer expires together with the device's Impl, so a
// clip that outlives the device makes no OpenAL call when it drops its buffer.
struct AlBuffer final : AudioResource {
    ALuint name = 0;
    std::weak_ptr<bool> alive;
    ~AlBuffer() override {
        if (name && !alive.expired()) alDeleteBuffers(1, &name);
    }
};

// Our +Z is forward in a left-handed frame; OpenAL's frame is right-handed.
void ToAl(const Vec3& v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

// ParamsFor fills this by position, so the order of the fields must match the order of the numbers
// in each of its rows.
struct ReverbParams {
    float density, diffusion, gain, gainHf, decay, decayHfRatio, reflectionsGain, reflectionsDelay, lateGain,
        lateDelay;
};

ReverbParams ParamsFor(ReverbPreset p) {
    switch (p) {
        case ReverbPreset::Room:
            return {0.43f, 1.0f, 0.32f, 0.59f, 0.4f, 0.83f, 0.15f, 0.002f, 1.06f, 0.003f};
        case ReverbPreset::Hall:
            return {1.0f, 1.0f, 0.32f, 0.59f, 2.9f, 0.64f, 0.25f, 0.02f, 1.26f, 0.03f};
        case ReverbPreset::Cave:
            return {1.0f, 1.0f, 0.32f, 1.0f, 2.91f, 1.3f, 0.5f, 0.015f, 0.7f, 0.022f};
        case ReverbPreset::Arena:
            return {1.0f, 1.0f, 0.32f, 0.45f, 7.24f, 0.33f, 0.26f, 0.02f, 1.02f, 0.03f};
        case ReverbPreset::Hangar:
            return {1.0f, 1.0f, 0.32f, 0.32f, 10.05f, 0.23f, 0.5f, 0.02f, 1.26f, 0.03f};
        case ReverbPreset::City:
            return {1.0f, 0.5f, 0.32f, 0.4f, 1.49f, 0.67f, 0.07f, 0.007f, 0.14f, 0.011f};
        case ReverbPreset::ParkingLot:
            return {1.0f, 1.0f, 0.32f, 1.0f, 1.65f, 1.5f, 0.21f, 0.008f, 0.27f, 0.012f};
        case ReverbPreset::Tunnel:
            return {1.0f, 0.94f, 0.32f, 0.32f, 3.42f, 0.79f, 0.72f, 0.05f, 1.0f, 0.02f};
        // Off shares the Generic row just to give the switch an answer; SetReverb does not ask for
        // the parameters of Off.
        case ReverbPreset::Generic:
        case ReverbPreset::Off:
        default:
            return {1.0f, 1.0f, 0.32f, 0.89f, 1.49f, 0.83f, 0.05f, 0.007f, 1.26f, 0.011f};
    }
}

}  // namespace

struct OpenAlAudioDevice::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    std::vector<ALuint> voices;  // 0: free slot
    std::vector<ALuint> oneShots;
    size_t nextOneShot = 0;
    // Sources to start again when the global pause ends, as opposed to voices that were already
    // paused through SetPaused.
    std::vector<ALuint> pausedByUs;
    bool allPaused = false;
    bool efx = false;
    // One effect feeds one slot, and each source sends to that slot, so a single reverb applies to
    // the whole scene at a time.
    ALuint effect = 0, slot = 0;
    ReverbPreset preset = ReverbPreset::Off;

    // Uploads the clip's samples on first use and returns the same buffer afterwards. The clip
    // owns the result, and deviceOwner records which Impl made it, which is what makes the cast at
    // the end valid.
    ALuint BufferFor(const AudioClip& clip) {
        auto& res = clip.device();
        if (clip.deviceOwner() != this || !res) {
            auto b = std::make_unique<AlBuffer>();
            alGenBuffers(1, &b->name);
            b->alive = alive;
            const auto& s = clip.samples();
            // The size is in bytes over all samples: 44100 samples of 16 bits give 88200.
            alBufferData(b->name, clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, s.data(),
                         static_cast<ALsizei>(s.size() * sizeof(int16_t)), clip.frequency());
            res = std::move(b);
            clip.deviceOwner() = this;
        }
        return static_cast<AlBuffer*>(res.get())->name;
    }

    // Connects the source's send 0, without a filter, to the reverb slot. Sources must pass
    // through here once after creation or they stay dry.
    void Attach(ALuint source) {
        if (efx) alSource3i(source, AL_AUXILIARY_SEND_FILTER, static_cast<ALint>(slot), 0, AL_FILTER_NULL);
    }

    void Apply(ALuint s, const VoiceParams& p) {
        alSourcef(s, AL_GAIN, p.gain);
        // The clamp keeps the pitch above zero and bounded: 0 plays at 0.05 and 6 plays at 4.
        alSourcef(s, AL_PITCH, std::clamp(p.pitch, 0.05f, 4.0f));
        if (p.spatial) {
            ALfloat v[3];
            ToAl(p.position, v);
            alSourcei(s, AL_SOURCE_RELATIVE, AL_FALSE);
            alSourcefv(s, AL_POSITION, v);
            alSourcef(s, AL_REFERENCE_DISTANCE, p.minDistance);
            alSourcef(s, AL_MAX_DISTANCE, p.maxDistance);
            alSourcef(s, AL_ROLLOFF_FACTOR, 1.0f);
        } else {
            // A position of zero relative to the listener, with no rolloff, keeps the sound
            // centred and at its own gain wherever the listener goes. Both branches set the same
            // switches because a pooled source may have been spatial for its last sound.
            alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(s, AL_POSITION, 0.0f, 0.0f, 0.0f);
            alSourcef(s, AL_ROLLOFF_FACTOR, 0.0f);
        }
    }
};

namespace {
// Whether the machine has any sound output at all. Without one, probing every backend only fills the
// terminal with the drivers' complaints.
bool SoundOutputLikely() {
#if defined(__linux__)
    // The error_code overloads report a path that can't be read as missing instead of throwing.
    // Any one sign is enough: ALSA devices, a PulseAudio server named in the environment, or a
    // PulseAudio or PipeWire socket in the runtime folder.
    std::error_code ec;
    if (std::filesystem::exists("/dev/snd", ec)) return true;
    if (std::getenv("PULSE_SERVER")) return true;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR")) {
        const std::filesystem::path r(run);
        if (std::filesystem::exists(r / "pulse" / "native", ec) ||
            std::filesystem::exists(r / "pipewire-0", ec))
            return true;
    }
    return false;
#else
    return true;
#endif
}
}  // namespace

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::Open(std::string& error) {
    if (!SoundOutputLikely()) {
        error = "no sound output on this machine";
        return nullptr;
    }
    // OpenAL's own chatter stays quiet unless asked for.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    // A null name asks for the default device. If that fails, OpenOn receives null and sets the
    // error.
    return OpenOn(alcOpenDevice(nullptr), nullptr, error);
}

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::OpenOn(void* alcDevice, const int* attributes,
                                                             std::string& error) {
    auto impl = std::make_unique<Impl>();
    impl->device = static_cast<ALCdevice*>(alcDevice);
    if (!impl->device) {
        error = "no sound device opens";
        return nullptr;
    }
    // Asked before the context exists, because the number of sends per source is requested through
    // the context's attributes.
    impl->efx = alcIsExtensionPresent(impl->device, "ALC_EXT_EFX") == ALC_TRUE;
    std::vector<ALCint> attrs;
    // Copies key and value pairs up to the zero key, leaving the terminator out so that the send
    // count can be added; the final zero is put back below. A null list adds nothing.
    for (const int* a = attributes; a && a[0]; a += 2)
        attrs.insert(attrs.end(), {a[0], a[1]});
    if (impl->efx) attrs.insert(attrs.end(), {ALC_MAX_AUXILIARY_SENDS, 1});
    attrs.push_back(0);
    impl->context = alcCreateContext(impl->device, attrs.data());
    if (!impl->context || !alcMakeContextCurrent(impl->context)) {
        error = "the sound device gives no context";
        // The device is owned from here on, so a failure has to close it, after destroying any
        // context made on it.
        if (impl->context) alcDestroyContext(impl->context);
        alcCloseDevice(impl->device);
        return nullptr;
    }
    // With rolloff 1, gain is minDistance divided by distance, held between the two limits. For
    // minDistance 2 and maxDistance 50, a sound 8 away plays at 0.25, and beyond 50 it stays at
    // 0.04 instead of fading to silence.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    if (impl->efx) {
        // Clears older errors so that the check below reflects just the reverb setup. If that
        // setup fails, efx goes off, and Attach and SetReverb then do nothing.
        alGetError();
        alGenEffects(1, &impl->effect);
        alEffecti(impl->effect, AL_EFFECT_TYPE, AL_EFFECT_REVERB);
        alGenAuxiliaryEffectSlots(1, &impl->slot);
        // The slot starts silent, matching the initial preset Off.
        alAuxiliaryEffectSlotf(impl->slot, AL_EFFECTSLOT_GAIN, 0.0f);
        alAuxiliaryEffectSloti(impl->slot, AL_EFFECTSLOT_EFFECT, static_cast<ALint>(impl->effect));
        if (alGetError() != AL_NO_ERROR) impl->efx = false;
    }
    impl->oneShots.resize(16);
    alGenSources(static_cast<ALsizei>(impl->oneShots.size()), impl->oneShots.data());
    for (ALuint s : impl->oneShots)
        impl->Attach(s);
    return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(std::move(impl)));
}

OpenAlAudioDevice::OpenAlAudioDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Order matters: a slot can't be deleted while sources still send to it, so sources go first, then
// the slot, then its effect. The context is released before it is destroyed, and the device is
// closed last.
OpenAlAudioDevice::~OpenAlAudioDevice() {
    for (ALuint s : impl_->voices)
        if (s) alDeleteSources(1, &s);
    alDeleteSources(static_cast<ALsizei>(impl_->oneShots.size()), impl_->oneShots.data());
    if (impl_->efx) {
        alDeleteAuxiliaryEffectSlots(1, &impl_->slot);
        alDeleteEffects(1, &impl_->effect);
    }
    // Buffers still held by clips are deleted now; the clips see the device gone and make new ones.
    *impl_->alive = false;
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(impl_->context);
    alcCloseDevice(impl_->device);
}

// Returns the lowest free index, or grows the table. With sources {5, 0, 7} the new one gets index
// 1. On failure it returns -1, which the other voice methods ignore.
int OpenAlAudioDevice::CreateVoice() {
    ALuint s = 0;
    alGetError();
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR || !s) return -1;
    impl_->Attach(s);
    for (size_t i = 0; i < impl_->voices.size(); ++i)
        if (!impl_->voices[i]) {
            impl_->voices[i] = s;
            return static_cast<int>(i);
        }
    impl_->voices.push_back(s);
    return static_cast<int>(impl_->voices.size() - 1);
}

void OpenAlAudioDevice::DestroyVoice(int voice) {
    if (voice < 0 || static_cast<size_t>(voice) >= impl_->voices.size() ||
        !impl_->voices[static_cast<size_t>(voice)])
        return;
    ALuint& s = impl_->voices[static_cast<size_t>(voice)];
    alSourceStop(s);
    // Without this, the end of a global pause would try to play a source name that has been
    // deleted.
    std::erase(impl_->pausedByUs, s);
    alDeleteSources(1, &s);
    // The slot is zeroed, not removed, so the indices held for other voices stay valid.
    s = 0;
}

void OpenAlAudioDevice::Play(int voice, const AudioClip& clip, bool loop, float offsetSeconds) {
    if (voice < 0 || static_cast<size_t>(voice) >= impl_->voices.size() ||
        !impl_->voices[static_cast<size_t>(voice)])
        return;
    const ALuint s = impl_->voices[static_cast<size_t>(voice)];
    // OpenAL refuses to change the buffer of a source that is playing or paused, so it is stopped
    // first.
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, static_cast<ALint>(impl_->BufferFor(clip)));
    alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    // Set while stopped, the offset takes effect when the source is played. Negative offsets start
    // at the beginning.
    alSourcef(s, AL_SEC_OFFSET, std::max(0.0f, offsetSeconds));
    alSourcePlay(s);
    // A voice started during a global pause is held at its start and recorded, so it begins to
    // sound on resume.
    if (impl_->allPaused) {
        alSourcePause(s);
        impl_->pausedByUs.push_back(s);
    }
}

void OpenAlAudioDevice::Stop(int voice) {
    if (voice < 0 || static_cast<size_t>(voice) >= impl_->voices.size() ||
        !impl_->voices[static_cast<size_t>(voice)])
        return;
    alSourceStop(impl_->voices[static_cast<size_t>(voice)]);
}

void OpenAlAudioDevice::SetPaused(int voice, bool paused) {
    if (voice < 0 || static_cast<size_t>(voice) >= impl_->voices.size() ||
        !impl_->voices[static_cast<size_t>(voice)])
        return;
    const ALuint s = impl_->voices[static_cast<size_t>(voice)];
    if (paused) {
        alSourcePause(s);
    } else if (!impl_->allPaused) {
        ALint state = 0;
        alGetSourcei(s, AL_SOURCE_STATE, &state);
        // Playing a source that already plays would restart it, and playing a stopped one would
        // repeat it, so only a paused one is continued.
        if (state == AL_PAUSED) alSourcePlay(s);
    }
}

void OpenAlAudioDevice::SetParams(int voice, const VoiceParams& params) {
    if (voice < 0 || static_cast<size_t>(voice) >= impl_->voices.size() ||
        !impl_->voices[static_cast<size_t>(voice)])
        return;
    impl_->Apply(impl_->voices[static_cast<size_t>(voice)], params);
}

void OpenAlAudioDevice::PlayOneShot(const AudioClip& clip, const VoiceParams& params) {
    // One-shots requested during a global pause are dropped, not queued. This also means the
    // search below doesn't meet sources held by that pause, which it would take for free ones.
    if (impl_->allPaused) return;
    // A free one-shot source, else the next in turn.
    ALuint chosen = 0;
    for (ALuint s : impl_->oneShots) {
        ALint state = 0;
        alGetSourcei(s, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) {
            chosen = s;
            break;
        }
    }
    // With all 16 busy, the sound at nextOneShot is cut off. The index moves only on such a
    // takeover and wraps from 15 to 0.
    if (!chosen) {
        chosen = impl_->oneShots[impl_->nextOneShot];
        impl_->nextOneShot = (impl_->nextOneShot + 1) % impl_->oneShots.size();
    }
    alSourceStop(chosen);
    alSourcei(chosen, AL_BUFFER, static_cast<ALint>(impl_->BufferFor(clip)));
    alSourcei(chosen, AL_LOOPING, AL_FALSE);
    impl_->Apply(chosen, params);
    alSourcePlay(chosen);
}

void OpenAlAudioDevice::SetListener(const Vec3& position, const Vec3& forward, const Vec3& up) {
    // OpenAL takes the orientation as six floats, forward first and up after it, hence the write
    // at o + 3.
    ALfloat p[3], o[6];
    ToAl(position, p);
    ToAl(forward, o);
    ToAl(up, o + 3);
    alListenerfv(AL_POSITION, p);
    alListenerfv(AL_ORIENTATION, o);
}

void OpenAlAudioDevice::SetMasterGain(float gain) {
    // Listener gain scales voices and one-shots alike; values outside 0 to 1 are clamped.
    alListenerf(AL_GAIN, std::clamp(gain, 0.0f, 1.0f));
}

void OpenAlAudioDevice::SetAllPaused(bool paused) {
    // A repeated request must stop here, since a second resume or pause has nothing left to
    // change.
    if (paused == impl_->allPaused) return;
    impl_->allPaused = paused;
    if (paused) {
        // Records just the sources that were sounding, so a voice already paused by SetPaused is
        // not started by the resume.
        auto pauseIfPlaying = [&](ALuint s) {
            ALint state = 0;
            alGetSourcei(s, AL_SOURCE_STATE, &state);
            if (state == AL_PLAYING) {
                alSourcePause(s);
                impl_->pausedByUs.push_back(s);
            }
        };
        for (ALuint s : impl_->voices)
            if (s) pauseIfPlaying(s);
        for (ALuint s : impl_->oneShots)
            pauseIfPlaying(s);
    } else {
        // Playing a paused source continues it from where it stopped.
        for (ALuint s : impl_->pausedByUs)
            alSourcePlay(s);
        impl_->pausedByUs.clear();
    }
}

void OpenAlAudioDevice::SetReverb(ReverbPreset preset, float mix) {
    if (!impl_->efx) return;
    // The parameters are loaded only on a change to an audible preset. Going from Cave at mix 0.5
    // to Cave at 0.8 changes just the slot's gain.
    if (preset != impl_->preset && preset != ReverbPreset::Off) {
        const ReverbParams r = ParamsFor(preset);
        alEffectf(impl_->effect, AL_REVERB_DENSITY, r.density);
        alEffectf(impl_->effect, AL_REVERB_DIFFUSION, r.diffusion);
        alEffectf(impl_->effect, AL_REVERB_GAIN, r.gain);
        alEffectf(impl_->effect, AL_REVERB_GAINHF, r.gainHf);
        // These clamps match the ranges EFX accepts; every row of the table already lies inside
        // them, so they matter for new rows.
        alEffectf(impl_->effect, AL_REVERB_DECAY_TIME, std::clamp(r.decay, 0.1f, 20.0f));
        alEffectf(impl_->effect, AL_REVERB_DECAY_HFRATIO, std::clamp(r.decayHfRatio, 0.1f, 2.0f));
        alEffectf(impl_->effect, AL_REVERB_REFLECTIONS_GAIN, r.reflectionsGain);
        alEffectf(impl_->effect, AL_REVERB_REFLECTIONS_DELAY, r.reflectionsDelay);
        alEffectf(impl_->effect, AL_REVERB_LATE_REVERB_GAIN, r.lateGain);
        alEffectf(impl_->effect, AL_REVERB_LATE_REVERB_DELAY, r.lateDelay);
        // The slot takes a copy of the effect's settings when the effect is attached again.
        alAuxiliaryEffectSloti(impl_->slot, AL_EFFECTSLOT_EFFECT, static_cast<ALint>(impl_->effect));
    }
    // Storing Off as well makes a later return to the earlier preset load its parameters again.
    impl_->preset = preset;
    alAuxiliaryEffectSlotf(impl_->slot, AL_EFFECTSLOT_GAIN,
                           preset == ReverbPreset::Off ? 0.0f : std::clamp(mix, 0.0f, 1.0f));
}

}  // namespace dg
