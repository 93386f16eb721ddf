/*
 * Holds the tuning values, live state and interface of the car's drive model. Drivers write
 * through GetInput or SetDriveInput, other code can raise one-step requests such as slip or
 * off-road forces, and the physics step consumes both. The static functions depend only on their
 * arguments, so the rules for steering, drag and braking can be worked out without a car. Most
 * state is public, so outside changes take effect whenever the next method reads them.
 */
#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/physics/WheelFrictionCurve.h"
#include "engine/vehicle/DriveInputReceiver.h"

namespace dg {

class GameObject;
class RigidBody;
class Transform;
class WheelCollider;
class WheelEffect;

// CapSpeed reduces this choice to the speedTypeMPH flag, which is what the needle code reads.
enum class SpeedType { MPH = 0, KPH = 1 };

// The race kit's own drive model on a rigid body and four wheel colliders: torque curve, six-speed automatic
// gearbox, differential, drag, rolling resistance, engine braking, traction control, speed-dependent
// steering, tyre effects and interior needles. A driver feeds it through GetInput every physics step.
class CarEngine : public Component, public DriveInputReceiver {
  public:
    // The suspension values reach the wheels once, in Start.
    float _suspensionRange = 0.025f;
    float _suspensionDamper = 350.0f;
    float _suspensionTarget = 0.5f;
    float _suspensionSpringFront = 9250.0f;
    float _suspensionSpringRear = 2250.0f;
    // Serves two purposes: the slip at which a tyre smokes and squeals, and, times 2.5, the
    // sideways and braking stiffness. Raising it gives more grip and later smoke.
    float _slipfactor = 1.0f;
    // Start copies these single references into the arrays below, so wheels assigned after it are
    // not picked up.
    Ref<Transform> _FRWheel, _FLWheel, _RRWheel, _RLWheel;
    Ref<WheelCollider> _wheelCollider_Fr, _wheelCollider_Fl, _wheelCollider_Rr, _wheelCollider_Rl;
    Ref<WheelEffect> _wheelEffects_Fr, _wheelEffects_Fl, _wheelEffects_Rr, _wheelEffects_Rl;
    // Indexed 0 front right, 1 front left, 2 rear right, 3 rear left.
    std::array<Ref<Transform>, 4> _wheelMeshes;
    std::array<Ref<WheelCollider>, 4> _wheelColliers;
    std::array<Ref<WheelEffect>, 4> _wheelEffects;
    int _maximumTurn = 30;
    int _minimumTurn = 12;
    bool _tractionControl = false;
    // Change of the torque scale per physics step, not per second, so its speed depends on the
    // step length.
    float _tractionControlStep = 0.05f;
    float _tractionControlSlip = 0.3f;
    // Engine torque (N m) by revolutions per minute: (rpm, torque) keys, straight between them.
    std::vector<Vec2> _engineTorqueCurve{{1000.0f, 300.0f}, {3500.0f, 400.0f}, {5500.0f, 330.0f}};
    float _transmissionEfficiency = 0.7f;
    // Index 0 is the lowest gear, and _currentGear is an index into this list, so gear 0 is first
    // gear and not neutral.
    std::vector<float> _gearRatios{2.3f, 1.78f, 1.3f, 1.0f, 0.74f, 0.5f};
    // The gap to the downshift limit must be wider than the drop in revs from one ratio to the
    // next, or the box would shift up and down in turn.
    float _autoRPMChangeUp = 4500.0f;
    float _autoRPMChangeDown = 2000.0f;
    float _diffRatio = 3.42f;
    float _frontalArea = 2.0f;
    float _sideAreaMultiplier = 3.0f;
    float _coefDrag = 0.25f;
    float _coefRollingResistance = 0.01f;
    float _coefEngineBraking = 0.54f;
    float _brakeTorque = 1000.0f;
    Ref<Transform> SpeedNeedle, RpmNeedle;
    // x is the needle angle at zero and y the angle at the end of the scale.
    Vec2 SpeedNeedleRotateRange{0.0f}, RpmNeedleRotateRange{0.0f};
    // Start fills these from the needles' own angles.
    Vec3 SpeedEulers{0.0f}, RpmdEulers{0.0f};
    float _NeedleSmoothing = 1.0f;
    Ref<Transform> steeringWheel;
    Ref<GameObject> brakeEffects, reverseEffect;
    // Only the value 1 turns on the steering wheel and needle animation.
    int interiorActive = 0;
    SpeedType speedType = SpeedType::KPH;
    // Derived from speedType; call CapSpeed after changing that, or the dial keeps its old unit.
    bool speedTypeMPH = false;
    Ref<Transform> _centerOfMass;
    float _topSpeed = 180.0f;
    // While false, FixedUpdate applies no forces, torque or brakes and leaves gear and revs as
    // they are, though GetInput still steers.
    bool _start = true;
    bool _isPlayer = false;
    WheelFrictionCurve _forwardsWFC, _sidewaysWFC, _brakeWFC, _hand_brakeWFC, _handbrakeFWFC;
    float _cachedForwardsStiffness = 1.0f;
    // -1 means no override.
    float _sidewaysStiffnessOverride = -1.0f;
    float _wheelRadius = 0.4f;
    // The pedal as last received; _throttle below is the value after the gear-change blend, and it
    // is the one that drives the wheels.
    float _controllerThrottle = 0.0f;
    float _throttle = 0.0f;
    float _steer = 0.0f;
    bool _handbrake = false;
    // Seconds left of the softened throttle after an upshift.
    float _gearChange = 0.0f;
    // Signed, and zero when the rear left wheel stands still; MotorTorque does the clamping to the
    // curve's range.
    float _rpm = 1000.0f;
    int _currentGear = 0;
    float _tractionScale = 1.0f;
    bool _isSlipping = false;
    float _forwardSlip = 0.0f;
    float _sidewaysSlip = 0.0f;
    // Within this class it gates only the rolling resistance, not the motor.
    bool _canDrive = false;
    bool _addSlipForce = false;
    bool _addOffRoadForce = false;
    // Multiplies the off-road forces, and matters only in a step where _addOffRoadForce is set.
    int _offRoadHit = 0;
    float _skidSmokePerSecond = 0.05f;
    float BrakeInput = 0.0f;
    float Revs = 0.0f;

    static constexpr float kSpeedFactor = 3.2369363f;
    static constexpr float kKphFactor = 4.6f;
    static constexpr float kMphToMps = 0.44704f;
    static constexpr float kMpsToMph = 2.2369363f;

    void GetInput(float steering, float accel, float footbrake, float handbrake);
    // Forwards unchanged, so drivers that know only the interface take the same path as those
    // calling GetInput.
    void SetDriveInput(float steer, float accel, float footbrake, float handbrake) override {
        GetInput(steer, accel, footbrake, handbrake);
    }

    float CurrentSpeed() const;
    float GetCurrentMPH() const;
    float GetCurrentKPH() const;
    float GetCurrentMPS() const;
    float GetCurrentRPM() const;
    int GetCurrentGear() const { return _currentGear; }
    float GetTopSpeed() const { return _topSpeed; }
    bool isSlipping() const { return _isSlipping; }
    float slipFactor() const { return _slipfactor; }
    float frontalArea() const { return _frontalArea; }
    float sideAreaMultiplier() const { return _sideAreaMultiplier; }
    float brakeTorque() const { return _brakeTorque; }
    float topSpeed() const { return _topSpeed; }
    // Used up by the next driven physics step; passing -1 restores the normal stiffness.
    void SetSidewaysStiffnessOverride(float stiffness) { _sidewaysStiffnessOverride = stiffness; }
    void CapSpeed() { speedTypeMPH = speedType == SpeedType::MPH; }
    // The motor torque every wheel got in the last step.
    float lastMotorTorque() const { return lastMotorTorque_; }

    // --- the model's rules ---
    static float SteerLimit(int maximumTurn, float currentSpeed, bool isPlayer);
    // Takes and returns vectors in the car's own axes, where z is forward.
    static Vec3 DragLocal(const Vec3& localVelocity, float coefDrag, float frontalArea,
                          float sideAreaMultiplier);
    // Signed force along the car's forward axis.
    static float RollingResistance(float forwardSpeed, float coefRollingResistance, float mass);
    static float WheelBrakeTorque(float throttle, float forwardSpeed, float brakeTorque,
                                  float coefEngineBraking, float rpm);
    float TorqueAt(float rpm) const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

  private:
    void SetUpWheels();
    void Friction(const Vec3& v);
    void Resistance(const Vec3& v);
    void MotorTorque();
    void ApplyBrakes(const Vec3& v);
    void CalculateRPM();
    void Gear();
    void Needles();

    Ref<RigidBody> _rigidbody;
    float lastMotorTorque_ = 0.0f;
};

}  // namespace dg
