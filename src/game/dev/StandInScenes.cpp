/*
 * Turns a click on a button whose action is "Garage" into a call to BackToGarage on the flow found
 * on the object named MenuController.
 */
#include "game/dev/StandInScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/dev/SceneFlowStubs.h"

namespace dg {

void StandInButton::OnClick() {
    // Another action, or a missing object or flow, does nothing.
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
}

}  // namespace proving
}  // namespace dg
