/*
 * Fills the type registry with the events' component types and makes their actions callable by
 * name on the play controller. The Reflect functions describe each type's fields and operations;
 * RegisterWithPlay then appends entries to the MenuController type that take a controller and
 * forward to the ChallengeEvents belonging to it. RegisterEventTypes runs these steps and ends by
 * replacing the factory of WorldPlacement, so that a placement created through the registry is a
 * StarterPlacement, which binds an event starter to its event when it starts.
 */
#include "game/events/RegisterEventTypes.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "game/events/ChallengeEvents.h"
#include "game/events/EventProperties.h"
#include "game/events/EventSounds.h"
#include "game/events/Parkour.h"
#include "game/events/RegisterPointEventTypes.h"
#include "game/events/SpeedCameraPanels.h"
#include "game/play/MenuController.h"
#include "game/play/WorldPlacement.h"

namespace dg {
namespace {

// A world placement that, when it is an event starter, takes its event as the scene starts.
class StarterPlacement final : public WorldPlacement {
  public:
    // This override does not call a base Start, so work added to one would not run for placements
    // made by the registry. Without a current play controller the starter is still bound; only the
    // ChallengeEvents lookup is skipped, and its result is not used here.
    void Start() override {
        if (kind != "EventStarter") return;
        BindEventStarter(gameObject());
        if (MenuController* play = MenuController::current()) ChallengeEvents::Of(*play);
    }
};

}  // namespace

void ChallengeEvents::Reflect() {
    using C = ChallengeEvents;
    // The strings are the names under which members are looked up, separate from the C++ names.
    // Renaming a member in C++ is harmless as long as its string stays the same.
    TypeBuilder<C>("ChallengeEvents")
        .Field("eventMenu", &C::eventMenu)
        .Field("fromRetry", &C::fromRetry)
        .Field("countingDown", &C::countingDown)
        .Field("countDownText", &C::countDownText)
        .Field("eventLevel", &C::eventLevel)
        .Field("viewBlurred", &C::viewBlurred)
        .Field("speedCaptured", &C::speedCaptured)
        .Field("lastPassSpeed", &C::lastPassSpeed)
        .Operation("DisableCapturedSpeed", &C::DisableCapturedSpeed)
        .Operation("DisableTooSlow", &C::DisableTooSlow)
        .Operation("PlaceCarBeforeStarter", &C::PlaceCarBeforeStarter)
        .Field("state", &C::state)
        .Field("clock", &C::clock)
        .Field("currentCheckpoint", &C::currentCheckpoint)
        .Field("placedStarterStage", &C::placedStarterStage)
        .Operation("stateNumber", &C::stateNumber)
        .Operation("ActivateEventTriggerParent", &C::ActivateEventTriggerParent)
        .Operation("CancelEventTrigger", &C::CancelEventTrigger)
        .Operation("ActivateAcceptBetParent", &C::ActivateAcceptBetParent)
        .Operation("DisableAcceptBetParent", &C::DisableAcceptBetParent)
        .Operation("StartEvent", &C::StartEvent)
        .Operation("FinishedContinue", &C::FinishedContinue)
        .Operation("RetryButton", &C::RetryButton)
        .Operation("LeaveButton", &C::LeaveButton)
        .Operation("ExtraTime", &C::ExtraTime)
        .Operation("CheckForNextLeague", &C::CheckForNextLeague)
        .Operation("PlaceCarAtStarter", &C::PlaceCarAtStarter)
        .Operation("PlaceCarAtCheckpoint", &C::PlaceCarAtCheckpoint)
        .Operation("MoveCheckpointCollider", &C::MoveCheckpointCollider)
        .Operation("eventBoostDiamond", &C::eventBoostDiamond)
        .Field("pauseChallenge", &C::pauseChallenge)
        .Operation("ResumeChallenge", &C::ResumeChallenge)
        .Operation("LeaveChallengeFromPause", &C::LeaveChallengeFromPause);
}

void EventStarterMarker::Reflect() {
    TypeBuilder<EventStarterMarker>("EventStarterMarker").Field("stage", &EventStarterMarker::stage);
}

void SpeedCameraMarker::Reflect() {
    TypeBuilder<SpeedCameraMarker>("SpeedCameraMarker")
        .Field("requiredSpeed", &SpeedCameraMarker::requiredSpeed);
}

void CheckpointMarker::Reflect() {
    // No field is exposed; the builder only makes the type known under its name.
    TypeBuilder<CheckpointMarker>("CheckpointMarker");
}

void ChallengeEvents::RegisterWithPlay() {
    TypeInfo& play = TypeRegistry::GetOrAdd("MenuController", typeid(MenuController));
    // A name that already has an operation is left alone. Calling this twice therefore adds no
    // duplicates, and an operation the controller registered earlier under the same name keeps
    // precedence.
    auto add = [&play](const char* name, void (ChallengeEvents::*fn)()) {
        if (play.FindOperation(name)) return;
        play.operations.push_back(
            {name, false, {}, ValueKind::None, [fn](void* target, std::span<const Value>) {
                 // The target arrives as a void pointer to a Component, so it must go back through
                 // Component before the downcast. Casting straight to MenuController could give a
                 // wrong address if Component is not its first base.
                 auto* mc = static_cast<MenuController*>(static_cast<Component*>(target));
                 (ChallengeEvents::Of(*mc).*fn)();
                 // An empty Value goes with the ValueKind::None declared as the result.
                 return Value{};
             }});
    };
    add("ActivateEventTriggerParent", &ChallengeEvents::ActivateEventTriggerParent);
    add("CancelEventTrigger", &ChallengeEvents::CancelEventTrigger);
    add("ActivateAcceptBetParent", &ChallengeEvents::ActivateAcceptBetParent);
    add("DisableAcceptBetParent", &ChallengeEvents::DisableAcceptBetParent);
    add("StartEvent", &ChallengeEvents::StartEvent);
    add("MoveCheckpointCollider", &ChallengeEvents::MoveCheckpointCollider);
    add("FinishedContinue", &ChallengeEvents::FinishedContinue);
    add("RetryButton", &ChallengeEvents::RetryButton);
    add("LeaveButton", &ChallengeEvents::LeaveButton);
    add("ExtraTime", &ChallengeEvents::ExtraTime);
    add("CheckForNextLeague", &ChallengeEvents::CheckForNextLeague);
    add("ResumeChallenge", &ChallengeEvents::ResumeChallenge);
    add("LeaveChallengeFromPause", &ChallengeEvents::LeaveChallengeFromPause);
}

void RegisterEventTypes() {
    EventProperties::Reflect();
    CheckPointKeeper::Reflect();
    ChallengeEvents::Reflect();
    EventStarterMarker::Reflect();
    CheckpointMarker::Reflect();
    SpeedCameraMarker::Reflect();
    EventSounds::Reflect();
    SpeedCameraPanels::Reflect();
    ChallengeEvents::RegisterWithPlay();
    Parkour::Reflect();
    ParkourFallMarker::Reflect();
    Parkour::RegisterWithPlay();
    RegisterPointEventTypes();
    // Starters are world placements; the events give them their meaning.
    WorldPlacement::Reflect();
    // The factory is assigned after WorldPlacement::Reflect, so nothing that Reflect stores in
    // this entry can overwrite it.
    TypeInfo& placement = TypeRegistry::GetOrAdd("WorldPlacement", typeid(WorldPlacement));
    // The type keeps the name WorldPlacement while the object built is the derived class, so
    // whoever creates placements by that name need not know StarterPlacement.
    placement.create = [] { return std::unique_ptr<Component>(std::make_unique<StarterPlacement>()); };
}

}  // namespace dg
