#pragma once

#include <string>

#include "engine/core/Component.h"

namespace dg {

// Gives the world's placements their meaning when the open world starts: every object tagged "Placement"
// gets the contact marker (or moving obstacle) its kind names, with its data; pick-ups taken on an
// earlier visit are removed. Placements of kinds it does not know are left as they are.
class WorldMarkers : public Component {
  public:
    int attached = 0;
    int removed = 0;

    // Runs the pass over the active scene; returns how many markers it attached.
    int AttachAll();
    // Puts the car `metres` before a named world object, heading at it, rolling at `speedKmh` (scripts and
    // development: drive through a pick-up).
    void PlaceCarBefore(const std::string& objectName, float metres, float speedKmh);
    // Turns the car on its roof where it stands (scripts: the reset).
    void FlipCar();
    static void Reflect();
};

}  // namespace dg
