#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiLabel.h"
#include "game/core/MoneyFormat.h"
#include "game/events/ChallengeEvents.h"
#include "game/play/MenuController.h"

// The pause menu's challenge section: while a challenge runs the pause menu offers to resume it or to leave
// it, and says what leaving costs, instead of restarting the drive or going to the garage.

namespace dg {
namespace {

void SetActive(Transform* t, bool on) {
    if (t && t->gameObject().activeSelf() != on) t->gameObject().SetActive(on);
}

}  // namespace

std::string ChallengeEvents::LeaveCostText(const EventValues& v, bool zeroLose) {
    std::string kind(OfferTitle(v.eventType));
    if (kind.empty()) kind = "CHALLENGE";
    if (zeroLose || v.loseCash <= 0) return "LEAVING ENDS THE " + kind + ". NOTHING IS WON.";
    return "LEAVING ENDS THE " + kind + ": THE $" + money::FormatN0(v.loseCash) + " STAKE IS NOT RETURNED.";
}

void ChallengeEvents::ShowPauseChallenge(bool on) {
    pauseChallenge = on;
    MenuController* mc = MenuController::current();
    Transform* general = mc ? mc->gameObject().transform().Find("Pause/Window/General") : nullptr;
    if (!general) return;
    for (const char* freeRoam : {"Resume", "Restart", "Garage"})
        SetActive(general->Find(freeRoam), !on);
    Transform* section = general->Find("Challenge");
    SetActive(section, on);
    if (!on || !section) return;
    if (Transform* cost = section->Find("Cost"))
        if (UiLabel* l = cost->gameObject().GetComponent<UiLabel>())
            l->SetText(LeaveCostText(run.values, run.zeroLose));
}

void ChallengeEvents::ResumeChallenge() {
    MenuController* mc = MenuController::current();
    if (!mc) return;
    mc->PlayGame();
    // Resuming hands the car back; during the count-down it is not the player's yet.
    if (run.state == RunState::Starting) SetCarControl(false);
}

void ChallengeEvents::LeaveChallengeFromPause() {
    if (MenuController* mc = MenuController::current()) mc->PlayGame();
    LeaveButton();
}

}  // namespace dg
