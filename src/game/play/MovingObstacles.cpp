#include "game/play/MovingObstacles.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/RigidBody.h"

namespace dg {
namespace {

float EaseInOutCubic(float t) {
    return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
}

float EaseInOutQuad(float t) {
    return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
}

// 0 -> 1 -> 0 over two legs of `leg` seconds.
float PingPong(float elapsed, float leg) {
    if (leg <= 0.0f) return 0.0f;
    const float phase = std::fmod(elapsed, 2.0f * leg) / leg;
    return phase <= 1.0f ? phase : 2.0f - phase;
}

// A kinematic body lets the physics know how fast the obstacle moves, so a car it meets is carried or
// knocked away at that speed rather than only pushed out of the overlap.
void MakeKinematic(GameObject& o) {
    RigidBody* rb = o.GetComponent<RigidBody>();
    if (!rb) rb = o.AddComponent<RigidBody>();
    rb->SetKinematic(true);
    rb->SetUseGravity(false);
}

}  // namespace

void PlatformMover::Start() {
    origin_ = transform().localPosition();
    MakeKinematic(gameObject());
}

void PlatformMover::FixedUpdate() {
    elapsed_ += Time::fixedDeltaTime();
    const float t = EaseInOutCubic(PingPong(elapsed_, movingTime * 1.5f));
    transform().SetLocalPosition(origin_ + moveDistance * t);
}

void PlatformMover::Reflect() {
    TypeBuilder<PlatformMover>("PlatformMover")
        .Field("moveDistance", &PlatformMover::moveDistance)
        .Field("movingTime", &PlatformMover::movingTime);
}

void HammerMover::Start() {
    origin_ = transform().localRotation();
    MakeKinematic(gameObject());
}

void HammerMover::FixedUpdate() {
    elapsed_ += Time::fixedDeltaTime();
    const float t = EaseInOutQuad(PingPong(elapsed_, 3.0f));
    transform().SetLocalRotation(origin_ * glm::angleAxis(rotateZ * t * kDeg2Rad, Vec3(0.0f, 0.0f, 1.0f)));
}

void HammerMover::Reflect() {
    TypeBuilder<HammerMover>("HammerMover").Field("rotateZ", &HammerMover::rotateZ);
}

}  // namespace dg
