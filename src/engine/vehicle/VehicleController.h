#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsStepListener.h"
#include "engine/vehicle/DriveInputReceiver.h"
#include "engine/vehicle/VehicleDamage.h"
#include "engine/vehicle/VehicleRules.h"

namespace dg {

class GameObject;
class PhysicsWorld;
class RigidBody;
class Transform;
class WheelCollider;

enum class WheelDrive { FWD = 0, RWD = 1, AWD = 2 };

// The car's drive model over its rigid body and four wheel colliders (0 front left, 1 front right, 2 rear
// left, 3 rear right): engine, gearbox, brakes, NOS, steering, driving aids, damage and sound values. Drivers
// write the inputs; everything else runs inside the physics step. A disabled controller takes no input and
// its engine idles.
class VehicleController : public Component, public PhysicsStepListener, public DriveInputReceiver {
  public:
    VehicleController();
    ~VehicleController() override;

    // --- wheels and body ---
    std::array<Ref<WheelCollider>, 4> wheels;
    // The visual body; new parts (head light, particles) are parented here.
    Ref<GameObject> chassis;
    WheelDrive wheelDrive = WheelDrive::RWD;

    // --- inputs ---
    float gasInput = 0.0f;
    float brakeInput = 0.0f;
    float steerInput = 0.0f;
    float handbrakeInput = 0.0f;
    // 1 at rest; above 1.1 while the NOS button is held.
    float boostInput = 1.0f;

    // --- engine and gearbox ---
    // Total wheel torque in first gear at full gas (N m), scaled by the gear ratios.
    float engineTorque = 600.0f;
    float maxspeed = 220.0f;  // km/h
    float minEngineRPM = 900.0f;
    float maxEngineRPM = 7000.0f;
    std::vector<float> gearRatios{3.6f, 2.5f, 1.8f, 1.4f, 1.1f, 0.9f};
    float reverseRatio = 3.0f;
    float gearShiftingDelay = 0.3f;
    float gearShiftUpRPM = 6300.0f;
    float gearShiftDownRPM = 3000.0f;
    // The gearbox of every car: automatic unless the player chose manual shifting.
    static bool automaticGear;

    // --- brakes and steering ---
    float brakeTorque = 2500.0f;  // per wheel at full brake
    float handbrakeTorque = 8000.0f;
    float steerAngle = 40.0f;
    float highspeedsteerAngle = 12.0f;
    float highspeedsteerAngleAtspeed = 140.0f;  // km/h
    // 0 … 1: turns the car's motion toward where it points.
    float steerHelper = 0.1f;
    // Above walking pace the front wheels turn at most this many times their peak slip angle away from where
    // the front axle is going, so full lock corners at the grip's peak instead of scrubbing like a brake.
    // 0 = no limit.
    float steerSlipLimit = 0.0f;

    // --- NOS and turbo ---
    bool useNOS = true;
    float NoS = 100.0f;
    float NoSConsumption = 25.0f;  // per second of boost
    float NoSTorqueMultiplier = 1.6f;
    // Extra push (m/s²) while boosting: the engine's torque alone would spin the tyres, not move the car.
    float NoSAcceleration = 5.0f;
    bool useTurbo = false;
    float turboBoost = 0.0f;  // 0 … 1, follows gas and revs
    int turboSound = 0;       // which turbo sound plays (set by the game's rules)

    // --- driving aids ---
    bool ABS = true;
    bool TCS = true;
    bool ESP = true;
    float ABSThreshold = 0.35f;
    float TCSThreshold = 0.35f;
    float ESPThreshold = 0.3f;  // rad/s of yaw-rate error

    // --- ground, drift and downforce ---
    float driftingSlipThreshold = 0.35f;
    // 0 … 1: how much the car helps a slide held with gas and counter-steer: it keeps the speed that the
    // sliding tyres scrub away and catches the tail before the car spins. 0 leaves the tyres alone.
    float driftAssist = 0.0f;
    // Body slip (degrees) past which the assist turns the nose back toward the motion.
    float driftHoldAngle = 38.0f;
    // Body slip (degrees) of the last step, signed: positive while the nose points left of the motion.
    float slipAngle = 0.0f;
    float downforce = 0.0f;  // N per (m/s)², toward the floor

    // --- damage ---
    bool useDamage = true;
    VehicleDamage damage;

    // --- sound values (an audio source plays them) ---
    float minEngineSoundPitch = 0.75f;
    float maxEngineSoundPitch = 1.75f;
    float maxEngineSoundVolume = 1.0f;
    float unitMultiplier = 1.0f;  // 1 for km/h, 0.621371 for mph

    // --- read every frame ---
    float speed = 0.0f;  // km/h
    float displaySpeed() const { return speed * unitMultiplier; }
    float engineRPM = 0.0f;
    int currentGear = 0;
    int totalGears() const { return static_cast<int>(gearRatios.size()); }
    bool changingGear = false;
    int direction = 1;  // 1 forward, −1 reverse
    bool drifting = false;
    bool isGrounded = false;
    int groundedWheels = 0;
    float offroadStrength = 0.0f;  // strongest off-road contact this step (0 on road)
    bool onSand = false;
    // Off while the game's rules say the wheels leave no marks and feel no rough ground (a car in a menu).
    bool groundEffects = true;
    bool boosting = false;
    float engineSoundPitch = 0.75f;
    float engineSoundVolume = 0.0f;
    float skidVolume = 0.0f;
    float offroadSoundVolume = 0.0f;
    float turboSoundVolume = 0.0f;
    int gearShiftCount = 0;
    int turboBlowOffCount = 0;
    int crashCount = 0;
    float lastCrashSpeed = 0.0f;
    // Where the last hit touched the car, and the way it pushed (world space).
    Vec3 lastCrashPoint{0.0f};
    Vec3 lastCrashNormal{0.0f, 1.0f, 0.0f};

    // Starts the gear-change routine toward `gear` (−1 is reverse); the engine is disconnected meanwhile.
    void GearChange(int gear);
    // Gives every wheel its start values back, then the game's say (drift friction).
    void ApplyWheelSettings();
    const WheelStartValues& wheelStartValues(int i) const { return startValues_[static_cast<size_t>(i)]; }
    void Repair();
    RigidBody* rigid() const { return body_.Get(); }
    PhysicsWorld* world() const { return world_; }
    WheelCollider* wheel(int i) const { return wheels[static_cast<size_t>(i)].Get(); }
    // Which wheels touch the ground this step (0 FL … 3 RR).
    bool WheelGrounded(int i) const;

    void SetDriveInput(float steer, float accel, float footbrake, float handbrake) override;

    static void SetRules(std::shared_ptr<VehicleRules> rules);
    static VehicleRules* rules();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;
    void OnCollisionEnter(const Collision& collision) override;
    void PrePhysicsStep(float dt) override;

  private:
    Routine GearChangeRoutine(int gear);
    void FindWheels();
    float TorqueCurve(float rpm) const;
    float FinalDrive() const;
    void UpdateSteering(float steer, float dt);
    void UpdateEngineAndGears(float dt, float forwardSpeed);
    void ApplyDriveAndBrakes(float dt, float forwardSpeed, float gas, float brake, float handbrake);
    void UpdateSounds(float dt, float gas);
    void ApplyDriftAssist(float gas, float steer, float handbrake);

    Ref<RigidBody> body_;
    PhysicsWorld* world_ = nullptr;
    std::array<WheelStartValues, 4> startValues_{};
    bool started_ = false;
    RoutineHandle gearRoutine_;
    float lastYaw_ = 0.0f;
    bool hadYaw_ = false;
    std::array<float, 4> tractionScale_{1.0f, 1.0f, 1.0f, 1.0f};
    float lastGas_ = 0.0f;
    float slideEntrySpeed_ = 0.0f;
    float slideTorqueScale_ = 1.0f;
    Vec3 lastMotion_{0.0f};  // m/s when the current slide began; 0 while not sliding
};

}  // namespace dg
