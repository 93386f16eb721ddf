#include "game/dev/StandInScenes.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "game/core/GameScenes.h"
#include "game/dev/SceneFlowStubs.h"
#include "game/dev/TestDrive.h"

namespace dg {

namespace {

void BuildPlayWorld(Scene& scene) {
    // The proving ground with the play controller stands in for the open world until it lands.
    proving::BuildTestDrive(scene);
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
