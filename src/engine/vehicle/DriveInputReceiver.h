#pragma once

namespace dg {

// Something a driver (a player's keys, an AI) steers: steer −1 … 1, accel −1 … 1, footbrake −1 … 0 (negative
// brakes), handbrake 0 … 1.
class DriveInputReceiver {
  public:
    virtual ~DriveInputReceiver() = default;
    virtual void SetDriveInput(float steer, float accel, float footbrake, float handbrake) = 0;
};

}  // namespace dg
