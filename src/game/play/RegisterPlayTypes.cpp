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
#include "game/play/PauseMenu.h"
#include "game/play/PlayCameras.h"
#include "game/play/PlayExits.h"
#include "game/play/PlayHud.h"
#include "game/play/PlayIcons.h"
#include "game/play/SceneSetUps.h"
#include "game/play/ScoreMarkers.h"
#include "game/play/Tarvik.h"
#include "game/play/WorldPlacement.h"
#include "game/play/geometry/WorldMeshes.h"

namespace dg {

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
    MenuController::Reflect();
    PublishPlayIcons();
    Tarvik::Reflect();
    EventIconSpawner::Reflect();
    EventIconRotator::Reflect();
    EventIconKeeper::Reflect();
    DistanceDisableObject::Reflect();
    ArenaManager::Reflect();
    PerformanceManager::Reflect();
    WorldPlacement::Reflect();
    ColliderMesh::Reflect();
    RegisterWorldGenerators();
}

}  // namespace dg
