// The play scene's market operations of MenuController: the market as an overlay over driving, the pause
// menu or a bet page, left to exactly the state it was opened from.
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/vehicle/VehicleController.h"
#include "game/core/TheManager.h"
#include "game/play/MenuController.h"
#include "game/play/PauseMenu.h"
#include "game/play/PlayHud.h"
#include "game/play/market/MarketOffers.h"
#include "game/play/market/MarketParent.h"
#include "game/play/market/RewardedAdTimer.h"
#include "game/play/market/RewardedVideos.h"

namespace dg {
namespace {

void SetActive(const Ref<GameObject>& o, bool active) {
    if (GameObject* g = o.Get()) g->SetActive(active);
}

// Does nothing without a gameplay camera. An effect already on the camera is reused, so repeated
// calls do not stack blurs.
void EnableBlur(float size) {
    Camera* cam = TheManager::mainGamePlayCam.Get();
    if (!cam) return;
    BlurEffect* blur = cam->gameObject().GetComponent<BlurEffect>();
    if (!blur) blur = cam->gameObject().AddComponent<BlurEffect>();
    blur->blurSize = size;
    blur->SetEnabled(true);
}

}  // namespace

// The marketOpen flag makes a second call a no-op. Vehicle, sounds, inputs and time are stopped
// before the market appears; `paused`, `eventMenu` and `map` are left untouched, because
// CloseMarket reads the first two to decide what to return to.
void MenuController::OpenMarket() {
    if (marketOpen) return;
    marketOpen = true;
    if (VehicleController* vc = TheManager::drivo_controller.Get()) vc->SetEnabled(false);
    PlayHud* h = hud.Get();
    if (h) SetActive(h->gamePlayParent, false);
    EnableCarSounds(false);
    ResetCarInputs();
    // Game time stands still from here, and with it the rewarded video's cool-down.
    Time::SetTimeScale(0.0f);
    // Looks the controller up when the button is pressed instead of capturing this one, since the
    // market object outlives the scene.
    MarketParent::Open([] {
        if (MenuController* play = MenuController::current()) play->CloseMarket();
    });
    if (h) SetActive(h->topBarParent, false);
    if (paused)
        if (PauseMenu* p = pause.Get()) p->Show(false);
    if (map) MarketParent::ShowBackground(true);
    // Plain driving is the one case blurred and frozen here; over the pause menu, a bet page or
    // the map the camera is left as it was.
    if (!paused && !eventMenu && !map) {
        EnableBlur(5.0f);
        if (PauseMenu* p = pause.Get()) p->FreezeFrame();
    }
}

void MenuController::CloseMarket() {
    if (!marketOpen) return;
    marketOpen = false;
    MarketParent::ShowBackground(false);
    UpdateTopBar();
    MarketParent::Hide();
    PlayHud* h = hud.Get();
    // Nothing else was open, so everything OpenMarket stopped is started again.
    if (!paused && !eventMenu) {
        if (h) {
            SetActive(h->gamePlayParent, true);
            SetActive(h->topBarParent, true);
        }
        EnableCarSounds(true);
        Time::SetTimeScale(1.0f);
        ResetCarInputs();
        SetActiveAllButtons(true);
        if (VehicleController* vc = TheManager::drivo_controller.Get()) vc->SetEnabled(true);
        carReleased = true;
        if (PauseMenu* p = pause.Get()) p->DisableBlur();
    } else if (paused) {
        // Back to the pause menu over its frozen frame; the car stays stopped.
        if (h) SetActive(h->topBarParent, true);
        if (PauseMenu* p = pause.Get()) p->Show(true);
    } else {
        // A bet page was open: the top bar returns, but time, sounds and the vehicle stay stopped.
        if (PauseMenu* p = pause.Get()) p->DisableBlur();
        if (h) SetActive(h->topBarParent, true);
    }
}

// Unlike CloseMarket it does not return to the earlier state: it clears `paused` and `eventMenu`
// and restarts driving, even if marketOpen was already false.
void MenuController::CloseMarketAsk() {
    // Driving again, whatever was open: the market, the pause menu behind it.
    if (MarketParent::isOpen()) MarketParent::Hide();
    marketOpen = false;
    if (paused)
        if (PauseMenu* p = pause.Get()) p->Show(false);
    paused = false;
    eventMenu = false;
    if (PlayHud* h = hud.Get()) {
        SetActive(h->gamePlayParent, true);
        SetActive(h->topBarParent, true);
    }
    EnableCarSounds(true);
    Time::SetTimeScale(1.0f);
    ResetCarInputs();
    SetActiveAllButtons(true);
    if (VehicleController* vc = TheManager::drivo_controller.Get()) vc->SetEnabled(true);
    carReleased = true;
    if (PauseMenu* p = pause.Get()) p->DisableBlur();
    UpdateTopBar();
}

void MenuController::WatchRewardedVideo() {
    if (!RewardedAdTimer::ready()) return;
    // The answer may come after the scene has changed, so the current controller is fetched then.
    // Only a paid cash reward brings up a message; a refusal passes silently.
    RewardedVideos::Watch(MarketConfig::Loaded().freeroamVideo, [](bool granted, VideoReward paid) {
        MenuController* play = MenuController::current();
        if (!play) return;
        play->UpdateTopBar();
        if (granted && paid.cash > 0) play->OpenMessage("+" + std::to_string(paid.cash) + " CASH");
    });
}

}  // namespace dg
