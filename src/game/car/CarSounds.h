#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dg {

class AudioClip;
class AudioSource;
class GameObject;
class ParticleSystem;
class VehicleController;

// Plays what the vehicle reports: the engine loop at the pitch of its revs, tyre squeal, the turbo
// whistle and blow-off, impacts, and sand thrown by the wheels off the road.
class CarSounds : public Component {
  public:
    Ref<AudioSource> engineSound;
    Ref<AudioSource> skidSound;
    Ref<AudioSource> turboSound;
    Ref<AudioSource> effectSound;  // one-shots: impacts, blow-off, gear shifts
    std::shared_ptr<AudioClip> impactClip;
    std::shared_ptr<AudioClip> blowOffClip;
    Ref<GameObject> offroadParticles;

    void Start() override;
    void LateUpdate() override;
    static void Reflect();

  private:
    Ref<VehicleController> vehicle_;
    Ref<ParticleSystem> sand_;
    int crashes_ = 0;
    int blowOffs_ = 0;
};

}  // namespace dg
