#pragma once

#include <string>

#include "game/play/ContactMarker.h"

namespace dg {

// Pick-ups: each is taken once. The first touch hides its object at once, so a second collider of the car
// (or a second car collider in the same step) finds nothing left to take.
class PickupMarker : public ContactMarker {
  public:
    void OnCarEnter(MenuController& play) final;
    MinimapIcon minimapIcon() const override { return MinimapIcon::Pickup; }
    bool taken() const { return taken_; }

  protected:
    virtual void Take(MenuController& play) = 0;

  private:
    bool taken_ = false;
};

// Cash lying in the world: pays `amount`.
class CashPickup final : public PickupMarker {
  public:
    int amount = 0;
    static void Reflect();

  protected:
    void Take(MenuController& play) override;
};

// A hidden diamond: pays one diamond only while "DiamondCollected" + diamondID is 0; once taken it is gone
// at every later visit.
class DiamondPickup final : public PickupMarker {
  public:
    std::string diamondID;
    void Awake() override;
    // Removes the object when the profile says it was taken on an earlier visit.
    bool RemoveIfCollected();
    static void Reflect();

  protected:
    void Take(MenuController& play) override;
};

// A collectible item (a map): key itemType + itemID = 1; gone at every later visit.
class ItemPickup final : public PickupMarker {
  public:
    std::string itemType;
    std::string itemID;
    void Awake() override;
    bool RemoveIfCollected();
    static void Reflect();

  protected:
    void Take(MenuController& play) override;
};

// New tyres: restores the tyres' wear and bursts.
class TirePickup final : public PickupMarker {
  public:
    static void Reflect();

  protected:
    void Take(MenuController& play) override;
};

// A repair: restores the body's durability and clears the engine smoke.
class RepairPickup final : public PickupMarker {
  public:
    static void Reflect();

  protected:
    void Take(MenuController& play) override;
};

}  // namespace dg
