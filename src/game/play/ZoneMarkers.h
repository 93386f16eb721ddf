#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/play/ContactMarker.h"

namespace dg {

class GameObject;
struct OperationInfo;

// A volume that runs one play operation (no arguments) on entering and one on leaving, by name: region
// borders ("EnableAirport" ...), no-gravity and reverb zones. Unknown names are reported once, when set.
class InteractiveTrigger final : public ContactMarker {
  public:
    std::string voidEnterName;
    std::string voidExitName;
    void OnCarEnter(MenuController& play) override;
    void OnCarExit(MenuController& play) override;
    static void Reflect();

  private:
    static void Run(MenuController& play, const std::string& name);
};

// A shop entrance ("CarShop" or "TuningShop"): offers the shop while the car is inside.
class ShopEntrance final : public ContactMarker {
  public:
    std::string shopName;
    void OnCarEnter(MenuController& play) override;
    void OnCarExit(MenuController& play) override;
    MinimapIcon minimapIcon() const override { return MinimapIcon::Shop; }
    static void Reflect();
};

// The border of a region the player cannot enter yet; shows its notice.
class LockedBorder final : public ContactMarker {
  public:
    std::string mapName;
    void OnCarEnter(MenuController& play) override;
    static void Reflect();
};

// Moves the car to its restart point.
class RestartZoneMarker final : public ContactMarker {
  public:
    Ref<GameObject> point;
    void OnCarEnter(MenuController& play) override;
    static void Reflect();
};

}  // namespace dg
