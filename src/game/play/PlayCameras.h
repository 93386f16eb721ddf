#pragma once

#include <string>

#include "engine/core/Component.h"

namespace dg {

// The play camera's views: third-person ("TPS") and hood ("Hood") on the camera button, the inside view
// ("Inside") and the cinematic points ("Cinematic") for events.
class PlayCameras : public Component {
  public:
    std::string currentCameraMode;
    int currentCameraModeNumber = 0;
    bool usingCinematicCamera = false;
    int previousCinematicRandom = 0;
    bool headLightsOn = false;  // kept by the car buttons: flares show only in third-person view

    void ChangeCamera();
    void UseTPSCamera();
    void UseHoodCamera();
    void UseInsideCamera();
    // Needs at least two cinematic points; with fewer the view stays as it is.
    void UseCinematicCamera();
    void ChangeCinematicCameraPosition();
    // Third-person distance and height from the stored "CarViewDistanceMultiplier".
    void ApplyViewDistance();
    void LateUpdate() override;
    static void Reflect();

    float stockTpsHeight = 0.0f;

  private:
    void UseAnchorView(bool hood);
    void PlaceOnCinematicPoint(int index);
    int CinematicPointCount() const;
};

}  // namespace dg
