#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/garage/GaragePurchase.h"

namespace dg {

class GameObject;
class Transform;
class UiLabel;
class UiSprite;

// The garage's boxes over everything else: the Yes/No purchase confirmation, the message box (which can
// offer the market), the purchase celebration, the quit confirmation, and the rating and follow prompts.
class GarageDialogs {
  public:
    Ref<GameObject> confirm;
    Ref<UiLabel> confirmWhatLabel;
    Ref<UiLabel> confirmPriceLabel;
    Ref<UiLabel> confirmBankLabel;
    Ref<UiSprite> confirmPriceIcon;
    Ref<UiSprite> confirmBankIcon;
    Ref<GameObject> message;
    Ref<UiLabel> messageLabel;
    Ref<GameObject> messageMarketButton;
    Ref<GameObject> celebration;
    Ref<UiLabel> celebrationLabel;
    Ref<GameObject> exitConfirm;
    Ref<GameObject> rating;
    Ref<GameObject> ratingAsk;
    Ref<GameObject> ratingYes;
    Ref<GameObject> ratingNo;
    Ref<GameObject> ratingThanks;
    Ref<GameObject> follow;

    void Build(Transform* ui, GameObject* controller);
    void ShowConfirm(const garage::PendingPurchase& purchase);
    void HideConfirm();
    void ShowMessage(const std::string& text, bool offerMarket);
    void HideMessage();
    void ShowCelebration(const std::string& text);
    void HideCelebration();
    void ShowExit(bool on);
    // The rating prompt's steps: 0 ask, 1 enjoying (review?), 2 not enjoying, 3 thanks; -1 hides it.
    void ShowRatingStep(int step);
    void ShowFollow(bool on);
    bool confirmOpen() const;
    bool messageOpen() const;
    bool celebrationOpen() const;
    bool exitOpen() const;
    bool ratingOpen() const;
    bool followOpen() const;
};

}  // namespace dg
