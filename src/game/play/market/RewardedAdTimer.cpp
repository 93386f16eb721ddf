/*
 * Runs the shared cool-down that gates rewarded videos. StartCoolDown resets the static progress,
 * each timer's Update recomputes it from game time and applies it to its own button and fill, and
 * ready combines it with the dialog block.
 */
#include "game/play/market/RewardedAdTimer.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiSprite.h"

namespace dg {

void RewardedAdTimer::Start() {
    ++opened;
    // Only the first button of the run starts ready; later ones (other scenes) share its cool-down.
    if (opened == 1) {
        if (UiSprite* s = sprite.Get()) s->fillAmount = 1.0f;
        if (UiButton* b = button.Get()) b->SetIsEnabled(true);
        value = 1.0f;
        startedTime = Time::time();
    }
}

void RewardedAdTimer::Update() {
    UiButton* b = button.Get();
    UiSprite* s = sprite.Get();
    if (value < 1.0f) {
        // Worked out from the start time, not added up, so several timers updating in one frame do
        // not speed it up. After 25 seconds it is 25 / 100 = 0.25.
        value = std::clamp((Time::time() - startedTime) / kCoolDownSeconds, 0.0f, 1.0f);
        if (s) s->fillAmount = value;
        if (b) b->SetIsEnabled(false);
    } else {
        if (b) b->SetIsEnabled(!blocked_);
        if (s) s->fillAmount = 1.0f;
    }
}

void RewardedAdTimer::StartCoolDown() {
    // Zeroed at once so that ready() refuses another video before the next Update.
    value = 0.0f;
    startedTime = Time::time();
}

bool RewardedAdTimer::ready() {
    return value >= 1.0f && !blocked_;
}

void RewardedAdTimer::SetBlocked(bool blocked) {
    blocked_ = blocked;
}

void RewardedAdTimer::Reflect() {
    TypeBuilder<RewardedAdTimer>("RewardedAdTimer")
        .Field("sprite", &RewardedAdTimer::sprite)
        .Field("button", &RewardedAdTimer::button);
}

}  // namespace dg
