#include "game/dev/StandInScenes.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshGenerators.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/sky/SkyController.h"
#include "engine/ui/UiLabel.h"
#include "game/car/CarAssembly.h"
#include "game/car/CarCatalogue.h"
#include "game/car/CarPaint.h"
#include "game/car/CarResourcePaths.h"
#include "game/car/FirstRun.h"
#include "game/car/StockCarProperties.h"
#include "game/core/GameScenes.h"
#include "game/core/ProfileKeys.h"
#include "game/core/TheManager.h"
#include "game/dev/SceneFlowStubs.h"
#include "game/dev/TestDrive.h"

namespace dg {

namespace {

void BuildPlayWorld(Scene& scene) {
    proving::BuildTestDrive(scene);
    GameObject::Create("MenuController")->AddComponent<FreeroamFlow>();
    if (auto ui = Resources::Load<Prefab>("UI/PlayStandIn")) Resources::Instantiate(*ui);
}

}  // namespace

void StandInButton::OnClick() {
    if (action == "Garage")
        if (GameObject* m = GameObject::Find("MenuController"))
            if (auto* flow = m->GetComponent<FreeroamFlow>()) flow->BackToGarage();
}

void StandInButton::Reflect() {
    TypeBuilder<StandInButton>("StandInButton")
        .Field("action", &StandInButton::action)
        .Operation("OnClick", &StandInButton::OnClick);
}

namespace proving {

void RegisterStandInScenes() {
    StandInButton::Reflect();
    SceneManager::Register(std::string(scenes::kFreeroam), BuildPlayWorld);
}

}  // namespace proving
}  // namespace dg
