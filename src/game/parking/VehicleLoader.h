#pragma once

namespace dg {

class GameObject;
class Transform;

// Puts the player's current car into a parking level, tuned for slow, precise driving: a low speed cap,
// sharper steering at walking pace and a high chase camera that shows the bay and the obstacles.
class VehicleLoader {
  public:
    VehicleLoader() = delete;
    // The speed cap of the mode (km/h).
    static constexpr float kMaxSpeed = 28.0f;
    // The car at `start`, or null (logged) when it could not be built.
    static GameObject* SpawnCar(Transform* start);
};

}  // namespace dg
