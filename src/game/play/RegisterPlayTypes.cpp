#include "game/play/RegisterPlayTypes.h"

#include "game/play/ColliderMesh.h"
#include "game/play/DistanceDisableObject.h"
#include "game/play/EventIcons.h"
#include "game/play/SceneSetUps.h"
#include "game/play/Tarvik.h"
#include "game/play/WorldPlacement.h"
#include "game/play/geometry/WorldMeshes.h"

namespace dg {

void RegisterPlayTypes() {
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
