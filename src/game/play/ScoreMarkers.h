#pragma once

#include "game/play/ContactMarker.h"

namespace dg {

// A stretch of the world where drift metres pay cash from the moment the car enters.
class CashBonusArea final : public ContactMarker {
  public:
    void OnCarEnter(MenuController& play) override;
    void OnCarExit(MenuController& play) override;
    static void Reflect();
};

// A pick-up that doubles the current drift once.
class DoubleScorePickup final : public ContactMarker {
  public:
    void OnCarEnter(MenuController& play) override;
    MinimapIcon minimapIcon() const override { return MinimapIcon::Pickup; }
    static void Reflect();
};

}  // namespace dg
