#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/play/market/MarketOffers.h"

namespace dg {

class GameObject;
class UiButton;
class UiLabel;

// The market's exchange: an offer button asks for confirmation (or tells that the diamonds are short),
// the confirmation's yes makes the exchange, the dialogs' close buttons change nothing. One at a time,
// kept in TheManager::shopManager.
class ShopManager : public Component {
  public:
    // Wallet values read at the last exchange step, and the offer on show.
    int currentCash = 0;
    int currentDiamond = 0;
    int requiredDiamond = 0;
    int cashToBuy = 0;
    int i = 0;
    std::vector<Ref<UiButton>> allButtons;
    Ref<UiLabel> cashLabel;
    Ref<UiLabel> diamondLabel;
    Ref<GameObject> confirmationParent;
    Ref<UiLabel> confirmationLabel;
    Ref<GameObject> notEnoughDiamondParent;
    Ref<GameObject> notEnoughDiamondPivot;
    Ref<GameObject> background;
    // The video button's result line ("+2,500 CASH", "No video available right now").
    Ref<UiLabel> videoMessageLabel;

    // The offers on show, from the market's configuration.
    std::vector<MarketOffer> offers;
    // Exchanges made since the game started (scripts and tests read it).
    static inline int exchangesMade = 0;
    // Runs between the exchange's two writes (the cash given, the diamonds taken). Whatever fails there, the
    // exchange lands whole or not at all; tests put a failure here to show it.
    static inline void (*betweenExchangeWrites)() = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // Puts offer `index` (0 ... 3) on show and asks for confirmation.
    void SelectOffer(int index);
    void BuyCash1() { SelectOffer(0); }
    void BuyCash2() { SelectOffer(1); }
    void BuyCash3() { SelectOffer(2); }
    void BuyCash4() { SelectOffer(3); }
    void AskConfirmation();
    void Confirm();
    void CloseConfirmation();
    void CloseNotEnoughDiamonds();
    void SetWalletValues();
    void SetActiveAllButtons(bool enabled);
    // The market's rewarded video: its reward depends on the scene it is watched in.
    void WatchVideo();

    static void Reflect();

  private:
    void ShowNotEnough();
};

}  // namespace dg
