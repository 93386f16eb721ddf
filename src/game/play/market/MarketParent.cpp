/*
 * Keeps one market object alive across scenes and switches it on and off. Get builds it on first
 * demand and stores it in TheManager::marketParent, which shop, Hide and isOpen read without
 * building anything. Open stores the opener's callback, and the close button reaches it through
 * RequestClose, which falls back to Hide when the callback is empty.
 */
#include "game/play/market/MarketParent.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/UiTween.h"
#include "game/core/TheManager.h"
#include "game/play/market/ShopManager.h"

namespace dg {

void MarketParent::Awake() {
    GameObject::DontDestroyOnLoad(&gameObject());
}

void MarketParent::OnDestroy() {
    // Clears the shared reference only while it still points here, so destroying another market
    // object leaves the registered one in place.
    if (TheManager::marketParent.Get() == &gameObject()) TheManager::marketParent = nullptr;
}

GameObject* MarketParent::Get() {
    if (GameObject* m = TheManager::marketParent.Get()) return m;
    GameObject* m = BuildMarket();
    TheManager::marketParent = m;
    ++created_;
    return m;
}

ShopManager* MarketParent::shop() {
    GameObject* m = TheManager::marketParent.Get();
    return m ? m->GetComponent<ShopManager>() : nullptr;
}

int MarketParent::createdCount() {
    return created_;
}

void MarketParent::Open(std::function<void()> onClose) {
    onClose_ = std::move(onClose);
    GameObject* m = Get();
    // Closing both dialogs also unlocks the buttons, in case the market was last left with a
    // dialog up.
    if (ShopManager* s = m->GetComponent<ShopManager>()) {
        s->CloseConfirmation();
        s->CloseNotEnoughDiamonds();
    }
    // Shown again it joins the UI last, so it draws over the scene's own UI.
    m->SetActive(false);
    // Switching it on runs ShopManager::OnEnable, which rereads the wallet and the video offer.
    m->SetActive(true);
    UiTween::Replay<AlphaTween>(m);
}

void MarketParent::Hide() {
    GameObject* m = TheManager::marketParent.Get();
    if (!m) return;
    if (ShopManager* s = m->GetComponent<ShopManager>()) {
        s->CloseConfirmation();
        s->CloseNotEnoughDiamonds();
    }
    ShowBackground(false);
    m->SetActive(false);
}

bool MarketParent::isOpen() {
    GameObject* m = TheManager::marketParent.Get();
    return m && m->activeSelf();
}

void MarketParent::RequestClose() {
    if (!isOpen()) return;
    if (onClose_) {
        // Runs a copy, because the callback may call Open and replace onClose_ while it is still
        // executing.
        auto close = onClose_;
        close();
    } else {
        Hide();
    }
}

void MarketParent::ShowBackground(bool shown) {
    ShopManager* s = shop();
    if (GameObject* b = s ? s->background.Get() : nullptr) b->SetActive(shown);
}

void MarketParent::Reflect() {
    TypeBuilder<MarketParent>("MarketParent");
}

void CloseMarketButton::OnClick() {
    MarketParent::RequestClose();
}

void CloseMarketButton::Reflect() {
    TypeBuilder<CloseMarketButton>("CloseMarketButton").Operation("OnClick", &CloseMarketButton::OnClick);
}

}  // namespace dg
