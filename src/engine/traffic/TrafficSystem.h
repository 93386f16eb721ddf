#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/traffic/SpawnRules.h"
#include "engine/traffic/TrafficSim.h"

namespace dg {

class Camera;
class GameObject;
class RigidBody;
class RoadNetwork;
class TrafficCar;
struct TrafficLooks;

// The road traffic around a moving centre (the player's car, through its TrafficSpawner). A pool of cars
// drives the road network: cars appear out of sight in a ring around the centre and are recycled far
// behind it; far from the player a car is moved along its lane without physics, near it (or once hit) it
// becomes a full wheeled body that follows the same driver. A hit car brakes and later drives on when it
// is back on its lane, or is recycled out of sight. The cars hang under one parent that Hide and Show switch.
class TrafficSystem : public Component {
  public:
    enum class Mode : uint8_t { Parked, Kinematic, Physical, Hit };

    std::string roads = "Traffic/FreeroamRoads";
    std::string looks = "Traffic/CarLooks";
    // Cars kept around the player at graphics levels 0, 1, 2.
    int lowCars = 16;
    int mediumCars = 30;
    int highCars = 40;
    float ringMin = 70.0f;
    float ringMax = 190.0f;
    float despawnDistance = 230.0f;
    // Within this of the player a car is a wheeled body; beyond it plus the margin, a kinematic one again.
    float physicsRadius = 45.0f;
    float physicsMargin = 20.0f;
    float farModelDistance = 70.0f;
    // A hit car stands braked this long before it may drive on.
    float hitRecoverTime = 4.0f;
    int seed = 1;

    // The system of the running scenes (the first enabled one); null when none.
    static TrafficSystem* current();

    // The centre the ring follows (a TrafficSpawner's object); null stops spawning.
    void SetCentre(GameObject* centre);
    GameObject* centre() const { return centre_.Get(); }
    // Hides the cars and pauses them (a region switched off, a challenge running); Show brings them back
    // where they were. Clear recycles every car; new ones appear out of sight as the ring fills again.
    void Hide();
    void Show();
    void Clear();
    bool hidden() const { return hidden_; }
    GameObject* carsParent() const { return carsParent_.Get(); }

    // Uses this network instead of loading `roads` (tests, development scenes). Call before the first step.
    void UseNetwork(std::shared_ptr<const RoadNetwork> network);
    // The number of cars it keeps now (from the graphics level unless set).
    int targetCars() const;
    void SetTargetCars(int n) { targetOverride_ = n; }

    // --- what tests, the soak and the benchmark read ---
    int poolSize() const { return static_cast<int>(cars_.size()); }
    int activeCars() const;
    const TrafficSim* sim() const { return sim_.get(); }
    TrafficSim* sim() { return sim_.get(); }
    Mode mode(int i) const { return cars_[static_cast<size_t>(i)].mode; }
    GameObject* carObject(int i) const;
    RigidBody* carBody(int i) const { return cars_[static_cast<size_t>(i)].body; }
    // Seeds the choice of spawn places and of the cars' turns (any time; the next spawn uses it).
    void SetSeed(int s);
    int spawnCount() const { return spawnCount_; }
    int recycleCount() const { return recycleCount_; }
    // How many times Clear emptied the roads (an event began, the game moved the player).
    int clearCount() const { return clearCount_; }
    // Wall-clock seconds spent in its own fixed steps and the number of car-steps they served (the soak
    // reports the cost per car from them).
    double busySeconds() const { return busySeconds_; }
    long long carSteps() const { return carSteps_; }
    // Where cars appeared: position and the player's position at that moment (the most recent first).
    struct SpawnRecord {
        Vec3 position, player;
        bool inView;
    };
    const std::vector<SpawnRecord>& recentSpawns() const { return spawns_; }
    // Places car `i` of the pool on a lane now (tests, scripted scenes); false when the pool is not built.
    bool PlaceCar(int i, int lane, float along, float speed);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void Update() override;

    static void Reflect();

  private:
    struct PoolCar {
        Ref<GameObject> object;
        RigidBody* body = nullptr;
        TrafficCar* car = nullptr;
        Mode mode = Mode::Parked;
        float hitTime = 0.0f;
        float stuckOffLane = 0.0f;
        bool far = false;
        bool lampsOn = false;
        bool leashed = false;  // its plan waits for it to catch up
        // Switched by enabling components, not objects: a switch then costs no allocation.
        std::vector<Ref<Component>> nearParts, farParts, lampParts;
    };

    void Build();
    void Spawn();
    void Park(int i);
    void SetKinematicPose(int i);
    void MakePhysical(int i);
    void MakeKinematic(int i);
    void Drive(int i);
    void UpdateHit(int i, float dt);
    bool InView(const Vec3& p, float radius) const;
    Vec3 PlayerPosition() const;
    void UpdateLamps(bool night);
    static void SetPartsEnabled(const std::vector<Ref<Component>>& parts, bool on);
    static void ResetLooks(PoolCar& pc);

    std::shared_ptr<const RoadNetwork> network_;
    std::shared_ptr<TrafficLooks> looks_;
    std::unique_ptr<TrafficSim> sim_;
    std::vector<PoolCar> cars_;
    std::vector<RoadObstacle> obstacles_;
    std::vector<SpawnRecord> spawns_;
    Ref<GameObject> centre_;
    Ref<GameObject> carsParent_;
    Vec3 lastCentre_{0.0f};
    Vec3 centreVelocity_{0.0f};
    bool hasLastCentre_ = false;
    bool built_ = false;
    bool hidden_ = false;
    int targetOverride_ = -1;
    int spawnCount_ = 0;
    int recycleCount_ = 0;
    int clearCount_ = 0;
    int stepCount_ = 0;
    double busySeconds_ = 0.0;
    long long carSteps_ = 0;
    uint32_t rng_ = 1;
    int nightState_ = -1;
    Mat4 viewProjection_{1.0f};
    bool hasView_ = false;
    float viewFar_ = 0.0f;
};

}  // namespace dg
