#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dg {

class UiButton;
class UiSprite;

// The cool-down of the rewarded-video buttons: one shared by every such button for the whole run. After
// a video it takes kCoolDownSeconds of game time (so it stands still while the game is paused); the
// button is disabled and its fill grows meanwhile.
class RewardedAdTimer : public Component {
  public:
    static constexpr float kCoolDownSeconds = 100.0f;

    Ref<UiSprite> sprite;
    Ref<UiButton> button;

    // Cool-down progress 0 ... 1, the game time it started, and how many buttons have started.
    static inline float value = 0.0f;
    static inline float startedTime = 0.0f;
    static inline int opened = 0;

    void Start() override;
    void Update() override;

    // A video was watched: the cool-down starts now.
    static void StartCoolDown();
    // True when a video may be asked for (the cool-down over, no dialog over the button).
    static bool ready();
    // Keeps every such button disabled while a dialog is open over it.
    static void SetBlocked(bool blocked);
    static void Reflect();

  private:
    static inline bool blocked_ = false;
};

}  // namespace dg
