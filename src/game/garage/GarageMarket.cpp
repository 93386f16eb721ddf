/*
 * Gives the garage two markets behind one interface: one forwards to the shared MarketParent, the
 * other shows a simple panel of its own. Both keep the onClosed callback from Open and run it at
 * most once, from Close. Their close controls go through the garage's CloseMarket, not straight to
 * Close.
 */
#include "game/garage/GarageMarket.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiSprite.h"
#include "game/garage/GarageUiKit.h"
#include "game/garage/MainGarageManager.h"
#include "game/play/market/MarketParent.h"

namespace dg {

using namespace garage::ui;

void SharedGarageMarket::Open(Transform*, std::function<void()> onClosed) {
    onClosed_ = std::move(onClosed);
    MarketParent::Open([] {
        // The garage is looked up when the player leaves, not when the market opens; with no
        // garage there, the market just hides itself.
        if (MainGarageManager* g = MainGarageManager::instance.Get())
            g->CloseMarket();
        else
            MarketParent::Hide();
    });
    const MainGarageManager* g = MainGarageManager::instance.Get();
    MarketParent::ShowBackground(g && g->currentMenu == "Maps");
}

void SharedGarageMarket::Close() {
    MarketParent::Hide();
    if (onClosed_) {
        // The callback is moved out and cleared before it runs, so it may call Open or Close again
        // without running twice or losing a new callback.
        auto done = std::move(onClosed_);
        onClosed_ = nullptr;
        done();
    }
}

bool SharedGarageMarket::isOpen() const {
    return MarketParent::isOpen();
}

int SharedGarageMarket::createdCount() const {
    return MarketParent::createdCount();
}

void MarketStandIn::Open(Transform* uiRoot, std::function<void()> onClosed) {
    onClosed_ = std::move(onClosed);
    // The panel is made at the first opening and then reused, so created_ normally stays at 1.
    if (!panel_.Get()) {
        panel_ = Group(uiRoot, "MarketParent", 85, false);
        ++created_;
        Transform* t = &panel_.Get()->transform();
        UiSprite* dim = Cover(t, "Dim", Color(0, 0, 0, 0.6f), 0);
        dim->hitArea = true;
        Box(t, "Box", {{0.5f, 0.5f}, {0, 0}, {560, 300}}, Color(0.08f, 0.10f, 0.14f, 0.97f), "Panel", 1);
        Icon(t, "MarketIcon", "Diamond", {{0.5f, 0.5f}, {0, 90}, {64, 64}}, palette::kDiamond);
        Text(t, "MarketTitle", "MARKET", {{0.5f, 0.5f}, {0, 30}, {480, 44}}, 32, palette::kText,
             UiTextAlign::Center, true);
        Text(t, "MarketNote", "Trading diamonds for cash opens soon.", {{0.5f, 0.5f}, {0, -22}, {480, 40}},
             22, palette::kMuted);
        Button(t, "CloseMarketButton", "CLOSE", {{0.5f, 0.5f}, {0, -100}, {200, 60}}, controller_.Get(),
               "CloseMarket", palette::kAccent);
    }
    FadeIn(panel_.Get(), 0.2f);
}

void MarketStandIn::Close() {
    if (GameObject* p = panel_.Get()) p->SetActive(false);
    // A second Close finds no callback and only hides the panel again.
    if (onClosed_) {
        auto done = std::move(onClosed_);
        onClosed_ = nullptr;
        done();
    }
}

bool MarketStandIn::isOpen() const {
    const GameObject* p = panel_.Get();
    return p && p->activeSelf();
}

}  // namespace dg
