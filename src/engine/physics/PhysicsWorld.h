#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <array>

#include "engine/core/Object.h"
#include "engine/core/SceneSystem.h"
#include "engine/math/Math.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RaycastHit.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btDynamicsWorld;
class btCollisionObject;
struct btOverlapFilterCallback;

namespace dg {

class Collider;
class RigidBody;
class Scene;
class PhysicsStepListener;
class WheelCollider;

// Which colliders a query sees.
enum class QueryTriggers { Ignore, Collide };

// The scene's physics: a Bullet world stepped once per fixed step, after the FixedUpdate calls. Inside the
// step, before Bullet integrates, the registered listeners (wheels, vehicles) run; after it, bodies write
// their poses back and contact and trigger callbacks are delivered.
class PhysicsWorld : public SceneSystem {
  public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    // The world of the active scene (created on first use).
    static PhysicsWorld& Active();

    void FixedStep(float dt) override;
    void Unloading() override;

    Vec3 gravity() const { return gravity_; }
    void SetGravity(const Vec3& g);

    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                 uint32_t layerMask = 0xffffffffu, QueryTriggers triggers = QueryTriggers::Ignore,
                 const RigidBody* ignore = nullptr) const;
    bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                    RaycastHit& hit, uint32_t layerMask = 0xffffffffu,
                    QueryTriggers triggers = QueryTriggers::Ignore, const RigidBody* ignore = nullptr) const;
    // Colliders overlapping the sphere, appended to `out` (cleared first). Returns their count.
    int OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out,
                      uint32_t layerMask = 0xffffffffu,
                      QueryTriggers triggers = QueryTriggers::Collide) const;

    // A ray test for many short rays in one small region (a car's wheels): first the objects whose boxes meet
    // [lo, hi] that such a ray may hit (triggers and `ignore` left out), then rays against only those.
    // Returns the number found, or -1 when more than `capacity` meet the region (then use Raycast).
    int QueryCandidates(const Vec3& lo, const Vec3& hi, uint32_t layerMask, const RigidBody* ignore,
                        const btCollisionObject** out, int capacity) const;
    // The closest hit of a ray (direction of unit length) among the candidates; the same hit Raycast reports.
    bool RaycastCandidates(const btCollisionObject* const* candidates, int count, const Vec3& origin,
                           const Vec3& direction, float maxDistance, RaycastHit& hit) const;

    int stepCount() const { return stepCount_; }
    int bodyCount() const { return static_cast<int>(bodies_.size()); }

    // --- internal interface for bodies, colliders and listeners ---
    btDiscreteDynamicsWorld& bullet() { return *world_; }
    const btDiscreteDynamicsWorld& bullet() const { return *world_; }
    // A body or wheel not yet in this world (they join when enabled and leave when disabled, so joining
    // needs no search: a thousand spawned cars would otherwise search each other).
    void AddBody(RigidBody* body);
    void RemoveBody(RigidBody* body);
    void AddStandalone(Collider* collider);
    void RemoveStandalone(Collider* collider);
    // Listeners run in ascending order; equal orders run in registration order.
    void AddListener(PhysicsStepListener* listener, int order);
    void RemoveListener(PhysicsStepListener* listener);
    // Wheels are solved per body after the listeners.
    void AddWheel(WheelCollider* wheel);
    void RemoveWheel(WheelCollider* wheel);
    // The collider and body a Bullet object (and compound child) stands for.
    static Collider* ColliderOf(const btCollisionObject* object, int childIndex);
    static RigidBody* BodyOf(const btCollisionObject* object);
    static bool LayersCollide(const btCollisionObject* a, const btCollisionObject* b);

  private:
    struct ContactRecord {
        uint64_t key = 0;  // the pair's ids, lower first
        Collider* a = nullptr;
        Collider* b = nullptr;
        ObjectId idA, idB;
        bool trigger = false;
        Vec3 impulseOnA{0.0f};
        int count = 0;
        std::array<ContactPoint, Collision::kMaxContacts> pointsOnA{};
    };
    enum class Phase { Enter, Stay, Exit };

    static void PreTick(btDynamicsWorld* world, float dt);
    void RunPreStep(float dt);
    void FlushPending() const;
    void SolveAllWheels(float dt);
    void GatherContacts();
    void Deliver(const ContactRecord& r, Phase phase);
    void DeliverTo(Collider* self, Collider* other, const ContactRecord& r, bool selfIsA, Phase phase);

    Scene& scene_;
    std::unique_ptr<btCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    Vec3 gravity_{0.0f, -9.81f, 0.0f};

    std::vector<RigidBody*> bodies_;
    std::vector<Collider*> standalone_;
    // Added this frame: their objects are made at the next step or query, once their fields are set.
    mutable std::vector<Collider*> pendingStandalone_;
    struct ListenerEntry {
        PhysicsStepListener* listener;
        int order;
        uint64_t sequence;
    };
    std::vector<ListenerEntry> listeners_;
    uint64_t listenerSequence_ = 0;
    std::vector<WheelCollider*> wheels_;
    bool wheelsSorted_ = true;
    std::vector<ContactRecord> contacts_;
    std::vector<ContactRecord> previousContacts_;
    std::vector<std::pair<ContactRecord, Phase>> events_;
    int stepCount_ = 0;
    bool stepping_ = false;
};

}  // namespace dg
