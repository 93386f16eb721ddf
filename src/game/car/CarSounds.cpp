/*
 * Turns the vehicle's figures into sound and flying sand once per frame. Engine, skid and turbo
 * loops follow the reported volumes and pitches, while crashes and blow-offs are noticed by
 * comparing the vehicle's counters with the copies kept here. Without a vehicle controller on the
 * same object nothing is played.
 */
#include "game/car/CarSounds.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/AssetField.h"
#include "engine/vehicle/VehicleController.h"

namespace dg {
namespace {

// Starts a loop once it is audible but never stops it; a faded one runs on at its low volume.
void Loop(AudioSource* s, float volume, float pitch) {
    if (!s || !s->isActiveAndEnabled()) return;
    s->volume = volume;
    s->pitch = pitch;
    if (volume > 0.01f && !s->isPlaying()) s->Play();
}

}  // namespace

void CarSounds::Start() {
    vehicle_ = GetComponent<VehicleController>();
    if (VehicleController* v = vehicle_.Get()) {
        // Taking over the current counts keeps events from before Start silent.
        crashes_ = v->crashCount;
        blowOffs_ = v->turboBlowOffCount;
    }
}

void CarSounds::LateUpdate() {
    VehicleController* v = vehicle_.Get();
    if (!v) return;
    Loop(engineSound.Get(), v->engineSoundVolume, v->engineSoundPitch);
    Loop(skidSound.Get(), v->skidVolume, 1.0f);
    // The turbo's pitch rises with boost: 0.5 gives 0.8 + 0.3 = 1.1.
    Loop(turboSound.Get(), v->turboSoundVolume, 0.8f + v->turboBoost * 0.6f);
    AudioSource* fx = effectSound.Get();
    // The count is copied, not stepped, so several crashes between two frames make one sound.
    if (v->crashCount != crashes_) {
        crashes_ = v->crashCount;
        // Full volume from about 70 km/h of impact: a hard hit is the loudest thing the car makes.
        if (fx && impactClip) fx->PlayOneShot(impactClip, std::clamp(v->lastCrashSpeed / 20.0f, 0.1f, 1.0f));
    }
    if (v->turboBlowOffCount != blowOffs_) {
        blowOffs_ = v->turboBlowOffCount;
        if (fx && blowOffClip) fx->PlayOneShot(blowOffClip, 0.7f);
    }
    // The search repeats each frame until a particle system is found, then the reference is kept.
    if (!sand_ && offroadParticles) sand_ = offroadParticles->GetComponentInChildren<ParticleSystem>(true);
    if (ParticleSystem* sand = sand_.Get()) {
        const bool throwing = (v->offroadStrength > 0.0f || v->onSand) && v->speed > 5.0f;
        sand->enableEmission = throwing;
        // The rate equals the speed, capped at 80.
        sand->emissionRate = throwing ? std::min(v->speed, 80.0f) : 0.0f;
    }
}

void CarSounds::Reflect() {
    using T = CarSounds;
    TypeBuilder<T>("CarSounds")
        .Field("engineSound", &T::engineSound)
        .Field("skidSound", &T::skidSound)
        .Field("turboSound", &T::turboSound)
        .Field("effectSound", &T::effectSound)
        .Field("impactClip", &T::impactClip)
        .Field("blowOffClip", &T::blowOffClip)
        .Field("offroadParticles", &T::offroadParticles);
}

}  // namespace dg
