/*
 * Runs a course on which a fallen car can return to its last checkpoint, on top of the run that
 * ChallengeEvents holds. SetUp turns it on and stores the first return point; Armed, Frame and
 * Checkpoint act while active_ is set, and Finished and TornDown both lead to End, which gives the
 * world back to free driving. ParkourRun decides what counts as a fall, and Mirror copies its
 * state to the reflected fields after a change. The return, purchase and fall operations do
 * nothing unless the run is Running.
 */
#include "game/events/Parkour.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiTween.h"
#include "engine/vehicle/VehicleCamera.h"
#include "game/core/ProfileKeys.h"
#include "game/core/TheManager.h"
#include "game/events/ChallengeEvents.h"
#include "game/events/EventProperties.h"
#include "game/play/MenuController.h"
#include "game/play/Tarvik.h"

namespace dg {
namespace {

// A returned car drops onto the checkpoint from this high, so it never starts inside the deck.
constexpr float kReturnHeight = 3.0f;

bool IsParkour(const EventRun& run) {
    return run.values.eventType == "Parkour";
}

// A missing root, node or label is skipped silently. The text is compared first, so callers may
// repeat a value without setting the label again.
void SetLabel(GameObject* root, const char* path, const std::string& text) {
    Transform* t = root ? root->transform().Find(path) : nullptr;
    UiLabel* l = t ? t->gameObject().GetComponent<UiLabel>() : nullptr;
    if (l && l->GetText() != text) l->SetText(text);
}

void ShowUnder(GameObject* root, const char* path, bool on) {
    if (Transform* t = root ? root->transform().Find(path) : nullptr) t->gameObject().SetActive(on);
}

// The moving checkpoint glows the parkour's violet, and red once the next target is the finish.
void ColourGate(GameObject* gate, bool last) {
    if (!gate) return;
    std::vector<MeshRenderer*> renderers;
    gate->GetComponentsInChildren(renderers, true);
    const Color colour = last ? Color(1.0f, 0.12f, 0.1f, 1.0f) : Color(0.45f, 0.2f, 1.0f, 1.0f);
    for (MeshRenderer* r : renderers)
        if (Material* m = r->material()) {
            m->SetColor(colour);
            // The glow is the same colour at four fifths strength: violet (0.45, 0.2, 1.0) glows
            // at (0.36, 0.16, 0.8).
            m->SetColor("_EmissionColor", colour * 0.8f);
        }
}

void DetailAreas(bool on) {
    if (Tarvik* world = Tarvik::current.Get()) world->SetActiveAllDetailAreas(on);
}

// The free-roam arrow to the nearest starter would float over the course.
void NavArrowShown(bool on) {
    if (MenuController* mc = MenuController::current())
        if (GameObject* arrow = mc->navArrow.Get()) arrow->SetActive(on);
}

}  // namespace

// --- the rules ---

void ParkourRun::Begin() {
    lastCheckpoint = -1;
    fallen = false;
    falls = 0;
}

void ParkourRun::Reached(const EventRun& run) {
    if (run.state != RunState::Running) return;
    lastCheckpoint = run.currentCheckpoint;
    // Reaching a checkpoint proves the car is back on the course, so the next fall counts even if
    // no return was made.
    fallen = false;
}

bool ParkourRun::Fall(const EventRun& run) {
    // Touching several volumes in one tumble counts once, because the flag stays set until Reached
    // or Returned clears it. Fall, fall, return, fall gives falls = 2.
    if (run.state != RunState::Running || fallen) return false;
    fallen = true;
    ++falls;
    return true;
}

// --- the capability ---

Parkour& Parkour::Of(ChallengeEvents& events) {
    Parkour* p = events.gameObject().GetComponent<Parkour>();
    if (!p) {
        Log::Error("The events' UI has no Parkour: the parkour runs without its controls");
        p = events.gameObject().AddComponent<Parkour>();
    }
    // Set on each lookup, because the operations take no argument and give up while events_ is
    // null.
    p->events_ = &events;
    return *p;
}

void Parkour::Awake() {
    // The registration refers to this very object, so OnDestroy has to withdraw it.
    SetEventKind("Parkour", this);
    Show("Controls", false);
    Show("Advisor", false);
}

void Parkour::OnDestroy() {
    ClearEventKind(this);
    // The flag is static and outlives this component; destroyed in the middle of a course, it
    // would otherwise leave downforce switched off.
    if (active_) TheManager::dontApplyDownforce = false;
}

// Paths are relative to "ParkourUi". The result is null when the panel or the node is absent, so
// each caller tests it.
GameObject* Parkour::Ui(const char* path) const {
    Transform* panel = gameObject().transform().Find("ParkourUi");
    Transform* t = panel ? panel->Find(path) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

void Parkour::Show(const char* path, bool on) const {
    if (GameObject* o = Ui(path)) o->SetActive(on);
}

// Scripts read these copies. Writing to them does not change the rules, and the next Mirror
// overwrites them.
void Parkour::Mirror() {
    lastCheckpoint = state.lastCheckpoint;
    falls = state.falls;
    fallen = state.fallen;
}

void Parkour::SetUp(ChallengeEvents& events, GameObject& course) {
    events_ = &events;
    active_ = true;
    course_ = &course;
    state.Begin();
    // Before any checkpoint a return goes to the starter.
    const GameObject* starter = events.offeredStarter.Get();
    const GameObject* car = TheManager::carObject.Get();
    // The starter comes first and the car's present place second. With neither, the return point
    // keeps its former value.
    if (const GameObject* from = starter ? starter : car) {
        returnPosition_ = from->transform().position();
        returnRotation_ = from->transform().rotation();
    }
    events.UseMovingCheckpoint(true, "Events/CheckpointColliderParkour");
    course.transform().SetPosition(Vec3(0.0f));
    // The course's pieces take the world's shadows but cast none of their own.
    std::vector<MeshRenderer*> renderers;
    course.GetComponentsInChildren(renderers, true);
    for (MeshRenderer* r : renderers) {
        r->castShadows = ShadowCasting::Off;
        r->receiveShadows = true;
    }
    TheManager::dontApplyDownforce = true;
    DetailAreas(false);
    NavArrowShown(false);
    Show("Controls", true);
    // Stays hidden until Armed shows it together with its price.
    Show("Controls/NextCheckpointButton", false);
    DisableReturnParkourAdvisor();
    if (GameObject* ret = Ui("Controls/ReturnButton")) {
        // The pulse is stopped before the scale is reset: it can stop at any size, and a running
        // one would overwrite the 1.0.
        if (auto* pulse = ret->GetComponent<ScaleTween>()) pulse->SetEnabled(false);
        ret->transform().SetLocalScale(Vec3(1.0f));
    }
    returnPulsing = false;
    GameObject* root = &events.gameObject();
    SetLabel(root, "Dashboard/Title", "PARKOUR CHALLENGE");
    SetLabel(root, "Dashboard/Clock", ClockText(0.0f));
    ShowUnder(root, "Dashboard/ExtraTimeButton", false);
    ShowUnder(root, "Dashboard/Lap", false);
    // Frame computes 0 or more for both values, so -1 matches neither, and the first running frame
    // writes the clock and colours the gate even after an earlier attempt.
    shownCentis_ = -1;
    shownGate_ = -1;
    Mirror();
}

void Parkour::Armed(ChallengeEvents& events) {
    if (!active_) return;
    Show("Controls/NextCheckpointButton", true);
    if (GameObject* o = Ui("Controls/NextCheckpointButton/Price"))
        if (auto* price = o->GetComponent<UiLabel>())
            price->SetText(std::to_string(events.eventBoostDiamond()));
    // No clock to buy time for.
    ShowUnder(&events.gameObject(), "Dashboard/ExtraTimeButton", false);
}

// Must be called before the run advances, while currentCheckpoint is still the one just reached.
// The result is false on every path, since this only records the return point and leaves the
// counting to the common run.
bool Parkour::Checkpoint(ChallengeEvents& events) {
    if (!active_ || !IsParkour(events.run)) return false;
    const EventRun& run = events.run;
    if (run.state != RunState::Running) return false;
    GameObject* course = course_.Get();
    CheckPointKeeper* keeper = course ? course->GetComponent<CheckPointKeeper>() : nullptr;
    // Without a keeper or a transform the older return point stays, though the checkpoint is still
    // recorded as reached below.
    if (Transform* cp = keeper ? keeper->checkpoint(run.currentCheckpoint) : nullptr) {
        returnPosition_ = cp->position();
        returnRotation_ = cp->rotation();
    }
    state.Reached(run);
    DisableReturnParkourAdvisor();
    Mirror();
    return false;
}

void Parkour::Finished(ChallengeEvents&) {
    End();
}

void Parkour::TornDown(ChallengeEvents&) {
    End();
}

void Parkour::End() {
    // A run may be both finished and torn down; the second call stops here and does not touch the
    // world again.
    if (!active_) return;
    active_ = false;
    // From here PlaceCarInFall finds no volumes and does nothing.
    course_ = nullptr;
    TheManager::dontApplyDownforce = false;
    DetailAreas(true);
    NavArrowShown(true);
    Show("Controls", false);
    DisableReturnParkourAdvisor();
    if (MenuController* mc = MenuController::current()) mc->ExitNoGravityZone();
}

void Parkour::Frame(ChallengeEvents& events) {
    events_ = &events;
    if (!active_ || events.run.state != RunState::Running) return;
    if (Input::GetKeyDown(Key::R)) ReturnParkour();
    // Indices start at 0: with 5 checkpoints, index 4 gives 4 + 1 == 5 and the gate turns red. It
    // is recoloured only on a change, because that walks all its renderers.
    const int gateState = events.run.currentCheckpoint + 1 == events.run.checkpointCount ? 1 : 0;
    if (gateState != shownGate_) {
        shownGate_ = gateState;
        ColourGate(events.movingCheckpoint(), gateState == 1);
    }
    if (const GameObject* car = TheManager::carObject.Get()) carHeight = car->transform().position().y;
    // No clock runs out on a parkour: the dashboard counts the run's time up, the time a best is kept for.
    const int centis = static_cast<int>(events.run.elapsed * 100.0f);
    // Compared in whole hundredths, the finest step the clock shows: 83.456 s becomes 8345, and
    // the label is left alone until 8346.
    if (centis != shownCentis_) {
        shownCentis_ = centis;
        SetLabel(&events.gameObject(), "Dashboard/Clock", ClockText(events.run.elapsed));
    }
}

void Parkour::PutCarAtReturn() {
    GameObject* car = TheManager::carObject.Get();
    if (!car) return;
    car->transform().SetPositionAndRotation(returnPosition_ + Vec3(0.0f, kReturnHeight, 0.0f),
                                            returnRotation_);
    // Moving the transform does not stop the body, so both velocities are cleared; otherwise the
    // speed of the fall would carry the car off the checkpoint again.
    if (auto* rb = car->GetComponent<RigidBody>()) {
        rb->SetVelocity(Vec3(0.0f));
        rb->SetAngularVelocity(Vec3(0.0f));
    }
    // The move is the game's: no jump is scored for the drop, and the camera looks the checkpoint's way.
    if (MenuController* mc = MenuController::current()) mc->CarMovedByGame();
    if (VehicleCamera* cam = TheManager::drivo_camera.Get()) cam->SetTarget(car);
}

void Parkour::ReturnParkour() {
    // The R key, a purchase and scripts all come through here, so the state is checked here and
    // not left to the callers.
    if (!active_ || !events_ || events_->run.state != RunState::Running) return;
    if (GameObject* ret = Ui("Controls/ReturnButton")) {
        if (auto* pulse = ret->GetComponent<ScaleTween>()) pulse->SetEnabled(false);
        ret->transform().SetLocalScale(Vec3(1.0f));
    }
    returnPulsing = false;
    PutCarAtReturn();
    state.Returned();
    DisableReturnParkourAdvisor();
    Mirror();
}

void Parkour::NextParkourCheckpoint() {
    if (!active_ || !events_ || events_->run.state != RunState::Running) return;
    MenuController* mc = MenuController::current();
    // Without a diamond only the market opens: the car, the run and the balance stay as they are.
    if (Prefs::GetInt(keys::kDiamond) <= 0) {
        if (mc) mc->OpenMarket();
        return;
    }
    // The checkpoint's own operation counts the target (a win on the last one) and makes it the return
    // point; then the car goes there, also onto the finish it bought.
    events_->MoveCheckpointCollider();
    // ReturnParkour refuses a run that is no longer Running, so when the purchase wins the run the
    // car has to be placed directly.
    if (events_->run.state == RunState::Running)
        ReturnParkour();
    else
        PutCarAtReturn();
    // The balance is read again, not reused from the check above, so a change made while the
    // checkpoint was counted is kept. The top bar is updated after the write to show the new
    // number.
    Prefs::SetInt(keys::kDiamond, Prefs::GetInt(keys::kDiamond) - 1);
    if (mc) mc->UpdateTopBar();
    GameObject* root = &events_->gameObject();
    ShowUnder(root, "Message", true);
    SetLabel(root, "Message/Label", "MOVED TO THE NEXT CHECKPOINT!");
    Mirror();
}

void Parkour::FalledFromParkour() {
    if (!active_ || !events_ || events_->run.state != RunState::Running) return;
    // The result is ignored on purpose: a repeated fall is not counted, but the button's pulse
    // still starts again.
    state.Fall(events_->run);
    if (GameObject* ret = Ui("Controls/ReturnButton")) {
        UiTween::Replay<ScaleTween>(ret);
        returnPulsing = true;
    }
    Mirror();
}

void Parkour::ActivateReturnParkourAdvisor() {
    if (!active_ || !events_ || events_->run.state != RunState::Running) return;
    if (GameObject* a = Ui("Advisor")) {
        a->SetActive(true);
        UiTween::Replay<ScaleTween>(a);
    }
    advisorShown = true;
}

void Parkour::DisableReturnParkourAdvisor() {
    Show("Advisor", false);
    advisorShown = false;
}

void Parkour::PlaceCarInFall(int index) {
    GameObject* course = course_.Get();
    Transform* volumes = course ? course->transform().Find("Falls") : nullptr;
    GameObject* car = TheManager::carObject.Get();
    // With 3 volumes the valid indices are 0 to 2. Outside a set-up course there are none, and the
    // car stays put.
    if (!volumes || !car || index < 0 || index >= volumes->childCount()) return;
    const Transform* volume = volumes->GetChild(index);
    // Only x and z come from the volume: one at (10, 5, 20) puts the car at (10, 0.4, 20). No fall
    // is recorded here.
    car->transform().SetPositionAndRotation(Vec3(volume->position().x, 0.4f, volume->position().z),
                                            volume->rotation());
    if (auto* rb = car->GetComponent<RigidBody>()) rb->SetVelocity(Vec3(0.0f));
    if (MenuController* mc = MenuController::current()) mc->CarMovedByGame();
}

void ParkourFallMarker::OnCarEnter(MenuController& play) {
    ChallengeEvents& events = ChallengeEvents::Of(play);
    // Tested before Parkour::Of, which would add the component, and log an error, for an event of
    // another kind.
    if (!IsParkour(events.run) || events.run.state != RunState::Running) return;
    Parkour& parkour = Parkour::Of(events);
    parkour.FalledFromParkour();
    parkour.ActivateReturnParkourAdvisor();
}

// --- names ---

void Parkour::Reflect() {
    using P = Parkour;
    TypeBuilder<P>("Parkour")
        .Field("lastCheckpoint", &P::lastCheckpoint)
        .Field("falls", &P::falls)
        .Field("fallen", &P::fallen)
        .Field("advisorShown", &P::advisorShown)
        .Field("returnPulsing", &P::returnPulsing)
        .Operation("ReturnParkour", &P::ReturnParkour)
        .Operation("NextParkourCheckpoint", &P::NextParkourCheckpoint)
        .Operation("FalledFromParkour", &P::FalledFromParkour)
        .Operation("ActivateReturnParkourAdvisor", &P::ActivateReturnParkourAdvisor)
        .Operation("DisableReturnParkourAdvisor", &P::DisableReturnParkourAdvisor)
        .Field("carHeight", &P::carHeight)
        .Operation("PlaceCarInFall", &P::PlaceCarInFall);
}

void ParkourFallMarker::Reflect() {
    TypeBuilder<ParkourFallMarker>("ParkourFallMarker");
}

void Parkour::RegisterWithPlay() {
    TypeInfo& play = TypeRegistry::GetOrAdd("MenuController", typeid(MenuController));
    auto add = [&play](const char* name, void (Parkour::*fn)()) {
        // A name that is already registered keeps its operation, so calling this twice adds no
        // duplicates.
        if (play.FindOperation(name)) return;
        play.operations.push_back(
            {name, false, {}, ValueKind::None, [fn](void* target, std::span<const Value>) {
                 // The pointer arrives as void* and is taken as a Component address. Casting to
                 // Component first lets the compiler find the MenuController from it. The parkour
                 // is looked up at each call, so registering needs none to exist yet.
                 auto* mc = static_cast<MenuController*>(static_cast<Component*>(target));
                 (Parkour::Of(ChallengeEvents::Of(*mc)).*fn)();
                 return Value{};
             }});
    };
    // Only operations without arguments fit the helper's signature; PlaceCarInFall takes an index
    // and is reached through Parkour's own type.
    add("ReturnParkour", &Parkour::ReturnParkour);
    add("NextParkourCheckpoint", &Parkour::NextParkourCheckpoint);
    add("FalledFromParkour", &Parkour::FalledFromParkour);
    add("ActivateReturnParkourAdvisor", &Parkour::ActivateReturnParkourAdvisor);
    add("DisableReturnParkourAdvisor", &Parkour::DisableReturnParkourAdvisor);
}

}  // namespace dg
