#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace dg {

class GameObject;

// A thing the world generator placed for the play scene to give meaning to: a pick-up, a zone, a border,
// a shop entrance, a moving obstacle. It carries the data the play operations take; the object's box
// trigger (when it has one) is the volume the car drives into. Every placement object is tagged
// "Placement" and named "<kind>_<id>".
//
// kinds and their data:
//   "Diamond" id; "CollectibleMap" id (itemType "CollectibleMap", itemID = id); "Cash" amount;
//   "TirePickup", "RepairPickup", "DoubleScore"; "CashBonusArea"; "NoGravityZone"; "ReverbZone";
//   "RestartZone" point (the restart point); "Shop" label ("CarShop" or "TuningShop");
//   "LockedBorder" label ("PORT", "COUNTRYSIDE", "BUY A CAR");
//   "RegionBorder" enter / exit (the play operations run on entering and leaving, "EnableAirport" ...);
//   "PlatformMover" move (metres, local) and seconds; "HammerMover" angle (degrees about z).
class WorldPlacement : public Component {
  public:
    std::string kind;
    std::string id;
    int amount = 0;
    std::string label;
    std::string enter;
    std::string exit;
    Vec3 move{0.0f};
    float seconds = 0.0f;
    float angle = 0.0f;
    Ref<GameObject> point;

    static constexpr const char* kTag = "Placement";
    static void Reflect();
};

}  // namespace dg
