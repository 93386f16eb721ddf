/*
 * Gives the player what a touched pick-up holds, once per object. OnCarEnter does the shared part
 * and Take passes the reward to MenuController. Diamonds and items also look in Prefs on Awake and
 * remove themselves if already collected; the other kinds have no such record here.
 */
#include "game/play/PickupMarkers.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/prefs/Prefs.h"
#include "game/play/MenuController.h"

namespace dg {

void PickupMarker::OnCarEnter(MenuController& play) {
    if (taken_) return;
    // Set before Take, so a further contact with the same object pays nothing.
    taken_ = true;
    gameObject().SetActive(false);
    Take(play);
}

void CashPickup::Take(MenuController& play) {
    play.GeneralCash(amount);
}

void CashPickup::Reflect() {
    TypeBuilder<CashPickup>("CashPickup").Field("amount", &CashPickup::amount);
}

void DiamondPickup::Awake() {
    RemoveIfCollected();
}

// Returns true if the object was removed. An empty ID is not looked up, so such a diamond stays in
// the world.
bool DiamondPickup::RemoveIfCollected() {
    if (!(!diamondID.empty() && Prefs::GetInt(MenuController::DiamondKey(diamondID)) == 1)) return false;
    gameObject().SetActive(false);
    GameObject::Destroy(&gameObject());
    return true;
}

void DiamondPickup::Take(MenuController& play) {
    play.DiamondCollect(diamondID);
}

void DiamondPickup::Reflect() {
    TypeBuilder<DiamondPickup>("DiamondPickup").Field("diamondID", &DiamondPickup::diamondID);
}

void ItemPickup::Awake() {
    RemoveIfCollected();
}

// Only an empty type skips the lookup; an empty ID still forms a key.
bool ItemPickup::RemoveIfCollected() {
    if (!(!itemType.empty() && Prefs::GetInt(MenuController::ItemKey(itemType, itemID)) == 1)) return false;
    gameObject().SetActive(false);
    GameObject::Destroy(&gameObject());
    return true;
}

void ItemPickup::Take(MenuController& play) {
    play.GeneralItem(itemType, itemID);
}

void ItemPickup::Reflect() {
    TypeBuilder<ItemPickup>("ItemPickup")
        .Field("itemType", &ItemPickup::itemType)
        .Field("itemID", &ItemPickup::itemID);
}

// The object passed on is already inactive, since OnCarEnter hides it before Take.
void TirePickup::Take(MenuController& play) {
    play.TireTrigger(&gameObject());
}

void TirePickup::Reflect() {
    TypeBuilder<TirePickup>("TirePickup");
}

void RepairPickup::Take(MenuController& play) {
    play.RepairCarTrigger(&gameObject());
}

void RepairPickup::Reflect() {
    TypeBuilder<RepairPickup>("RepairPickup");
}

}  // namespace dg
