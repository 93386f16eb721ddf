/*
 * Sells cash for diamonds and offers the rewarded video. SelectOffer stores the price and the cash
 * in requiredDiamond and cashToBuy, AskConfirmation opens one of two dialogs, and Confirm rereads
 * the balance and writes the exchange. An open dialog locks the window's buttons through
 * SetActiveAllButtons, and closing it unlocks them. Balances live in Prefs; the fields and labels
 * are copies, so SetWalletValues has to follow each change made here.
 */
#include "game/play/market/ShopManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiTween.h"
#include "game/core/GameScenes.h"
#include "game/core/ProfileKeys.h"
#include "game/core/TheManager.h"
#include "game/play/ScoreRules.h"
#include "game/play/market/RewardedAdTimer.h"
#include "game/play/market/RewardedVideos.h"

namespace dg {
namespace {

// The return copies the text out of the local buffer up to its terminating null.
std::string Money(long long amount) {
    char buf[32];
    score::FormatMoney(amount, buf, sizeof buf);
    return buf;
}

void Show(GameObject* o) {
    if (!o) return;
    o->SetActive(true);
    UiTween::Replay<AlphaTween>(o);
}

}  // namespace

void ShopManager::Awake() {
    TheManager::shopManager = this;
    offers = MarketConfig::Loaded().offers;
}

// Runs each time the market is shown, so the wallet is fresh and an old video result gives way to
// the offer. With 2,500 cash and no diamonds the line reads "Watch a video for +2,500 CASH"; with
// neither it is empty.
void ShopManager::OnEnable() {
    SetWalletValues();
    // What the video pays where the market is open now.
    const MarketConfig& config = MarketConfig::Loaded();
    // Any scene other than the garage counts as free roam. WatchVideo makes the same choice, and
    // the two must agree or the line would promise the wrong reward.
    const VideoReward& r =
        TheManager::currentScene == scenes::kMainGarage ? config.garageVideo : config.freeroamVideo;
    std::string line = "Watch a video for";
    if (r.cash > 0) line += " +" + Money(r.cash) + " CASH";
    if (r.diamonds > 0) line += " +" + Money(r.diamonds) + (r.diamonds == 1 ? " DIAMOND" : " DIAMONDS");
    if (UiLabel* l = videoMessageLabel.Get()) l->SetText(r.cash > 0 || r.diamonds > 0 ? line : "");
}

void ShopManager::OnDestroy() {
    // A newer manager may have registered itself since, and its reference must survive this one's
    // end.
    if (TheManager::shopManager.Get() == this) TheManager::shopManager = nullptr;
}

void ShopManager::SelectOffer(int index) {
    // An index without an offer is ignored, which covers a configuration with fewer than four
    // offers.
    if (index < 0 || index >= static_cast<int>(offers.size())) return;
    requiredDiamond = offers[static_cast<size_t>(index)].diamonds;
    cashToBuy = offers[static_cast<size_t>(index)].cash;
    AskConfirmation();
}

void ShopManager::ShowNotEnough() {
    Show(notEnoughDiamondParent.Get());
    if (GameObject* p = notEnoughDiamondPivot.Get()) UiTween::Replay<ScaleTween>(p);
}

// A balance equal to the price is enough: with 20 diamonds a price of 20 asks for confirmation,
// while a price of 21 shows the shortage dialog. Either way the window's buttons are locked until
// the dialog is dealt with.
void ShopManager::AskConfirmation() {
    currentDiamond = Prefs::GetInt(keys::kDiamond);
    if (currentDiamond < requiredDiamond) {
        ShowNotEnough();
    } else {
        if (UiLabel* l = confirmationLabel.Get())
            l->SetText("Are you sure you wish to get " + Money(cashToBuy) + " Cash in exchange for " +
                       Money(requiredDiamond) + " Diamonds?");
        Show(confirmationParent.Get());
    }
    SetActiveAllButtons(false);
}

// Pays only if the dialog is still up, so a second press of yes after the first has closed it does
// nothing.
void ShopManager::Confirm() {
    GameObject* dialog = confirmationParent.Get();
    if (dialog && !dialog->activeSelf()) return;
    if (dialog) dialog->SetActive(false);
    // The balance may have changed since the dialog opened (another screen, a pick-up): read it again.
    currentDiamond = Prefs::GetInt(keys::kDiamond);
    // Zero or negative amounts are refused as well, which stops a confirmation before any offer
    // was chosen, when both fields are still 0. The buttons stay locked here until
    // CloseNotEnoughDiamonds.
    if (currentDiamond < requiredDiamond || requiredDiamond <= 0 || cashToBuy <= 0) {
        ShowNotEnough();
        return;
    }
    currentCash = Prefs::GetInt(keys::kCash);
    // The sum is made in 64 bits and capped at the 32-bit maximum: 2,147,480,000 + 5,000 is stored
    // as 2,147,483,647.
    const long long cash = std::min<long long>(static_cast<long long>(currentCash) + cashToBuy,
                                               std::numeric_limits<std::int32_t>::max());
    try {
        // Both writes belong to one transaction, and Commit comes last, so an exception on the way
        // skips it and the count. With 30 diamonds and 1,000 cash, buying 5,000 cash for 20 leaves
        // 10 and 6,000.
        Prefs::Transaction exchange;
        Prefs::SetInt(keys::kCash, static_cast<std::int32_t>(cash));
        if (betweenExchangeWrites) betweenExchangeWrites();
        Prefs::SetInt(keys::kDiamond, currentDiamond - requiredDiamond);
        exchange.Commit();
        ++exchangesMade;
    } catch (const std::exception& e) {
        Log::Error(std::string("market: the exchange could not be stored: ") + e.what());
    }
    // Reached after success and failure alike; the labels are reread from Prefs, so they show what
    // is really stored.
    SetActiveAllButtons(true);
    SetWalletValues();
}

// Also called by MarketParent when opening and hiding the market, so it must work when no dialog
// is up.
void ShopManager::CloseConfirmation() {
    SetActiveAllButtons(true);
    if (GameObject* d = confirmationParent.Get()) d->SetActive(false);
}

void ShopManager::CloseNotEnoughDiamonds() {
    SetActiveAllButtons(true);
    if (GameObject* d = notEnoughDiamondParent.Get()) d->SetActive(false);
}

void ShopManager::SetWalletValues() {
    if (UiLabel* l = cashLabel.Get()) l->SetText(Money(Prefs::GetInt(keys::kCash)));
    if (UiLabel* l = diamondLabel.Get()) l->SetText(Money(Prefs::GetInt(keys::kDiamond)));
}

// Covers the offer buttons and the close button. The dialogs' own buttons are not in the list, so
// they can still be pressed while the rest is locked.
void ShopManager::SetActiveAllButtons(bool enabled) {
    for (i = 0; i < static_cast<int>(allButtons.size()); ++i)
        if (UiButton* b = allButtons[static_cast<size_t>(i)].Get()) b->SetIsEnabled(enabled);
    // The video button's own cool-down decides when it is usable again.
    RewardedAdTimer::SetBlocked(!enabled);
}

void ShopManager::WatchVideo() {
    // Checked here as well as on the button, because the cool-down may have begun since the
    // button's state was last updated.
    if (!RewardedAdTimer::ready()) return;
    const bool garage = TheManager::currentScene == scenes::kMainGarage;
    const MarketConfig& config = MarketConfig::Loaded();
    const VideoReward reward = garage ? config.garageVideo : config.freeroamVideo;
    if (UiLabel* l = videoMessageLabel.Get()) l->SetText("");
    // The video may finish after this manager is gone. The Ref then yields null and the callback
    // leaves; the reward has been stored by that time and does not depend on it.
    Ref<ShopManager> self = this;
    RewardedVideos::Watch(reward, [self](bool granted, VideoReward paid) {
        ShopManager* shop = self.Get();
        if (!shop) return;
        shop->SetWalletValues();
        // Stands for every outcome without payment, including a reward that could not be stored.
        std::string line = "No video available right now";
        if (granted) {
            line = "+";
            if (paid.cash > 0) line += Money(paid.cash) + " CASH";
            // Joins the two parts when both are paid, as in "+2,500 CASH  +3 DIAMONDS".
            if (paid.cash > 0 && paid.diamonds > 0) line += "  +";
            if (paid.diamonds > 0)
                line += Money(paid.diamonds) + (paid.diamonds == 1 ? " DIAMOND" : " DIAMONDS");
        }
        if (UiLabel* l = shop->videoMessageLabel.Get()) l->SetText(line);
    });
}

// These names are what the market's buttons are bound to, so an operation has to be registered
// here before a button can call it.
void ShopManager::Reflect() {
    TypeBuilder<ShopManager>("ShopManager")
        .Field("currentCash", &ShopManager::currentCash)
        .Field("currentDiamond", &ShopManager::currentDiamond)
        .Field("requiredDiamond", &ShopManager::requiredDiamond)
        .Field("cashToBuy", &ShopManager::cashToBuy)
        .Field("allButtons", &ShopManager::allButtons)
        .Field("cashLabel", &ShopManager::cashLabel)
        .Field("diamondLabel", &ShopManager::diamondLabel)
        .Field("confirmationParent", &ShopManager::confirmationParent)
        .Field("confirmationLabel", &ShopManager::confirmationLabel)
        .Field("notEnoughDiamondParent", &ShopManager::notEnoughDiamondParent)
        .Field("notEnoughDiamondPivot", &ShopManager::notEnoughDiamondPivot)
        .Field("background", &ShopManager::background)
        .Field("videoMessageLabel", &ShopManager::videoMessageLabel)
        .Operation("SelectOffer", &ShopManager::SelectOffer)
        .Operation("BuyCash1", &ShopManager::BuyCash1)
        .Operation("BuyCash2", &ShopManager::BuyCash2)
        .Operation("BuyCash3", &ShopManager::BuyCash3)
        .Operation("BuyCash4", &ShopManager::BuyCash4)
        .Operation("AskConfirmation", &ShopManager::AskConfirmation)
        .Operation("Confirm", &ShopManager::Confirm)
        .Operation("CloseConfirmation", &ShopManager::CloseConfirmation)
        .Operation("CloseNotEnoughDiamonds", &ShopManager::CloseNotEnoughDiamonds)
        .Operation("SetWalletValues", &ShopManager::SetWalletValues)
        .Operation("SetActiveAllButtons", &ShopManager::SetActiveAllButtons)
        .Operation("WatchVideo", &ShopManager::WatchVideo);
}

}  // namespace dg
