#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace dg {

class GameObject;
class MenuController;
class SpeedCameraMarker;

// What the player sees of speed cameras, on the events' UI: the info panel of the camera ahead, the
// too-slow panel with its offer to lower the camera's requirement, and the capture shot (a flash, then the
// frozen car seen from the camera's side with its speed and pay).
class SpeedCameraPanels : public Component {
  public:
    // Metres ahead within which the info panel names the camera the car heads for.
    float infoMetres = 120.0f;
    // A requirement is never lowered below this (a pass under 30 km/h is not judged).
    float lowestRequirement = 40.0f;
    // For scripts: the camera the info panel shows ("" when hidden), the heading of the capture shot's
    // view, and the lowering steps bought.
    std::string infoCamera;
    float shotYaw = 0.0f;
    bool shotShown = false;
    int lowerings = 0;

    static SpeedCameraPanels& On(GameObject& owner);
    void Update() override;

    // The car passed `camera` too slowly at `speedKmh`.
    void TooSlow(SpeedCameraMarker& camera, float speedKmh, float unit);
    // The too-slow panel's control: 10 km/h off the camera's requirement for the league's price in
    // diamonds; without the diamonds the market opens.
    void LowerRequiredSpeed();
    // The capture freeze: the flash and the still of the car from the camera's side.
    void CaptureShot(const SpeedCameraMarker& camera, float speedKmh, float unit, int cash);
    void EndCaptureShot();
    // Keeps the starter a capture placed out of sight until the shot ends.
    void HoldUntilShotEnds(GameObject* nextStarter);
    void DisableFlash();
    // The info panel for a starter object (the speed camera's); nothing for another kind.
    void EventInfo(GameObject* starter);
    void DisableEventInfo();
    static void Reflect();

  private:
    GameObject* Ui(const char* path) const;
    void SetText(const char* path, const std::string& text) const;
    void Show(const char* path, bool on) const;
    void ShowLowerOffer();
    Ref<SpeedCameraMarker> tooSlowCamera_;
    Ref<GameObject> infoObject_;
    Ref<GameObject> nextStarter_;
    std::string restoreMode_;
    bool restoreShake_ = true;
};

// Shows or hides the on-screen pedals, wheel and buttons of the drive (behind the events' full screens).
void ShowDriveControls(bool on);

}  // namespace dg
