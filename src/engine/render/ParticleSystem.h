#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace dg {

class Material;

struct Particle {
    Vec3 position{0.0f};
    Vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
    float rotation = 0.0f;
    float spin = 0.0f;
};

enum class ParticlePreset : int { Custom = 0, Smoke = 1, Sand = 2, Sparks = 3 };

// Smoke, sand, sparks: camera-facing quads born from a cone along the object's +Z at `emissionRate` a
// second (and `emissionRatePerMetre` for each metre the object moves) while playing with emission on,
// or a burst at a time with Emit. They age in game time, so they stand still while the game is paused.
// A preset other than Custom sets the look fields when the object wakes.
class ParticleSystem final : public Component {
  public:
    ParticlePreset preset = ParticlePreset::Custom;
    bool playOnAwake = true;
    bool looping = true;
    float duration = 5.0f;  // seconds of emission for a system that does not loop
    bool enableEmission = true;
    float emissionRate = 10.0f;
    float emissionRatePerMetre = 0.0f;
    int maxParticles = 256;
    Vec2 startLifetime{1.5f, 2.5f};  // lowest, highest
    Vec2 startSpeed{1.0f, 2.0f};
    Vec2 startSize{0.3f, 0.6f};
    float endSizeMultiplier = 2.5f;
    Color startColor{1.0f, 1.0f, 1.0f, 0.6f};
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float gravityModifier = 0.0f;
    float drag = 0.5f;             // share of the speed lost per second
    float coneAngle = 20.0f;       // degrees around +Z
    float shapeRadius = 0.1f;      // births spread over a disc of this radius
    bool worldSpace = true;        // particles stay where they were born when the object moves
    float inheritVelocity = 0.0f;  // share of the object's own speed given to new particles
    float stretch = 0.0f;          // above 0: quads drawn as streaks along their speed (sparks)
    // Null: the built-in puff (alpha blended) or spark (additive, for the Sparks preset).
    std::shared_ptr<Material> material;

    void ApplyPreset(ParticlePreset p);
    void Play();
    // Stops emitting; living particles finish their lives (all go at once with clear).
    void Stop(bool clear = false);
    void Clear();
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && enableEmission; }
    int particleCount() const { return static_cast<int>(count_); }
    std::span<const Particle> particles() const { return {pool_.data(), count_}; }
    // Advances by dt seconds (Update does this with the frame's game time).
    void Simulate(float dt);
    // Additive drawing (sparks) rather than alpha blending.
    bool additive() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    ~ParticleSystem() override;

    static void Reflect();

  private:
    void Reserve();
    void Spawn(const Mat4& world, const Vec3& emitterVelocity);
    float Rand01();

    std::vector<Particle> pool_;
    size_t count_ = 0;
    bool playing_ = false;
    float playTime_ = 0.0f;
    float emitDebt_ = 0.0f;
    Vec3 lastPosition_{0.0f};
    bool hasLastPosition_ = false;
    RandomStream rng_{0x9E3779B9u};
};

}  // namespace dg
