#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace dg {

namespace {
constexpr int kMaxWheels = 16;
// Objects under one car's wheels before the wheels fall back to searching the world ray by ray.
constexpr int kMaxCandidates = 16;
constexpr int kIterations = 8;
// N s: a round whose impulses all change by less than this ends the solve.
constexpr float kConverged = 1e-4f;
// Below this patch speed (m/s) the tyre holds statically: it sticks with its peak grip.
constexpr float kStaticSpeed = 1.0f;
constexpr float kBlendSpeed = 2.0f;
constexpr float kMinSlipSpeed = 1.0f;
// Share of the static drift corrected per step.
constexpr float kAnchorBias = 0.2f;
constexpr float kAnchorLimit = 0.05f;
}  // namespace

struct WheelCollider::SolverState {
    WheelCollider* wheel;
    bool contact;
    Vec3 r;  // application point from the centre of mass
    Vec3 f, s;
    Vec3 rxf, rxs;    // r × direction
    Vec3 iRxf, iRxs;  // world inverse inertia times them
    float mf, ms;     // effective body masses of the two rows
    float boundF, boundS;
    float biasF, biasS;
    float brakeMax;
    float inertia, radius;
    float omega0;
    float lambdaF, lambdaS, brake;
    bool isStatic;
};

WheelCollider::WheelCollider() = default;
WheelCollider::~WheelCollider() {
    if (world_) world_->RemoveWheel(this);
}

void WheelCollider::OnEnable() {
    Scene* scene = gameObject().scene();
    if (!scene) return;
    PhysicsWorld* world = &scene->System<PhysicsWorld>();
    const bool listed = world_ == world;
    world_ = world;
    FindBody();
    if (!listed) world_->AddWheel(this);
}

void WheelCollider::OnDisable() {
    if (world_) world_->RemoveWheel(this);
    world_ = nullptr;
    grounded_ = false;
    hit_ = WheelHit{};
}

void WheelCollider::FindBody() {
    body_ = gameObject().GetComponentInParent<RigidBody>();
    // A car must not doze off while it stands on its springs.
    if (body_ && !body_->neverSleep) body_->SetNeverSleep(true);
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!grounded_) return false;
    hit = hit_;
    return true;
}

float WheelCollider::rpm() const {
    return omega_ * 60.0f / (2.0f * kPi);
}

void WheelCollider::GetWorldPose(Vec3& position, Quat& rotation) const {
    const Transform& t = transform();
    const Quat bodyRot = body_ ? body_->transform().rotation() : t.rotation();
    const Vec3 up = bodyRot * Vec3(0, 1, 0);
    position = t.TransformPoint(center) - up * (suspensionDistance - compression_);
    const float camberSign = t.localPosition().x < 0.0f ? -1.0f : 1.0f;
    rotation = bodyRot * glm::angleAxis(steerAngle * kDeg2Rad, Vec3(0, 1, 0)) *
               glm::angleAxis(-camber * camberSign * kDeg2Rad, Vec3(0, 0, 1)) *
               glm::angleAxis(spin_, Vec3(1, 0, 0));
}

void WheelCollider::LateUpdate() {
    if (!alignCaliper) return;
    GameObject* c = caliper.Get();
    if (!c) return;
    Vec3 p;
    Quat q;
    GetWorldPose(p, q);
    const Quat bodyRot = body_ ? body_->transform().rotation() : transform().rotation();
    c->transform().SetPositionAndRotation(p, bodyRot * glm::angleAxis(steerAngle * kDeg2Rad, Vec3(0, 1, 0)));
}

namespace {

// Sprung masses that put the centre of mass over the wheels: the least-norm split of the mass whose moments
// about the centre of mass vanish in the body's ground plane.
void SprungMasses(const std::array<Vec2, kMaxWheels>& p, int n, float mass,
                  std::array<float, kMaxWheels>& out) {
    for (int i = 0; i < n; ++i)
        out[static_cast<size_t>(i)] = mass / static_cast<float>(n);
    if (n < 3) return;
    // A·Aᵀ with rows (1, x, z).
    double a[3][3] = {};
    for (int i = 0; i < n; ++i) {
        const double row[3] = {1.0, p[static_cast<size_t>(i)].x, p[static_cast<size_t>(i)].y};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                a[r][c] += row[r] * row[c];
    }
    const double det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                       a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                       a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    if (std::fabs(det) < 1e-9) return;
    // y = (A·Aᵀ)⁻¹ (M, 0, 0): the first column of the inverse times M.
    const double y0 = (a[1][1] * a[2][2] - a[1][2] * a[2][1]) / det * mass;
    const double y1 = -(a[1][0] * a[2][2] - a[1][2] * a[2][0]) / det * mass;
    const double y2 = (a[1][0] * a[2][1] - a[1][1] * a[2][0]) / det * mass;
    float total = 0.0f;
    for (int i = 0; i < n; ++i) {
        const double m = y0 + y1 * p[static_cast<size_t>(i)].x + y2 * p[static_cast<size_t>(i)].y;
        out[static_cast<size_t>(i)] = static_cast<float>(std::max(0.0, m));
        total += out[static_cast<size_t>(i)];
    }
    if (total <= 0.0f) {
        for (int i = 0; i < n; ++i)
            out[static_cast<size_t>(i)] = mass / static_cast<float>(n);
        return;
    }
    for (int i = 0; i < n; ++i)
        out[static_cast<size_t>(i)] *= mass / total;
}

// One wheel's forward row together with its spin and brake: returns the tyre impulse and the brake impulse.
// vf: patch speed along the row without this wheel's own impulse; target: wanted patch slip speed.
void SolveForwardRow(float vf, float target, float omega0, float mb, float inertia, float radius, float bx,
                     float brakeMax, float& lambda, float& brake) {
    const float invI = 1.0f / inertia;
    // Locked wheel, stuck tyre.
    float l = (target - vf) * mb;
    float b = l * radius - inertia * omega0;
    if (std::fabs(l) <= bx && std::fabs(b) <= brakeMax) {
        lambda = l;
        brake = b;
        return;
    }
    if (std::fabs(b) > brakeMax) {
        // Rolling, brake slipping at its limit, tyre stuck.
        const float denom = 1.0f / mb + radius * radius * invI;
        const float l0 = (target - vf + omega0 * radius) / denom;
        const float w0 = omega0 - l0 * radius * invI;
        const float kappa = invI * (1.0f / mb) / denom;
        b = std::clamp(-w0 / kappa, -brakeMax, brakeMax);
        l = l0 + b * (radius * invI) / denom;
        if (std::fabs(l) <= bx) {
            lambda = l;
            brake = b;
            return;
        }
    }
    // The tyre slides at its grip; the brake holds the wheel as far as it can.
    lambda = std::clamp(l, -bx, bx);
    brake = std::clamp(lambda * radius - inertia * omega0, -brakeMax, brakeMax);
}

}  // namespace

void SolveWheels(PhysicsWorld& world, RigidBody& body, WheelCollider* const* wheels, int count, float dt) {
    btRigidBody* rb = body.bullet();
    if (!rb || rb->getInvMass() <= 0.0f || count <= 0) return;
    const int n = std::min(count, kMaxWheels);
    const float invMass = rb->getInvMass();
    const btMatrix3x3& invI = rb->getInvInertiaTensorWorld();
    const Vec3 linF = bt::V(rb->getLinearFactor());
    const Vec3 angF = bt::V(rb->getAngularFactor());
    const Vec3 com = bt::V(rb->getCenterOfMassPosition());
    const Quat rot = bt::Q(rb->getWorldTransform().getRotation());
    const Vec3 up = rot * Vec3(0, 1, 0);
    const float g = glm::length(world.gravity());
    auto applyInvI = [&](const Vec3& t) { return bt::V(invI * bt::V(t)) * angF; };

    Vec3 v = bt::V(rb->getLinearVelocity());
    Vec3 w = bt::V(rb->getAngularVelocity());

    // Sprung masses from the wheels' places around the centre of mass.
    std::array<Vec2, kMaxWheels> places{};
    std::array<float, kMaxWheels> sprung{};
    const Quat inv = glm::inverse(rot);
    for (int i = 0; i < n; ++i) {
        const Vec3 local = inv * (wheels[i]->transform().TransformPoint(wheels[i]->center) - com);
        places[static_cast<size_t>(i)] = {local.x, local.z};
    }
    SprungMasses(places, n, body.mass, sprung);

    // The ground the wheels may touch, found once for the body: the objects whose boxes meet the box around
    // all its wheel rays (instead of every ray searching the whole world).
    std::array<const btCollisionObject*, kMaxCandidates> candidates{};
    int candidateCount = -1;
    {
        bool sameLayers = true;
        Vec3 lo(1e30f), hi(-1e30f);
        for (int i = 0; i < n; ++i) {
            const WheelCollider& wc = *wheels[i];
            sameLayers &= wc.groundLayers == wheels[0]->groundLayers;
            const Vec3 top = wc.transform().TransformPoint(wc.center);
            const Vec3 end = top - up * (std::max(wc.suspensionDistance, 0.0f) + std::max(wc.radius, 1e-3f));
            lo = glm::min(lo, glm::min(top, end));
            hi = glm::max(hi, glm::max(top, end));
        }
        if (sameLayers)
            candidateCount =
                world.QueryCandidates(lo - Vec3(0.05f), hi + Vec3(0.05f), wheels[0]->groundLayers, &body,
                                      candidates.data(), kMaxCandidates);
    }

    // Suspension: ray, spring and damper; the load goes along the contact normal.
    std::array<WheelCollider::SolverState, kMaxWheels> st{};
    Vec3 force = bt::V(rb->getTotalForce());
    Vec3 torque = bt::V(rb->getTotalTorque());
    for (int i = 0; i < n; ++i) {
        WheelCollider& wc = *wheels[i];
        auto& s = st[static_cast<size_t>(i)];
        s.wheel = &wc;
        wc.sprungMass_ = sprung[static_cast<size_t>(i)];
        s.inertia = std::max(wc.inertia(), 1e-4f);
        s.radius = std::max(wc.radius, 1e-3f);
        const float travel = std::max(wc.suspensionDistance, 0.0f);
        const Vec3 top = wc.transform().TransformPoint(wc.center);
        RaycastHit hit;
        const bool touching =
            wc.contactEffects &&
            (candidateCount >= 0 ? world.RaycastCandidates(candidates.data(), candidateCount, top, -up,
                                                           travel + s.radius, hit)
                                 : world.Raycast(top, -up, travel + s.radius, hit, wc.groundLayers,
                                                 QueryTriggers::Ignore, &body));
        wc.grounded_ = touching;
        if (!touching) {
            wc.compression_ = 0.0f;
            wc.hit_ = WheelHit{};
            wc.anchor_ = Vec2(0.0f);
            continue;
        }
        s.contact = true;
        wc.compression_ = std::clamp(travel + s.radius - hit.distance, 0.0f, travel);
        Vec3 normal = hit.normal;
        if (glm::dot(normal, up) < 0.1f) normal = up;
        const Vec3 point = hit.point + up * wc.forceAppPointDistance;
        s.r = point - com;
        Vec3 groundVel(0.0f);
        if (hit.rigidbody) groundVel = hit.rigidbody->GetPointVelocity(hit.point);
        const Vec3 rel = v + glm::cross(w, hit.point - com) - groundVel;
        const float compressionSpeed = -glm::dot(rel, normal);
        const JointSpring& sp = wc.suspensionSpring;
        float load = wc.sprungMass_ * g + sp.spring * (wc.compression_ - sp.targetPosition * travel) +
                     sp.damper * compressionSpeed;
        load = std::max(load, 0.0f);
        const Vec3 fn = normal * load;
        force += fn;
        torque += glm::cross(s.r, fn);
        rb->applyForce(bt::V(fn), bt::V(s.r));

        const Vec3 steered = rot * (glm::angleAxis(wc.steerAngle * kDeg2Rad, Vec3(0, 1, 0)) * Vec3(0, 0, 1));
        Vec3 f = steered - normal * glm::dot(steered, normal);
        const float fl = glm::length(f);
        f = fl > 1e-6f ? f / fl : glm::normalize(glm::cross(rot * Vec3(1, 0, 0), normal));
        s.f = f;
        s.s = glm::cross(normal, f);
        wc.hit_.point = hit.point;
        wc.hit_.normal = normal;
        wc.hit_.forwardDir = s.f;
        wc.hit_.sidewaysDir = s.s;
        wc.hit_.force = load;
        wc.hit_.collider = hit.collider;
        const float grip = hit.collider ? hit.collider->material.tyreGrip : 1.0f;
        s.boundF = load * grip;  // scaled by the curves below
        s.boundS = load * grip * std::clamp(wc.sideGripScale, 0.0f, 1.0f);
    }

    // Velocities at the end of the step without the tyres: every other force and gravity integrated.
    v += force * invMass * dt * linF;
    w += applyInvI(torque) * dt;

    // Wheel spin: motor torque and bearing damping.
    for (int i = 0; i < n; ++i) {
        auto& s = st[static_cast<size_t>(i)];
        WheelCollider& wc = *s.wheel;
        wc.omega_ += wc.motorTorque / s.inertia * dt;
        wc.omega_ /= 1.0f + std::max(wc.wheelDampingRate, 0.0f) * dt / s.inertia;
        s.omega0 = wc.omega_;
        s.brakeMax = std::max(wc.brakeTorque, 0.0f) * dt;
        if (!s.contact) {
            // In the air the brake stops the wheel freely.
            const float b = std::clamp(-s.inertia * wc.omega_, -s.brakeMax, s.brakeMax);
            wc.omega_ += b / s.inertia;
            continue;
        }
        s.rxf = glm::cross(s.r, s.f);
        s.rxs = glm::cross(s.r, s.s);
        s.iRxf = applyInvI(s.rxf);
        s.iRxs = applyInvI(s.rxs);
        s.mf = 1.0f / std::max(invMass * glm::dot(s.f * linF, s.f) + glm::dot(s.rxf, s.iRxf), 1e-9f);
        s.ms = 1.0f / std::max(invMass * glm::dot(s.s * linF, s.s) + glm::dot(s.rxs, s.iRxs), 1e-9f);

        // Slips from the velocities the tyre is about to meet.
        const Vec3 pv = v + glm::cross(w, s.r);
        const float vf = glm::dot(pv, s.f);
        const float vs = glm::dot(pv, s.s);
        const float ws = wc.omega_ * s.radius;
        const float speedRef = std::max(std::max(std::fabs(vf), std::fabs(ws)), std::fabs(vs));
        const float slipF = (vf - ws) / std::max(std::max(std::fabs(vf), std::fabs(ws)), kMinSlipSpeed);
        const float slipS = vs / std::max(std::fabs(vf), kMinSlipSpeed);
        wc.hit_.forwardSlip = slipF;
        wc.hit_.sidewaysSlip = slipS;

        // Combined, normalised slip: the share of each direction decides its part of the grip, so a locked or
        // spinning wheel has little left for cornering.
        const WheelFrictionCurve& cf = wc.forwardFriction;
        const WheelFrictionCurve& cs = wc.sidewaysFriction;
        const float nx = slipF / std::max(cf.extremumSlip, 1e-4f);
        const float ny = slipS / std::max(cs.extremumSlip, 1e-4f);
        const float sigma = std::sqrt(nx * nx + ny * ny);
        float gripF = cf.peak(), gripS = cs.peak();
        if (sigma > 1e-6f) {
            gripF = cf.Evaluate(sigma * cf.extremumSlip) * std::fabs(nx) / sigma;
            gripS = cs.Evaluate(sigma * cs.extremumSlip) * std::fabs(ny) / sigma;
        }
        // Near standstill the tyre sticks with its peak grip; above walking pace the curves rule.
        const float blend = std::clamp((speedRef - kStaticSpeed) / (kBlendSpeed - kStaticSpeed), 0.0f, 1.0f);
        gripF = Lerp(cf.peak(), gripF, blend);
        gripS = Lerp(cs.peak(), gripS, blend);
        s.boundF *= gripF * dt;
        s.boundS *= gripS * dt;
        s.isStatic = speedRef < kStaticSpeed;
        if (s.isStatic) {
            s.biasF = -kAnchorBias * wc.anchor_.x / dt;
            s.biasS = -kAnchorBias * wc.anchor_.y / dt;
        } else {
            wc.anchor_ = Vec2(0.0f);
        }
    }

    // The tyre rows, a few rounds together so the wheels share the body; done early once a round changes no
    // impulse by more than a hair (far below what moves the car in a step).
    for (int it = 0; it < kIterations; ++it) {
        float largestChange = 0.0f;
        for (int i = 0; i < n; ++i) {
            auto& s = st[static_cast<size_t>(i)];
            if (!s.contact) continue;
            const Vec3 pv = v + glm::cross(w, s.r);
            const float vfFree = glm::dot(pv, s.f) - s.lambdaF / s.mf;
            float lf, br;
            SolveForwardRow(vfFree, s.biasF, s.omega0, s.mf, s.inertia, s.radius, s.boundF, s.brakeMax, lf,
                            br);
            const float dl = lf - s.lambdaF;
            s.lambdaF = lf;
            s.brake = br;
            v += s.f * linF * (dl * invMass);
            w += s.iRxf * dl;

            const float vs = glm::dot(v + glm::cross(w, s.r), s.s);
            const float ls = std::clamp(s.lambdaS - (vs - s.biasS) * s.ms, -s.boundS, s.boundS);
            const float ds = ls - s.lambdaS;
            s.lambdaS = ls;
            v += s.s * linF * (ds * invMass);
            w += s.iRxs * ds;
            largestChange = std::max(largestChange, std::max(std::fabs(dl), std::fabs(ds)));
        }
        if (largestChange < kConverged) break;
    }

    for (int i = 0; i < n; ++i) {
        auto& s = st[static_cast<size_t>(i)];
        if (!s.contact) continue;
        WheelCollider& wc = *s.wheel;
        wc.omega_ = s.omega0 + (s.brake - s.lambdaF * s.radius) / s.inertia;
        {
            // The slips the wheel ends the step with: what traction control, ABS, the skid sound and the
            // drift check see. The estimate before the solve overstates them under a strong torque at low
            // speed, where the tyre still holds the road.
            const Vec3 pv = v + glm::cross(w, s.r);
            const float vf = glm::dot(pv, s.f);
            const float ws = wc.omega_ * s.radius;
            wc.hit_.forwardSlip = (vf - ws) / std::max(std::max(std::fabs(vf), std::fabs(ws)), kMinSlipSpeed);
            wc.hit_.sidewaysSlip = glm::dot(pv, s.s) / std::max(std::fabs(vf), kMinSlipSpeed);
        }
        const Vec3 impulse = s.f * s.lambdaF + s.s * s.lambdaS;
        rb->applyForce(bt::V(impulse / dt), bt::V(s.r));
        if (s.isStatic) {
            const bool sliding =
                std::fabs(s.lambdaF) >= s.boundF * 0.999f || std::fabs(s.lambdaS) >= s.boundS * 0.999f;
            const Vec3 pv = v + glm::cross(w, s.r);
            const Vec2 residual(glm::dot(pv, s.f) - wc.omega_ * s.radius, glm::dot(pv, s.s));
            wc.anchor_ = sliding ? Vec2(0.0f) : wc.anchor_ + residual * dt;
            if (glm::length(wc.anchor_) > kAnchorLimit) wc.anchor_ = Vec2(0.0f);
        }
    }
    for (int i = 0; i < n; ++i) {
        WheelCollider& wc = *wheels[i];
        wc.spin_ = std::fmod(wc.spin_ + wc.omega_ * dt, 2.0f * kPi);
    }
}

}  // namespace dg
