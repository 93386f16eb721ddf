/*
 * Takes a challenge from the offer at its starter through bet page, countdown and run to the
 * result screen, and judges speed cameras in free driving. Markers call in when the car enters or
 * leaves them, buttons call the page methods, and `run.state` decides which of these calls count.
 * Rules that differ between events go through the EventKind hooks. The routines, the course and
 * the moving checkpoint belong to one run at a time, and CancelEvent stops and removes them on the
 * way back to free driving.
 */
#include "game/events/ChallengeEvents.h"

#include "game/core/MoneyFormat.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiWidget.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/core/ProfileKeys.h"
#include "game/core/TheManager.h"
#include "game/events/EventKind.h"
#include "game/events/EventProperties.h"
#include "game/events/EventSounds.h"
#include "game/events/SpeedCameraPanels.h"
#include "game/play/EventIcons.h"
#include "game/play/MenuController.h"
#include "game/play/PlayHud.h"
#include "game/play/WorldPlacement.h"

namespace dg {
namespace {

ChallengeEvents* gCurrent = nullptr;

// Clears the caller's pointer as well, so a second call does nothing and later null checks on the
// member hold.
void Destroy(GameObject*& o) {
    if (o) GameObject::Destroy(o);
    o = nullptr;
}

void ShowGameplayHud(bool on) {
    if (MenuController* mc = MenuController::current())
        if (PlayHud* h = mc->hud.Get())
            if (GameObject* g = h->gamePlayParent.Get()) g->SetActive(on);
}

std::string Money(int value) {
    return money::FormatN0(value);
}

// A stored time of zero or less counts as no best time yet.
std::string BestText(std::string_view type, std::string_view no, int stage) {
    const float best = Prefs::GetFloat(BestTimeKey(type, no, stage));
    return best > 0.0f ? "BEST " + ClockText(best) : "NO BEST TIME YET";
}

}  // namespace

ChallengeEvents* ChallengeEvents::current() {
    return gCurrent;
}

// Finds the component under the menu's object or creates it, so callers always get an instance.
// The last resort is a bare component on the menu's own object: Show and SetText skip panels they
// cannot find, which lets the run go on without them.
ChallengeEvents& ChallengeEvents::Of(MenuController& play) {
    if (auto* e = play.gameObject().GetComponentInChildren<ChallengeEvents>(true)) return *e;
    // The events' panels come with their capability; without them the run still works.
    if (auto prefab = Resources::Load<Prefab>("Events/EventUi"))
        if (GameObject* ui = Resources::Instantiate(*prefab, &play.gameObject().transform()))
            if (auto* e = ui->GetComponent<ChallengeEvents>()) return *e;
    Log::Error("Events/EventUi is missing or has no ChallengeEvents: events run without their panels");
    return *play.gameObject().AddComponent<ChallengeEvents>();
}

void ChallengeEvents::Awake() {
    gCurrent = this;
    eventLevel = Prefs::GetInt(keys::kCurrentEventLevel);
    ui_ = &gameObject();
    for (const char* p :
         {"Offer", "Bet", "CountDown", "Dashboard", "Result", "Message", "SpeedCaptured", "TooSlow"})
        Show(p, false);
}

void ChallengeEvents::OnDestroy() {
    // Cleared only when it still points here, so destroying an older instance does not unhook a
    // newer one.
    if (gCurrent == this) gCurrent = nullptr;
    // The bet page stops time and the start keeps it stopped for its first second. Time scale is
    // global, so it would stay at 0 after this object is gone.
    if (run.state == RunState::Bet || run.state == RunState::Starting) Time::SetTimeScale(1.0f);
}

GameObject* ChallengeEvents::Ui(const char* path) const {
    if (!ui_) return nullptr;
    Transform* t = ui_->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

UiLabel* ChallengeEvents::Label(const char* path) const {
    GameObject* o = Ui(path);
    return o ? o->GetComponent<UiLabel>() : nullptr;
}

void ChallengeEvents::Show(const char* path, bool on) const {
    if (GameObject* o = Ui(path)) o->SetActive(on);
}

// Compares first, so writing the same text again does not touch the label.
void ChallengeEvents::SetText(const char* path, const std::string& text) const {
    if (UiLabel* l = Label(path))
        if (l->GetText() != text) l->SetText(text);
}

// --- offer and bet ---

void ChallengeEvents::Offer(const EventValues& values, int stage, GameObject* starter) {
    // An offer may replace another offer, as when two starters overlap, but it cannot interrupt a
    // bet, a run or a result.
    if (run.state != RunState::FreeRoam && run.state != RunState::Offer) return;
    // A run left at its starter is not offered again until the car has driven off it.
    if (starter && starter == leftStarter_.Get()) return;
    offered = values;
    offeredStage = stage;
    offeredStarter = starter;
    // The starter's pose becomes the start of the run. It is copied here because the car has moved
    // on by the time PlaceCarOnStart needs it. Without a starter the earlier pose stays.
    if (starter) {
        startPosition_ = starter->transform().position();
        startRotation_ = starter->transform().rotation();
    }
    run.state = RunState::Offer;
    ActivateEventTriggerParent();
}

void ChallengeEvents::ActivateEventTriggerParent() {
    Show("Offer", true);
    if (std::string_view title = OfferTitle(offered.eventType); !title.empty())
        SetText("Offer/Title", std::string(title));
    SetText("Offer/Win", "WIN $" + Money(offered.winCash));
    SetText("Offer/Stake", "STAKE $" + Money(offered.loseCash));
    // Stages count from zero in the data and from one on screen: stage 0 reads STAGE 1.
    SetText("Offer/Stage", "STAGE " + std::to_string(offeredStage + 1));
    SetText("Offer/Best", BestText(offered.eventType, offered.eventNo, offeredStage));
}

// Hides the panel in any state, but only a pending offer falls back to free roam; a bet or run in
// progress keeps its state.
void ChallengeEvents::CancelEventTrigger() {
    Show("Offer", false);
    run.zeroLose = false;
    if (run.state == RunState::Offer) run.state = RunState::FreeRoam;
}

// Stops or resumes the game behind a page: blur, controls, time, HUD and car sounds change
// together. The blur component is added at the first freeze and afterwards only switched on and
// off. While the time scale is 0, routines must wait in real time or they would not wake.
void ChallengeEvents::Freeze(bool frozen) {
    if (Camera* cam = TheManager::mainGamePlayCam.Get()) {
        BlurEffect* blur = cam->gameObject().GetComponent<BlurEffect>();
        if (!blur && frozen) blur = cam->gameObject().AddComponent<BlurEffect>();
        if (blur) {
            blur->blurSize = 3.0f;
            blur->SetEnabled(frozen);
        }
    }
    viewBlurred = frozen;
    ShowDriveControls(!frozen);
    Time::SetTimeScale(frozen ? 0.0f : 1.0f);
    ShowGameplayHud(!frozen);
    if (MenuController* mc = MenuController::current()) mc->EnableCarSounds(!frozen);
}

void ChallengeEvents::SetCarControl(bool on) {
    if (VehicleController* vc = TheManager::drivo_controller.Get()) {
        // The handbrake goes on together with the controller going off, so the car is held instead
        // of rolling on with its last input.
        vc->SetEnabled(on);
        vc->handbrakeInput = on ? 0.0f : 1.0f;
    }
}

// Opens the bet page, from the Offer state only; RetryButton sets that state first for this
// reason.
void ChallengeEvents::ActivateAcceptBetParent() {
    if (run.state != RunState::Offer) return;
    SetCarControl(false);
    run.zeroLose = false;
    Show("Offer", false);
    Show("Bet", true);
    SetText("Bet/Win", "$" + Money(offered.winCash));
    SetText("Bet/Stake", "$" + Money(offered.loseCash));
    Freeze(true);
    // This only greys out the button and picks the tip. StartEvent checks the cash again before
    // the run starts.
    const bool afford = EventRun::CanAfford(offered, false);
    if (GameObject* b = Ui("Bet/AcceptButton"))
        if (UiButton* button = b->GetComponent<UiButton>()) button->SetIsEnabled(afford);
    SetText("Bet/Tip",
            afford ? "BIGGER RISKS MEANS BIGGER REWARDS!" : "NOT ENOUGH CASH TO JOIN THE CHALLENGE!");
    if (MenuController* mc = MenuController::current()) mc->UpdateTopBar();
    eventMenu = true;
    run.state = RunState::Bet;
}

// Leaves the bet page for free driving. StartEvent also uses it to back out of an unusable course,
// which works only while the state is still Bet.
void ChallengeEvents::DisableAcceptBetParent() {
    if (run.state != RunState::Bet) return;
    SetCarControl(true);
    Freeze(false);
    Show("Bet", false);
    Show("Offer", false);
    if (MenuController* mc = MenuController::current()) mc->ResetCarInputs();
    run.zeroLose = false;
    eventMenu = false;
    fromRetry = false;
    run.state = RunState::FreeRoam;
}

// --- starting ---

void ChallengeEvents::StartEvent() {
    if (run.state != RunState::Bet) return;
    if (!EventRun::CanAfford(offered, run.zeroLose)) return;
    // The course is loaded and checked before any money moves.
    TearDownCourse();
    const std::string path = CoursePath(offered.eventType, offered.eventNo, offeredStage);
    std::shared_ptr<Prefab> prefab = path.empty() ? nullptr : Resources::Load<Prefab>(path);
    if (prefab) course_ = Resources::Instantiate(*prefab);
    CheckPointKeeper* keeper = course_ ? course_->GetComponent<CheckPointKeeper>() : nullptr;
    // A missing prefab and a course without a keeper both reach Start as a count of 0. Start's
    // answer alone decides whether the run goes ahead.
    const int count = keeper ? keeper->count() : 0;
    if (!run.Start(offered, offeredStage, count)) {
        Log::Warning("The event " + offered.eventType + " " + offered.eventNo + " has no usable course (" +
                     path + "); nothing was charged");
        TearDownCourse();
        DisableAcceptBetParent();
        if (MenuController* mc = MenuController::current())
            mc->OpenMessage("THIS CHALLENGE IS CLOSED FOR NOW");
        return;
    }
    eventMenu = false;
    fromRetry = false;
    Show("Bet", false);
    if (MenuController* mc = MenuController::current()) mc->UpdateTopBar();
    // An earlier start routine must not wake up inside the new run. Time is still stopped here;
    // the new routine releases it.
    if (eventCo_) StopRoutine(eventCo_);
    eventCo_ = StartRoutine(StartRoutine_());
}

// Sets the car 0.4 above the start pose so that it settles onto the ground, and clears both
// velocities so that it does not carry its free-driving speed into the countdown.
void ChallengeEvents::PlaceCarOnStart() {
    GameObject* car = TheManager::carObject.Get();
    if (!car) return;
    car->transform().SetPositionAndRotation(startPosition_ + Vec3(0.0f, 0.4f, 0.0f), startRotation_);
    if (auto* rb = car->GetComponent<RigidBody>()) {
        rb->SetVelocity(Vec3(0.0f));
        rb->SetAngularVelocity(Vec3(0.0f));
    }
    if (MenuController* mc = MenuController::current()) mc->CarMovedByGame();
}

// One marker object serves the whole course: it is created on first use and then moved from target
// to target. If the course has no target at the current index, the marker and the texts stay as
// they are.
void ChallengeEvents::PlaceCheckpoint() {
    CheckPointKeeper* keeper = course_ ? course_->GetComponent<CheckPointKeeper>() : nullptr;
    Transform* target = keeper ? keeper->checkpoint(run.currentCheckpoint) : nullptr;
    if (!target) return;
    if (!checkpoint_) {
        if (auto prefab = Resources::Load<Prefab>(checkpointPrefab_))
            checkpoint_ = Resources::Instantiate(*prefab);
        if (!checkpoint_) return;
    }
    checkpoint_->SetActive(true);
    checkpoint_->transform().SetPositionAndRotation(target->position(), target->rotation());
    SetText("Dashboard/Checkpoints",
            std::to_string(run.currentCheckpoint) + " / " + std::to_string(run.checkpointCount));
    // A lap count of 0 means the event has no laps. The shown lap is capped: with 3 laps,
    // currentLap 2 reads LAP 3 / 3, and so would 3.
    if (run.values.lap > 0)
        SetText("Dashboard/Lap", "LAP " + std::to_string(std::min(run.currentLap + 1, run.values.lap)) +
                                     " / " + std::to_string(run.values.lap));
    // The marker turns red when the next checkpoint is the last one.
    const bool last = run.currentCheckpoint + 1 == run.checkpointCount &&
                      (run.values.lap == 0 || run.currentLap + 1 >= run.values.lap);
    Show("Dashboard/LastCheckpoint", last);
}

void ChallengeEvents::ShowRunHud() {
    Show("Dashboard", true);
    SetText("Dashboard/Title", std::string(OfferTitle(run.values.eventType)));
    Show("Dashboard/Lap", run.values.lap > 0);
    SetText("Dashboard/Clock", ClockText(run.values.time));
    // Stays hidden through the countdown; StartRoutine_ shows it once the run is armed.
    Show("Dashboard/ExtraTimeButton", false);
    // The caption grows with the league: a factor of 2 gives 10 seconds.
    SetText("Dashboard/ExtraTimeButton/Caption",
            "+" + PlainNumber(static_cast<float>(EventLevelNoZero(eventLevel) * 5)) + " secs");
    // No running clock gives -1, so the first frame of the run writes the label.
    shownClockCentis_ = -1;
}

// Brings the car and the course to the line, runs the countdown and arms the run. StartEvent and
// RetryButton both enter here with the time scale at 0, hence the real-time wait before
// Freeze(false).
Routine ChallengeEvents::StartRoutine_() {
    // The bet page left the time scale at 0.
    co_await WaitForSecondsRealtime{1.0f};
    Freeze(false);
    Show("Offer", false);
    if (GameObject* starters = TheManager::currentEventParent.Get()) starters->SetActive(false);
    ShowPauseChallenge(true);
    ShowRunHud();
    // Set back to the default before SetUp, so an event kind can choose otherwise there. The car
    // and checkpoint are placed after SetUp for the same reason: a call to SetStartPlace or
    // UseMovingCheckpoint from it still takes effect.
    UseMovingCheckpoint(true);
    EventKind* kind = FindEventKind(run.values.eventType);
    if (kind && course_) kind->SetUp(*this, *course_);
    PlaceCarOnStart();
    if (usesCheckpoint_) PlaceCheckpoint();
    // The view looks down the start, and the arrow over the car at the checkpoint.
    if (VehicleCamera* cam = TheManager::drivo_camera.Get()) {
        // The start's forward vector turned into a compass yaw: facing +Z gives atan2(0, 1) = 0
        // degrees, facing +X gives atan2(1, 0) = 90.
        const Vec3 f = startRotation_ * Vec3(0.0f, 0.0f, 1.0f);
        cam->SetYaw(std::atan2(f.x, f.z) * kRad2Deg);
    }
    if (MenuController* mc = MenuController::current(); mc && checkpoint_ && usesCheckpoint_)
        mc->InstantiateNavArrow(checkpoint_);
    if (MenuController* mc = MenuController::current()) mc->ResetCarInputs();
    SetCarControl(false);
    if (countdownCo_) StopRoutine(countdownCo_);
    countdownCo_ = StartRoutine(CountDownChallenge());
    // Matches CountDownChallenge: 0.5 seconds of lead-in plus three numbers of 1 second make 3.5,
    // so the run is armed as GO! appears. Change the two together, or the clock starts before or
    // after the signal.
    co_await WaitForSeconds{3.5f};
    run.Arm();
    Show("Dashboard/ExtraTimeButton", true);
    SetCarControl(true);
    if (EventKind* k = FindEventKind(run.values.eventType)) k->Armed(*this);
}

// Shows and sounds 3, 2, 1, GO! beside StartRoutine_, which does the arming itself. The last
// second only keeps GO! on screen while the run is already under way.
Routine ChallengeEvents::CountDownChallenge() {
    static constexpr EventSounds::Sound kCountSounds[] = {EventSounds::Sound::One, EventSounds::Sound::Two,
                                                          EventSounds::Sound::Three};
    countingDown = true;
    Show("CountDown", true);
    SetText("CountDown/Label", "");
    co_await WaitForSeconds{0.5f};
    for (const char* n : {"3", "2", "1"}) {
        countDownText = n;
        SetText("CountDown/Label", n);
        // The digit picks the sound: "3" gives index 2, Three, and "1" gives index 0, One.
        EventSounds::On(gameObject()).Play(kCountSounds[n[0] - '1']);
        co_await WaitForSeconds{1.0f};
    }
    SetCarControl(true);
    countDownText = "GO!";
    SetText("CountDown/Label", "GO!");
    EventSounds::On(gameObject()).Play(EventSounds::Sound::Go);
    co_await WaitForSeconds{1.0f};
    Show("CountDown", false);
    countingDown = false;
}

// --- the run ---

void ChallengeEvents::Update() {
    // Runs before the fields below are filled, so `state`, `clock` and `currentCheckpoint` show
    // the result of this frame.
    RunFrame();
    // The pause menu draws under the events' panels: they step back while it is open.
    if (const MenuController* mc = MenuController::current())
        if (UiWidget* root = ui_ ? ui_->GetComponent<UiWidget>() : nullptr) {
            const float alpha = mc->paused ? 0.0f : 1.0f;
            if (root->color.a != alpha) root->color.a = alpha;
        }
    // Lifts the block that CancelEvent put on the starter, once the car is further away than
    // kOfferAgainMetres or there is no car.
    if (GameObject* left = leftStarter_.Get()) {
        const GameObject* car = TheManager::carObject.Get();
        if (!car ||
            glm::length(car->transform().position() - left->transform().position()) > kOfferAgainMetres)
            leftStarter_ = nullptr;
    }
    // Indexed by the value of RunState, so the names must stay in the order of the enum, and a new
    // state needs its name at the same position.
    static constexpr const char* kNames[] = {"FreeRoam", "Offer", "Bet",   "Starting",
                                             "Running",  "Won",   "Failed"};
    const char* name = kNames[static_cast<int>(run.state)];
    if (state != name) state = name;
    clock = run.clock;
    currentCheckpoint = run.currentCheckpoint;
}

// Advances a running event by one frame. The event kind goes first and may win or fail the run
// from its hook, so the state is checked again before the clock ticks; otherwise a run that has
// just ended could also time out.
void ChallengeEvents::RunFrame() {
    if (run.state != RunState::Running) return;
    if (EventKind* k = FindEventKind(run.values.eventType)) {
        k->Frame(*this);
        if (run.state != RunState::Running) return;
    }
    if (run.Tick(Time::deltaTime())) {
        // Written directly because the normal clock update below is not reached, and the label
        // would stop at the last hundredth shown.
        SetText("Dashboard/Clock", ClockText(0.0f));
        FailedEvent();
        return;
    }
    if (!run.timed()) return;
    // The label changes only when the hundredths do: 12.345 seconds becomes 1234, and another
    // frame that also gives 1234 writes nothing.
    const int centis = static_cast<int>(run.clock * 100.0f);
    if (centis != shownClockCentis_) {
        shownClockCentis_ = centis;
        SetText("Dashboard/Clock", ClockText(run.clock));
    }
}

// Handles the car reaching a checkpoint. The event kind is asked first, and a true answer means it
// has dealt with the contact; otherwise the run counts it and the outcome moves the marker or ends
// the event.
void ChallengeEvents::MoveCheckpointCollider() {
    if (EventKind* k = FindEventKind(run.values.eventType); k && k->Checkpoint(*this)) return;
    switch (run.ReachCheckpoint()) {
        case CheckpointOutcome::Next:
        case CheckpointOutcome::LapDone:
            PlaceCheckpoint();
            break;
        case CheckpointOutcome::Won:
            FinishedEvent();
            break;
        // The test on resultCo_ keeps another contact from restarting a result screen that has
        // already been started.
        case CheckpointOutcome::Ignored:
            // A checkpoint after the clock ran out only reports the failure it found.
            if (run.state == RunState::Failed && !resultCo_) FailedEvent();
            break;
    }
}

// Accepted during the start as well as the run. Nothing added means the purchase did not go
// through, so the player gets the message instead of the top bar being refreshed.
void ChallengeEvents::ExtraTime() {
    if (run.state != RunState::Running && run.state != RunState::Starting) return;
    MenuController* mc = MenuController::current();
    const float added = run.ExtraTime(eventLevel);
    if (added <= 0.0f) {
        if (mc) mc->OpenMessage("YOU NEED A DIAMOND FOR EXTRA TIME");
        return;
    }
    if (mc) mc->UpdateTopBar();
    Show("Message", true);
    SetText("Message/Label", "EXTRA TIME:  +" + PlainNumber(added) + " SECONDS!");
}

// FinishedEvent follows only if the run accepts the win, so a refused call builds no next starter
// and opens no result.
void ChallengeEvents::WinRun() {
    if (run.Win()) FinishedEvent();
}

// FailedEvent checks the state itself, so the failure screen opens only if the run really is in
// Failed.
void ChallengeEvents::FailRun() {
    run.Fail();
    FailedEvent();
}

// Replaces the pose taken from the starter in Offer. It has to come before PlaceCarOnStart, so
// SetUp is the place to call it.
void ChallengeEvents::SetStartPlace(const Vec3& position, const Quat& rotation) {
    startPosition_ = position;
    startRotation_ = rotation;
}

// The prefab matters only when PlaceCheckpoint has to create the marker; a marker that already
// exists is kept and moved.
void ChallengeEvents::UseMovingCheckpoint(bool on, const char* prefab) {
    usesCheckpoint_ = on;
    checkpointPrefab_ = prefab;
    if (!on) Show("Dashboard/LastCheckpoint", false);
}

// Settles a won run: the event kind's hook, the next stage's starter, the league check, then the
// result screen. If the next stage has no starter prefab, placedStarterStage stays -1 and the slot
// is left empty.
void ChallengeEvents::FinishedEvent() {
    if (EventKind* k = FindEventKind(run.values.eventType)) k->Finished(*this);
    placedStarterStage = -1;
    // The win was paid by the run; the slot's next stage takes the starter's place.
    const int next = Prefs::GetInt(LevelKey(run.values.eventType, run.values.eventNo));
    if (auto prefab = Resources::Load<Prefab>(StarterPath(run.values.eventType, run.values.eventNo, next))) {
        // StartRoutine_ switched this parent off, so a starter created under it stays out of sight
        // until CancelEvent switches the parent on again.
        GameObject* parent = TheManager::currentEventParent.Get();
        if (GameObject* s = Resources::Instantiate(*prefab, parent ? &parent->transform() : nullptr)) {
            BindEventStarter(*s);
            placedStarterStage = next;
        }
    }
    if (GameObject* old = offeredStarter.Get()) GameObject::Destroy(old);
    // With this cleared, CancelEvent records no left starter after a win, so the next stage's
    // starter can make its offer at once.
    offeredStarter = nullptr;
    if (checkpoint_) checkpoint_->SetActive(false);
    ShowPauseChallenge(false);
    CheckForNextLeague();
    if (resultCo_) StopRoutine(resultCo_);
    resultCo_ = StartRoutine(ResultScreen(true));
}

void ChallengeEvents::FailedEvent() {
    if (run.state != RunState::Failed) return;
    if (resultCo_) StopRoutine(resultCo_);
    resultCo_ = StartRoutine(ResultScreen(false));
}

void ChallengeEvents::CheckForNextLeague() {
    // The qualifier selects the free function; without it the method would call itself. A negative
    // level means there is no new league.
    const int level = dg::CheckForNextLeague();
    if (level < 0) return;
    eventLevel = level;
    if (MenuController* mc = MenuController::current()) {
        mc->eventLevel = level;
        mc->OpenMessage("NEW LEAGUE: " + TheManager::currentLeague(TheManager::currentCup()));
    }
}

// Shows the result for a win or a loss. The buttons are hidden first and appear only after the
// wait, so a press meant for driving cannot skip the screen. A failure ends at Retry and Leave, a
// win goes on to count up the reward.
Routine ChallengeEvents::ResultScreen(bool finished) {
    Show("Dashboard", false);
    Show("Message", false);
    ShowGameplayHud(false);
    ShowDriveControls(false);
    SetCarControl(false);
    Show("Result", true);
    for (const char* p : {"Result/ContinueButton", "Result/RetryButton", "Result/LeaveButton"})
        Show(p, false);
    const EventKind* kind = FindEventKind(run.values.eventType);
    SetText("Result/Title",
            finished ? "CHALLENGE COMPLETE!" : std::string(kind ? kind->failTitle() : "TIME IS UP!"));
    SetText("Result/Reward", finished ? "$0" : "NO REWARD");
    SetText("Result/Time", finished ? "TIME " + ClockText(run.elapsed) : "");
    SetText("Result/Best", finished && run.newBest
                               ? "NEW BEST TIME!"
                               : BestText(run.values.eventType, run.values.eventNo, run.stage));
    co_await WaitForSecondsRealtime{finished ? 1.0f : 2.0f};
    if (!finished) {
        Show("Result/RetryButton", true);
        Show("Result/LeaveButton", true);
        co_return;
    }
    const int reward = run.values.winCash;
    // Only the display counts up, over two seconds of real time: f grows by 0.5 a second, so a
    // reward of 5000 stands at 2500 after one second. A reward of 0 skips the loop.
    for (float f = 0.0f; reward > 0 && f < 1.0f; f += Time::unscaledDeltaTime() * 0.5f) {
        SetText("Result/Reward", "$" + Money(static_cast<int>(std::clamp(f, 0.0f, 1.0f) * reward)));
        co_await NextFrame{};
    }
    // The loop ends without drawing f = 1, so the full amount is written here.
    SetText("Result/Reward", "$" + Money(reward));
    if (MenuController* mc = MenuController::current()) mc->UpdateTopBar();
    Show("Result/ContinueButton", true);
}

// --- after the run ---

void ChallengeEvents::TearDownCourse() {
    Destroy(course_);
    Destroy(checkpoint_);
}

void ChallengeEvents::FinishedContinue() {
    if (run.state != RunState::Won) return;
    CancelEvent();
}

// Starts the failed event again. The course and the marker are kept, and StartRoutine_ sets them
// up anew; only the way to the bet page removes them.
void ChallengeEvents::RetryButton() {
    if (run.state != RunState::Failed) return;
    if (resultCo_) StopRoutine(resultCo_);
    resultCo_ = {};
    Show("Result", false);
    const RetryRoute route = run.Retry(run.checkpointCount);
    if (route == RetryRoute::BetPage) {
        // Too little cash for another stake: the bet page says so instead of a negative balance.
        TearDownCourse();
        Show("Dashboard", false);
        // ActivateAcceptBetParent accepts no state but Offer.
        run.state = RunState::Offer;
        ActivateAcceptBetParent();
        return;
    }
    if (route != RetryRoute::Restarted) return;
    fromRetry = true;
    if (MenuController* mc = MenuController::current()) mc->UpdateTopBar();
    // StartRoutine_ expects stopped time, as it finds it after the bet page, and releases it after
    // its first wait.
    Time::SetTimeScale(0.0f);
    if (eventCo_) StopRoutine(eventCo_);
    eventCo_ = StartRoutine(StartRoutine_());
}

// Gives up a start or run, or closes a result. The three states before a start have their own ways
// out.
void ChallengeEvents::LeaveButton() {
    if (run.state == RunState::FreeRoam || run.state == RunState::Offer || run.state == RunState::Bet) return;
    CancelEvent();
}

// The common way back to free driving, for a win, a loss or a run given up. The routines are
// stopped first so that none wakes up on a course that is gone.
void ChallengeEvents::CancelEvent() {
    if (eventCo_) StopRoutine(eventCo_);
    if (countdownCo_) StopRoutine(countdownCo_);
    if (resultCo_) StopRoutine(resultCo_);
    eventCo_ = countdownCo_ = resultCo_ = {};
    countingDown = false;
    // Called before the course is destroyed and the run is cancelled, while both can still be
    // read.
    if (EventKind* k = FindEventKind(run.values.eventType)) k->TornDown(*this);
    // The car may still stand at this starter; without the note, Offer would put the same
    // challenge up again at once.
    leftStarter_ = offeredStarter;
    Freeze(false);
    TearDownCourse();
    run.Cancel();
    eventMenu = false;
    for (const char* p : {"Offer", "Bet", "CountDown", "Dashboard", "Result", "Message"})
        Show(p, false);
    if (GameObject* starters = TheManager::currentEventParent.Get()) starters->SetActive(true);
    ShowPauseChallenge(false);
    SetCarControl(true);
    ShowDriveControls(true);
    if (MenuController* mc = MenuController::current()) {
        mc->ResetCarInputs();
        mc->UpdateTopBar();
        mc->PointToNearestStarter();
    }
}

// Puts the car on the first starter placement that matches both type and number, at rest. Without
// a match the car stays where it is.
void ChallengeEvents::PlaceCarAtStarter(std::string eventType, std::string eventNo) {
    GameObject* car = TheManager::carObject.Get();
    if (!car) return;
    for (GameObject* o : GameObject::FindGameObjectsWithTag(WorldPlacement::kTag)) {
        const WorldPlacement* wp = o->GetComponent<WorldPlacement>();
        if (!wp || wp->kind != "EventStarter" || wp->label != eventType || wp->id != eventNo) continue;
        car->transform().SetPositionAndRotation(o->transform().position() + Vec3(0.0f, 0.4f, 0.0f),
                                                o->transform().rotation());
        if (auto* rb = car->GetComponent<RigidBody>()) {
            rb->SetVelocity(Vec3(0.0f));
            rb->SetAngularVelocity(Vec3(0.0f));
        }
        if (MenuController* mc = MenuController::current()) mc->CarMovedByGame();
        return;
    }
}

// Places the car the given distance behind the starter, facing it and already moving, so that it
// drives in by itself.
void ChallengeEvents::PlaceCarBeforeStarter(std::string eventType, std::string eventNo, float metres,
                                            float speedKmh) {
    GameObject* car = TheManager::carObject.Get();
    if (!car) return;
    for (GameObject* o : GameObject::FindGameObjectsWithTag(WorldPlacement::kTag)) {
        const WorldPlacement* wp = o->GetComponent<WorldPlacement>();
        if (!wp || wp->kind != "EventStarter" || wp->label != eventType || wp->id != eventNo) continue;
        const Quat rot = o->transform().rotation();
        const Vec3 forward = rot * Vec3(0.0f, 0.0f, 1.0f);
        car->transform().SetPositionAndRotation(
            o->transform().position() - forward * metres + Vec3(0, 0.4f, 0), rot);
        if (auto* rb = car->GetComponent<RigidBody>()) {
            // Metres per second from km/h: 90 / 3.6 = 25.
            rb->SetVelocity(forward * (speedKmh / 3.6f));
            rb->SetAngularVelocity(Vec3(0.0f));
        }
        // Spins the wheels to match the road speed, or they would drag on the car at first. At 90
        // km/h a radius of 0.5 needs 25 / 0.5 = 50 radians per second.
        if (VehicleController* vc = TheManager::drivo_controller.Get())
            for (int i = 0; i < 4; ++i)
                if (WheelCollider* w = vc->wheel(i)) w->SetAngularVelocity(speedKmh / 3.6f / w->radius);
        if (MenuController* mc = MenuController::current()) mc->CarMovedByGame();
        return;
    }
}

void ChallengeEvents::PlaceCarAtCheckpoint() {
    GameObject* car = TheManager::carObject.Get();
    if (!car || !checkpoint_) return;
    car->transform().SetPositionAndRotation(checkpoint_->transform().position() + Vec3(0.0f, 0.4f, 0.0f),
                                            checkpoint_->transform().rotation());
    if (auto* rb = car->GetComponent<RigidBody>()) rb->SetVelocity(Vec3(0.0f));
    if (MenuController* mc = MenuController::current()) mc->CarMovedByGame();
}

// --- markers ---

void EventStarterMarker::OnCarEnter(MenuController& play) {
    // A slot without its course is still offered: the start finds the course missing and charges nothing.
    ChallengeEvents::Of(play).Offer(values, stage, &gameObject());
}

// Only the starter whose offer is showing may withdraw it. If the car enters a second starter
// before leaving the first, the first one's exit must not cancel the newer offer.
void EventStarterMarker::OnCarExit(MenuController& play) {
    ChallengeEvents& e = ChallengeEvents::Of(play);
    if (e.run.state == RunState::Offer && e.offeredStarter.Get() == &gameObject()) e.CancelEventTrigger();
}

void SpeedCameraMarker::OnCarEnter(MenuController& play) {
    if (gate.Enter()) ChallengeEvents::Of(play).SpeedCamera(*this);
}

void SpeedCameraMarker::OnCarExit(MenuController&) {
    gate.Exit();
}

// Judges one pass of a camera. A slow pass shows a panel for a while; a capture pays, places the
// next camera and stops the game until DisableCapturedSpeed. The speed is judged as measured; the
// mile multiplier goes only to the panels.
void ChallengeEvents::SpeedCamera(SpeedCameraMarker& camera) {
    // Cameras watch free driving only.
    if (run.state != RunState::FreeRoam && run.state != RunState::Offer) return;
    const VehicleController* vc = TheManager::drivo_controller.Get();
    const float speed = vc ? vc->speed : 0.0f;
    lastPassSpeed = speed;
    MenuController* mc = MenuController::current();
    const float unit = mc ? mc->mileMultiplier : 1.0f;
    switch (JudgeSpeed(speed, camera.requiredSpeed)) {
        case SpeedPass::Nothing:
            return;
        case SpeedPass::TooSlow:
            SpeedCameraPanels::On(gameObject()).TooSlow(camera, speed, unit);
            // A second slow pass restarts the five seconds, so the first timer cannot hide the new
            // panel early.
            if (tooSlowCo_) StopRoutine(tooSlowCo_);
            tooSlowCo_ = Invoke([this] { DisableTooSlow(); }, 5.0f);
            return;
        case SpeedPass::Captured:
            break;
    }
    const EventValues v = camera.values;
    PaySpeedCamera(v);
    // Read after the payment, so a level stored by it already counts when the next starter is
    // chosen.
    const int next = Prefs::GetInt(LevelKey(v.eventType, v.eventNo));
    placedStarterStage = -1;
    if (auto prefab = Resources::Load<Prefab>(StarterPath(v.eventType, v.eventNo, next))) {
        GameObject* parent = TheManager::currentEventParent.Get();
        if (GameObject* s = Resources::Instantiate(*prefab, parent ? &parent->transform() : nullptr)) {
            // The car is still at the old camera, so the new one starts with its gate unarmed.
            BindEventStarter(*s, false);
            placedStarterStage = next;
            SpeedCameraPanels::On(gameObject()).HoldUntilShotEnds(s);
        }
    }
    CheckForNextLeague();
    speedCaptured = true;
    Time::SetTimeScale(0.0f);
    ShowGameplayHud(false);
    if (mc) {
        mc->EnableCarSounds(false);
        mc->ResetCarInputs();
        mc->UpdateTopBar();
    }
    // The panel shows the cash the capture pays.
    SpeedCameraPanels::On(gameObject()).CaptureShot(camera, speed, unit, v.winCash);
    // Comes last because the panel call above still reads from this camera.
    GameObject::Destroy(&camera.gameObject());
}

// The flag makes a stray call harmless: without it, the time scale would go back to 1 even while
// the bet page holds it at 0.
void ChallengeEvents::DisableCapturedSpeed() {
    if (!speedCaptured) return;
    speedCaptured = false;
    Time::SetTimeScale(1.0f);
    SpeedCameraPanels::On(gameObject()).EndCaptureShot();
    ShowGameplayHud(true);
    if (MenuController* mc = MenuController::current()) mc->EnableCarSounds(true);
}

void ChallengeEvents::DisableTooSlow() {
    Show("TooSlow", false);
}

void CheckpointMarker::OnCarEnter(MenuController& play) {
    ChallengeEvents::Of(play).MoveCheckpointCollider();
}

// Turns a placed starter into a working marker, with its values read from the event's prefab.
// Objects of another kind, or with a ContactMarker already, are left alone. `armed` matters only
// to speed cameras.
void BindEventStarter(GameObject& starter, bool armed) {
    WorldPlacement* wp = starter.GetComponent<WorldPlacement>();
    if (!wp || wp->kind != "EventStarter" || starter.GetComponent<ContactMarker>()) return;
    if (wp->label == "SpeedCamera") {
        auto prefab = Resources::Load<Prefab>("Events/" + std::to_string(wp->amount) + "/SpeedCameras/" +
                                              wp->id + "_SpeedCamera");
        auto props = prefab ? prefab->ReadRootComponent<EventProperties>() : nullptr;
        // Without properties there is no speed to require, so the camera gets no marker at all.
        if (!props) return;
        auto* camera = starter.AddComponent<SpeedCameraMarker>();
        camera->values = props->values();
        // Type and number come from the placement, not the prefab, because the level key and the
        // next starter's path are built from them.
        camera->values.eventType = wp->label;
        camera->values.eventNo = wp->id;
        camera->requiredSpeed = LoweredRequirement(static_cast<float>(props->requiredPointsToComplete),
                                                   Prefs::GetInt(keys::kCurrentEventLevel), wp->id);
        camera->gate.armed = armed;
        return;
    }
    auto* marker = starter.AddComponent<EventStarterMarker>();
    // Filled in before the course is looked up, so each early return below leaves a marker that
    // can still make its offer, with `valid` not set.
    marker->stage = wp->amount;
    marker->values.eventType = wp->label;
    marker->values.eventNo = wp->id;
    const std::string path = CoursePath(wp->label, wp->id, wp->amount);
    if (path.empty()) return;
    auto prefab = Resources::Load<Prefab>(path);
    if (!prefab) return;
    if (auto props = prefab->ReadRootComponent<EventProperties>()) {
        marker->values = props->values();
        marker->values.eventType = wp->label;
        marker->values.eventNo = wp->id;
        marker->valid = true;
    }
}

}  // namespace dg
