#include "engine/traffic/TrafficSystem.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/traffic/RoadNetwork.h"
#include "engine/traffic/TrafficCar.h"
#include "engine/traffic/TrafficLooks.h"

namespace dg {

namespace {

std::vector<TrafficSystem*>& Enabled() {
    static std::vector<TrafficSystem*> v;
    return v;
}

uint32_t NextRandom(uint32_t& s) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
}

Quat HeadingRotation(const Vec3& d) {
    const float yaw = std::atan2(d.x, d.z);
    const float pitch = -std::asin(std::clamp(d.y, -1.0f, 1.0f));
    return glm::angleAxis(yaw, Vec3(0, 1, 0)) * glm::angleAxis(pitch, Vec3(1, 0, 0));
}

constexpr int kSpawnEvery = 5;  // steps between spawn attempts
constexpr int kSpawnsPerTry = 3;
constexpr float kSpawnClearance = 16.0f;  // no other car this close to a new one
constexpr size_t kSpawnHistory = 64;
constexpr float kGhostLeash = 6.0f;   // how far a wheeled car may fall behind its driver's plan
constexpr float kAheadOfPlan = 2.0f;  // how far it may run ahead of it
// A car standing this long out of sight (and not for the player) is taken away; the ring refills with one
// that moves, and a queue that built up at a crowded junction thins out.
constexpr float kStuckGiveUp = 25.0f;
// A knocked car that could not drive on by then is taken away even in sight (it is wrecked across the road).
constexpr float kHitGiveUp = 20.0f;

}  // namespace

TrafficSystem* TrafficSystem::current() {
    for (TrafficSystem* s : Enabled())
        if (s->isActiveAndEnabled()) return s;
    return nullptr;
}

void TrafficSystem::Awake() {
    SetSeed(seed);
    GameObject* parent = GameObject::Create("TrafficCars", &transform());
    carsParent_ = parent;
}

void TrafficSystem::OnEnable() {
    if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
}

void TrafficSystem::OnDisable() {
    std::erase(Enabled(), this);
}

void TrafficSystem::OnDestroy() {
    std::erase(Enabled(), this);
}

void TrafficSystem::Start() {
    Build();
}

void TrafficSystem::UseNetwork(std::shared_ptr<const RoadNetwork> network) {
    network_ = std::move(network);
}

void TrafficSystem::SetCentre(GameObject* c) {
    centre_ = c;
    hasLastCentre_ = false;
}

int TrafficSystem::targetCars() const {
    if (targetOverride_ >= 0) return targetOverride_;
    switch (QualitySettings::level()) {
        case 0:
            return lowCars;
        case 1:
            return mediumCars;
        default:
            return highCars;
    }
}

int TrafficSystem::activeCars() const {
    int n = 0;
    for (const PoolCar& c : cars_)
        if (c.mode != Mode::Parked) ++n;
    return n;
}

GameObject* TrafficSystem::carObject(int i) const {
    return cars_[static_cast<size_t>(i)].object.Get();
}

void TrafficSystem::Build() {
    if (built_) return;
    built_ = true;
    if (!network_) network_ = RoadNetwork::Load(roads);
    looks_ = TrafficLooks::Load(looks);
    if (!network_ || !looks_) {
        Log::Warning("Traffic stays empty: no road network or car looks");
        return;
    }
    const int capacity = std::max({lowCars, mediumCars, highCars, targetOverride_, 0});
    sim_ = std::make_unique<TrafficSim>(network_, capacity);
    cars_.resize(static_cast<size_t>(capacity));
    obstacles_.reserve(static_cast<size_t>(capacity) + 1);
    spawns_.reserve(kSpawnHistory);
    std::vector<MeshRenderer*> renderers;
    for (int i = 0; i < capacity; ++i) {
        const Prefab& prefab = *looks_->cars[static_cast<size_t>(i) % looks_->cars.size()];
        GameObject* obj = Resources::Instantiate(prefab, &carsParent_->transform());
        if (!obj) continue;
        PoolCar& pc = cars_[static_cast<size_t>(i)];
        pc.object = obj;
        pc.body = obj->GetComponent<RigidBody>();
        pc.car = obj->GetComponent<TrafficCar>();
        if (!pc.body || !pc.car) {
            Log::Error("Traffic car " + prefab.resourcePath() + " lacks a RigidBody or a TrafficCar");
            GameObject::Destroy(obj);
            pc.object = nullptr;
            continue;
        }
        // Paints in a stride that does not repeat with the bodies.
        if (!looks_->paints.empty()) {
            const auto& paint = looks_->paints[static_cast<size_t>(i * 7 + i / 3) % looks_->paints.size()];
            obj->GetComponentsInChildren<MeshRenderer>(renderers, true);
            for (MeshRenderer* r : renderers)
                for (auto& m : r->materials)
                    if (m == looks_->basePaint) m = paint;
        }
        // The far model and the lamps start switched on as objects and off as parts.
        auto collect = [](GameObject* root, std::vector<Ref<Component>>& out) {
            if (!root) return;
            root->SetActive(true);
            std::vector<MeshRenderer*> meshes;
            root->GetComponentsInChildren<MeshRenderer>(meshes, true);
            out.assign(meshes.begin(), meshes.end());
            std::vector<LensFlare*> flares;
            root->GetComponentsInChildren<LensFlare>(flares, true);
            out.insert(out.end(), flares.begin(), flares.end());
        };
        collect(pc.car->nearModel.Get(), pc.nearParts);
        collect(pc.car->farModel.Get(), pc.farParts);
        collect(pc.car->lamps.Get(), pc.lampParts);
        SetPartsEnabled(pc.farParts, false);
        SetPartsEnabled(pc.lampParts, false);
        pc.body->SetKinematic(true);
        obj->SetActive(false);
        sim_->car(i).length = 4.6f;
    }
}

Vec3 TrafficSystem::PlayerPosition() const {
    GameObject* c = centre_.Get();
    return c ? c->transform().position() : Vec3(0.0f);
}

bool TrafficSystem::InView(const Vec3& p, float radius) const {
    return hasView_ && !OutsideView(viewProjection_, p, radius);
}

void TrafficSystem::Park(int i) {
    PoolCar& pc = cars_[static_cast<size_t>(i)];
    sim_->Remove(i);
    if (pc.mode != Mode::Parked) ++recycleCount_;
    pc.mode = Mode::Parked;
    if (GameObject* o = pc.object.Get()) {
        pc.body->SetKinematic(true);
        o->SetActive(false);
    }
}

void TrafficSystem::SetKinematicPose(int i) {
    const TrafficCarState& s = sim_->car(i);
    cars_[static_cast<size_t>(i)].object->transform().SetPositionAndRotation(s.position,
                                                                             HeadingRotation(s.direction));
}

void TrafficSystem::MakePhysical(int i) {
    PoolCar& pc = cars_[static_cast<size_t>(i)];
    const TrafficCarState& s = sim_->car(i);
    SetKinematicPose(i);
    pc.body->SetKinematic(false);
    pc.body->SetVelocity(s.direction * s.speed);
    pc.body->SetAngularVelocity(Vec3(0.0f));
    for (auto& w : pc.car->wheels)
        if (WheelCollider* wc = w.Get()) wc->SetAngularVelocity(s.speed / std::max(wc->radius, 0.1f));
    pc.mode = Mode::Physical;
}

void TrafficSystem::MakeKinematic(int i) {
    PoolCar& pc = cars_[static_cast<size_t>(i)];
    for (auto& w : pc.car->wheels)
        if (WheelCollider* wc = w.Get()) {
            wc->motorTorque = 0.0f;
            wc->brakeTorque = 0.0f;
            wc->steerAngle = 0.0f;
        }
    pc.body->SetKinematic(true);
    pc.mode = Mode::Kinematic;
    if (pc.leashed) {
        sim_->SetHolding(i, false);
        pc.leashed = false;
    }
    SetKinematicPose(i);
}

void TrafficSystem::Drive(int i) {
    PoolCar& pc = cars_[static_cast<size_t>(i)];
    const TrafficCarState& s = sim_->car(i);
    const Transform& t = pc.object->transform();
    const Vec3 p = t.position();
    Vec3 f = t.forward();
    f.y = 0.0f;
    f = glm::length(f) > 1e-4f ? glm::normalize(f) : Vec3(0, 0, 1);
    const Vec3 right(f.z, 0.0f, -f.x);
    const Vec3 v = pc.body->velocity();
    const float forwardSpeed = glm::dot(v, f);

    // Steer at a point ahead on the driver's path (pure pursuit), near enough that the body cuts a
    // junction's corner by well under a metre.
    const RoadPath& path = sim_->PathOf(s);
    const float aimAhead = std::max(3.5f, std::fabs(forwardSpeed) * 0.5f);
    Vec3 aim, aimDir;
    const float aimAlong = s.along + aimAhead;
    path.Sample(aimAlong, aim, aimDir);
    if (aimAlong > path.length()) aim += aimDir * (aimAlong - path.length());
    const Vec3 local = aim - p;
    const float steer = std::atan2(glm::dot(local, right), glm::dot(local, f)) * kRad2Deg;
    const float steerDeg = std::clamp(steer, -pc.car->maxSteerAngle, pc.car->maxSteerAngle);

    // Keep with the plan: the plan's speed, corrected by how far ahead or behind of it the body is.
    const float lag = std::clamp(glm::dot(s.position - p, f), -5.0f, 5.0f);
    const float wanted = std::max(0.0f, s.speed + 0.8f * lag);
    const float force = pc.body->mass * (wanted - forwardSpeed) * 1.5f;
    const bool hold = wanted < 0.3f && std::fabs(forwardSpeed) < 0.8f;
    for (int k = 0; k < 4; ++k) {
        WheelCollider* wc = pc.car->wheels[static_cast<size_t>(k)].Get();
        if (!wc) continue;
        if (k < 2) wc->steerAngle = steerDeg;
        const float r = std::max(wc->radius, 0.1f);
        if (hold) {
            wc->motorTorque = 0.0f;
            wc->brakeTorque = pc.car->maxBrakeTorque;
        } else if (force >= 0.0f) {
            wc->motorTorque = k >= 2 ? std::min(force * r * 0.5f, pc.car->maxMotorTorque) : 0.0f;
            wc->brakeTorque = 0.0f;
        } else {
            wc->motorTorque = 0.0f;
            // Braked twice as hard as it is driven: a body that overran its plan at a stop line would stand
            // in the junction, in the way of the cars it waits for.
            wc->brakeTorque = std::min(-force * r * 0.5f, pc.car->maxBrakeTorque);
        }
    }
    // The plan waits for a body that fell behind (blocked, or pushed back), and goes on once it caught up. A
    // body pushed ahead of its plan along its way takes the plan with it: a plan held behind a body that
    // waits for it would never move again, nor would the cars queued behind the body.
    const float apart = glm::length(s.position - p);
    if (apart > kAheadOfPlan && !s.holding) {
        float offSq = 0.0f;
        const float bodyAlong = path.Project(p, offSq);
        if (bodyAlong > s.along + kAheadOfPlan && offSq < 3.0f * 3.0f) {
            sim_->Reseat(i, bodyAlong, std::max(0.0f, forwardSpeed));
        } else if (apart > kGhostLeash) {
            sim_->SetHolding(i, true);
            pc.leashed = true;
        }
    }
    if (pc.leashed && apart < 0.5f * kGhostLeash) {
        sim_->SetHolding(i, false);
        pc.leashed = false;
    }
}

void TrafficSystem::UpdateHit(int i, float dt) {
    PoolCar& pc = cars_[static_cast<size_t>(i)];
    pc.hitTime += dt;
    for (auto& w : pc.car->wheels)
        if (WheelCollider* wc = w.Get()) {
            wc->motorTorque = 0.0f;
            wc->brakeTorque = pc.car->maxBrakeTorque;
            wc->steerAngle = 0.0f;
        }
    if (pc.hitTime < hitRecoverTime || glm::length(pc.body->velocity()) > 1.0f) return;
    // Back on its lane and pointing along it: it drives on from where it stands.
    const Transform& t = pc.object->transform();
    const RoadPath& path = sim_->PathOf(sim_->car(i));
    float d2 = 0.0f;
    const float along = path.Project(t.position(), d2);
    Vec3 at, dir;
    path.Sample(along, at, dir);
    // Near enough its lane and pointing along it: it drives on from where it stands and steers back in.
    if (d2 < 3.0f * 3.0f && glm::dot(t.forward(), dir) > 0.7f && t.up().y > 0.9f) {
        sim_->Reseat(i, along, 0.0f);
        sim_->SetHolding(i, false);
        pc.leashed = false;
        pc.mode = Mode::Physical;
    }
}

void TrafficSystem::SetSeed(int s) {
    seed = s;
    rng_ = static_cast<uint32_t>(s) * 2654435761u + 1u;
}

void TrafficSystem::FixedUpdate() {
    if (!built_) Build();
    if (!sim_ || hidden_) return;
    const auto started = std::chrono::steady_clock::now();
    struct Clock {
        std::chrono::steady_clock::time_point start;
        double& total;
        ~Clock() { total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); }
    } clock{started, busySeconds_};
    carSteps_ += activeCars();
    const float dt = Time::fixedDeltaTime();
    ++stepCount_;
    const Vec3 player = PlayerPosition();
    GameObject* centre = centre_.Get();
    if (centre) {
        if (RigidBody* rb = centre->GetComponentInParent<RigidBody>())
            centreVelocity_ = rb->velocity();
        else if (hasLastCentre_ && dt > 0.0f)
            centreVelocity_ = (player - lastCentre_) / dt;
        lastCentre_ = player;
        hasLastCentre_ = true;
    }
    if (Camera* cam = Camera::main()) {
        viewProjection_ = cam->viewProjectionMatrix();
        viewFar_ = std::max(cam->farClipPlane, despawnDistance);
        hasView_ = true;
    } else {
        hasView_ = false;
    }

    // Contacts of the last step: a hit car leaves its lane's rules.
    for (size_t i = 0; i < cars_.size(); ++i) {
        PoolCar& pc = cars_[i];
        if (pc.mode == Mode::Parked || !pc.car || !pc.car->hit) continue;
        pc.car->hit = false;
        pc.car->hitStrength = 0.0f;
        if (pc.mode == Mode::Hit) {
            pc.hitTime = 0.0f;
            continue;
        }
        if (pc.mode == Mode::Kinematic) MakePhysical(static_cast<int>(i));
        pc.mode = Mode::Hit;
        pc.hitTime = 0.0f;
        sim_->SetHolding(static_cast<int>(i), true);
    }

    obstacles_.clear();
    if (centre) {
        RoadObstacle o;
        o.position = player;
        o.velocity = centreVelocity_;
        obstacles_.push_back(o);
    }
    for (size_t i = 0; i < cars_.size(); ++i) {
        const PoolCar& pc = cars_[i];
        if (pc.mode != Mode::Hit && pc.mode != Mode::Physical) continue;
        const Vec3 p = pc.object->transform().position();
        if (pc.mode == Mode::Physical && glm::length(p - sim_->car(static_cast<int>(i)).position) < 2.0f)
            continue;
        RoadObstacle o;
        o.position = p;
        o.velocity = pc.body->velocity();
        o.ownCar = static_cast<int>(i);
        obstacles_.push_back(o);
    }
    sim_->Step(dt, obstacles_.data(), static_cast<int>(obstacles_.size()));
    // A knocked car's plan stands where it was hit, and a wheeled car held back by what it touches near the
    // player waits for its body: the cars queued behind them wait for the player's doings, not the road.
    for (size_t i = 0; i < cars_.size(); ++i)
        if (cars_[i].mode == Mode::Hit || cars_[i].leashed)
            sim_->car(static_cast<int>(i)).queuedBehindObstacle = true;

    for (size_t k = 0; k < cars_.size(); ++k) {
        const int i = static_cast<int>(k);
        PoolCar& pc = cars_[k];
        if (pc.mode == Mode::Parked) continue;
        const TrafficCarState& s = sim_->car(i);
        const float planDistance = centre ? glm::length(s.position - player) : 0.0f;
        switch (pc.mode) {
            case Mode::Kinematic:
                if (centre && planDistance < physicsRadius)
                    MakePhysical(i);
                else
                    SetKinematicPose(i);
                break;
            case Mode::Physical:
                Drive(i);
                if (!centre || planDistance > physicsRadius + physicsMargin) {
                    // Out of sight a body that strayed from its plan is put back on it: left to catch up, it
                    // could hold up the cars around it for good.
                    const Vec3 body = pc.object->transform().position();
                    if (glm::length(body - s.position) < 2.0f || !InView(body, 3.0f)) MakeKinematic(i);
                }
                break;
            case Mode::Hit:
                UpdateHit(i, dt);
                break;
            case Mode::Parked:
                break;
        }
        if (!centre) continue;
        const Vec3 at = pc.mode == Mode::Kinematic ? s.position : pc.object->transform().position();
        const float d = glm::length(at - player);
        const bool seen = InView(at, 3.0f);
        const bool lost =
            pc.mode == Mode::Hit && (pc.hitTime > kHitGiveUp || (pc.hitTime > hitRecoverTime && !seen));
        const bool wedged = s.waitingFor > kStuckGiveUp && !s.queuedBehindObstacle && !seen;
        // A car in sight is kept until the fog at the end of the view hides it.
        const bool gone = d > despawnDistance && (!seen || d > viewFar_);
        if (gone || (d > ringMax && !seen) || (s.reachedOpenEnd && !seen) || lost || wedged || at.y < -50.0f)
            Park(i);
    }
    if (stepCount_ % kSpawnEvery == 0) Spawn();
}

void TrafficSystem::Spawn() {
    GameObject* centre = centre_.Get();
    if (!centre) return;
    int active = activeCars();
    const int target = std::min(targetCars(), poolSize());
    if (active >= target) return;
    SpawnRules rules;
    rules.ringMin = ringMin;
    rules.ringMax = ringMax;
    const Vec3 player = PlayerPosition();
    Vec3 heading = centreVelocity_;
    heading.y = 0.0f;
    if (glm::length(heading) < 1.0f) heading = Vec3(0.0f);
    for (int attempt = 0; attempt < kSpawnsPerTry && active < target; ++attempt) {
        // A random slot among those allowed: one pass, each allowed slot replacing the choice with falling
        // odds.
        const RoadNetwork::Slot* chosen = nullptr;
        uint32_t seen = 0;
        network_->ForSlotsNear(player, ringMax, [&](const RoadNetwork::Slot& slot) {
            if (!SpawnAllowed(rules, slot.position, player, heading, hasView_, viewProjection_)) return;
            for (size_t k = 0; k < cars_.size(); ++k) {
                if (cars_[k].mode == Mode::Parked) continue;
                const TrafficCarState& other = sim_->car(static_cast<int>(k));
                const Vec3 q = cars_[k].mode == Mode::Kinematic ? other.position
                                                                : cars_[k].object->transform().position();
                if (glm::length(q - slot.position) < kSpawnClearance) return;
                // Nor on a lane whose cars stand in a queue: it would only grow.
                if (!other.onTurn && other.path == slot.lane && other.waitingFor > 3.0f) return;
            }
            ++seen;
            if (NextRandom(rng_) % seen == 0) chosen = &slot;
        });
        if (!chosen) return;
        int free = -1;
        for (size_t k = 0; k < cars_.size() && free < 0; ++k)
            if (cars_[k].mode == Mode::Parked && cars_[k].object) free = static_cast<int>(k);
        if (free < 0) return;
        PoolCar& pc = cars_[static_cast<size_t>(free)];
        const Lane& lane = network_->lane(chosen->lane);
        sim_->Place(free, chosen->lane, chosen->along, 0.7f * lane.speed, NextRandom(rng_));
        pc.object->SetActive(true);
        pc.body->SetKinematic(true);
        pc.mode = Mode::Kinematic;
        pc.hitTime = 0.0f;
        ResetLooks(pc);
        nightState_ = -1;
        SetKinematicPose(free);
        if (spawns_.size() == kSpawnHistory) spawns_.erase(spawns_.begin());
        spawns_.push_back({sim_->car(free).position, player, InView(sim_->car(free).position, 0.0f)});
        ++spawnCount_;
        ++active;
    }
}

void TrafficSystem::UpdateLamps(bool night) {
    if (looks_) {
        if (looks_->headLamp)
            looks_->headLamp->SetFloat("_Intensity", night ? looks_->headLampNight : looks_->headLampDay);
        if (looks_->tailLamp)
            looks_->tailLamp->SetFloat("_Intensity", night ? looks_->tailLampNight : looks_->tailLampDay);
    }
}

void TrafficSystem::Update() {
    if (!sim_ || hidden_) return;
    const bool night = RenderSettings::Active().starsIntensity > 0.3f;
    if (nightState_ != static_cast<int>(night)) {
        UpdateLamps(night);
        nightState_ = static_cast<int>(night);
    }
    Camera* cam = Camera::main();
    const Vec3 eye = cam ? cam->transform().position() : PlayerPosition();
    for (PoolCar& pc : cars_) {
        if (pc.mode == Mode::Parked) continue;
        const float d = glm::length(pc.object->transform().position() - eye);
        const bool far = pc.far ? d > farModelDistance - 5.0f : d > farModelDistance + 5.0f;
        if (far != pc.far) {
            pc.far = far;
            SetPartsEnabled(pc.nearParts, !far);
            SetPartsEnabled(pc.farParts, far);
        }
        if (pc.lampsOn != night) {
            pc.lampsOn = night;
            SetPartsEnabled(pc.lampParts, night);
        }
    }
}

void TrafficSystem::SetPartsEnabled(const std::vector<Ref<Component>>& parts, bool on) {
    for (const Ref<Component>& r : parts)
        if (Component* c = r.Get()) c->SetEnabled(on);
}

void TrafficSystem::ResetLooks(PoolCar& pc) {
    pc.far = false;
    pc.lampsOn = false;
    SetPartsEnabled(pc.nearParts, true);
    SetPartsEnabled(pc.farParts, false);
    SetPartsEnabled(pc.lampParts, false);
}

void TrafficSystem::Hide() {
    if (hidden_) return;
    hidden_ = true;
    if (GameObject* p = carsParent_.Get()) p->SetActive(false);
}

void TrafficSystem::Show() {
    if (!hidden_) return;
    hidden_ = false;
    if (GameObject* p = carsParent_.Get()) p->SetActive(true);
}

void TrafficSystem::Clear() {
    if (!sim_) return;
    ++clearCount_;
    for (size_t i = 0; i < cars_.size(); ++i)
        if (cars_[i].mode != Mode::Parked) Park(static_cast<int>(i));
}

bool TrafficSystem::PlaceCar(int i, int lane, float along, float speed) {
    if (!built_) Build();
    if (!sim_ || i < 0 || i >= poolSize() || !cars_[static_cast<size_t>(i)].object) return false;
    PoolCar& pc = cars_[static_cast<size_t>(i)];
    if (pc.mode != Mode::Parked) Park(i);
    sim_->Place(i, lane, along, speed, NextRandom(rng_));
    pc.object->SetActive(true);
    pc.body->SetKinematic(true);
    pc.mode = Mode::Kinematic;
    pc.hitTime = 0.0f;
    ResetLooks(pc);
    nightState_ = -1;
    SetKinematicPose(i);
    return true;
}

void TrafficSystem::Reflect() {
    TypeBuilder<TrafficSystem>("TrafficSystem")
        .Field("roads", &TrafficSystem::roads)
        .Field("looks", &TrafficSystem::looks)
        .Field("lowCars", &TrafficSystem::lowCars)
        .Field("mediumCars", &TrafficSystem::mediumCars)
        .Field("highCars", &TrafficSystem::highCars)
        .Field("ringMin", &TrafficSystem::ringMin)
        .Field("ringMax", &TrafficSystem::ringMax)
        .Field("despawnDistance", &TrafficSystem::despawnDistance)
        .Field("physicsRadius", &TrafficSystem::physicsRadius)
        .Field("physicsMargin", &TrafficSystem::physicsMargin)
        .Field("farModelDistance", &TrafficSystem::farModelDistance)
        .Field("hitRecoverTime", &TrafficSystem::hitRecoverTime)
        .Field("seed", &TrafficSystem::seed)
        .Operation("Hide", &TrafficSystem::Hide)
        .Operation("Show", &TrafficSystem::Show)
        .Operation("Clear", &TrafficSystem::Clear);
}

}  // namespace dg
