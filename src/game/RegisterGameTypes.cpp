#include "game/RegisterGameTypes.h"

#include "engine/RegisterEngineTypes.h"
#include "game/car/CarKeepers.h"
#include "game/car/CarSounds.h"
#include "game/car/RegisterDrivingTypes.h"
#include "game/car/SceneEditors.h"
#include "game/car/StockCarProperties.h"
#include "game/car/controls/ControlSprites.h"
#include "game/car/controls/DesktopDriveKeys.h"
#include "game/car/controls/DriveControlsLayout.h"
#include "game/car/controls/PedalButtons.h"
#include "game/car/controls/SpeedReadout.h"
#include "game/car/controls/SteeringControls.h"
#include "game/car/geometry/RegisterCarGenerators.h"
#include "game/core/GameScenes.h"
#include "game/core/SceneFlowStubs.h"
#include "game/core/SceneLoaderManager.h"
#include "game/core/SceneOpenerButton.h"
#include "game/core/TheManager.h"
#include "game/testing/StandInScenes.h"
#include "game/testing/TrafficScenario.h"

namespace dg {

void RegisterGameTypes() {
    RegisterEngineTypes();
    TheManager::Reflect();
    SceneLoaderManager::Reflect();
    SceneOpenerButton::Reflect();
    MainGarageFlow::Reflect();
    FreeroamFlow::Reflect();
    StockCarProperties::Reflect();
    CarKeeper::Reflect();
    PartKeeperSimple::Reflect();
    LensFlaresArray::Reflect();
    PartProperties::Reflect();
    RimKeeper::Reflect();
    MeshShadowEditor::Reflect();
    LayerEditor::Reflect();
    CarSounds::Reflect();
    RegisterDrivingTypes();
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
    scenes::RegisterGameScenes();
    proving::RegisterStandInScenes();
    traffic_scenario::RegisterScene();
}

}  // namespace dg
