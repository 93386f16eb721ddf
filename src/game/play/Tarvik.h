#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dg {

class GameObject;
class LensFlare;
class Light;
class Material;
class SkyController;
class Texture;
class VehicleController;

// The open world's set-up ("_Tarvik" in scene files): builds the player's car at the chosen start, places one
// event starter per slot at the stage the player has reached and the cash layout, fits the camera range and
// shadows to the graphics level, adds or removes traffic, and keeps the city's day or night look in step
// with the sky.
class Tarvik : public Component {
  public:
    std::vector<Ref<GameObject>> Vehicle;
    Ref<GameObject> menuController;
    Ref<GameObject> eventsParent;
    std::vector<Ref<GameObject>> detailAreas;
    Ref<Light> directionalLight;
    Ref<LensFlare> directinalLightLensFlare;
    Ref<SkyController> todSky;
    std::shared_ptr<Material> mainBuildingMaterial;
    std::shared_ptr<Texture> mainBuildingAtlasDay;
    std::shared_ptr<Texture> mainBuildingAtlasNight;
    Ref<GameObject> cityParent, offroadParent, airportParent, portParent;
    Ref<GameObject> cityAirportConnection, cityOffroadConnection, airportOffroadConnection,
        portCityConnection;
    Ref<GameObject> cityDetailsParent;
    Ref<GameObject> trafficManager;

    Ref<GameObject> carStartPositionMain;
    Ref<GameObject> cashParent;
    Ref<GameObject> trafficSpawnerObject;
    std::vector<Ref<GameObject>> nightObjects;
    bool nightTime = false;
    int i = 0;

    static int selectedLevel;
    // The scene's set-up, for the play controller (which reaches the region fields through it), and the far
    // clip plane the graphics level left on the play camera.
    static Ref<Tarvik> current;
    static float defaultCameraFar;

    // One event-starter kind: its name and how many slots the world has for it.
    struct StarterKind {
        std::string_view kind;
        int slots;
    };
    static const std::vector<StarterKind>& StarterKinds();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SetActiveAllDetailAreas(bool active);
    void ApplyDayLook();
    void ApplyNightLook();
    static void Reflect();

  private:
    void PlaceStarters();
    void PlaceCashLayout();
    void ApplyGraphicsLevel();
    void SetUpTraffic();
    Ref<VehicleController> vehicle_;
};

}  // namespace dg
