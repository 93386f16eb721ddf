/*
 * Makes the play scene's component types known to the engine by calling each one's Reflect, which
 * hands its name, and the fields and operations it exposes, to a TypeBuilder. It also publishes
 * the icon strip and registers the world generators, so one call sets up all of these.
 */
#include "game/play/RegisterPlayTypes.h"

#include "game/play/CarButtons.h"
#include "game/play/CarContactLayer.h"
#include "game/play/ColliderMesh.h"
#include "game/play/DistanceDisableObject.h"
#include "game/play/DistanceTotals.h"
#include "game/play/EventIcons.h"
#include "game/play/GearShifter.h"
#include "game/play/MenuController.h"
#include "game/play/Minimap.h"
#include "game/play/MovingObstacles.h"
#include "game/play/NavArrow.h"
#include "game/play/PauseMenu.h"
#include "game/play/PickupMarkers.h"
#include "game/play/PlayCameras.h"
#include "game/play/PlayExits.h"
#include "game/play/PlayHud.h"
#include "game/play/PlayIcons.h"
#include "game/play/SceneSetUps.h"
#include "game/play/ScoreMarkers.h"
#include "game/play/ShopIcons.h"
#include "game/play/Tarvik.h"
#include "game/play/WorldMarkers.h"
#include "game/play/WorldPlacement.h"
#include "game/play/ZoneMarkers.h"
#include "game/play/geometry/WorldMeshes.h"
#include "game/play/market/MarketParent.h"
#include "game/play/market/RewardedAdTimer.h"
#include "game/play/market/ShopManager.h"

namespace dg {

// Meant to run before scenes that use these types are loaded. A new play component needs its
// include above and its Reflect call here. Abstract bases such as PickupMarker have no entry;
// their concrete classes are listed instead.
void RegisterPlayTypes() {
    PlayHud::Reflect();
    PauseMenu::Reflect();
    PlayCameras::Reflect();
    GearShifter::Reflect();
    CarButtons::Reflect();
    DistanceTotals::Reflect();
    PlayExits::Reflect();
    Minimap::Reflect();
    CarContactLayer::Reflect();
    CashBonusArea::Reflect();
    DoubleScorePickup::Reflect();
    CashPickup::Reflect();
    DiamondPickup::Reflect();
    ItemPickup::Reflect();
    TirePickup::Reflect();
    RepairPickup::Reflect();
    InteractiveTrigger::Reflect();
    ShopEntrance::Reflect();
    LockedBorder::Reflect();
    RestartZoneMarker::Reflect();
    PlatformMover::Reflect();
    HammerMover::Reflect();
    WorldMarkers::Reflect();
    NavArrow::Reflect();
    MenuController::Reflect();
    ShopManager::Reflect();
    MarketParent::Reflect();
    CloseMarketButton::Reflect();
    RewardedAdTimer::Reflect();
    // Registers no type: it draws the strip and adds it to Resources, so code that looks the icons
    // up by name has to run after this.
    PublishPlayIcons();
    Tarvik::Reflect();
    EventIconSpawner::Reflect();
    ShopIconSpawner::Reflect();
    IconSpin::Reflect();
    EventIconRotator::Reflect();
    EventIconKeeper::Reflect();
    DistanceDisableObject::Reflect();
    ArenaManager::Reflect();
    PerformanceManager::Reflect();
    WorldPlacement::Reflect();
    ColliderMesh::Reflect();
    // The generators come as a group through one function, not through a Reflect call each.
    RegisterWorldGenerators();
}

}  // namespace dg
