/*
 * Binds car components and their members to string names, so that they can be reached by name, and
 * connects the car code to the game-wide state. Classes with a Reflect function list their own
 * members; the others are listed here through TypeBuilder. After the types come the operations
 * published under TheManager's name, the car-level lookup and the vehicle rules. The function
 * returns nothing and works entirely through the registries and static hooks it fills.
 */
#include "game/car/RegisterCarTypes.h"

#include <memory>
#include <optional>
#include <string>

#include "engine/core/TypeBuilder.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Material.h"
#include "engine/resources/AssetField.h"
#include "engine/resources/Prefab.h"
#include "engine/vehicle/VehicleController.h"
#include "game/car/CarAssembly.h"
#include "game/car/CarCatalogue.h"
#include "game/car/CarCollision.h"
#include "game/car/CarKeepers.h"
#include "game/car/CarPaint.h"
#include "game/car/CarPartMarkers.h"
#include "game/car/CarPerformance.h"
#include "game/car/CarSounds.h"
#include "game/car/CrashSparks.h"
#include "game/car/ExhaustParticleSpawner.h"
#include "game/car/FollowCams.h"
#include "game/car/FrontLens.h"
#include "game/car/GameVehicleRules.h"
#include "game/car/NosFlames.h"
#include "game/car/SceneEditors.h"
#include "game/car/SpeedBooster.h"
#include "game/car/StockCarProperties.h"
#include "game/car/controls/ControlSprites.h"
#include "game/car/controls/DesktopDriveKeys.h"
#include "game/car/controls/DriveControlsLayout.h"
#include "game/car/controls/PedalButtons.h"
#include "game/car/controls/SpeedReadout.h"
#include "game/car/controls/SteeringControls.h"
#include "game/car/geometry/RegisterCarGenerators.h"
#include "game/core/TheManager.h"

namespace dg {

void RegisterCarTypes() {
    // The member lists of these classes live beside their own code, as in
    // StockCarProperties::Reflect, so a new field is added there and not here.
    StockCarProperties::Reflect();
    CarKeeper::Reflect();
    PartKeeperSimple::Reflect();
    LensFlaresArray::Reflect();
    PartProperties::Reflect();
    RimKeeper::Reflect();
    MeshShadowEditor::Reflect();
    LayerEditor::Reflect();
    CarSounds::Reflect();
    GasButton::Reflect();
    BrakeButton::Reflect();
    BrakeButtonForLight::Reflect();
    HandBrakeButton::Reflect();
    NOSButton::Reflect();
    ArrowsControlButton::Reflect();
    AccelerometerInputSetter::Reflect();
    SteeringWheel_Tarvik::Reflect();
    DesktopDriveKeys::Reflect();
    DriveControlsLayout::Reflect();
    SpeedReadout::Reflect();
    PublishControlSprites();
    RegisterCarGenerators();
    // Only the rate is exposed. The vehicle reference, the flame slots and the burning flag are
    // runtime state that NosFlames fills in itself.
    TypeBuilder<NosFlames>("NosFlames").Field("flamesPerSecond", &NosFlames::flamesPerSecond);
    // RegisterDrivingTypes has no entry of its own for this type or for NosFlames.
    TypeBuilder<CrashSparks>("CrashSparks")
        .Field("minimumSpeed", &CrashSparks::minimumSpeed)
        .Field("sparksPerSpeed", &CrashSparks::sparksPerSpeed)
        .Field("bursts", &CrashSparks::bursts);
    // The same type name and member list also stand in RegisterDrivingTypes. A field added to one
    // list has to be added to the other if both set-ups are to expose it.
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
    // The body reference is the one thing to set for each booster; the thrust is the compile-time
    // constant kThrust.
    TypeBuilder<SpeedBooster>("SpeedBooster").Field("carRigidbody", &SpeedBooster::carRigidbody);
    // SpawnParticle is published as an operation, so it can be invoked by its string name as well
    // as from C++.
    TypeBuilder<ExhaustParticleSpawner>("ExhaustParticleSpawner")
        .Field("exhaustParticle", &ExhaustParticleSpawner::exhaustParticle)
        .Operation("SpawnParticle", &ExhaustParticleSpawner::SpawnParticle);
    // pivot goes through StaticField because it belongs to the class: one value serves all
    // instances, while lf, sb and distance are set on each. RearLensFlare registers its own pivot
    // in the same way.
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
    // The registered name and the member name differ for one field: "transform" is bound to
    // transformToMove. Anything that looks the field up by name must use "transform".
    TypeBuilder<GpsCam>("GpsCam")
        .Field("MiniMapMaterial", &GpsCam::MiniMapMaterial)
        .Field("MiniMapOffColor", &GpsCam::MiniMapOffColor)
        .Field("MiniMapOnColor", &GpsCam::MiniMapOnColor)
        .Field("transform", &GpsCam::transformToMove)
        .Field("mapTarget", &GpsCam::mapTarget)
        .Field("camera", &GpsCam::camera);
    // These four are registered by name alone, with no fields or operations listed.
    TypeBuilder<FrontController>("FrontController");
    TypeBuilder<RoofController>("RoofController");
    TypeBuilder<SpoilerController>("SpoilerController");
    TypeBuilder<PartKeeper>("PartKeeper");

    // The operations appear under TheManager's name, but the functions belong to CarPerformance,
    // CarPaint and CarAssembly. Callers by name depend only on the strings, so a function can move
    // to another class as long as its string stays. RegisterDrivingTypes binds the ten performance
    // names to TheManager's own functions instead.
    StaticTypeBuilder<TheManager>("TheManager")
        .Operation("GetCurrentPerformanceValues", &CarPerformance::GetCurrentPerformanceValues)
        .Operation("GetStockPerformanceValues", &CarPerformance::GetStockPerformanceValues)
        .Operation("GetPerformanceValues", &CarPerformance::GetPerformanceValues)
        .Operation("GetNormalizedPerformanceValues", &CarPerformance::GetNormalizedPerformanceValues)
        .Operation("SetCarPerformance", &CarPerformance::SetCarPerformance)
        .Operation("defaultDrivelineTransmission", &CarPerformance::defaultDrivelineTransmission)
        .Operation("RefillNOSTank", &CarPerformance::RefillNOSTank)
        .Operation("RepairCarBody", &CarPerformance::RepairCarBody)
        .Operation("EnableCarSounds", &CarPerformance::EnableCarSounds)
        .Operation("currentGearShiftingType", &CarPerformance::currentGearShiftingType)
        .Operation("stockCarViewDistance", &CarPaint::stockCarViewDistance)
        .Operation("SetSuspension", &CarAssembly::SetSuspension)
        .Operation("CurrentRimSize", &CarAssembly::CurrentRimSize)
        .Operation("GetMaterials", &CarPaint::GetMaterials)
        .Operation("SetPartColors", &CarPaint::SetPartColors)
        .Operation("SetBrakeMaterial", &CarPaint::SetBrakeMaterial)
        .Operation("SetActiveLensFlares", &CarPaint::SetActiveLensFlares);
    // The garage prices paint, parts and upgrades by the current car's level, which the catalogue holds.
    TheManager::carLevelOf = [](const std::string& carID) {
        // An unknown car yields an empty optional rather than a level of 0, so the caller can tell
        // a missing entry from a real level. The entry is read again on each call, with nothing
        // cached in this lambda.
        auto entry = CarCatalogue::ReadEntry(carID);
        return entry ? std::optional<int>(entry->carLevel) : std::nullopt;
    };

    // A function-local static is initialised once, so a second call of RegisterCarTypes does not
    // build another GameVehicleRules or replace the installed one. The guard covers the rules
    // alone: the registrations above and the carLevelOf assignment run on each call.
    static const bool rulesInstalled = [] {
        VehicleController::SetRules(std::make_shared<GameVehicleRules>());
        return true;
    }();
    (void)rulesInstalled;
}

}  // namespace dg
