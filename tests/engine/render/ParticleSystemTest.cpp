/*
 * Runs particle systems through simulated time and checks how many particles live and where they
 * are. The fixture holds the engine that drives the clock, and Make builds a system with a chosen
 * rate and limit; a test then advances seconds or frames and reads the count or the positions. The
 * rate is zero where a test wants to cause the particles itself, with Emit or by moving the
 * object.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "support/TestEngine.h"

namespace dg {
namespace {

class ParticleSystemTest : public ::testing::Test {
  protected:
    test::TestEngine t;
    ParticleSystem* Make(float rate, int max = 256) {
        GameObject* o = GameObject::Create("Smoke");
        auto* p = o->AddComponent<ParticleSystem>();
        p->emissionRate = rate;
        p->maxParticles = max;
        // A fixed ten seconds outlasts the tests that keep this value, so their counts change
        // through emission and not through deaths.
        p->startLifetime = {10.0f, 10.0f};
        return p;
    }
};

TEST_F(ParticleSystemTest, EmitsAtItsRateWhilePlaying) {
    ParticleSystem* p = Make(30.0f);
    t.Seconds(1.0f);
    EXPECT_NEAR(p->particleCount(), 30, 1);
    p->enableEmission = false;
    t.Seconds(1.0f);
    EXPECT_NEAR(p->particleCount(), 30, 1) << "emission off keeps the living particles and adds none";
}

TEST_F(ParticleSystemTest, StoppedParticlesLiveOutTheirLives) {
    ParticleSystem* p = Make(50.0f);
    p->startLifetime = {0.5f, 0.5f};
    t.Seconds(0.4f);
    // 50 a second for 0.4 s gives about 20 particles, and none has reached the 0.5 s lifetime yet.
    ASSERT_GT(p->particleCount(), 10);
    p->Stop();
    EXPECT_FALSE(p->isEmitting());
    // At 0.75 s the particles born before 0.25 s are dead. What remains is the last 0.15 s of
    // emission, about 7 particles.
    t.Seconds(0.35f);
    EXPECT_GT(p->particleCount(), 0) << "the youngest still live";
    EXPECT_LT(p->particleCount(), 10) << "the oldest have died";
    // At 1.05 s even a particle born just before the stop at 0.4 s is past its end at 0.9 s.
    t.Seconds(0.3f);
    EXPECT_EQ(p->particleCount(), 0);
}

TEST_F(ParticleSystemTest, PausedGameFreezesParticles) {
    ParticleSystem* p = Make(20.0f);
    t.Seconds(0.5f);
    const int n = p->particleCount();
    const Vec3 before = p->particles()[0].position;
    Time::SetTimeScale(0.0f);
    t.Seconds(1.0f);
    // The scale belongs to Time and not to the particle system, so the test puts it back itself.
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(p->particleCount(), n);
    EXPECT_EQ(p->particles()[0].position, before);
}

TEST_F(ParticleSystemTest, BurstsStopAtTheLimit) {
    ParticleSystem* p = Make(0.0f, 16);
    t.Frames(1);
    p->Emit(10);
    EXPECT_EQ(p->particleCount(), 10);
    // The second burst is cut short, not refused: 10 + 10 would pass the limit of 16, so six are
    // added.
    p->Emit(10);
    EXPECT_EQ(p->particleCount(), 16);
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayWhereTheyWereBorn) {
    ParticleSystem* world = Make(0.0f);
    world->startSpeed = {0.0f, 0.0f};
    // Without speed or radius a particle is born at the emitter's own place, so a shift in x can
    // come from nothing but the choice of coordinates.
    world->shapeRadius = 0.0f;
    ParticleSystem* local = Make(0.0f);
    local->worldSpace = false;
    local->startSpeed = {0.0f, 0.0f};
    local->shapeRadius = 0.0f;
    t.Frames(1);
    world->Emit(1);
    local->Emit(1);
    world->transform().SetPosition({5, 0, 0});
    local->transform().SetPosition({5, 0, 0});
    t.Frames(2);
    // Both read 0 for different reasons: the first kept its place in the world, the second is
    // measured from an emitter that now stands at x = 5.
    EXPECT_NEAR(world->particles()[0].position.x, 0.0f, 1e-4f);
    EXPECT_NEAR(local->particles()[0].position.x, 0.0f, 1e-4f) << "local particles keep local coordinates";
}

TEST_F(ParticleSystemTest, MovingEmitterEmitsPerMetre) {
    ParticleSystem* p = Make(0.0f);
    p->emissionRatePerMetre = 4.0f;
    t.Frames(1);
    // One step is worth 0.1 * 4 = 0.4 of a particle, so the fractions have to carry over from
    // frame to frame to reach 12.
    for (int i = 1; i <= 30; ++i) {
        p->transform().SetPosition({0.1f * static_cast<float>(i), 0, 0});
        t.Frames(1);
    }
    EXPECT_NEAR(p->particleCount(), 12, 1) << "3 m at 4 a metre";
}

TEST_F(ParticleSystemTest, PresetSetsTheLookWhenTheObjectWakes) {
    GameObject* o = GameObject::Create("Sparks");
    // The object sleeps while the preset is chosen, because the preset takes effect on waking and
    // has to be set by then.
    o->SetActive(false);
    auto* p = o->AddComponent<ParticleSystem>();
    p->preset = ParticlePreset::Sparks;
    o->SetActive(true);
    EXPECT_TRUE(p->additive());
    EXPECT_GT(p->stretch, 0.0f);
    EXPECT_GT(p->gravityModifier, 0.0f);
}

TEST_F(ParticleSystemTest, DisablingClearsAndEnablingPlaysAgain) {
    ParticleSystem* p = Make(20.0f);
    t.Seconds(0.5f);
    p->SetEnabled(false);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(p->isPlaying());
    p->SetEnabled(true);
    EXPECT_TRUE(p->isPlaying());
}

}  // namespace
}  // namespace dg
