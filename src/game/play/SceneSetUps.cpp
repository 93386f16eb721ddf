/*
 * Creates the car when an arena or performance scene starts, at carPosition or, if that is not
 * set, at the component's own transform.
 */
#include "game/play/SceneSetUps.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "game/car/CarAssembly.h"
#include "game/car/CarPerformance.h"
#include "game/core/TheManager.h"

namespace dg {

void ArenaManager::Start() {
    // Time scale outlives a scene: leaving while paused does not restore it in PlayExits, so play
    // could otherwise begin with time stopped.
    Time::SetTimeScale(1.0f);
    GameObject* at = carPosition.Get();
    CarAssembly::CreateCarForGamePlay(at ? &at->transform() : &transform());
}

void PerformanceManager::Start() {
    GameObject* at = carPosition.Get();
    CarAssembly::CreateCarForMenu(at ? &at->transform() : &transform(), true);
}

void ArenaManager::Reflect() {
    TypeBuilder<ArenaManager>("ArenaManager").Field("carPosition", &ArenaManager::carPosition);
}

void PerformanceManager::Reflect() {
    TypeBuilder<PerformanceManager>("PerformanceManager")
        .Field("carPosition", &PerformanceManager::carPosition)
        .Operation("ApplyPerformanceChanges", &PerformanceManager::ApplyPerformanceChanges);
}

}  // namespace dg
