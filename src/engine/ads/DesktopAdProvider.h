#pragma once

#include "engine/ads/AdService.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dg {

class GameObject;
class UiLabel;

// The desktop's videos, with no network: the game's own full-screen card over everything, a short
// count-down in real time (it plays while the game is paused), then it closes itself and answers
// "shown" for an interstitial, "completed" for a rewarded video.
class DesktopAdProvider final : public AdProvider {
  public:
    static constexpr float kInterstitialSeconds = 3.0f;
    static constexpr float kRewardedSeconds = 5.0f;

    ~DesktopAdProvider() override;
    const char* name() const override { return "desktop"; }
    void Show(AdKind kind, std::function<void(AdResult)> done) override;
    bool showing() const override;

  private:
    Ref<GameObject> card_;
};

// The card itself: counts down and reports once when it is over (or when it goes away early).
class AdCard final : public Component {
  public:
    AdKind kind = AdKind::Interstitial;
    float secondsLeft = 0.0f;
    Ref<UiLabel> countLabel;
    std::function<void(AdResult)> done;

    void Update() override;
    void OnDestroy() override;

  private:
    void Finish(AdResult result);
    int shownSeconds_ = -1;
};

}  // namespace dg
