/*
 * Simulates particles on the CPU in a pool whose first count_ entries are the living ones. Update
 * passes the frame time to Simulate, which ages and moves the living, then measures how far the
 * object went and turns time and distance into births through Spawn. Emit reaches Spawn directly,
 * whether or not the system is playing. Reserve must have sized the pool before any birth, so
 * Play, Emit and Simulate all see to it.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderWorld.h"

namespace dg {

void ParticleSystem::ApplyPreset(ParticlePreset p) {
    preset = p;
    switch (p) {
        case ParticlePreset::Custom:
            break;
        case ParticlePreset::Smoke:
            startLifetime = {1.4f, 2.4f};
            startSpeed = {0.4f, 1.2f};
            startSize = {0.35f, 0.7f};
            endSizeMultiplier = 4.0f;
            startColor = {0.86f, 0.86f, 0.86f, 0.55f};
            endColor = {0.92f, 0.92f, 0.92f, 0.0f};
            gravityModifier = -0.04f;
            drag = 1.0f;
            coneAngle = 25.0f;
            stretch = 0.0f;
            break;
        case ParticlePreset::Sand:
            startLifetime = {0.8f, 1.4f};
            startSpeed = {1.0f, 3.0f};
            startSize = {0.25f, 0.55f};
            endSizeMultiplier = 3.0f;
            startColor = {0.76f, 0.62f, 0.42f, 0.65f};
            endColor = {0.80f, 0.70f, 0.52f, 0.0f};
            gravityModifier = 0.3f;
            drag = 1.5f;
            coneAngle = 30.0f;
            stretch = 0.0f;
            break;
        case ParticlePreset::Sparks:
            startLifetime = {0.25f, 0.5f};
            startSpeed = {4.0f, 8.0f};
            startSize = {0.03f, 0.06f};
            endSizeMultiplier = 0.5f;
            startColor = {1.0f, 0.86f, 0.45f, 1.0f};
            endColor = {1.0f, 0.35f, 0.08f, 0.0f};
            gravityModifier = 1.0f;
            drag = 0.4f;
            coneAngle = 35.0f;
            stretch = 0.05f;
            break;
    }
}

bool ParticleSystem::additive() const {
    return preset == ParticlePreset::Sparks;
}

float ParticleSystem::Rand01() {
    return rng_.value();
}

// Sizes the pool to maxParticles, held to 0 ... 100000. Shrinking it drops the particles beyond
// the new end, so count_ is cut to match.
void ParticleSystem::Reserve() {
    const auto n = static_cast<size_t>(std::clamp(maxParticles, 0, 100000));
    if (pool_.size() != n) pool_.resize(n);
    count_ = std::min(count_, n);
}

void ParticleSystem::Awake() {
    // Each system draws from a stream of its own, seeded from the game's random numbers: replayable with
    // the game's seed, and emitting leaves the game's sequence alone.
    rng_ = RandomStream(Random::Bits());
    // This overwrites look fields set before waking, so hand-set values last only with Custom.
    if (preset != ParticlePreset::Custom) ApplyPreset(preset);
    // The pool is made when the system first plays or emits: a parked car's exhaust costs nothing.
}

void ParticleSystem::OnEnable() {
    RenderWorld::Get().particleSystems.Add(this);
    // Forgets the old position, so a move made while disabled does not count as distance travelled
    // and release a burst.
    hasLastPosition_ = false;
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    RenderWorld::Get().particleSystems.Remove(this);
    playing_ = false;
    count_ = 0;
}

ParticleSystem::~ParticleSystem() {
    RenderWorld::Get().particleSystems.Remove(this);
}

// Living particles and any leftover emitDebt_ are kept; only the clock for duration starts again.
void ParticleSystem::Play() {
    Reserve();
    playing_ = true;
    playTime_ = 0.0f;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    emitDebt_ = 0.0f;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    count_ = 0;
}

void ParticleSystem::Emit(int count) {
    Reserve();
    const Mat4& world = transform().localToWorldMatrix();
    // A full pool ends the burst early. The zero velocity means these particles inherit no motion
    // from the object.
    for (int i = 0; i < count && count_ < pool_.size(); ++i)
        Spawn(world, Vec3(0.0f));
}

void ParticleSystem::Spawn(const Mat4& world, const Vec3& emitterVelocity) {
    Particle& p = pool_[count_++];
    // The square root spreads births evenly over the disc's area: a draw of 0.25 gives half the
    // radius, which encloses a quarter of the area.
    const float r = shapeRadius * std::sqrt(Rand01());
    const float a = Rand01() * 2.0f * kPi;
    Vec3 pos(std::cos(a) * r, std::sin(a) * r, 0.0f);
    // Directions spread evenly over the cone's solid angle.
    const float cosMax = std::cos(std::clamp(coneAngle, 0.0f, 180.0f) * kDeg2Rad);
    // Even steps in the cosine give even solid angle: with coneAngle 60, cosMax is 0.5 and a draw
    // of 0.5 gives 0.75, about 41 degrees off the axis.
    const float cosT = 1.0f - Rand01() * (1.0f - cosMax);
    const float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
    const float phi = Rand01() * 2.0f * kPi;
    Vec3 dir(std::cos(phi) * sinT, std::sin(phi) * sinT, cosT);
    const float speed = Lerp(startSpeed.x, startSpeed.y, Rand01());
    if (worldSpace) {
        pos = Vec3(world * Vec4(pos, 1.0f));
        // A w of 0 leaves the object's translation out, and normalizing takes its scale out, so
        // speed alone sets the pace.
        dir = glm::normalize(Vec3(world * Vec4(dir, 0.0f)));
    }
    p.position = pos;
    p.velocity = dir * speed + emitterVelocity * inheritVelocity;
    p.age = 0.0f;
    p.lifetime = std::max(0.01f, Lerp(startLifetime.x, startLifetime.y, Rand01()));
    p.size = Lerp(startSize.x, startSize.y, Rand01());
    p.rotation = Rand01() * 2.0f * kPi;
    p.spin = (Rand01() - 0.5f) * 2.0f;
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    if (pool_.size() != static_cast<size_t>(std::clamp(maxParticles, 0, 100000))) Reserve();
    const Transform& t = transform();
    Vec3 gravity(0.0f, -9.81f * gravityModifier, 0.0f);
    // Local particles move in the object's frame, so world-down has to be turned into that frame.
    if (!worldSpace) gravity = t.InverseTransformDirection(gravity);
    // With drag 0.5 and a step of 0.1 s, 0.95 of the velocity is kept. The floor at 0 stops a long
    // step from reversing it.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    for (size_t i = 0; i < count_;) {
        Particle& p = pool_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last living particle fills the gap, and i stays put so that one is still
            // advanced in this step. Particles therefore do not keep their birth order.
            p = pool_[--count_];
            continue;
        }
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        ++i;
    }
    // Tracked even while not emitting, so resuming counts only the latest step's movement.
    const Vec3 here = t.position();
    const Vec3 moved = hasLastPosition_ ? here - lastPosition_ : Vec3(0.0f);
    lastPosition_ = here;
    hasLastPosition_ = true;
    if (!playing_) return;
    playTime_ += dt;
    if (!looping && playTime_ >= duration) {
        playing_ = false;
        return;
    }
    if (!enableEmission) return;
    // Fractions carry over: at a rate of 10 and a step of 0.25 s the debt is 2.5, giving two
    // births and leaving 0.5.
    emitDebt_ += emissionRate * dt + emissionRatePerMetre * glm::length(moved);
    const Mat4& world = t.localToWorldMatrix();
    const Vec3 velocity = moved / dt;
    while (emitDebt_ >= 1.0f) {
        // Paid even when the pool is full, so missed births do not pile up and burst out later.
        emitDebt_ -= 1.0f;
        if (count_ < pool_.size()) Spawn(world, velocity);
    }
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

}  // namespace dg
