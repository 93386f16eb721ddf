#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace dg {

class MenuController;

// What the minimap draws for a marker.
enum class MinimapIcon { None, Starter, Shop, Pickup, Checkpoint };

// A world object the player's car can meet (a pick-up, a zone, a shop entrance, an event starter, a
// checkpoint, a speed camera ...). It carries its own data and says which play-scene operation the meeting
// calls. The car's contact layer calls OnCarEnter once when the car first touches any of the object's
// trigger colliders and OnCarExit once when it has left all of them, after the physics step, however many
// colliders the car has. A new kind of object is a new marker type; nothing else changes.
class ContactMarker : public Component {
  public:
    virtual void OnCarEnter(MenuController& play) = 0;
    virtual void OnCarExit(MenuController& /*play*/) {}
    virtual MinimapIcon minimapIcon() const { return MinimapIcon::None; }

    void OnEnable() override;
    void OnDisable() override;

    // Every enabled marker of the scene (for the minimap).
    static const std::vector<ContactMarker*>& All();
};

}  // namespace dg
