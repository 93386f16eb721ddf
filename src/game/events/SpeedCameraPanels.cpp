/*
 * Drives the speed camera panels on the events' UI and the view used for the capture shot. Update
 * looks for the nearest camera ahead of the car and opens or closes the info panel. A slow pass
 * goes through TooSlow, which remembers the camera so that LowerRequiredSpeed can later sell a
 * reduction for it. A capture goes through CaptureShot, which saves the view mode and shake
 * setting and changes the view; EndCaptureShot must follow to put them back. Speeds are kept in
 * km/h and multiplied by the display unit only when written to a label.
 */
#include "game/events/SpeedCameraPanels.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiTween.h"
#include "engine/vehicle/VehicleCamera.h"
#include "game/core/MoneyFormat.h"
#include "game/core/ProfileKeys.h"
#include "game/core/TheManager.h"
#include "game/events/ChallengeEvents.h"
#include "game/events/EventSounds.h"
#include "game/play/MenuController.h"
#include "game/play/PlayCameras.h"

namespace dg {
namespace {

// Heading in degrees on the ground plane, with height ignored: 0 along +z and 90 along +x, so a
// forward of (1, 0, 0) gives 90.
float Yaw(const Vec3& forward) {
    return std::atan2(forward.x, forward.z) * kRad2Deg;
}

// The unit is the factor from km/h to the shown speed: 0.62 reads as MPH and 1.0 as KPH. The
// margin below 1 keeps a slightly inexact 1.0 from being taken for miles.
const char* UnitText(float unit) {
    return unit < 0.999f ? "MPH" : "KPH";
}

float Unit() {
    const MenuController* mc = MenuController::current();
    return mc ? mc->mileMultiplier : 1.0f;
}

}  // namespace

void ShowDriveControls(bool on) {
    // Faded rather than switched off: the keys keep their hold on the controls.
    if (GameObject* controls = GameObject::Find("DriveControls"))
        if (UiPanel* panel = controls->GetComponent<UiPanel>()) panel->alpha = on ? 1.0f : 0.0f;
}

// Adds the component on first use, so callers need no set-up step and always get a valid
// reference.
SpeedCameraPanels& SpeedCameraPanels::On(GameObject& owner) {
    if (auto* p = owner.GetComponent<SpeedCameraPanels>()) return *p;
    return *owner.AddComponent<SpeedCameraPanels>();
}

// Paths start at this component's own transform. A missing element gives null, which SetText and
// Show skip, so a layout without some element still works.
GameObject* SpeedCameraPanels::Ui(const char* path) const {
    Transform* t = transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

void SpeedCameraPanels::SetText(const char* path, const std::string& text) const {
    if (GameObject* o = Ui(path))
        if (UiLabel* l = o->GetComponent<UiLabel>(); l && l->GetText() != text) l->SetText(text);
}

void SpeedCameraPanels::Show(const char* path, bool on) const {
    // Compares the object's own flag, not whether its parents are active, so a change made under a
    // hidden panel still takes effect.
    if (GameObject* o = Ui(path); o && o->activeSelf() != on) o->SetActive(on);
}

// --- too slow and the lowering ---

void SpeedCameraPanels::TooSlow(SpeedCameraMarker& camera, float speedKmh, float unit) {
    // Kept for LowerRequiredSpeed, which takes no argument and acts on the last camera passed too
    // slowly.
    tooSlowCamera_ = &camera;
    EventSounds::On(gameObject()).Play(EventSounds::Sound::SpeedCaptured);
    Show("TooSlow", true);
    // Rounded down so that a near miss does not look like a success: 99.6 km/h against 100 shows
    // 99.
    SetText("TooSlow/Measured", std::to_string(static_cast<int>(std::floor(speedKmh * unit))));
    SetText("TooSlow/Unit", std::string(UnitText(unit)) + " / NEEDED");
    ShowLowerOffer();
    Show("Flash", true);
    UiTween::Replay<AlphaTween>(Ui("Flash"));
}

void SpeedCameraPanels::ShowLowerOffer() {
    const SpeedCameraMarker* camera = tooSlowCamera_.Get();
    if (!camera) return;
    const float unit = Unit();
    SetText("TooSlow/Required", std::to_string(static_cast<int>(std::lround(camera->requiredSpeed * unit))));
    // The price follows the current event level, the same computation LowerRequiredSpeed charges
    // by; the two must stay in step or the button would show a wrong price.
    const int price = EventLevelNoZero(Prefs::GetInt(keys::kCurrentEventLevel));
    SetText("TooSlow/LowerButton/Caption", "-" + std::to_string(static_cast<int>(std::lround(10.0f * unit))) +
                                               " " + UnitText(unit) + "  " + std::to_string(price));
    // The result of the whole 10 km/h step must stay at or above the limit. With a limit of 40, a
    // camera at 50 can still go to 40, but one at 45 cannot, as 35 is too low.
    const bool canLower = camera->requiredSpeed - 10.0f >= lowestRequirement;
    if (GameObject* b = Ui("TooSlow/LowerButton"))
        if (UiButton* button = b->GetComponent<UiButton>()) button->SetIsEnabled(canLower);
}

void SpeedCameraPanels::LowerRequiredSpeed() {
    SpeedCameraMarker* camera = tooSlowCamera_.Get();
    // The limit is checked again because this is also a registered operation, which can be called
    // without the button and its enabled state.
    if (!camera || camera->requiredSpeed - 10.0f < lowestRequirement) return;
    MenuController* mc = MenuController::current();
    const int level = Prefs::GetInt(keys::kCurrentEventLevel);
    const int price = EventLevelNoZero(level);
    const int diamonds = Prefs::GetInt(keys::kDiamond);
    // Too few diamonds opens the market and leaves the balance, the stored steps and the camera
    // unchanged.
    if (diamonds < price) {
        if (mc) mc->OpenMarket();
        return;
    }
    Prefs::SetInt(keys::kDiamond, diamonds - price);
    const std::string key = LowerSpeedKey(level, camera->values.eventNo);
    // What is stored is the number of steps, not a speed; LoweredRequirement takes 10 km/h off for
    // each.
    Prefs::SetInt(key, Prefs::GetInt(key) + 1);
    // The stored step lowers the camera whenever it is placed; this one lowers at once too.
    camera->requiredSpeed -= 10.0f;
    ++lowerings;
    ShowLowerOffer();
    if (mc) {
        mc->UpdateTopBar();
        mc->OpenMessage("THIS CAMERA NOW ASKS " +
                        std::to_string(static_cast<int>(std::lround(camera->requiredSpeed * Unit()))) + " " +
                        UnitText(Unit()));
    }
    // Update refreshes the info panel only when the nearest camera changes, so a panel already
    // showing this camera has to be rewritten here to show the new requirement.
    if (infoObject_.Get() == &camera->gameObject()) EventInfo(&camera->gameObject());
}

// --- the capture shot ---

void SpeedCameraPanels::HoldUntilShotEnds(GameObject* nextStarter) {
    // The next stage's camera stands where the car is; it would fill the shot.
    nextStarter_ = nextStarter;
    // EndCaptureShot switches it on again; without that call the starter would stay hidden.
    if (nextStarter) nextStarter->SetActive(false);
}

void SpeedCameraPanels::CaptureShot(const SpeedCameraMarker& camera, float speedKmh, float unit, int cash) {
    MenuController* mc = MenuController::current();
    PlayCameras* cameras = mc ? mc->cameras.Get() : nullptr;
    // Read before UseTPSCamera below, which would otherwise replace the mode to be restored. With
    // no cameras the fallback TPS means no further switch at the end.
    restoreMode_ = cameras ? cameras->currentCameraMode : std::string("TPS");
    if (mc) mc->UseTPSCamera();
    DisableEventInfo();
    // The camera by the road shoots the car's front: it faces back along its own heading, or along the
    // car's when the car came the other way.
    float yaw = Yaw(camera.transform().forward());
    // A negative dot product means the car and the camera point in opposing directions, so the
    // heading is turned by half a circle.
    if (const GameObject* car = TheManager::carObject.Get())
        if (glm::dot(car->transform().forward(), camera.transform().forward()) < 0.0f) yaw += 180.0f;
    // Turned to look back at the car. For a camera heading of 90, a car going the same way gives
    // -90, and one coming against it gives 270 - 180 = 90.
    shotYaw = yaw - 180.0f;
    if (VehicleCamera* cam = TheManager::drivo_camera.Get()) {
        // The setting is saved before shake is switched off, so that EndCaptureShot can return it
        // as it was.
        restoreShake_ = cam->useShake;
        cam->useShake = false;
        cam->SetYaw(shotYaw);
        if (Transform* pivot = cam->pivot()) pivot->SetLocalPosition(Vec3(0.0f, -0.5f, 0.7f));
    }
    EventSounds::On(gameObject()).Play(EventSounds::Sound::SpeedCaptured);
    ShowDriveControls(false);
    if (GameObject* arrow = mc ? mc->navArrow.Get() : nullptr) arrow->SetActive(false);
    Show("SpeedCaptured", true);
    // Rounded up, so the figure shown is never below the speed measured: 100.2 shows as 101.
    SetText("SpeedCaptured/Speed", std::to_string(static_cast<int>(std::ceil(speedKmh * unit))));
    SetText("SpeedCaptured/Unit", UnitText(unit));
    SetText("SpeedCaptured/Cash", "+$" + money::FormatN0(cash));
    // Event numbers count from zero but are shown from one, so "0" becomes SPEED CAMERA 1. Without
    // a number only the plain title is shown.
    SetText("SpeedCaptured/Place",
            camera.values.eventNo.empty()
                ? std::string("SPEED CAMERA")
                : "SPEED CAMERA " + std::to_string(std::atoi(camera.values.eventNo.c_str()) + 1));
    Show("Flash", true);
    UiTween::Replay<AlphaTween>(Ui("Flash"));
    shotShown = true;
}

void SpeedCameraPanels::EndCaptureShot() {
    // Makes a second call, or one without a shot, harmless: the saved mode and shake are applied
    // only after a CaptureShot.
    if (!shotShown) return;
    shotShown = false;
    Show("SpeedCaptured", false);
    Show("Flash", false);
    ShowDriveControls(true);
    if (GameObject* next = nextStarter_.Get()) next->SetActive(true);
    nextStarter_ = nullptr;
    if (VehicleCamera* cam = TheManager::drivo_camera.Get()) {
        if (Transform* pivot = cam->pivot()) pivot->SetLocalPosition(Vec3(0.0f));
        cam->useShake = restoreShake_;
    }
    if (MenuController* mc = MenuController::current()) {
        if (GameObject* arrow = mc->navArrow.Get()) arrow->SetActive(true);
        // Back behind the car at once, then the view the player had.
        mc->UseTPSCamera();
        // Any other saved mode stays with the TPS view just set.
        if (restoreMode_ == "Inside") mc->UseInsideCamera();
        if (restoreMode_ == "Hood") mc->UseHoodCamera();
    }
}

void SpeedCameraPanels::DisableFlash() {
    Show("Flash", false);
}

// --- the info panel ---

void SpeedCameraPanels::EventInfo(GameObject* starter) {
    const SpeedCameraMarker* camera = starter ? starter->GetComponent<SpeedCameraMarker>() : nullptr;
    if (!camera || camera->values.eventName != "SpeedCamera") return;
    const float unit = Unit();
    SetText("SpeedInfo/Name", "SPEED CAMERA");
    // Rounded up so that reaching the shown figure is enough: 80 km/h at a unit of 0.62 is 49.6
    // and shows as 50.
    SetText("SpeedInfo/Purpose",
            std::to_string(static_cast<int>(std::ceil(camera->requiredSpeed * unit))) + " " + UnitText(unit));
    SetText("SpeedInfo/Cash", "$" + money::FormatN0(camera->values.cashReward));
    Show("SpeedInfo", true);
    infoObject_ = starter;
    infoCamera = camera->values.eventNo;
}

void SpeedCameraPanels::DisableEventInfo() {
    Show("SpeedInfo", false);
    infoObject_ = nullptr;
    if (!infoCamera.empty()) infoCamera.clear();
}

// Picks the nearest camera that lies ahead within infoMetres, and only while the player roams or
// has an offer open and no capture is in progress. In every other case no camera is picked and the
// panel closes.
void SpeedCameraPanels::Update() {
    const ChallengeEvents* events = ChallengeEvents::current();
    const GameObject* car = TheManager::carObject.Get();
    const bool free = events && !events->speedCaptured &&
                      (events->run.state == RunState::FreeRoam || events->run.state == RunState::Offer);
    GameObject* best = nullptr;
    if (free && car) {
        const Vec3 p = car->transform().position();
        const Vec3 f = car->transform().forward();
        // Distances are compared squared to avoid a root; starting from the squared range also
        // drops everything beyond it.
        float nearest = infoMetres * infoMetres;
        for (ContactMarker* m : ContactMarker::All()) {
            auto* camera = dynamic_cast<SpeedCameraMarker*>(m);
            if (!camera) continue;
            const Vec3 d = camera->transform().position() - p;
            const float d2 = d.x * d.x + d.z * d.z;
            // The dot product on the ground plane is positive only for cameras in front of the
            // car, so the panel closes once a camera is passed.
            if (d2 < nearest && d.x * f.x + d.z * f.z > 0.0f) {
                nearest = d2;
                best = &camera->gameObject();
            }
        }
    }
    if (best && best != infoObject_.Get()) EventInfo(best);
    // The name is checked as well, so the panel is still closed when the object reference already
    // reads null.
    if (!best && (infoObject_.Get() || !infoCamera.empty())) DisableEventInfo();
}

void SpeedCameraPanels::Reflect() {
    using P = SpeedCameraPanels;
    TypeBuilder<P>("SpeedCameraPanels")
        .Field("infoMetres", &P::infoMetres)
        .Field("lowestRequirement", &P::lowestRequirement)
        .Field("infoCamera", &P::infoCamera)
        .Field("shotYaw", &P::shotYaw)
        .Field("shotShown", &P::shotShown)
        .Field("lowerings", &P::lowerings)
        .Operation("LowerRequiredSpeed", &P::LowerRequiredSpeed)
        .Operation("DisableFlash", &P::DisableFlash)
        .Operation("DisableEventInfo", &P::DisableEventInfo);
}

}  // namespace dg
