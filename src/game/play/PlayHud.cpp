/*
 * Puts the car's state, the scoring's results and the stored wallet on the screen's labels.
 * ShowDriving and ShowScore are meant to be called repeatedly and compare each value with the last
 * one shown, so formatting and SetText run only on a change. ShowScore also follows the scoring's
 * events, which start the tweens, and keeps a small timer of its own that hides the cash bonus
 * after its fade. The other methods act once per call, and unset references are skipped.
 */
#include "game/play/PlayHud.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiTween.h"
#include "engine/vehicle/VehicleController.h"
#include "game/core/ProfileKeys.h"
#include "game/play/DriftJumpScoring.h"
#include "game/play/ScoreRules.h"

namespace dg {
namespace {
void SetActive(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.Get(); g && g->activeSelf() != on) g->SetActive(on);
}
}  // namespace

void PlayHud::ShowDriving(const VehicleController& car, float mileMultiplier) {
    char buf[32];
    const int speed = score::RoundHalfEven(car.speed * mileMultiplier);
    if (speed != shownSpeed_) {
        shownSpeed_ = speed;
        std::snprintf(buf, sizeof buf, "%d", speed);
        if (UiLabel* l = speedLabel.Get()) l->SetText(buf);
    }
    // Gears count from 0 inside the car, so currentGear 0 shows as 1. A direction other than 1
    // becomes -1 and shows as R; shownGear_ therefore starts at -100, which no such value matches,
    // so the first call writes the label.
    const int gear = car.direction != 1 ? -1 : car.currentGear + 1;
    if (gear != shownGear_) {
        shownGear_ = gear;
        if (gear < 0)
            std::snprintf(buf, sizeof buf, "R");
        else
            std::snprintf(buf, sizeof buf, "%d", gear);
        if (UiLabel* l = gearLabel.Get()) l->SetText(buf);
    }
    if (Transform* needle = rpmArrowGui.Get())
        needle->SetLocalEulerAngles(Vec3(0.0f, 0.0f, -car.engineRPM / 160.0f));
}

void PlayHud::ShowScore(const DriftJumpScoring& s, float now) {
    const auto& ev = s.events;
    // The alpha tween is switched off because one still running from the last pop-up would go on
    // fading the new one.
    if (ev.popupStarted) {
        UiTween::Replay<ScaleTween>(scorePopupParent.Get());
        if (GameObject* p = scorePopupParent.Get())
            if (auto* fade = p->GetComponent<AlphaTween>()) fade->SetEnabled(false);
    }
    SetActive(scorePopupParent, s.popupShown);
    if (s.popupShown) {
        char buf[48];
        // A collision while drifting shows 0 whatever was scored; otherwise the jump or the drift
        // value is picked by type.
        const float metres = s.collidedDrifting               ? 0.0f
                             : s.scoreType == ScoreType::Jump ? s.jumpScore
                                                              : s.scoreToShow;
        const int whole = score::RoundHalfEven(metres);
        if (whole != shownMetres_) {
            shownMetres_ = whole;
            score::FormatMetres(metres, buf, sizeof buf);
            if (UiLabel* l = scoreLabel.Get()) l->SetText(buf);
        }
        if (UiLabel* l = scoreLabel.Get()) l->color = s.scoreColor;
        // Compares the text's address, not its letters. This relies on each tier text staying in
        // its own fixed storage: new letters written into the same buffer would not be noticed.
        if (s.tierText.data() != shownTier_) {
            shownTier_ = s.tierText.data();
            if (UiLabel* l = scoreTypeLabel.Get()) l->SetText(std::string(s.tierText));
        }
        // The colours are set on each call, outside the text checks, because they can change while
        // the text stays the same.
        if (UiLabel* l = scoreTypeLabel.Get()) l->color = s.tierColor;
        if (UiLabel* l = driftMultiplierLabel.Get()) {
            const bool show = s.scoreType == ScoreType::Drift && s.driftMultiplier > 1.0f;
            if (l->gameObject().activeSelf() != show) l->gameObject().SetActive(show);
        }
    }

    // A lost bonus vanishes at once, and clearing the time drops any hide still pending from an
    // earlier fade.
    if (ev.bonusLost) {
        SetActive(cashBonusParent, false);
        bonusHideAt_ = -1.0f;
    }
    if (s.cashBonusActive) {
        bonusHideAt_ = -1.0f;
        if (GameObject* parent = cashBonusParent.Get(); parent && !parent->activeSelf()) {
            // The last fade-out left the pivot moved and its alpha changed. Both tweens are
            // stopped, the alpha is put back to its start and the position to zero before the
            // parent is shown, so the new bonus does not appear in its faded state.
            if (GameObject* pivot = bonusCashPivot.Get()) {
                if (auto* t = pivot->GetComponent<PositionTween>()) t->SetEnabled(false);
                if (auto* t = pivot->GetComponent<AlphaTween>()) {
                    t->SetEnabled(false);
                    t->Sample(0.0f, false);
                }
                pivot->transform().SetLocalPosition(Vec3(0.0f));
            }
            parent->SetActive(true);
        }
        if (s.bonusCashTemp != shownBonus_) {
            shownBonus_ = s.bonusCashTemp;
            char buf[32] = "+";
            // Writes behind the plus sign, so both the pointer and the size left move by one; a
            // negative bonus shows as zero.
            score::FormatMoney(std::max(s.bonusCashTemp, 0), buf + 1, sizeof buf - 1);
            if (UiLabel* l = bonusCashLabel.Get()) l->SetText(buf);
        }
    } else if (ev.bonusEnded) {
        UiTween::Replay<PositionTween>(bonusCashPivot.Get());
        UiTween::Replay<AlphaTween>(bonusCashPivot.Get());
        // Leaves the parent visible for the tweens: a bonus ending at 12.0 is hidden on the first
        // call with now at 13.0 or later. Any negative time means that no hide is pending.
        bonusHideAt_ = now + 1.0f;
    }
    if (bonusHideAt_ >= 0.0f && now >= bonusHideAt_) {
        bonusHideAt_ = -1.0f;
        // Forgets the amount, so the next bonus writes its label even when it is the same sum.
        shownBonus_ = -1;
        SetActive(cashBonusParent, false);
    }
}

// Reads the stored amounts and writes both labels on each call, so whoever changes the wallet must
// call this for the bar to follow.
void PlayHud::UpdateTopBar() {
    char buf[32];
    score::FormatMoney(Prefs::GetInt(keys::kCash), buf, sizeof buf);
    if (UiLabel* l = cashLabel.Get()) l->SetText(buf);
    score::FormatMoney(Prefs::GetInt(keys::kDiamond), buf, sizeof buf);
    if (UiLabel* l = diamondLabel.Get()) l->SetText(buf);
}

void PlayHud::SetSpeedUnit(std::string_view unit) {
    if (UiLabel* l = speedUnitLabel.Get()) l->SetText(std::string(unit));
}

void PlayHud::OpenMessage(const std::string& text, int eventLevel) {
    if (UiLabel* l = messageLabel.Get()) {
        l->SetText(text);
        const int chars = static_cast<int>(text.size());
        // Whole-number division: 40 characters give 20 seconds at level 0 and 8 at other levels,
        // while 4 characters at level 1 give 0, which is raised to 1 below. size() counts bytes,
        // so letters stored in several bytes lengthen the fade.
        const int seconds = eventLevel == 0 ? chars / 2 : chars / 5;
        if (auto* fade = l->gameObject().GetComponent<AlphaTween>()) {
            fade->duration = static_cast<float>(std::max(seconds, 1));
            fade->Replay();
        }
    }
    SetActive(messageParent, true);
    UiTween::Replay<PositionTween>(messagePivot.Get());
}

void PlayHud::DisableMessage() {
    SetActive(messageParent, false);
}

void PlayHud::DisableScorePopup() {
    SetActive(scorePopupParent, false);
}

void PlayHud::ShowDoubleScore() {
    SetActive(doubleScoreEffect, true);
    UiTween::Replay<AlphaTween>(doubleScoreEffect.Get());
}

void PlayHud::Reflect() {
    TypeBuilder<PlayHud>("PlayHud")
        .Field("gamePlayParent", &PlayHud::gamePlayParent)
        .Field("speedLabel", &PlayHud::speedLabel)
        .Field("speedUnitLabel", &PlayHud::speedUnitLabel)
        .Field("gearLabel", &PlayHud::gearLabel)
        .Field("rpmArrowGui", &PlayHud::rpmArrowGui)
        .Field("topBarParent", &PlayHud::topBarParent)
        .Field("cashLabel", &PlayHud::cashLabel)
        .Field("diamondLabel", &PlayHud::diamondLabel)
        .Field("scorePopupParent", &PlayHud::scorePopupParent)
        .Field("scoreLabel", &PlayHud::scoreLabel)
        .Field("scoreTypeLabel", &PlayHud::scoreTypeLabel)
        .Field("driftMultiplierLabel", &PlayHud::driftMultiplierLabel)
        .Field("cashBonusParent", &PlayHud::cashBonusParent)
        .Field("bonusCashPivot", &PlayHud::bonusCashPivot)
        .Field("bonusCashLabel", &PlayHud::bonusCashLabel)
        .Field("messageParent", &PlayHud::messageParent)
        .Field("messagePivot", &PlayHud::messagePivot)
        .Field("messageLabel", &PlayHud::messageLabel)
        .Field("doubleScoreEffect", &PlayHud::doubleScoreEffect);
}

}  // namespace dg
