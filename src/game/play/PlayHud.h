#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dg {

class GameObject;
class Transform;
class UiLabel;
class VehicleController;
class DriftJumpScoring;

// The driving HUD: speed, gear and rev needle, the score pop-up and the cash bonus, the wallet top bar and
// on-screen messages. Texts change only when what they show changes.
class PlayHud : public Component {
  public:
    Ref<GameObject> gamePlayParent;
    Ref<UiLabel> speedLabel;
    Ref<UiLabel> speedUnitLabel;
    Ref<UiLabel> gearLabel;
    Ref<Transform> rpmArrowGui;
    Ref<GameObject> topBarParent;
    Ref<UiLabel> cashLabel;
    Ref<UiLabel> diamondLabel;
    Ref<GameObject> scorePopupParent;
    Ref<UiLabel> scoreLabel;
    Ref<UiLabel> scoreTypeLabel;
    Ref<UiLabel> driftMultiplierLabel;
    Ref<GameObject> cashBonusParent;
    Ref<GameObject> bonusCashPivot;
    Ref<UiLabel> bonusCashLabel;
    Ref<GameObject> messageParent;
    Ref<GameObject> messagePivot;
    Ref<UiLabel> messageLabel;
    Ref<GameObject> doubleScoreEffect;

    // Speed and gear of the car; the rev needle turns −revs / 160 degrees.
    void ShowDriving(const VehicleController& car, float mileMultiplier);
    // The pop-up and the bonus as the scoring left them this frame (and its one-second bonus fade-out).
    void ShowScore(const DriftJumpScoring& scoring, float now);
    void UpdateTopBar();
    void SetSpeedUnit(std::string_view unit);
    // Shows a message that fades out over its length in characters / 5 seconds (/ 2 for a new player),
    // never less than a second.
    void OpenMessage(const std::string& text, int eventLevel);
    void DisableMessage();
    void DisableScorePopup();
    void ShowDoubleScore();
    static void Reflect();

  private:
    int shownSpeed_ = -1;
    int shownGear_ = -100;
    int shownMetres_ = -1;
    const char* shownTier_ = nullptr;
    int shownBonus_ = -1;
    float bonusHideAt_ = -1.0f;
};

}  // namespace dg
