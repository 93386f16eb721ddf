/*
 * Runs the rules of the "DriftExtreme" event on top of the shared event life. The metres come from
 * the play controller's scoring object: SetUp zeroes it and switches it to event mode, Armed turns
 * on the global drift modes, and Frame then passes it the multiplier and watches its total. A
 * timed run is won in Frame as soon as the total meets the requirement, while a checkpoint run is
 * judged in Checkpoint at the last one. EndDriftModes undoes the shared flags on a win, a
 * tear-down or destruction.
 */
#include "game/events/DriftRun.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/prefs/Prefs.h"
#include "engine/vehicle/VehicleController.h"
#include "game/core/MoneyFormat.h"
#include "game/core/ProfileKeys.h"
#include "game/core/TheManager.h"
#include "game/events/ChallengeEvents.h"
#include "game/events/EventProperties.h"
#include "game/play/MenuController.h"

namespace dg {
namespace {

constexpr Color kGreen{0.3f, 1.0f, 0.35f, 1.0f};
constexpr Color kRed{1.0f, 0.3f, 0.25f, 1.0f};

}  // namespace

// Registering under this type is what lets FindEventKind return this object. The panel stays
// hidden until SetUp shows it.
void DriftRun::Awake() {
    SetEventKind("DriftExtreme", this);
    ShowUiChild(*this, "DriftRun", false);
}

// Ends the modes first so that the global drift flags do not outlive the component, then drops the
// registry entry so that no later lookup returns a dead pointer.
void DriftRun::OnDestroy() {
    EndDriftModes();
    ClearEventKind(this);
}

// Writes the checkpoint or clock label while events_ is set, that is from SetUp to TornDown. The
// last shown value is kept, so the text is built only when it changes.
void DriftRun::Update() {
    if (!events_) return;
    // The metres go on counting after a time-out (they pay nothing then), so the player sees them.
    if (const DriftJumpScoring* s = scoring(); s && s->driftEventMode)
        currentDriftPoints = s->currentDriftPoints;
    const EventRun& run = events_->run;
    if (checkpointMode) {
        if (run.currentCheckpoint == shownCheckpoint_) return;
        shownCheckpoint_ = run.currentCheckpoint;
        // The index equals the number of checkpoints already passed, so a run of 5 begins with
        // "CHECKPOINT 0 / 5".
        SetUiChildText(*this, "DriftRun/Checkpoints",
                       "CHECKPOINT " + std::to_string(run.currentCheckpoint) + " / " +
                           std::to_string(run.checkpointCount));
        return;
    }
    // Compares whole hundredths, the finest step ClockText shows: 12.345 s becomes 1234, and the
    // label waits until that number changes.
    const int centis = static_cast<int>(run.clock * 100.0f);
    if (centis == shownClockCentis_) return;
    shownClockCentis_ = centis;
    SetUiChildText(*this, "DriftRun/Clock", ClockText(run.clock));
}

// The pointer leads into the controller, so callers fetch it anew instead of keeping it, and each
// must allow for null when there is no controller.
DriftJumpScoring* DriftRun::scoring() const {
    MenuController* mc = MenuController::current();
    return mc ? &mc->scoring : nullptr;
}

// Clears what an earlier run may have left in this object and in the scoring, then picks the start
// by mode: a checkpoint run keeps the starter's place, a timed one moves to the course's
// checkpoint 0 if it has one.
void DriftRun::SetUp(ChallengeEvents& events, GameObject& course) {
    events_ = &events;
    const EventValues& v = events.run.values;
    checkpointMode = v.driftCheckpointMode;
    requiredPointsToComplete = v.requiredPointsToComplete;
    currentDriftPoints = 0.0f;
    // Must match the zero written to the scoring below; otherwise the first Frame would take the
    // difference for a drift that just ended.
    seenPoints_ = 0.0f;
    watch.Reset();
    doubleDrift = {};
    driftMultiplier = 1.0f;
    if (DriftJumpScoring* s = scoring()) {
        s->driftEventMode = true;
        s->currentDriftPoints = 0.0f;
        s->wrongWay = false;
        s->driftMultiplier = 1.0f;
    }
    if (checkpointMode) {
        // From the starter along the course's checkpoints, without a clock.
        events.UseMovingCheckpoint(true, "Events/DriftCheckpoint");
    } else {
        if (const CheckPointKeeper* keeper = course.GetComponent<CheckPointKeeper>())
            if (Transform* start = keeper->checkpoint(0)) {
                events.SetStartPlace(start->position(), start->rotation());
                EnterRegionAt(start->position());
            }
        events.UseMovingCheckpoint(false);
    }
    UseOwnDashboard(*this, true);
    ShowUiChild(*this, "DriftRun", true);
    ShowUiChild(*this, "DriftRun/Clock", !checkpointMode);
    ShowUiChild(*this, "DriftRun/Checkpoints", checkpointMode);
    // No real clock or checkpoint index gives -1, so the next Update is sure to write the label.
    shownClockCentis_ = -1;
    shownCheckpoint_ = -1;
    ShowUiChild(*this, "DriftRun/WrongWay", false);
    ShowUiChild(*this, "DriftRun/DoubleDriftButton", false);
    ShowUiChild(*this, "DriftRun/DoubleDrift", false);
    SetUiChildText(*this, "DriftRun/Required", money::FormatN0(requiredPointsToComplete) + " m");
    SetWrongWay(false);
    SetDriftExtremeDashboard();
}

void DriftRun::Armed(ChallengeEvents& events) {
    // No extra time in a drift run: its boost is the double drift.
    ShowUiChild(*this, "Dashboard/ExtraTimeButton", false);
    // DoubleDrift refuses unless the run is Running, so its button appears only now and not in
    // SetUp.
    ShowUiChild(*this, "DriftRun/DoubleDriftButton", true);
    TheManager::driftExtremeMode = true;
    TheManager::driftMode = true;
    // Remembers that this object set the global flags, so that EndDriftModes resets them only
    // after a run that got this far.
    modesOn_ = true;
    // Called after the flags are set, and again in EndDriftModes after they are cleared, so that
    // the wheels are set up again at each change of mode.
    if (VehicleController* vc = TheManager::drivo_controller.Get()) vc->ApplyWheelSettings();
    // Nothing to reach: won at "GO!".
    if (RequirementMet(0.0f, requiredPointsToComplete)) events.WinRun();
}

// Settles the double drift first, so the scoring gets this frame's multiplier, then checks the
// direction of travel, and last looks for newly counted metres.
void DriftRun::Frame(ChallengeEvents& events) {
    DriftJumpScoring* s = scoring();
    if (!s) return;
    const float now = Time::time();
    if (doubleDrift.Tick(now)) {
        ShowUiChild(*this, "DriftRun/DoubleDrift", false);
        ShowUiChild(*this, "DriftRun/DoubleDriftButton", true);
    }
    if (doubleDrift.active()) SetUiChildFill(*this, "DriftRun/DoubleDrift/Bar/Fill", doubleDrift.bar(now));
    driftMultiplier = doubleDrift.multiplier();
    s->driftMultiplier = driftMultiplier;
    if (checkpointMode) {
        const GameObject* car = TheManager::carObject.Get();
        const GameObject* target = events.movingCheckpoint();
        if (car && target) {
            switch (watch.Frame(car->transform().position(), target->transform().position())) {
                case WrongWayWatch::Change::Started:
                    // The drift so far still counts; from here on nothing does.
                    if (MenuController* mc = MenuController::current()) {
                        mc->FinishedScore();
                        mc->DisableScorePopup();
                    }
                    SetWrongWay(true);
                    break;
                case WrongWayWatch::Change::Cleared:
                    SetWrongWay(false);
                    break;
                case WrongWayWatch::Change::None:
                    break;
            }
            distanceFromCheckpoint = watch.distanceFromCheckpoint;
        }
    }
    // Tests for any difference rather than a rise, because the total can also fall; the dashboard
    // has a colour for values below zero.
    if (s->currentDriftPoints != seenPoints_) {
        // A drift ended: its metres are in.
        seenPoints_ = s->currentDriftPoints;
        currentDriftPoints = seenPoints_;
        SetDriftExtremeDashboard();
        // A checkpoint run does not win here even with enough metres; it still has to reach its
        // last checkpoint.
        if (!checkpointMode && RequirementMet(currentDriftPoints, requiredPointsToComplete)) events.WinRun();
    }
}

// Returns true on every path, so the caller treats the checkpoint as dealt with even when nothing
// happened.
bool DriftRun::Checkpoint(ChallengeEvents& events) {
    EventRun& run = events.run;
    if (run.state != RunState::Running) return true;
    if (!checkpointMode) return true;
    // The distances watched so far belong to the checkpoint just reached and say nothing about the
    // next one.
    watch.Reset();
    SetWrongWay(false);
    // With 5 checkpoints, indexes 0 to 3 move on to the next one and index 4 ends the run.
    if (run.currentCheckpoint + 1 >= run.checkpointCount) {
        // The last checkpoint: the drift in progress counts first.
        if (MenuController* mc = MenuController::current()) mc->FinishedScore();
        if (const DriftJumpScoring* s = scoring()) currentDriftPoints = s->currentDriftPoints;
        SetDriftExtremeDashboard();
        if (RequirementMet(currentDriftPoints, requiredPointsToComplete))
            events.WinRun();
        else
            events.FailRun();
        return true;
    }
    ++run.currentCheckpoint;
    events.PlaceCheckpoint();
    return true;
}

// Leaves the panel and events_ in place, so the final figures stay visible until TornDown.
void DriftRun::Finished(ChallengeEvents&) {
    EndDriftModes();
    ShowUiChild(*this, "DriftRun/WrongWay", false);
    ShowUiChild(*this, "DriftRun/DoubleDriftButton", false);
    ShowUiChild(*this, "DriftRun/DoubleDrift", false);
}

// Also covers runs that never reached Finished. Clearing events_ stops Update and makes
// DoubleDrift refuse.
void DriftRun::TornDown(ChallengeEvents&) {
    EndDriftModes();
    ShowUiChild(*this, "DriftRun", false);
    UseOwnDashboard(*this, false);
    events_ = nullptr;
}

// A checkpoint run has no clock, so it can only fall short of metres.
std::string_view DriftRun::failTitle() const {
    return checkpointMode ? "NOT ENOUGH DRIFT!" : "TIME IS UP!";
}

// Refuses while one is already active, so a second press cannot spend another diamond. The diamond
// is taken only after all the checks have passed.
void DriftRun::DoubleDrift() {
    if (!events_ || events_->run.state != RunState::Running || doubleDrift.active()) return;
    MenuController* mc = MenuController::current();
    if (Prefs::GetInt(keys::kDiamond) < events_->eventBoostDiamond()) {
        if (mc) mc->OpenMessage("YOU NEED A DIAMOND FOR A DOUBLE DRIFT");
        return;
    }
    Prefs::SetInt(keys::kDiamond, Prefs::GetInt(keys::kDiamond) - events_->eventBoostDiamond());
    doubleDrift.Start(Time::time());
    driftMultiplier = doubleDrift.multiplier();
    // Passed on at once, so the scoring does not have to wait for the next Frame.
    if (DriftJumpScoring* s = scoring()) s->driftMultiplier = driftMultiplier;
    ShowUiChild(*this, "DriftRun/DoubleDriftButton", false);
    ShowUiChild(*this, "DriftRun/DoubleDrift", true);
    SetUiChildFill(*this, "DriftRun/DoubleDrift/Bar/Fill", 1.0f);
    if (mc) mc->UpdateTopBar();
}

// The cast drops the fraction, so 1234.9 metres are shown as 1234; exactly zero counts as green.
void DriftRun::SetDriftExtremeDashboard() {
    SetUiChildFill(*this, "DriftRun/Bar/Fill", RequirementBar(currentDriftPoints, requiredPointsToComplete));
    SetUiChildText(*this, "DriftRun/Points", money::FormatN0(static_cast<int>(currentDriftPoints)));
    SetUiChildColor(*this, "DriftRun/Points", currentDriftPoints >= 0.0f ? kGreen : kRed);
}

// Keeps the script field, the scoring's flag and the warning in step; change the state during a
// run through here, not through the field.
void DriftRun::SetWrongWay(bool on) {
    wrongWay = on;
    if (DriftJumpScoring* s = scoring()) s->wrongWay = on;
    ShowUiChild(*this, "DriftRun/WrongWay", on);
}

// May be called repeatedly: Finished, TornDown and OnDestroy all use it. The scoring's total is
// left alone, so the result remains readable.
void DriftRun::EndDriftModes() {
    doubleDrift = {};
    driftMultiplier = 1.0f;
    wrongWay = false;
    if (DriftJumpScoring* s = scoring()) {
        s->driftEventMode = false;
        s->wrongWay = false;
        s->driftMultiplier = 1.0f;
    }
    // A run cancelled during the count-down never switched the global modes on, so they and the
    // wheels are left as they are.
    if (!modesOn_) return;
    modesOn_ = false;
    TheManager::driftExtremeMode = false;
    TheManager::driftMode = false;
    if (VehicleController* vc = TheManager::drivo_controller.Get()) vc->ApplyWheelSettings();
}

void DriftRun::Reflect() {
    using D = DriftRun;
    TypeBuilder<D>("DriftRun")
        .Field("currentDriftPoints", &D::currentDriftPoints)
        .Field("requiredPointsToComplete", &D::requiredPointsToComplete)
        .Field("checkpointMode", &D::checkpointMode)
        .Field("wrongWay", &D::wrongWay)
        .Field("driftMultiplier", &D::driftMultiplier)
        .Field("distanceFromCheckpoint", &D::distanceFromCheckpoint)
        .Operation("DoubleDrift", &D::DoubleDrift);
}

}  // namespace dg
