#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/race/RaceStandings.h"

namespace dg {

class CarEngine;
class GameObject;
class Material;
class MeshRenderer;
class UiLabel;
class UiSlider;
class UiSprite;
class WaypointProgressTracker;

// Runs a race of four cars: holds them on the grid, counts down with three lamps, releases them, shows
// speed, gear, revolutions, lap and place, switches the race cameras and shows the final menu with every
// car's time and best lap when the player has completed the laps.
class UiManager : public Component {
  public:
    std::vector<Ref<CarEngine>> car;
    std::array<Ref<WaypointProgressTracker>, 4> carControl;
    std::vector<Ref<GameObject>> cameras;
    Ref<GameObject> dollyCam;
    Ref<GameObject> finalCam, finalMenu;
    std::vector<Ref<GameObject>> startLights;
    Ref<MeshRenderer> rendStartLight;
    std::shared_ptr<Material> lightTextureR, lightTextureG;
    float waitTime = 2.0f;
    // Seconds from the scene's start to the first lamp (the dolly's flight).
    float leadIn = 5.0f;
    bool running = false;
    Ref<GameObject> speedometer, interiorLow, interiorHi, btoCams;
    Ref<UiLabel> txtCamName, txtSpeed, txtKm, txtSpeedPainel, txtRPMPainel, pos1, txtLap, txtFinal;
    Ref<UiSprite> imgGear;
    std::vector<std::string> sptGear;
    Ref<UiSlider> rpmSlider;
    // The results table: per row (place order) the place, the car, its race time and best lap.
    std::vector<Ref<UiLabel>> resultRows, resultCars, resultTimes, resultBestLaps;
    Ref<GameObject> dashboard;
    int lap = 1;
    int totalLaps = 3;
    int currentActiveCam = 0;
    // The player's car drives itself (demonstrations and whole-race checks).
    bool playerAutopilot = false;
    // How many cars have completed the laps; the seconds since the start.
    int finishedCars = 0;
    float raceTime = 0.0f;
    bool raceOver = false;
    // A car whose progress stalls this many seconds while racing is put back on the circuit (long enough for
    // a driver to back out of a wall by itself first).
    float stuckSeconds = 8.0f;
    int recoveries = 0;

    void IniciaStartGird();
    void NextCamera();
    void StartWait(float wait);
    void SceneLoad();
    // Back to the garage (the race kit quit the application here).
    void Quit();

    int place() const { return place_; }
    // A car's record so far: laps completed, the time of each (seconds), its best lap and the race time at
    // which it finished (0 while racing).
    static constexpr int kMaxLapsKept = 16;
    int LapsDone(size_t carIndex) const { return carIndex < 4 ? lapsDone_[carIndex] : 0; }
    float LapTime(size_t carIndex, int lapIndex) const;
    float BestLap(size_t carIndex) const { return carIndex < 4 ? bestLap_[carIndex] : 0.0f; }
    float FinishTime(size_t carIndex) const { return carIndex < 4 ? finishTime_[carIndex] : 0.0f; }
    // Every car's standing, for the places (no allocation: it runs every frame).
    std::array<race::Standing, 4> Standings() const;

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    Routine StartSequence();
    void HoldCars(bool start);
    void ShowCamera(int index);
    void TrackLaps();
    void ShowResults();
    void EngageAutopilot();
    void RecoverStuckCars();

    bool sequenceStarted_ = false;
    float wokeAt_ = 0.0f;
    float raceStartedAt_ = -1.0f;
    int place_ = 4;
    int lastSpeed_ = -1;
    int lastRpm_ = -1;
    bool placeShown_ = false;
    bool lapShown_ = false;
    std::array<int, 4> lapsDone_{};
    std::array<float, 4> lapStart_{};
    std::array<float, 4> bestLap_{};
    std::array<std::array<float, kMaxLapsKept>, 4> lapTimes_{};
    std::array<float, 4> finishTime_{};
    std::array<int, 4> finishOrder_{};
    bool autopilotOn_ = false;
    std::array<float, 4> lastProgress_{};
    std::array<float, 4> progressAt_{};
};

}  // namespace dg
