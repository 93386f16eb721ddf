#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace dg {

class GameObject;
class WheelCollider;

// The parts of a traffic car the traffic system drives and shows: its wheels (front left, front right, rear
// left, rear right; the rear ones driven), its detailed and far models and its lamps. It notes the hits it
// takes for the system to read after the step.
class TrafficCar : public Component {
  public:
    std::array<Ref<WheelCollider>, 4> wheels;
    Ref<GameObject> nearModel;
    Ref<GameObject> farModel;
    Ref<GameObject> lamps;           // glows shown at night
    float maxMotorTorque = 1600.0f;  // per driven wheel
    float maxBrakeTorque = 3500.0f;  // per wheel
    float maxSteerAngle = 35.0f;
    // Relative speed (m/s) from which a contact with another body counts as a hit.
    float hitSpeed = 1.5f;

    // Set by contacts; the traffic system clears it once read.
    bool hit = false;
    float hitStrength = 0.0f;  // the largest relative speed of the contacts since the last read

    void OnCollisionEnter(const Collision& collision) override;
    static void Reflect();
};

}  // namespace dg
