/*
 * Runs the street show event: boxes hit by the car change a points tally, and reaching the
 * requirement wins the run. ChallengeEvents drives it through the EventKind calls, from SetUp to
 * TornDown, and events_ is set only between those two. A SmashBox finds the show through current()
 * and reports its points, which Hit adds to the tally, shows on the panel and copies into the
 * reflected fields. The tally is the real state; those fields are copies.
 */
#include "game/events/StreetShow.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/physics/RigidBody.h"
#include "game/core/MoneyFormat.h"
#include "game/events/ChallengeEvents.h"
#include "game/events/EventProperties.h"

namespace dg {
namespace {

// Not owned: set in Awake and cleared in OnDestroy, so it can be null and callers must check.
StreetShow* gCurrent = nullptr;
constexpr Color kGreen{0.3f, 1.0f, 0.35f, 1.0f};
constexpr Color kRed{1.0f, 0.3f, 0.25f, 1.0f};

}  // namespace

StreetShow* StreetShow::current() {
    return gCurrent;
}

void StreetShow::Awake() {
    gCurrent = this;
    SetEventKind("StreetShow", this);
    ShowUiChild(*this, "StreetShow", false);
}

void StreetShow::OnDestroy() {
    // If another show has awakened since, the pointer belongs to that one and must not be cleared.
    if (gCurrent == this) gCurrent = nullptr;
    ClearEventKind(this);
}

void StreetShow::SetUp(ChallengeEvents& events, GameObject& course) {
    events_ = &events;
    // Reset comes before the panel is filled, since the labels, the bar and the mirrored fields
    // below are read from the tally.
    tally.Reset(events.run.values.requiredPointsToComplete);
    // The arena's first checkpoint is the start place; the show has no moving checkpoint.
    if (const CheckPointKeeper* keeper = course.GetComponent<CheckPointKeeper>())
        if (Transform* start = keeper->checkpoint(0)) {
            events.SetStartPlace(start->position(), start->rotation());
            EnterRegionAt(start->position());
        }
    events.UseMovingCheckpoint(false);
    std::vector<SmashBox*> boxes;
    course.GetComponentsInChildren(boxes, true);
    // A retry uses the same arena, so each box must be put back and made countable again.
    for (SmashBox* b : boxes)
        b->Restore();
    UseOwnDashboard(*this, true);
    ShowUiChild(*this, "StreetShow", true);
    // No running clock gives -1, so the next Update is sure to write the label.
    shownClockCentis_ = -1;
    ShowUiChild(*this, "StreetShow/Popup", false);
    SetUiChildText(*this, "StreetShow/Required", money::FormatN0(tally.requiredPointsToComplete));
    SetStreetShowSliderValue();
    Mirror();
}

void StreetShow::Armed(ChallengeEvents& events) {
    // Nothing to reach: the show is won at "GO!".
    if (tally.met()) events.WinRun();
}

void StreetShow::Frame(ChallengeEvents&) {
    // When the tally reports that its popup time is over, the label is hidden and the copies are
    // renewed, as popupOpen has changed too.
    if (tally.Tick(Time::time())) {
        ShowUiChild(*this, "StreetShow/Popup", false);
        Mirror();
    }
}

void StreetShow::Finished(ChallengeEvents&) {
    ShowUiChild(*this, "StreetShow/Popup", false);
}

void StreetShow::TornDown(ChallengeEvents&) {
    ShowUiChild(*this, "StreetShow", false);
    UseOwnDashboard(*this, false);
    tally.burstEndsAt = -1.0f;
    // From here on Update returns early and accepting() is false, so late box contacts no longer
    // score.
    events_ = nullptr;
}

void StreetShow::Update() {
    if (!events_) return;
    // The label is rewritten only when the hundredths change: 12.345 s gives 1234, and a frame
    // that still yields 1234 writes nothing.
    const int centis = static_cast<int>(events_->run.clock * 100.0f);
    if (centis == shownClockCentis_) return;
    shownClockCentis_ = centis;
    SetUiChildText(*this, "StreetShow/Clock", ClockText(events_->run.clock));
}

void StreetShow::StreetShowPointUp(int point) {
    Hit(point);
}

void StreetShow::StreetShowPointDown(int point) {
    // Takes the points as a positive number and turns the sign here; a penalty of 10 becomes
    // Hit(-10).
    Hit(-point);
}

void StreetShow::ExtraTimeSmash() {
    if (events_) events_->ExtraTime();
}

bool StreetShow::accepting() const {
    // Not before "GO!", nor after the win or the time-out.
    return events_ && events_->run.state == RunState::Running &&
           events_->run.values.eventType == "StreetShow";
}

// The common path for gains and losses. The win is tested last, so the panel and the copies
// already hold the final points when WinRun is called. events_ needs no check there, because
// accepting() has made sure of it.
void StreetShow::Hit(int delta) {
    if (!accepting()) return;
    tally.Hit(delta, Time::time());
    ShowUiChild(*this, "StreetShow/Popup", true);
    SetUiChildText(*this, "StreetShow/Popup/Label", SmashText(tally.tempSmashPoints));
    // tempSmashPoints can return to zero when gains and losses cancel out, and zero is drawn red
    // here, while a total of zero is drawn green.
    SetUiChildColor(*this, "StreetShow/Popup/Label", tally.tempSmashPoints > 0 ? kGreen : kRed);
    SetStreetShowSliderValue();
    Mirror();
    if (tally.met()) events_->WinRun();
}

void StreetShow::SetStreetShowSliderValue() {
    SetUiChildFill(*this, "StreetShow/Bar/Fill", tally.bar());
    SetUiChildText(*this, "StreetShow/Points", money::FormatN0(tally.smashPoints));
    SetUiChildColor(*this, "StreetShow/Points", tally.smashPoints < 0 ? kRed : kGreen);
}

// Needed after each change of the tally; otherwise readers of the reflected fields see old values.
void StreetShow::Mirror() {
    smashPoints = tally.smashPoints;
    tempSmashPoints = tally.tempSmashPoints;
    requiredPointsToComplete = tally.requiredPointsToComplete;
    popupOpen = tally.popupOpen();
}

void StreetShow::Reflect() {
    using S = StreetShow;
    TypeBuilder<S>("StreetShow")
        .Field("smashPoints", &S::smashPoints)
        .Field("tempSmashPoints", &S::tempSmashPoints)
        .Field("requiredPointsToComplete", &S::requiredPointsToComplete)
        .Field("popupOpen", &S::popupOpen)
        .Operation("StreetShowPointUp", &S::StreetShowPointUp)
        .Operation("StreetShowPointDown", &S::StreetShowPointDown)
        .Operation("ExtraTimeSmash", &S::ExtraTimeSmash);
}

// --- the boxes ---

void SmashBox::Awake() {
    // Recorded at Awake, before the car can move the box; Restore depends on this pose.
    homePosition_ = transform().position();
    homeRotation_ = transform().rotation();
}

void SmashBox::OnCarEnter(MenuController&) {
    if (hit) return;
    StreetShow* show = StreetShow::current();
    // Tested before hit is set, so a box touched before "GO!" is not used up and can still score
    // later.
    if (!show || !show->accepting()) return;
    hit = true;
    if (penalty)
        show->StreetShowPointDown(point);
    else
        show->StreetShowPointUp(point);
}

void SmashBox::Restore() {
    hit = false;
    transform().SetPositionAndRotation(homePosition_, homeRotation_);
    if (auto* rb = GetComponent<RigidBody>()) {
        // Moving the body does not stop it; without clearing both velocities it would go on
        // sliding or spinning from its home place.
        rb->SetVelocity(Vec3(0.0f));
        rb->SetAngularVelocity(Vec3(0.0f));
    }
}

void SmashBox::Reflect() {
    TypeBuilder<SmashBox>("SmashBox")
        .Field("point", &SmashBox::point)
        .Field("penalty", &SmashBox::penalty)
        .Field("hit", &SmashBox::hit);
}

}  // namespace dg
