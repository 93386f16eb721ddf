#pragma once

#include <functional>

#include "engine/core/Ref.h"

namespace dg {

class GameObject;
class Transform;
class UiLabel;

// The garage's own offer of a video for a reward: a button by the market's (with the shared cool-down
// bar), a loading panel while the advertising service shows the video, and a success panel that says what
// was paid. The reward is the market configuration's garage video; with no video nothing is paid.
class GarageRewardedVideo {
  public:
    Ref<GameObject> rewardedVideoButtonObject;
    Ref<GameObject> adLoadingParent;
    Ref<GameObject> rewardAdSuccesParent;
    Ref<UiLabel> rewardLabel;

    void Build(Transform* ui, GameObject* controller, Transform* buttonParent);
    // `onPaid` runs after a reward was paid (the garage shows its wallet again).
    void ShowRewardedVideo(std::function<void()> onPaid);
    void CloseRewardedAdSucces();
    bool loading() const;
    bool successOpen() const;
};

}  // namespace dg
