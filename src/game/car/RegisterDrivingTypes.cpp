/*
 * Registers by name the components that driving needs, then the performance operations, the race
 * types, the vehicle rules and finally the proving-ground scene. Its component entries match those
 * in RegisterCarTypes, but it has no entries for paint, assembly, sounds or on-screen controls.
 * The performance operations lead straight to TheManager's static functions.
 */
#include "game/car/RegisterDrivingTypes.h"

#include <memory>

#include "engine/core/TypeBuilder.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Material.h"
#include "engine/resources/AssetField.h"
#include "engine/resources/Prefab.h"
#include "engine/vehicle/VehicleController.h"
#include "game/car/CarCollision.h"
#include "game/car/CarPartMarkers.h"
#include "game/car/ExhaustParticleSpawner.h"
#include "game/car/FollowCams.h"
#include "game/car/FrontLens.h"
#include "game/car/GameVehicleRules.h"
#include "game/car/SpeedBooster.h"
#include "game/core/TheManager.h"
#include "game/race/RegisterRaceTypes.h"
#include "game/testing/ProvingGround.h"

namespace dg {

void RegisterDrivingTypes() {
    // This list and the ones down to PartKeeper repeat those in RegisterCarTypes, so a change to a
    // shared component's fields belongs in both places.
    TypeBuilder<CarCollision>("CarCollision")
        .Field("menuController", &CarCollision::menuController)
        .Field("boosterObject", &CarCollision::boosterObject)
        .Field("grounded", &CarCollision::grounded)
        .Field("firstTimeGrounded", &CarCollision::firstTimeGrounded)
        .Field("touched", &CarCollision::touched)
        .Field("drivoController", &CarCollision::drivoController)
        .Field("g", &CarCollision::g)
        .Field("i", &CarCollision::i)
        .Field("pointBoxRigidbody", &CarCollision::pointBoxRigidbody)
        .Field("antiBoxRigidbody", &CarCollision::antiBoxRigidbody);
    TypeBuilder<SpeedBooster>("SpeedBooster").Field("carRigidbody", &SpeedBooster::carRigidbody);
    TypeBuilder<ExhaustParticleSpawner>("ExhaustParticleSpawner")
        .Field("exhaustParticle", &ExhaustParticleSpawner::exhaustParticle)
        .Operation("SpawnParticle", &ExhaustParticleSpawner::SpawnParticle);
    TypeBuilder<FrontLens>("FrontLens")
        .Field("lf", &FrontLens::lf)
        .Field("sb", &FrontLens::sb)
        .Field("distance", &FrontLens::distance)
        .StaticField("pivot", &FrontLens::pivot);
    TypeBuilder<RearLensFlare>("RearLensFlare")
        .Field("lf", &RearLensFlare::lf)
        .Field("sb", &RearLensFlare::sb)
        .Field("distance", &RearLensFlare::distance)
        .StaticField("pivot", &RearLensFlare::pivot);
    TypeBuilder<MirrorCam>("MirrorCam")
        .Field("RearViewMaterial", &MirrorCam::RearViewMaterial)
        .Field("RearViewOffColor", &MirrorCam::RearViewOffColor)
        .Field("RearViewOnColor", &MirrorCam::RearViewOnColor)
        .Field("camera", &MirrorCam::camera)
        .Field("mirrorTarget", &MirrorCam::mirrorTarget);
    // As in RegisterCarTypes, "transform" is the public name of transformToMove.
    TypeBuilder<GpsCam>("GpsCam")
        .Field("MiniMapMaterial", &GpsCam::MiniMapMaterial)
        .Field("MiniMapOffColor", &GpsCam::MiniMapOffColor)
        .Field("MiniMapOnColor", &GpsCam::MiniMapOnColor)
        .Field("transform", &GpsCam::transformToMove)
        .Field("mapTarget", &GpsCam::mapTarget)
        .Field("camera", &GpsCam::camera);
    TypeBuilder<FrontController>("FrontController");
    TypeBuilder<RoofController>("RoofController");
    TypeBuilder<SpoilerController>("SpoilerController");
    TypeBuilder<PartKeeper>("PartKeeper");

    // The ten names are the same as the performance names in RegisterCarTypes, but here they point
    // at TheManager's members, which work on its static figures and levels. The two sets must keep
    // the same strings for callers by name to work with either.
    StaticTypeBuilder<TheManager>("TheManager")
        .Operation("GetCurrentPerformanceValues", &TheManager::GetCurrentPerformanceValues)
        .Operation("GetStockPerformanceValues", &TheManager::GetStockPerformanceValues)
        .Operation("GetPerformanceValues", &TheManager::GetPerformanceValues)
        .Operation("GetNormalizedPerformanceValues", &TheManager::GetNormalizedPerformanceValues)
        .Operation("SetCarPerformance", &TheManager::SetCarPerformance)
        .Operation("defaultDrivelineTransmission", &TheManager::defaultDrivelineTransmission)
        .Operation("RefillNOSTank", &TheManager::RefillNOSTank)
        .Operation("RepairCarBody", &TheManager::RepairCarBody)
        .Operation("EnableCarSounds", &TheManager::EnableCarSounds)
        .Operation("currentGearShiftingType", &TheManager::currentGearShiftingType);

    RegisterRaceTypes();
    // Installs the rules on the first call only. The flag is local to this function and knows
    // nothing of the one in RegisterCarTypes, so running both functions calls SetRules twice and
    // passes a separate rules object each time.
    static const bool rulesInstalled = [] {
        VehicleController::SetRules(std::make_shared<GameVehicleRules>());
        return true;
    }();
    (void)rulesInstalled;
    // Comes last, when the component types, race types and vehicle rules are already in place.
    proving::RegisterScene();
}

}  // namespace dg
