#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dg {

class GameObject;
class UiWidget;
class PlayCameras;

// The car's buttons on the HUD: headlights, ABS, ESP with traction control, and drift or grip.
class CarButtons : public Component {
  public:
    Ref<UiWidget> headLightButton;
    Ref<GameObject> headlightsOnObject;
    Ref<GameObject> headlightsOffObject;
    Ref<GameObject> absOnObject;
    Ref<GameObject> absOffObject;
    Ref<GameObject> espOnObject;
    Ref<GameObject> espOffObject;
    Ref<GameObject> driftOnObject;
    Ref<GameObject> gripOnObject;
    bool headLightsOn = false;

    void EnableHeadLights(PlayCameras* cameras);
    void DisableHeadLights(PlayCameras* cameras);
    void HeadLightsButton(PlayCameras* cameras);
    void AbsButton();
    void EspButton();
    void DriftGripButton();
    // Shows the indicators for the car's current switches.
    void ShowCarState();
    static void Reflect();
};

}  // namespace dg
