/*
 * Runs one drive: it prepares the car, HUD and stored settings, scores the driving frame by frame
 * and writes the results to Prefs. Awake fills the references to the helper components, Start
 * holds the car until ReleaseCar, and Update feeds the car's state into the scoring rules, pays
 * out the cash they return and refreshes the HUD. Pause, camera, gear and car button calls are
 * handed to a helper and do nothing when it is absent. TheManager carries the car, the units and
 * the drift mode shared with other classes. Totals are saved on pause, at intervals during the
 * drive and once on leaving.
 */
#include "game/play/MenuController.h"

#include <algorithm>

#include "engine/ads/AdService.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/sky/SkyController.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiTween.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleRecovery.h"
#include "game/car/CarCollision.h"
#include "game/car/CarKeepers.h"
#include "game/car/CarPaint.h"
#include "game/car/CarPerformance.h"
#include "game/car/controls/DriveControlsLayout.h"
#include "game/car/controls/PedalButtons.h"
#include "game/car/controls/SpeedReadout.h"
#include "game/car/controls/SteeringControls.h"
#include "game/core/ProfileKeys.h"
#include "game/core/TheManager.h"
#include "game/play/CarButtons.h"
#include "game/play/CarContactLayer.h"
#include "game/play/DistanceTotals.h"
#include "game/play/GearShifter.h"
#include "game/play/Minimap.h"
#include "game/play/PauseMenu.h"
#include "game/play/PlayAdvertising.h"
#include "game/play/PlayCameras.h"
#include "game/play/PlayExits.h"
#include "game/play/PlayHud.h"
#include "game/play/PlaySettings.h"
#include "game/play/ScoreMarkers.h"
#include "game/play/ScoreRules.h"

namespace dg {
namespace {

// Set in Awake and cleared in OnDestroy; null while no controller is awake.
MenuController* currentController = nullptr;

// Fills only an empty reference, so one that is already set keeps its target. When the search
// finds nothing the reference stays null, which is why helpers are tested before each use.
template <class T>
void Resolve(Ref<T>& ref, GameObject& root) {
    if (!ref) ref = root.GetComponentInChildren<T>(true);
}

// Walks the active scene's objects in order and returns the first T, or null. The cost grows with
// the scene, so it suits single events such as a pause or a reset better than work done each
// frame.
template <class T>
T* FindInScene() {
    for (const auto& o : Engine::Current().activeScene().objects())
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

GameObject* Car() {
    return TheManager::carObject.Get();
}

// Returns the origin when there is no car, so callers cannot tell a missing car from one standing
// at zero.
Vec3 CarPosition() {
    GameObject* car = Car();
    return car ? car->transform().position() : Vec3(0.0f);
}

// Clears both linear and angular velocity, as a car with only the first cleared would go on
// spinning. Does nothing without a car or a rigid body.
void StopCar() {
    GameObject* car = Car();
    RigidBody* rb = car ? car->GetComponent<RigidBody>() : nullptr;
    if (!rb) return;
    rb->SetVelocity(Vec3(0.0f));
    rb->SetAngularVelocity(Vec3(0.0f));
}

}  // namespace

MenuController* MenuController::current() {
    return currentController;
}

// The helpers must be resolved before the calls further down: DisableHeadLights, UseKM and UseMile
// work through carButtons, hud and pause and would skip their part if those were still null.
void MenuController::Awake() {
    currentController = this;
    TheManager::menuController = this;
    GameObject& root = gameObject();
    Resolve(hud, root);
    Resolve(pause, root);
    Resolve(cameras, root);
    Resolve(gears, root);
    Resolve(carButtons, root);
    Resolve(totals, root);
    Resolve(exits, root);
    Resolve(minimap, root);
    // Scoring starts from its defaults, so nothing from an earlier drive is carried over.
    scoring = {};
    TheManager::burnedTires = false;
    if (GameObject* f = faderpanel.Get()) f->SetActive(true);
    eventLevel = Prefs::GetInt(keys::PerPlayer(keys::kCurrentEventLevel));
    DisableHeadLights();
    // Only the two known unit names are acted on. With any other stored value neither method runs,
    // and the multiplier and unit texts keep what they already hold.
    const std::string unit = Prefs::GetString(keys::kDistanceUnit);
    if (unit == keys::kUnitKilometres)
        UseKM();
    else if (unit == keys::kUnitMiles)
        UseMile();
}

void MenuController::Start() {
    VehicleController* vc = TheManager::drivo_controller.Get();
    if (CarCollision* cc = TheManager::carCollision.Get()) cc->menuController = this;
    if (GameObject* car = Car()) {
        // Added only when missing, so the car does not end up with two contact components.
        if (!car->GetComponent<CarContactLayer>()) car->AddComponent<CarContactLayer>();
        // A car put back on the road by the recovery has not jumped, drifted or driven there.
        if (auto* recovery = car->GetComponent<VehicleRecovery>())
            recovery->onRecovered = [](VehicleRecovery&) {
                // The controller is looked up when the recovery happens instead of being captured,
                // so a callback that outlives this controller reaches the current one or does
                // nothing.
                if (MenuController* play = MenuController::current()) play->CarMovedByGame();
            };
    }
    if (vc) {
        vc->handbrakeInput = 0.0f;
        // Held until the opening fade is over.
        vc->SetEnabled(false);
        // Set here as well because UseKM and UseMile reach the car only if drivo_controller was
        // already filled when Awake ran.
        vc->unitMultiplier = TheManager::mileMultiplier;
    }
    // The totals get their starting position before the repeating sample below is set up, so the
    // first sample has a point to measure from.
    if (DistanceTotals* t = totals.Get()) t->Begin(CarPosition());
    // Samples the driven distance with no initial delay and then once a second.
    InvokeRepeating([this] { UpdateDriveKM(); }, 0.0f, 1.0f);
    // The car is stopped now and once more on the next frame, which also removes speed picked up
    // in between.
    StopCar();
    KeepCarSamePlace();
    // Uses the Enable methods and not the button ones, since the choice comes from the settings
    // and need not be stored again.
    if (CarPerformance::currentGearShiftingType() == 1)
        EnableManualShifting();
    else
        EnableAutomaticShifting();
    PauseMenu::ApplySensitivities();
    if (CarKeeper* k = TheManager::carKeeper.Get()) {
        if (Transform* t = k->hoodCameraTransform.Get()) t->gameObject().SetActive(false);
        if (Transform* t = k->insideCameraTransform.Get()) t->gameObject().SetActive(false);
    }
    SetGuiSizes();
    if (PlayCameras* c = cameras.Get()) {
        // The camera's height is noted before UseTPSCamera and ApplyViewDistance run, so
        // stockTpsHeight holds the value from before either of them.
        if (VehicleCamera* cam = TheManager::drivo_camera.Get()) c->stockTpsHeight = cam->TPSHeight;
        c->UseTPSCamera();
        c->ApplyViewDistance();
    }
    if (carButtons) carButtons->ShowCarState();
    // The HUD's speedometer takes the place of the touch controls' own.
    if (SpeedReadout* own = FindInScene<SpeedReadout>())
        if (UiLabel* l = own->speedLabel.Get())
            if (Transform* speedo = l->transform().parent()) speedo->gameObject().SetActive(false);
    ResetCarInputs();
    UpdateTopBar();
    // Without an opening fade the car is the player's at once.
    GameObject* fade = faderstart.Get();
    // A false result from Replay counts as having no fade. Otherwise the controller disabled above
    // stays off until ReleaseCar is called, for example through DestroyFader.
    if (!fade || !UiTween::Replay<AlphaTween>(fade)) ReleaseCar();
}

// Saving comes first, while this controller is still the current one. The pointer is cleared only
// if it still names this object, so a newer controller that has already run its Awake is not
// dropped.
void MenuController::OnDestroy() {
    SaveOnLeave();
    if (currentController == this) currentController = nullptr;
}

void MenuController::Update() {
    // Escape (and the Android back key) pauses the drive, and in the pause menu gives it back; over the
    // market it closes the market; a video on screen plays to its end.
    if (Input::GetKeyDown(Key::Escape) && !AdService::provider().showing()) {
        // The market is checked before the pause state, so Escape over an open market closes only
        // the market and leaves the pause as it was.
        if (marketOpen)
            CloseMarket();
        else if (!paused)
            PauseGame();
        else
            PlayGame();
    }
    VehicleController* vc = TheManager::drivo_controller.Get();
    CarCollision* cc = TheManager::carCollision.Get();
    // Escape is handled above this check and so works without a car; scoring and the HUD need one.
    if (!vc) return;
    if (PlayHud* h = hud.Get()) h->ShowDriving(*vc, mileMultiplier);
    ScoreFrame f;
    f.now = Time::time();
    f.carPosition = CarPosition();
    f.drifting = vc->drifting;
    // Without a CarCollision the three contact fields keep the defaults of ScoreFrame.
    if (cc) {
        f.grounded = cc->grounded;
        f.firstTimeGrounded = cc->firstTimeGrounded;
        f.touched = cc->touched;
    }
    // Frame advances the rules by one step and returns the cash that has become payable. Zero is
    // skipped, which avoids rewriting the stored cash and the top bar on every frame.
    const int due = scoring.Frame(f);
    if (due != 0) AddCash(due);
    // The end of a drift also ends drift mode, and the wheels are set again after the flag has
    // changed. In extreme mode the flag and the wheels are left alone.
    if (scoring.events.driftFinished && !TheManager::driftExtremeMode) {
        TheManager::driftMode = false;
        vc->ApplyWheelSettings();
    }
    // Shown after Frame, so the HUD displays this frame's score and not the previous one.
    if (PlayHud* h = hud.Get()) h->ShowScore(scoring, f.now);
    MirrorScoring();
    WorldFrame(*vc);
}

// Copies the scoring values into the controller's own reflected fields. The copy goes one way: a
// value written to these fields does not reach the rules and is replaced at the next Update that
// has a car.
void MenuController::MirrorScoring() {
    scoreToShow = scoring.scoreToShow;
    jumpScore = scoring.jumpScore;
    lastJumpMetres = scoring.lastJumpMetres;
    driftKM = scoring.driftKM;
    jumpKM = scoring.jumpKM;
    bonusCashTemp = scoring.bonusCashTemp;
    pendingCash = scoring.PendingCash();
    cashBonusActive = scoring.cashBonusActive;
    driftActivated = scoring.driftActivated;
    jumpActivated = scoring.jumpActivated;
}

// Adds to the stored balance and redraws the top bar: with 500 stored, AddCash(120) leaves 620.
// The amount is written at once and does not wait for SaveGame.
void MenuController::AddCash(int cash) {
    const std::string key(keys::kCash);
    Prefs::SetInt(key, Prefs::GetInt(key) + cash);
    UpdateTopBar();
}

void MenuController::OnCarLanded() {
    scoring.Landed();
}

void MenuController::OnCarTookOff(const Vec3& point) {
    scoring.TookOff(point);
}

// --- the start ---

void MenuController::ReleaseCar() {
    // Recorded even during a pause. The controller itself stays disabled then, and PlayGame
    // enables it when the drive goes on.
    carReleased = true;
    if (VehicleController* vc = TheManager::drivo_controller.Get(); vc && !paused) vc->SetEnabled(true);
}

// Ends the opening fade: removes its object, hides the panel and hands over the car. Without the
// last step the car would stay disabled after Start.
void MenuController::DestroyFader() {
    if (GameObject* f = faderstart.Get()) GameObject::Destroy(f);
    if (GameObject* f = faderpanel.Get()) f->SetActive(false);
    ReleaseCar();
}

// Hides the panel only; unlike DestroyFader it does not release the car.
void MenuController::DisableFaderPanel() {
    if (GameObject* f = faderpanel.Get()) f->SetActive(false);
}

// --- pause ---

void MenuController::PauseGame() {
    // A second call while paused changes nothing, so the saving and the interstitial request below
    // happen once per pause.
    if (paused) return;
    // The sky's hour is kept in TheManager at this point; SaveOnLeave relies on it and does not
    // read the sky again while paused.
    if (SkyController* sky = FindInScene<SkyController>()) TheManager::theGameHour = sky->hour;
    if (VehicleController* vc = TheManager::drivo_controller.Get()) vc->SetEnabled(false);
    paused = true;
    EnableCarSounds(false);
    if (PlayHud* h = hud.Get())
        if (GameObject* g = h->gamePlayParent.Get()) g->SetActive(false);
    if (PauseMenu* p = pause.Get()) {
        p->Show(true);
        p->OpenPauseGeneral();
    }
    // Scaled time stands still from here until PlayGame sets the scale back to 1. Delayed messages
    // wait in real time and still come up.
    Time::SetTimeScale(0.0f);
    SaveCurrentValues();
    UpdateTopBar();
    if (PauseMenu* p = pause.Get()) {
        p->SetSlidersFromStored();
        const float drive = totals ? totals->driveKM : 0.0f;
        // The distances are handed over in kilometres together with the multiplier of the chosen
        // unit.
        p->WriteTotals(mileMultiplier, drive, scoring.driftKM, scoring.jumpKM);
    }
    if (Camera* cam = TheManager::mainGamePlayCam.Get()) {
        BlurEffect* blur = cam->gameObject().GetComponent<BlurEffect>();
        // The blur is added at the first pause and found again at later ones, so the camera
        // carries a single one.
        if (!blur) blur = cam->gameObject().AddComponent<BlurEffect>();
        blur->blurSize = 5.0f;
        blur->SetEnabled(true);
    }
    // Called after the blur has been set up and enabled, and before the interstitial is requested.
    if (PauseMenu* p = pause.Get()) p->FreezeFrame();
    PlayAdvertising::Service().ShowInterstitial();
}

// Undoes PauseGame and does nothing unless the game is paused. The view returns to the TPS camera
// whichever one was in use before the pause.
void MenuController::PlayGame() {
    if (!paused) return;
    if (PauseMenu* p = pause.Get()) {
        p->DisableBlur();
        p->Show(false);
    }
    Time::SetTimeScale(1.0f);
    if (PlayHud* h = hud.Get())
        if (GameObject* g = h->gamePlayParent.Get()) g->SetActive(true);
    paused = false;
    // Resuming counts as the release, so the car can be driven even if the pause began during the
    // opening fade.
    carReleased = true;
    if (VehicleController* vc = TheManager::drivo_controller.Get()) vc->SetEnabled(true);
    EnableCarSounds(true);
    UpdateDriveKM();
    // Pedals and arrows held when the pause began are cleared, so the car does not set off on old
    // input.
    ResetCarInputs();
    if (GameObject* car = Car()) car->SetActive(true);
    UseTPSCamera();
    if (PlayCameras* c = cameras.Get()) c->ApplyViewDistance();
}

// This and the pause menu calls that follow pass straight to PauseMenu, which holds the sliders
// and pages.
void MenuController::OpenPauseGeneral() {
    if (PauseMenu* p = pause.Get()) p->OpenPauseGeneral();
}
void MenuController::OpenPauseSettings() {
    if (PauseMenu* p = pause.Get()) p->OpenPauseSettings();
}
void MenuController::SetAudioVolume() {
    if (PauseMenu* p = pause.Get()) p->SetAudioVolume();
}
void MenuController::SetCameraViewDistance() {
    if (PauseMenu* p = pause.Get()) p->SetCameraViewDistance();
}
void MenuController::SetArrowSensitivity() {
    if (PauseMenu* p = pause.Get()) p->SetArrowSensitivity();
}
void MenuController::SetSteeringWheelSensitivity() {
    if (PauseMenu* p = pause.Get()) p->SetSteeringWheelSensitivity();
}
void MenuController::SetTiltSensitivity() {
    if (PauseMenu* p = pause.Get()) p->SetTiltSensitivity();
}
void MenuController::SetGuiSizeValue() {
    if (PauseMenu* p = pause.Get()) p->SetGuiSizeValue();
}
void MenuController::SetGuiSizes() {
    if (PauseMenu* p = pause.Get()) p->SetGuiSizes();
}
void MenuController::DisableRenderTexture() {
    if (PauseMenu* p = pause.Get()) p->DisableRenderTexture();
}

// Sets the unit everywhere it is kept: this controller, TheManager, the stored setting, the car,
// the HUD and the pause menu. Awake also comes through here and so writes back the unit it has
// just read. UseMile must cover the same places, or a switch would leave some readouts in the old
// unit.
void MenuController::UseKM() {
    mileMultiplier = 1.0f;
    TheManager::mileMultiplier = 1.0f;
    TheManager::currentSpeedUnit = "KPH";
    TheManager::currentDistanceUnit = "KM";
    Prefs::SetString(keys::kDistanceUnit, keys::kUnitKilometres);
    if (VehicleController* vc = TheManager::drivo_controller.Get()) vc->unitMultiplier = 1.0f;
    if (PlayHud* h = hud.Get()) h->SetSpeedUnit("KPH");
    if (PauseMenu* p = pause.Get()) {
        p->SetUnits(false);
        // The totals are rewritten at once because the multiplier has changed; a missing
        // DistanceTotals shows as a drive of 0.
        p->WriteTotals(mileMultiplier, totals ? totals->driveKM : 0.0f, scoring.driftKM, scoring.jumpKM);
    }
}

// The mile counterpart of UseKM. The distances stay in kilometres and only the multiplier used to
// show them changes, so switching back and forth loses nothing.
void MenuController::UseMile() {
    mileMultiplier = play_settings::kMileMultiplier;
    TheManager::mileMultiplier = mileMultiplier;
    TheManager::currentSpeedUnit = "MPH";
    TheManager::currentDistanceUnit = "MI";
    Prefs::SetString(keys::kDistanceUnit, keys::kUnitMiles);
    if (VehicleController* vc = TheManager::drivo_controller.Get()) vc->unitMultiplier = mileMultiplier;
    if (PlayHud* h = hud.Get()) h->SetSpeedUnit("MPH");
    if (PauseMenu* p = pause.Get()) {
        p->SetUnits(true);
        p->WriteTotals(mileMultiplier, totals ? totals->driveKM : 0.0f, scoring.driftKM, scoring.jumpKM);
    }
}

// --- cameras ---

void MenuController::ChangeCamera() {
    if (PlayCameras* c = cameras.Get()) c->ChangeCamera();
}
void MenuController::UseTPSCamera() {
    if (PlayCameras* c = cameras.Get()) c->UseTPSCamera();
}
void MenuController::UseHoodCamera() {
    if (PlayCameras* c = cameras.Get()) c->UseHoodCamera();
}
void MenuController::UseInsideCamera() {
    if (PlayCameras* c = cameras.Get()) c->UseInsideCamera();
}
void MenuController::UseCinematicCamera() {
    if (PlayCameras* c = cameras.Get()) c->UseCinematicCamera();
}
void MenuController::ChangeCinematicCameraPosition() {
    if (PlayCameras* c = cameras.Get()) c->ChangeCinematicCameraPosition();
}

// --- gears and car buttons ---

void MenuController::ManualShiftingButton() {
    if (GearShifter* g = gears.Get()) g->ManualShiftingButton();
}
void MenuController::AutomaticShiftingButton() {
    if (GearShifter* g = gears.Get()) g->AutomaticShiftingButton();
}
// Switches the mode without storing it, while ManualShiftingButton stores it too.
void MenuController::EnableManualShifting() {
    if (GearShifter* g = gears.Get()) g->EnableManualShifting();
}
void MenuController::EnableAutomaticShifting() {
    if (GearShifter* g = gears.Get()) g->EnableAutomaticShifting();
}
void MenuController::GearUp() {
    if (GearShifter* g = gears.Get()) g->GearUp();
}
void MenuController::GearDown() {
    if (GearShifter* g = gears.Get()) g->GearDown();
}
// The light calls also pass the cameras helper, which may be null.
void MenuController::HeadLightsButton() {
    if (CarButtons* b = carButtons.Get()) b->HeadLightsButton(cameras.Get());
}
void MenuController::EnableHeadLights() {
    if (CarButtons* b = carButtons.Get()) b->EnableHeadLights(cameras.Get());
}
void MenuController::DisableHeadLights() {
    if (CarButtons* b = carButtons.Get()) b->DisableHeadLights(cameras.Get());
}
void MenuController::AbsButton() {
    if (CarButtons* b = carButtons.Get()) b->AbsButton();
}
void MenuController::EspButton() {
    if (CarButtons* b = carButtons.Get()) b->EspButton();
}
void MenuController::DriftGripButton() {
    if (CarButtons* b = carButtons.Get()) b->DriftGripButton();
}

namespace {
// Stores the type per player, then asks the layout to apply its settings. ApplySettings gets no
// argument, so the stored value has to be written first. Type 0 is arrows, 1 the steering wheel
// and 2 tilt.
void ChooseController(int type) {
    Prefs::SetInt(keys::PerPlayer(keys::kCurrentControllerType), type);
    if (DriveControlsLayout* layout = FindInScene<DriveControlsLayout>()) layout->ApplySettings();
}
}  // namespace

void MenuController::ActivateArrowsController() {
    ChooseController(0);
}
void MenuController::ActivateSteeringController() {
    ChooseController(1);
}
void MenuController::ActivateTiltController() {
    ChooseController(2);
}

// --- leaving ---

void MenuController::RestartGameButton() {
    if (PlayExits* e = exits.Get()) e->RestartGame();
}
void MenuController::BackToGarageButton() {
    if (PlayExits* e = exits.Get()) e->BackToGarage();
}
void MenuController::OpenBrontide() {
    Application::OpenURL("https://driftgarage.example/brontide");
}

// Saves the drive at most once, however many ways of leaving call it; OnDestroy is one of them.
// SaveGame adds to stored totals, so a second run would count the same drift twice.
void MenuController::SaveOnLeave() {
    // With Prefs closed or read-only nothing is written and saved_ stays false, so a later call
    // can still save.
    if (saved_ || !Prefs::IsOpen() || Prefs::IsReadOnly()) return;
    saved_ = true;
    // During a pause the hour is already in TheManager from PauseGame.
    if (!paused)
        if (SkyController* sky = FindInScene<SkyController>()) TheManager::theGameHour = sky->hour;
    if (!paused) UpdateDriveKM();
    // Bonuses that ended less than a second ago are the player's too.
    const int due = scoring.TakeAllPending();
    // Cash still pending is added before the drive's totals and best scores are written.
    if (due != 0) AddCash(due);
    SaveCurrentValues();
    SaveGame();
}

// --- HUD ---

void MenuController::OpenMessage(const std::string& messageText) {
    // The event level read in Awake goes along with the text.
    if (PlayHud* h = hud.Get()) h->OpenMessage(messageText, eventLevel);
}

namespace {
// The text is taken by value because the routine runs on after the caller's string may be gone.
// The wait is in real time, so it also passes while the time scale is 0.
Routine MessageAfter(MenuController* play, float waitTime, std::string text) {
    co_await WaitForSecondsRealtime{waitTime};
    play->OpenMessage(text);
}
}  // namespace

void MenuController::OpenMessageYield(float waitTime, const std::string& messageText) {
    StartRoutine(MessageAfter(this, waitTime, messageText));
}
void MenuController::UpdateTopBar() {
    if (PlayHud* h = hud.Get()) h->UpdateTopBar();
}
void MenuController::DisableMessage() {
    if (PlayHud* h = hud.Get()) h->DisableMessage();
}
void MenuController::DisableScorePopup() {
    if (PlayHud* h = hud.Get()) h->DisableScorePopup();
}
void MenuController::DisableEffects() {
    if (PlayHud* h = hud.Get())
        if (GameObject* e = h->doubleScoreEffect.Get()) e->SetActive(false);
}

// --- totals ---

void MenuController::UpdateDriveKM() {
    // Besides the repeating call from Start, PlayGame and SaveOnLeave call this too, and each call
    // counts as a sample towards the next save.
    if (DistanceTotals* t = totals.Get()) t->UpdateDriveKM(CarPosition());
    // A phone may end a suspended game without warning: keep the totals no older than half a minute.
    if (++driveSamples_ % kSamplesPerSave == 0) SaveCurrentValues();
}

// The driven distance is held by DistanceTotals itself, while drift and jump distances come from
// the scoring rules.
void MenuController::SaveCurrentValues() {
    if (DistanceTotals* t = totals.Get()) t->SaveCurrentValues(scoring.driftKM, scoring.jumpKM);
}

// Writes the results of the drive: collected cash, best scores and drift totals for the map and
// the car, and level points. Cash, totals and points are added to what is there, so it must run
// once per drive.
void MenuController::SaveGame() {
    // The drift score is the drift distance in metres: 1.25 km gives 1250.
    totalDriftScore = score::RoundHalfEven(scoring.driftKM * 1000.0f);
    const std::string cash(keys::kCash);
    if (totalCollectedCash != 0) Prefs::SetInt(cash, Prefs::GetInt(cash) + totalCollectedCash);
    const std::string mapBest = keys::MapBestScore(TheManager::currentMapID);
    // Only a strictly higher score replaces the best one; an equal score leaves it untouched.
    if (totalDriftScore > Prefs::GetInt(mapBest)) Prefs::SetInt(mapBest, totalDriftScore);
    const std::string carBest = keys::CarBestScore(TheManager::currentCarID);
    if (totalDriftScore > Prefs::GetInt(carBest)) Prefs::SetInt(carBest, totalDriftScore);
    const std::string mapDrift = keys::MapTotalDrift(TheManager::currentMapID);
    // Unlike the best score, the total grows with each drive: 10 km stored and 1.25 km drifted
    // give 11.25 km.
    Prefs::SetFloat(mapDrift, Prefs::GetFloat(mapDrift) + scoring.driftKM);
    const std::string carDrift = keys::CarTotalDrift(TheManager::currentCarID);
    Prefs::SetFloat(carDrift, Prefs::GetFloat(carDrift) + scoring.driftKM);
    // A tenth of the cash plus a hundredth of the drift score: 500 cash and a score of 1250 give
    // 50 + 12.5 = 62.5 points. The casts keep the fractions that integer division would drop.
    TheManager::AddLevelPoints(static_cast<float>(totalCollectedCash) / 10.0f +
                               static_cast<float>(totalDriftScore) / 100.0f);
}

// --- car ---

void MenuController::EnableCarSounds(bool enabledSources) {
    CarPerformance::EnableCarSounds(enabledSources);
}

// Enables or disables the buttons below the HUD's gamePlayParent without hiding them.
void MenuController::SetActiveAllButtons(bool activated) {
    if (PlayHud* h = hud.Get())
        if (GameObject* g = h->gamePlayParent.Get()) {
            std::vector<UiButton*> buttons;
            g->GetComponentsInChildren<UiButton>(buttons, true);
            for (UiButton* b : buttons)
                b->SetIsEnabled(activated);
        }
}

namespace {
// The car is looked up after the wait, so one that has gone by the next frame is simply skipped.
Routine StopCarNextFrame() {
    co_await NextFrame{};
    StopCar();
}
}  // namespace

// Clears the car's speed once, on the next frame. It does not hold the position, and the car can
// move again afterwards.
void MenuController::KeepCarSamePlace() {
    StartRoutine(StopCarNextFrame());
}

// Brings the controls to rest at the start and after a pause: the car's inputs, the on-screen
// buttons, the lens flares, the brake material and the drift mode. Each part is skipped if its
// object is missing.
void MenuController::ResetCarInputs() {
    VehicleController* vc = TheManager::drivo_controller.Get();
    GasButton* gas = FindInScene<GasButton>();
    // If the scene search finds no gas button, the UI roots are searched one by one, stopping at
    // the first hit.
    if (!gas)
        for (UiRoot* root : UiRoot::All())
            if ((gas = root->gameObject().GetComponentInChildren<GasButton>(true))) break;
    if (vc) vc->gasInput = 0.0f;
    if (gas) {
        gas->input = 0.0f;
        gas->direction = -10.0f;
    }
    // These two inputs are static and shared by the arrow buttons; the pressed flags belong to
    // each button and are cleared separately below.
    ArrowsControlButton::rightInput = 0.0f;
    ArrowsControlButton::leftInput = 0.0f;
    std::vector<ArrowsControlButton*> arrows;
    for (UiRoot* root : UiRoot::All())
        root->gameObject().GetComponentsInChildren<ArrowsControlButton>(arrows, true);
    for (ArrowsControlButton* a : arrows)
        a->rpressing = a->lpressing = false;
    if (vc) {
        vc->steerInput = 0.0f;
        vc->handbrakeInput = 0.0f;
        // Boost rests at 1, not at 0 like the other inputs.
        vc->boostInput = 1.0f;
        vc->brakeInput = 0.0f;
    }
    CarPaint::SetActiveLensFlares(false);
    // The static flag is cleared before Pressed() is called, so the gas button finds the pedal
    // released.
    GasButton::pressed = false;
    if (gas) gas->Pressed();
    CarPaint::SetBrakeMaterial(TheManager::brakeLightsOnDefaultEmmision);
    // As in Update, drift mode is switched off before the wheel settings are applied, and extreme
    // mode keeps it on.
    if (!TheManager::driftExtremeMode) TheManager::driftMode = false;
    if (vc) vc->ApplyWheelSettings();
}

// To be called after the game itself has moved the car, since the position passed to the totals is
// read here and must be the new one. Scoring, impact tracking and distance each drop what the move
// would otherwise add.
void MenuController::CarMovedByGame() {
    scoring.CarMovedByGame();
    // The move's change of speed is no impact.
    haveVelocity_ = false;
    if (DistanceTotals* t = totals.Get()) t->Skip(CarPosition());
}

// --- scoring ---

void MenuController::CollidedCar() {
    scoring.CollidedCar(Time::time());
}

void MenuController::CarHit() {
    CarCollision* cc = TheManager::carCollision.Get();
    // A jump that hits something on its way is not scored; on the ground a knock changes nothing.
    if (cc && !cc->grounded) cc->touched = true;
    // A hit is reported to the scoring only while a drift is running.
    if (scoring.driftActivated) CollidedCar();
}

// The trigger is switched off after use, so it cannot fire again while inactive. A null trigger is
// accepted and still doubles the score.
void MenuController::DoubleScoreTrigger(GameObject* trigger) {
    scoring.DoubleScore();
    if (PlayHud* h = hud.Get()) h->ShowDoubleScore();
    if (trigger) trigger->SetActive(false);
}

void MenuController::CashBonusAreaEnter() {
    scoring.CashBonusAreaEnter();
}

// Leaving passes the current time to the rules, while entering needs none.
void MenuController::CashBonusAreaExit() {
    scoring.CashBonusAreaExit(Time::time());
}

void MenuController::FinishedScore() {
    scoring.FinishedScore(Time::time());
}

// Turns half of the shown score into NOS, limited to the room left in the tank. With a maximum of
// 100 and 80 in the tank, a score of 30 adds 15, while a score of 60 would give 30 but adds only
// 20.
void MenuController::ExtraNos() {
    VehicleController* vc = TheManager::drivo_controller.Get();
    if (!vc) return;
    const float nosDif = TheManager::maxNosTank - vc->NoS;
    // A full tank ends here without a message. The check also keeps the upper limit of the clamp
    // above its lower limit of 0, which std::clamp requires.
    if (nosDif <= 0.0f) return;
    // Taken from the scoring rules directly and not from the mirrored scoreToShow, which is only
    // as fresh as the last Update.
    const float extra = std::clamp(scoring.scoreToShow * 0.5f, 0.0f, nosDif);
    vc->NoS += extra;
    OpenMessage("+" + std::to_string(score::RoundHalfEven(extra)) + " NOS");
}

// Registers the fields and operations under string names. Renaming a member does not change its
// string, so anything that refers to the name has to be kept in step by hand. Helpers such as
// SaveOnLeave, CarHit and SetGuiSizes are called from code and are not registered here.
void MenuController::Reflect() {
    TypeBuilder<MenuController>("MenuController")
        .Field("hud", &MenuController::hud)
        .Field("pause", &MenuController::pause)
        .Field("cameras", &MenuController::cameras)
        .Field("gears", &MenuController::gears)
        .Field("carButtons", &MenuController::carButtons)
        .Field("totals", &MenuController::totals)
        .Field("exits", &MenuController::exits)
        .Field("minimap", &MenuController::minimap)
        .Field("faderpanel", &MenuController::faderpanel)
        .Field("faderstart", &MenuController::faderstart)
        .Field("paused", &MenuController::paused)
        .Field("carReleased", &MenuController::carReleased)
        .Field("eventMenu", &MenuController::eventMenu)
        .Field("map", &MenuController::map)
        .Field("marketOpen", &MenuController::marketOpen)
        .Field("mileMultiplier", &MenuController::mileMultiplier)
        .Field("eventLevel", &MenuController::eventLevel)
        .Field("totalCollectedCash", &MenuController::totalCollectedCash)
        .Field("totalDriftScore", &MenuController::totalDriftScore)
        .Field("scoreToShow", &MenuController::scoreToShow)
        .Field("jumpScore", &MenuController::jumpScore)
        .Field("lastJumpMetres", &MenuController::lastJumpMetres)
        .Field("driftKM", &MenuController::driftKM)
        .Field("jumpKM", &MenuController::jumpKM)
        .Field("bonusCashTemp", &MenuController::bonusCashTemp)
        .Field("pendingCash", &MenuController::pendingCash)
        .Field("cashBonusActive", &MenuController::cashBonusActive)
        .Field("driftActivated", &MenuController::driftActivated)
        .Field("jumpActivated", &MenuController::jumpActivated)
        .Operation("PauseGame", &MenuController::PauseGame)
        .Operation("PlayGame", &MenuController::PlayGame)
        .Operation("OpenPauseGeneral", &MenuController::OpenPauseGeneral)
        .Operation("OpenPauseSettings", &MenuController::OpenPauseSettings)
        .Operation("SetAudioVolume", &MenuController::SetAudioVolume)
        .Operation("SetCameraViewDistance", &MenuController::SetCameraViewDistance)
        .Operation("SetArrowSensitivity", &MenuController::SetArrowSensitivity)
        .Operation("SetSteeringWheelSensitivity", &MenuController::SetSteeringWheelSensitivity)
        .Operation("SetTiltSensitivity", &MenuController::SetTiltSensitivity)
        .Operation("SetGuiSizeValue", &MenuController::SetGuiSizeValue)
        .Operation("UseKM", &MenuController::UseKM)
        .Operation("UseMile", &MenuController::UseMile)
        .Operation("ChangeCamera", &MenuController::ChangeCamera)
        .Operation("UseTPSCamera", &MenuController::UseTPSCamera)
        .Operation("UseHoodCamera", &MenuController::UseHoodCamera)
        .Operation("UseInsideCamera", &MenuController::UseInsideCamera)
        .Operation("UseCinematicCamera", &MenuController::UseCinematicCamera)
        .Operation("ChangeCinematicCameraPosition", &MenuController::ChangeCinematicCameraPosition)
        .Operation("ManualShiftingButton", &MenuController::ManualShiftingButton)
        .Operation("AutomaticShiftingButton", &MenuController::AutomaticShiftingButton)
        .Operation("GearUp", &MenuController::GearUp)
        .Operation("GearDown", &MenuController::GearDown)
        .Operation("HeadLightsButton", &MenuController::HeadLightsButton)
        .Operation("AbsButton", &MenuController::AbsButton)
        .Operation("EspButton", &MenuController::EspButton)
        .Operation("DriftGripButton", &MenuController::DriftGripButton)
        .Operation("ActivateArrowsController", &MenuController::ActivateArrowsController)
        .Operation("ActivateSteeringController", &MenuController::ActivateSteeringController)
        .Operation("ActivateTiltController", &MenuController::ActivateTiltController)
        .Operation("OpenMarket", &MenuController::OpenMarket)
        .Operation("CloseMarket", &MenuController::CloseMarket)
        .Operation("CloseMarketAsk", &MenuController::CloseMarketAsk)
        .Operation("WatchRewardedVideo", &MenuController::WatchRewardedVideo)
        .Operation("RestartGameButton", &MenuController::RestartGameButton)
        .Operation("BackToGarageButton", &MenuController::BackToGarageButton)
        .Operation("OpenBrontide", &MenuController::OpenBrontide)
        .Operation("OpenMessage", &MenuController::OpenMessage)
        .Operation("UpdateTopBar", &MenuController::UpdateTopBar)
        .Operation("UpdateDriveKM", &MenuController::UpdateDriveKM)
        .Operation("SaveCurrentValues", &MenuController::SaveCurrentValues)
        .Operation("SaveGame", &MenuController::SaveGame)
        .Operation("ResetCarInputs", &MenuController::ResetCarInputs)
        .Operation("ReleaseCar", &MenuController::ReleaseCar)
        .Operation("CarMovedByGame", &MenuController::CarMovedByGame)
        .Operation("CollidedCar", &MenuController::CollidedCar)
        .Operation("CashBonusAreaEnter", &MenuController::CashBonusAreaEnter)
        .Operation("CashBonusAreaExit", &MenuController::CashBonusAreaExit)
        .Operation("FinishedScore", &MenuController::FinishedScore)
        .Operation("ExtraNos", &MenuController::ExtraNos)
        .Operation("DestroyFader", &MenuController::DestroyFader)
        .Operation("DisableFaderPanel", &MenuController::DisableFaderPanel)
        .Operation("DisableRenderTexture", &MenuController::DisableRenderTexture)
        .Operation("DisableMessage", &MenuController::DisableMessage)
        .Operation("DisableScorePopup", &MenuController::DisableScorePopup)
        .Operation("DisableEffects", &MenuController::DisableEffects);
    // The world contact part registers itself in a separate step, after the builder above has
    // finished.
    ReflectWorldContacts();
}

}  // namespace dg
