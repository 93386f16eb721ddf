/*
 * Places a copy of the exhaust prefab at this object's position and rotation, except in three
 * garage and shop scenes.
 */
#include "game/car/ExhaustParticleSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/vehicle/VehicleController.h"
#include "game/core/TheManager.h"

namespace dg {

void ExhaustParticleSpawner::SpawnParticle() {
    const std::string& scene = SceneManager::ActiveSceneName();
    if (scene == "TuningShop" || scene == "CarShop" || scene == "MainGarage") return;
    if (!exhaustParticle) return;
    // The controller above this object wins; the current car's is only the fallback.
    VehicleController* vc = gameObject().GetComponentInParent<VehicleController>();
    if (!vc) vc = TheManager::drivo_controller.Get();
    Transform* parent = nullptr;
    if (vc && vc->chassis) parent = &vc->chassis->transform();
    GameObject* puff =
        Resources::Instantiate(*exhaustParticle, transform().position(), transform().rotation());
    // Parented to the chassis so that it travels with the car; without one it stays unparented.
    if (puff && parent) puff->transform().SetParent(parent, true);
}

}  // namespace dg
