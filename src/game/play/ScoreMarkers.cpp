/*
 * Passes the car's touches on to MenuController, which keeps the scoring state; the double-score
 * marker also hands over its own object, so the controller knows which one was touched.
 */
#include "game/play/ScoreMarkers.h"

#include "engine/core/TypeBuilder.h"
#include "game/play/MenuController.h"

namespace dg {

void CashBonusArea::OnCarEnter(MenuController& play) {
    play.CashBonusAreaEnter();
}

void CashBonusArea::OnCarExit(MenuController& play) {
    play.CashBonusAreaExit();
}

void CashBonusArea::Reflect() {
    TypeBuilder<CashBonusArea>("CashBonusArea");
}

void DoubleScorePickup::OnCarEnter(MenuController& play) {
    play.DoubleScoreTrigger(&gameObject());
}

void DoubleScorePickup::Reflect() {
    TypeBuilder<DoubleScorePickup>("DoubleScorePickup");
}

}  // namespace dg
