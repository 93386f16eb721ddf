#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace dg {

class UiLabel;

namespace proving {

// Until the garage and the open world have their own scenes, "MainGarage" shows the current car on a
// turntable (the display build) with a choice of car and a drive button, and "Freeroam" is the test
// drive with a button back to the garage. Both go through the loading scene as the game does.
void RegisterStandInScenes();

}  // namespace proving

// A button of the stand-in scenes: "Drive", "Garage", "NextCar" or "PreviousCar".
class StandInButton : public Component, public IPointerHandler {
  public:
    std::string action;
    void OnClick() override;
    static void Reflect();
};

// Turns its object slowly about the vertical axis, and lets the garage stand-in switch the shown car.
class StandInShowroom : public Component {
  public:
    float degreesPerSecond = 12.0f;
    Ref<UiLabel> carNameLabel;
    Ref<UiLabel> carInfoLabel;
    static Ref<StandInShowroom> current;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void ShowCar(int step);
    static void Reflect();

  private:
    Ref<GameObject> shown_;
};

}  // namespace dg
