#pragma once

#include <array>
#include <functional>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace dg {

class RigidBody;
class VehicleController;

// Keeps a car in the drivable world: below the floor, outside the bounds, or upside down and all but still
// for longer than `upsideDownSeconds`, it is put back on safe ground it stood on a moment earlier, upright
// and at rest. Sits on the car's root, next to its rigid body and vehicle controller.
class VehicleRecovery : public Component {
  public:
    float floorHeight = -60.0f;
    Vec3 boundsMin{-6000.0f, -1000.0f, -6000.0f};
    Vec3 boundsMax{6000.0f, 3000.0f, 6000.0f};
    float upsideDownSeconds = 3.0f;
    // How many recoveries so far, and what the last one was for.
    int recoveries = 0;
    enum class Reason { None = 0, BelowFloor = 1, OutOfBounds = 2, UpsideDown = 3, Asked = 4 };
    Reason lastReason = Reason::None;
    // Told after every recovery: the game fades the view and drops scores the move would fake.
    std::function<void(VehicleRecovery&)> onRecovered;

    // Puts the car back now, whatever its state (a reset button).
    void Recover();
    // The safe place a recovery would use now.
    Vec3 safePosition() const;

    void Awake() override;
    void FixedUpdate() override;

  private:
    struct Sample {
        Vec3 position{0.0f};
        float yawDegrees = 0.0f;
        bool valid = false;
    };
    void Place(Reason reason);
    const Sample& SafeSample() const;

    RigidBody* body_ = nullptr;
    VehicleController* controller_ = nullptr;
    static constexpr int kSamples = 8;
    std::array<Sample, kSamples> samples_{};
    int next_ = 0;
    float sinceSample_ = 0.0f;
    float upsideDown_ = 0.0f;
    Sample start_;
};

}  // namespace dg
