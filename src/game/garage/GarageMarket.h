#pragma once

#include <functional>

#include "engine/core/Ref.h"

namespace dg {

class GameObject;
class Transform;

// The market where diamonds become cash, as the garage opens it. The market itself is built elsewhere;
// until it is, the garage shows a stand-in panel that says so. `onClosed` runs when the player leaves it
// (the garage then shows the balances again).
class IGarageMarket {
  public:
    virtual ~IGarageMarket() = default;
    virtual void Open(Transform* uiRoot, std::function<void()> onClosed) = 0;
    virtual void Close() = 0;
    virtual bool isOpen() const = 0;
    // How many times the market object was made in this visit (it is made once and reused).
    virtual int createdCount() const = 0;
};

// The stand-in: a panel that says the market is coming, with a close button.
class MarketStandIn final : public IGarageMarket {
  public:
    explicit MarketStandIn(GameObject* controller) : controller_(controller) {}
    void Open(Transform* uiRoot, std::function<void()> onClosed) override;
    void Close() override;
    bool isOpen() const override;
    int createdCount() const override { return created_; }

  private:
    Ref<GameObject> panel_;
    Ref<GameObject> controller_;
    std::function<void()> onClosed_;
    int created_ = 0;
};

}  // namespace dg
