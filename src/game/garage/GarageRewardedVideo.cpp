/*
 * Offers a video for a reward and shows the result. Build makes the button with its cool-down bar
 * and two panels, one for loading and one for success. A request brings up the loading panel and
 * starts the video; the callback takes that panel down again and, if the reward was granted, fills
 * in and shows the success panel. Whether a video is loading or a success is on show is read from
 * the panels' active state, so there is no separate flag to keep in step.
 */
#include "game/garage/GarageRewardedVideo.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiSprite.h"
#include "game/core/MoneyFormat.h"
#include "game/garage/GarageUiKit.h"
#include "game/play/market/MarketOffers.h"
#include "game/play/market/RewardedAdTimer.h"
#include "game/play/market/RewardedVideos.h"

namespace dg {

using namespace garage::ui;

namespace {

// A dimmed screen behind a box in the middle.
Transform* Panel(Transform* ui, const char* name, int depth, Ref<GameObject>& out) {
    GameObject* g = Group(ui, name, depth, false);
    out = g;
    Transform* t = &g->transform();
    UiSprite* dim = Cover(t, "Dim", Color(0.0f, 0.0f, 0.0f, 0.55f), 0);
    // The dimmer is itself a hit area, so a touch beside the box lands on it and not on the
    // widgets behind.
    dim->hitArea = true;
    Box(t, "Box", {{0.5f, 0.5f}, {0, 0}, {480, 240}}, Color(0.08f, 0.10f, 0.14f, 0.97f), "Panel", 1);
    return t;
}

// Both kinds share one line: 500 cash and 1 diamond give "+500 CASH  +1 DIAMOND". A kind that is
// zero is left out, and with neither the text is empty.
std::string RewardText(const VideoReward& r) {
    std::string s;
    if (r.cash > 0) s = "+" + money::FormatN0(r.cash) + " CASH";
    if (r.diamonds > 0)
        s += (s.empty() ? "+" : "  +") + money::FormatN0(r.diamonds) +
             (r.diamonds == 1 ? " DIAMOND" : " DIAMONDS");
    return s;
}

}  // namespace

void GarageRewardedVideo::Build(Transform* ui, GameObject* controller, Transform* buttonParent) {
    GameObject* button = Button(buttonParent, "RewardedVideoButton", "", {{0.0f, 1.0f}, {180, -36}, {60, 56}},
                                controller, "ShowRewardedVideo", palette::kGo, "Play");
    rewardedVideoButtonObject = button;
    // The cool-down bar under the button, shared with every other video button of the run.
    UiSprite* fill =
        Box(&button->transform(), "Fill", {{0.0f, 1.0f}, {180, -60}, {50, 5}}, palette::kAccent, "Bar", 8);
    fill->type = UiSpriteType::Filled;
    fill->fillDirection = UiFillDirection::Horizontal;
    auto* timer = button->AddComponent<RewardedAdTimer>();
    timer->sprite = fill;
    timer->button = button->GetComponent<UiButton>();

    Transform* l = Panel(ui, "AdLoading", 85, adLoadingParent);
    Text(l, "LoadingLabel", "LOADING VIDEO...", {{0.5f, 0.5f}, {0, 0}, {440, 50}}, 30, palette::kText,
         UiTextAlign::Center, true);

    Transform* s = Panel(ui, "RewardAdSuccess", 86, rewardAdSuccesParent);
    Icon(s, "Vortex", "Star", {{0.5f, 0.5f}, {0, 60}, {110, 110}}, palette::kAccent, 2);
    Text(s, "SuccessTitle", "THANKS FOR WATCHING!", {{0.5f, 0.5f}, {0, -10}, {440, 40}}, 28, palette::kText,
         UiTextAlign::Center, true);
    rewardLabel = Text(s, "RewardLabel", "", {{0.5f, 0.5f}, {0, -48}, {440, 34}}, 26, palette::kCash,
                       UiTextAlign::Center, true);
    // The operation is passed as text, so its spelling has to match the controller's; the compiler
    // does not check it.
    Button(s, "SuccessOk", "GREAT", {{0.5f, 0.5f}, {0, -95}, {200, 50}}, controller, "CloseRewardedAdSucces",
           palette::kGo, "Check");
}

void GarageRewardedVideo::ShowRewardedVideo(std::function<void()> onPaid) {
    if (!RewardedAdTimer::ready() || loading()) return;
    if (GameObject* l = adLoadingParent.Get()) FadeIn(l, 0.2f);
    const VideoReward reward = MarketConfig::Loaded().garageVideo;
    // The garage may be gone when the video ends (the player left): the panels are held weakly.
    RewardedVideos::Watch(
        reward, [loadingPanel = adLoadingParent, success = rewardAdSuccesParent, label = rewardLabel,
                 onPaid = std::move(onPaid)](bool granted, VideoReward paid) {
            // Taken down whether or not the reward was granted: a panel left active would keep
            // loading() true and block the next request.
            if (GameObject* l = loadingPanel.Get()) l->SetActive(false);
            if (!granted) return;
            if (UiLabel* r = label.Get()) {
                r->SetText(RewardText(paid));
                // One label has one colour, so cash decides it when both kinds were paid.
                r->color = paid.cash > 0 ? palette::kCash : palette::kDiamond;
            }
            if (GameObject* s = success.Get()) FadeIn(s, 0.25f);
            // This runs even when the panels are gone, so whatever onPaid captures must cope with
            // the garage having been left.
            if (onPaid) onPaid();
        });
}

void GarageRewardedVideo::CloseRewardedAdSucces() {
    if (GameObject* s = rewardAdSuccesParent.Get()) s->SetActive(false);
}

bool GarageRewardedVideo::loading() const {
    const GameObject* l = adLoadingParent.Get();
    return l && l->activeSelf();
}

bool GarageRewardedVideo::successOpen() const {
    const GameObject* s = rewardAdSuccesParent.Get();
    return s && s->activeSelf();
}

}  // namespace dg
