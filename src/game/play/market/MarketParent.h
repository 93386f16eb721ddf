#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace dg {

class GameObject;
class ShopManager;

// The market's root: made the first time the market is opened, then kept across scenes (in
// TheManager::marketParent) and shared by the garage and the play scene. It has its own UI root, so it
// draws over whichever scene opened it. Whoever opens it says what its close button does.
class MarketParent : public Component {
  public:
    void Awake() override;
    void OnDestroy() override;

    // The market, made on first use.
    static GameObject* Get();
    static ShopManager* shop();
    // Times the market object was made since the game started.
    static int createdCount();

    // Shows it (faded in, balances fresh). `onClose` runs when its close button is pressed.
    static void Open(std::function<void()> onClose);
    // Hides it; any dialog of it is closed without an exchange.
    static void Hide();
    static bool isOpen();
    // Its close button: runs what the opener asked for (the garage's or the play scene's CloseMarket).
    static void RequestClose();
    // Shows or hides the market's opaque background (the map screens open it over no 3D view).
    static void ShowBackground(bool shown);

    static void Reflect();

  private:
    static inline std::function<void()> onClose_;
    static inline int created_ = 0;
};

// The market's close button: closes the market in whichever scene is current.
class CloseMarketButton : public Component {
  public:
    void OnClick();
    static void Reflect();
};

// Builds the market's objects (its windows, offers, dialogs and video button) under a new root.
GameObject* BuildMarket();

}  // namespace dg
