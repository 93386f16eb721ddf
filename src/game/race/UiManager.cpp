/*
 * Drives a race from the grid to the results table. Awake builds the HUD if needed and holds the
 * cars; Start or the dolly's hand-over then begins the lamp routine, which sets running and
 * releases the field. From then on Update first records laps and finishes, next rescues stalled
 * cars, and last refreshes the read-outs from those fresh figures. Arrays of four share one index
 * per car, with the player at 0. Update keeps running after the player finishes, so the others
 * still complete their laps and the table fills in.
 */
#include "game/race/UiManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiSprite.h"
#include "engine/vehicle/VehicleAIDriver.h"
#include "engine/vehicle/WaypointCircuit.h"
#include "engine/vehicle/WaypointProgressTracker.h"
#include "game/core/GameScenes.h"
#include "game/race/CarControl.h"
#include "game/race/CarEngine.h"
#include "game/race/RaceHud.h"

namespace dg {
namespace {

// A missing renderer or material leaves things as they are, so callers need not check. Only the
// first material slot is replaced.
void SetMaterial(MeshRenderer* r, const std::shared_ptr<Material>& m) {
    if (!r || !m) return;
    if (r->materials.empty())
        r->materials.push_back(m);
    else
        r->materials[0] = m;
}

void Show(const Ref<GameObject>& o, bool shown) {
    if (GameObject* g = o.Get()) g->SetActive(shown);
}

// Indexed by the car's slot in the field, not by its place; slot 0 is the player.
const char* const kDriverNames[4] = {"YOU", "DRIVER 1", "DRIVER 2", "DRIVER 3"};

}  // namespace

void UiManager::Awake() {
    // Taken before anything else because the countdown measures its lead-in from this moment.
    wokeAt_ = Time::time();
    // Must come before the lines below, which already use widgets that the HUD builder hands over.
    if (!finalMenu) BuildRaceHud(*this);
    Show(speedometer, false);
    Show(interiorLow, true);
    Show(interiorHi, false);
    running = false;
    if (UiLabel* l = txtCamName.Get()) l->SetText("Change camera");
    for (size_t i = 0; i < car.size() && i < carControl.size(); ++i)
        if (CarEngine* c = car[i].Get()) {
            // Cars stay held until HoldCars(true) at the end of the countdown.
            c->_start = false;
            carControl[i] = c->GetComponent<WaypointProgressTracker>();
        }
    SetMaterial(rendStartLight.Get(), lightTextureR);
    for (auto& l : startLights) {
        Show(l, false);
        if (GameObject* g = l.Get()) SetMaterial(g->GetComponent<MeshRenderer>(), lightTextureR);
    }
    for (auto& c : cameras)
        Show(c, false);
    Show(finalCam, false);
    Show(finalMenu, false);
}

void UiManager::Start() {
    // Without a dolly the grid sequence starts at once.
    if (!dollyCam || !dollyCam->activeSelf()) IniciaStartGird();
}

// Safe to repeat: the view and the read-outs are set again, but the countdown starts once.
void UiManager::IniciaStartGird() {
    ShowCamera(0);
    if (!sequenceStarted_) {
        // One sequence: the dolly's hand-over starts it; a second hand-over never restarts it.
        sequenceStarted_ = true;
        StartWait(waitTime);
    }
    Show(btoCams, true);
    Show(speedometer, true);
    Show(interiorLow, true);
    Show(interiorHi, false);
}

void UiManager::StartWait(float) {
    StartRoutine(StartSequence());
}

// With leadIn 5 and waitTime 2, a dolly flight of 3 s leaves a lead of 2 s: lamps at 5, 7 and 9 s
// after waking, green at 11 s. A flight of 6 s leaves no lead, and the whole sequence moves back
// by 1 s. With fewer than three lamps the green follows the lead directly.
Routine UiManager::StartSequence() {
    // The first lamp comes `leadIn` seconds after the scene woke, however long the dolly flew.
    const float lead = std::max(0.0f, leadIn - (Time::time() - wokeAt_));
    if (lead > 0.0f) co_await WaitForSeconds{lead};
    if (startLights.size() >= 3) {
        Show(startLights[0], true);
        co_await WaitForSeconds{waitTime};
        Show(startLights[0], false);
        Show(startLights[1], true);
        co_await WaitForSeconds{waitTime};
        Show(startLights[0], false);
        Show(startLights[1], false);
        Show(startLights[2], true);
        co_await WaitForSeconds{waitTime};
    }
    SetMaterial(rendStartLight.Get(), lightTextureG);
    // All three lamps turn green together, readable from any camera.
    for (auto& l : startLights) {
        Show(l, true);
        if (GameObject* g = l.Get()) SetMaterial(g->GetComponent<MeshRenderer>(), lightTextureG);
    }
    running = true;
    // Set in the same step as running, since TrackLaps subtracts it as soon as running is true.
    raceStartedAt_ = Time::time();
    HoldCars(true);
}

// Passing true releases the cars.
void UiManager::HoldCars(bool start) {
    for (auto& c : car)
        if (CarEngine* e = c.Get()) e->_start = start;
}

// The index must lie within cameras; NextCamera ensures that by wrapping.
void UiManager::ShowCamera(int index) {
    if (cameras.empty()) return;
    currentActiveCam = index;
    for (size_t i = 0; i < cameras.size(); ++i)
        Show(cameras[i], static_cast<int>(i) == index);
    GameObject* cam = cameras[static_cast<size_t>(index)].Get();
    // The conditional yields a temporary string, which the reference keeps alive to the end of the
    // method.
    const std::string& name = cam ? cam->name() : std::string();
    if (UiLabel* l = txtCamName.Get()) l->SetText(name);
    // The object's name decides the view. Renaming that camera would leave the exterior read-outs
    // on and interiorActive at 0.
    const bool interior = name == "Driver Camera";
    if (!car.empty())
        if (CarEngine* player = car[0].Get()) player->interiorActive = interior ? 1 : 0;
    Show(speedometer, !interior);
    Show(interiorLow, !interior);
    Show(interiorHi, interior);
}

void UiManager::NextCamera() {
    if (cameras.empty()) return;
    // With three cameras, 2 is followed by 0.
    ShowCamera((currentActiveCam + 1) % static_cast<int>(cameras.size()));
}

void UiManager::SceneLoad() {
    SceneManager::LoadScene(SceneManager::ActiveSceneName());
}

void UiManager::Quit() {
    scenes::LoadThroughLoader(scenes::kMainGarage);
}

float UiManager::LapTime(size_t carIndex, int lapIndex) const {
    // 0 also stands for a lap not yet completed, so callers cannot tell the two apart.
    if (carIndex >= 4 || lapIndex < 0 || lapIndex >= kMaxLapsKept) return 0.0f;
    return lapTimes_[carIndex][static_cast<size_t>(lapIndex)];
}

std::array<race::Standing, 4> UiManager::Standings() const {
    std::array<race::Standing, 4> s{};
    for (size_t i = 0; i < carControl.size(); ++i) {
        const WaypointProgressTracker* t = carControl[i].Get();
        // An empty slot keeps a zero standing and still takes part in the ranking.
        if (!t) continue;
        s[i].progress = t->_progressDistance;
        s[i].ahead = t->AlongRoute();
        s[i].finishOrder = finishOrder_[i];
    }
    return s;
}

void UiManager::EngageAutopilot() {
    // Update calls this each frame while playerAutopilot is set. The latch is closed only once
    // both the car and its tracker exist, so an early call simply tries again later, and the AI
    // driver is added once.
    if (autopilotOn_ || car.empty()) return;
    CarEngine* player = car[0].Get();
    WaypointProgressTracker* t = carControl[0].Get();
    if (!player || !t) return;
    autopilotOn_ = true;
    // The drivers' steering: a player's car steers less at speed, which the AI's aim does not allow for.
    player->_isPlayer = false;
    // Switched off so that the player's control and the AI do not both drive the car.
    if (auto* keys = player->GetComponent<CarControl>()) keys->SetEnabled(false);
    auto* ai = player->gameObject().AddComponent<VehicleAIDriver>();
    ai->target = t->target;
    ai->tracker = t;
    // Driven like the field: the settings of the last AI driver, a little slower.
    for (size_t i = car.size(); i-- > 1;)
        if (CarEngine* other = car[i].Get())
            if (auto* model = other->GetComponent<VehicleAIDriver>()) {
                // The search runs from the last car down to index 1 (3, 2, 1 in a field of four)
                // and stops at the first AI driver. It must not reach 0, which by now has a new
                // driver of its own. If none is found, the new driver keeps its defaults.
                ai->topSpeed = model->topSpeed - 5.0f;
                ai->lateralGrip = model->lateralGrip;
                ai->brakingDecel = model->brakingDecel;
                ai->lineHalfWidth = model->lineHalfWidth;
                ai->carWidth = model->carWidth;
                ai->wheelBase = model->wheelBase;
                ai->maxSteerAngle = model->maxSteerAngle;
                ai->accelSensitivity = model->accelSensitivity;
                ai->brakeSensitivity = model->brakeSensitivity;
                ai->followTime = model->followTime;
                break;
            }
}

// Relies on TrackLaps having updated raceTime in the same frame. Finished cars are watched too.
void UiManager::RecoverStuckCars() {
    if (!running) return;
    for (size_t i = 0; i < carControl.size() && i < car.size(); ++i) {
        WaypointProgressTracker* t = carControl[i].Get();
        CarEngine* c = car[i].Get();
        if (!t || !c) continue;
        // Progress counts only once it is more than 1 m past the last mark. From a mark of 100 m,
        // 100.9 leaves the stall timer running and 101.5 restarts it. The mark stays put
        // meanwhile, so slow but steady movement adds up.
        if (t->_progressDistance > lastProgress_[i] + 1.0f) {
            lastProgress_[i] = t->_progressDistance;
            progressAt_[i] = raceTime;
            continue;
        }
        // The player's own car is left to the player.
        if ((i == 0 && !autopilotOn_) || raceTime - progressAt_[i] < stuckSeconds) continue;
        const WaypointCircuit* circuit = t->circuit.Get();
        RigidBody* body = c->GetComponent<RigidBody>();
        if (!circuit || !body) continue;
        const auto p = circuit->GetRoutePoint(t->_progressDistance + 2.0f);
        Vec3 pos = p.position;
        // A car that has fallen below 0 is set at 0.5. Otherwise the route's height counts, with a
        // floor of 0.35, plus 0.05: a route at 0.1 gives 0.40 and one at 1.0 gives 1.05.
        pos.y = c->transform().position().y < 0.0f ? 0.5f : std::max(pos.y, 0.35f) + 0.05f;
        // The heading is flattened to the ground plane, so the car is set down level even on a
        // slope.
        c->transform().SetPositionAndRotation(
            pos, glm::quatLookAtLH(glm::normalize(Vec3(p.direction.x, 0.0f, p.direction.z)), Vec3(0, 1, 0)));
        // Without this the car would carry its old motion and spin into the new position.
        body->SetVelocity(Vec3(0.0f));
        body->SetAngularVelocity(Vec3(0.0f));
        // Gives the car a full stuckSeconds before the next rescue. The progress mark is kept, so
        // it still has to get beyond the old one.
        progressAt_[i] = raceTime;
        ++recoveries;
    }
}

void UiManager::TrackLaps() {
    if (!running) return;
    raceTime = Time::time() - raceStartedAt_;
    bool changed = false;
    for (size_t i = 0; i < carControl.size(); ++i) {
        const WaypointProgressTracker* t = carControl[i].Get();
        // A finished car is skipped, which freezes its laps, times and place.
        if (!t || finishOrder_[i] > 0) continue;
        // At 3720 m CurrentLap gives 3, so two laps are complete.
        const int completed = race::CurrentLap(t->_progressDistance) - 1;
        while (lapsDone_[i] < completed) {
            const float lapTime = raceTime - lapStart_[i];
            // A best lap of 0 means none has been set.
            if (bestLap_[i] <= 0.0f || lapTime < bestLap_[i]) bestLap_[i] = lapTime;
            // Laps beyond kMaxLapsKept still count towards the finish and the best lap; only their
            // single times are not stored.
            if (lapsDone_[i] < kMaxLapsKept) lapTimes_[i][static_cast<size_t>(lapsDone_[i])] = lapTime;
            lapStart_[i] = raceTime;
            ++lapsDone_[i];
        }
        if (lapsDone_[i] >= totalLaps) {
            // The place is fixed the moment the car crosses the line.
            finishOrder_[i] = ++finishedCars;
            finishTime_[i] = raceTime;
            changed = true;
        }
    }
    // Before the player finishes there is no table to refresh; Update fills it when the menu
    // opens.
    if (changed && raceOver) ShowResults();
}

void UiManager::ShowResults() {
    const auto s = Standings();
    for (size_t i = 0; i < carControl.size() && i < resultRows.size(); ++i) {
        // Places are distinct, so each car writes a row of its own.
        const int place = race::PlaceOf(s, i);
        if (place < 1 || static_cast<size_t>(place) > resultRows.size()) continue;
        const size_t r = static_cast<size_t>(place - 1);
        auto set = [r](const std::vector<Ref<UiLabel>>& column, const std::string& text) {
            if (r < column.size())
                if (UiLabel* l = column[r].Get()) l->SetText(text);
        };
        set(resultRows, race::Ordinal(place));
        set(resultCars, kDriverNames[i % 4]);
        set(resultTimes, finishOrder_[i] > 0 ? race::RaceTime(finishTime_[i]) : "racing");
        set(resultBestLaps, race::RaceTime(bestLap_[i]));
    }
}

void UiManager::Update() {
    if (playerAutopilot) EngageAutopilot();
    CarEngine* player = car.empty() ? nullptr : car[0].Get();
    if (!player) return;
    TrackLaps();
    RecoverStuckCars();
    // Speed.
    const float mph = player->GetCurrentMPH(), kph = player->GetCurrentKPH();
    const bool inMph = player->speedType == SpeedType::MPH;
    const int shown = (mph > 0.0f || kph > 0.0f) ? static_cast<int>(inMph ? mph : kph) : 0;
    // Labels are rewritten only when the whole number changes. The initial -1 matches no shown
    // speed, so the first frame always writes.
    if (shown != lastSpeed_) {
        lastSpeed_ = shown;
        if (UiLabel* u = txtKm.Get()) u->SetText(inMph ? "mph" : "Km/h");
        if (UiLabel* t = txtSpeed.Get()) t->SetText(inMph ? std::to_string(shown) : race::PaddedSpeed(shown));
        if (shown > 0)
            if (UiLabel* d = txtSpeedPainel.Get())
                d->SetText((inMph ? std::to_string(shown) : race::PaddedSpeed(shown)) +
                           (inMph ? " mph" : " Km/h"));
    }
    // Gear and revolutions.
    const int gear = std::clamp(player->GetCurrentGear(), 0, 5);
    if (UiSprite* g = imgGear.Get())
        if (static_cast<size_t>(gear) < sptGear.size() && g->spriteName != sptGear[static_cast<size_t>(gear)])
            g->spriteName = sptGear[static_cast<size_t>(gear)];
    const float rpm = player->GetCurrentRPM();
    // The bar is full at 6000: 3000 rpm gives 0.5, and higher values stay at 1.
    if (UiSlider* s = rpmSlider.Get()) s->SetValueWithoutNotify(Clamp01(rpm / 6000.0f));
    // Cut down to tens, so 3457 shows as 3450 and the label does not change with every small
    // variation.
    const int rpmShown = static_cast<int>(rpm / 10.0f) * 10;
    if (UiLabel* r = txtRPMPainel.Get(); r && rpmShown != lastRpm_) {
        lastRpm_ = rpmShown;
        r->SetText(std::to_string(rpmShown) + " rpm");
    }
    // Place.
    if (running) {
        const auto s = Standings();
        const int p = race::PlaceOf(s, 0);
        if (p != place_ || !placeShown_) {
            place_ = p;
            placeShown_ = true;
            if (UiLabel* l = pos1.Get()) l->SetText(race::Ordinal(p));
            if (UiLabel* f = txtFinal.Get()) f->SetText(race::FinalText(p));
        }
        if (WaypointProgressTracker* t = carControl[0].Get()) t->_startPosition = place_;
    }
    // Lap, and the end of the race.
    const WaypointProgressTracker* pt = carControl[0].Get();
    // A player without a tracker stays on lap 1, so the race never ends for it.
    const int now = pt ? race::CurrentLap(pt->_progressDistance) : 1;
    if (now != lap || !lapShown_) {
        lap = now;
        lapShown_ = true;
        if (UiLabel* l = txtLap.Get())
            l->SetText(std::to_string(std::min(lap, totalLaps)) + "/" + std::to_string(totalLaps));
    }
    // With three laps, lap becomes 4 at 5580 m and this opens the menu once, while the label stays
    // at "3/3". TrackLaps has already recorded the player's finish in this frame, so the table
    // shows its time at once.
    if (lap > totalLaps && !raceOver) {
        raceOver = true;
        Show(btoCams, false);
        for (auto& c : cameras)
            Show(c, false);
        Show(finalCam, true);
        Show(finalMenu, true);
        // The read-outs of driving would sit on the table.
        Show(speedometer, false);
        Show(dashboard, false);
        ShowResults();
    }
}

}  // namespace dg
