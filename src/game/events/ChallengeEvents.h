#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "game/events/EventRun.h"
#include "game/events/SpeedCameraRules.h"
#include "game/play/ContactMarker.h"

namespace dg {

class GameObject;
class Transform;
class UiLabel;
class UiButton;
class MenuController;
class EventProperties;

// The staked events of the play scene as a capability of the play controller: the offer panel, the bet
// page, the count-down, the run (checkpoints and clock), the result screen, retry and leave. It sits on
// the controller's object with its UI ("Events/EventUi") under it; the controller's operation names
// (StartEvent, RetryButton ...) reach it.
class ChallengeEvents : public Component {
  public:
    EventRun run;
    // The event offered: its values were copied from the starter the car entered.
    EventValues offered;
    int offeredStage = 0;
    Ref<GameObject> offeredStarter;
    bool eventMenu = false;
    bool fromRetry = false;
    bool countingDown = false;
    std::string countDownText;
    int eventLevel = 0;
    bool viewBlurred = false;
    bool speedCaptured = false;
    float lastPassSpeed = 0.0f;
    // The run as of the last frame, for scripts: "FreeRoam", "Offer", "Bet", "Starting", "Running", "Won",
    // "Failed"; the clock and the checkpoint aimed at.
    std::string state = "FreeRoam";
    float clock = 0.0f;
    int currentCheckpoint = 0;
    // The stage of the starter the last win placed in its slot; -1 when the slot had no further stage.
    int placedStarterStage = -1;

    static ChallengeEvents* current();
    // The controller's events capability, made on first use.
    static ChallengeEvents& Of(MenuController& play);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The car met a starter (the contact layer's entry).
    void Offer(const EventValues& values, int stage, GameObject* starter);
    void ActivateEventTriggerParent();
    void CancelEventTrigger();
    void ActivateAcceptBetParent();
    void DisableAcceptBetParent();
    void StartEvent();
    void MoveCheckpointCollider();
    void FailedEvent();
    void FinishedContinue();
    void RetryButton();
    void LeaveButton();
    void ExtraTime();
    void CheckForNextLeague();
    int eventBoostDiamond() const { return 1; }
    // Development and scripts: puts the car on the starter of a slot, as if driven there.
    void PlaceCarAtStarter(std::string eventType, std::string eventNo);
    // Development and scripts: the car runs at a starter from `metres` behind it at `speedKmh`.
    void PlaceCarBeforeStarter(std::string eventType, std::string eventNo, float metres, float speedKmh);
    // Development and scripts: the car drives through the current checkpoint.
    void PlaceCarAtCheckpoint();
    // The car passed a speed camera at its current speed.
    void SpeedCamera(class SpeedCameraMarker& camera);
    void DisableCapturedSpeed();
    void DisableTooSlow();
    int stateNumber() const { return static_cast<int>(run.state); }
    // The pause menu's challenge section (shown while a run is set up or runs): resume, or leave at the
    // cost it states.
    bool pauseChallenge = false;
    void ShowPauseChallenge(bool on);
    void ResumeChallenge();
    void LeaveChallengeFromPause();
    static std::string LeaveCostText(const EventValues& v, bool zeroLose);

    // --- for the kinds' rules (EventKind) ---
    // Pays the win while the run is on and opens the won result screen.
    void WinRun();
    // Fails the run now and opens the failed result screen.
    void FailRun();
    // The car starts here instead of on the starter (set up by the kind, before the car is placed).
    void SetStartPlace(const Vec3& position, const Quat& rotation);
    // The run follows a moving checkpoint made from `prefab`, or has none.
    void UseMovingCheckpoint(bool on, const char* prefab = "Events/CheckpointCollider");
    GameObject* movingCheckpoint() const { return checkpoint_; }
    // Puts the moving checkpoint on the run's current checkpoint of the course.
    void PlaceCheckpoint();

    static void Reflect();
    // Adds the events' operations to the play controller's names.
    static void RegisterWithPlay();

  private:
    Routine StartRoutine_();
    Routine CountDownChallenge();
    Routine ResultScreen(bool finished);
    Routine LeaveChallenge();
    void RunFrame();
    void FinishedEvent();
    void CancelEvent();
    void TearDownCourse();
    void PlaceCarOnStart();
    void ShowRunHud();
    void Freeze(bool frozen);
    void SetCarControl(bool on);
    GameObject* Ui(const char* path) const;
    UiLabel* Label(const char* path) const;
    void Show(const char* path, bool on) const;
    void SetText(const char* path, const std::string& text) const;

    static constexpr float kOfferAgainMetres = 12.0f;
    GameObject* ui_ = nullptr;
    Ref<GameObject> leftStarter_;
    GameObject* course_ = nullptr;
    GameObject* checkpoint_ = nullptr;
    Vec3 startPosition_{0.0f};
    Quat startRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    RoutineHandle eventCo_;
    RoutineHandle countdownCo_;
    RoutineHandle resultCo_;
    RoutineHandle tooSlowCo_;
    int shownClockCentis_ = -1;
    bool usesCheckpoint_ = true;
    const char* checkpointPrefab_ = "Events/CheckpointCollider";
};

// The trigger of an event starter placed by the world: entering it offers the event.
class EventStarterMarker final : public ContactMarker {
  public:
    EventValues values;
    int stage = 0;
    bool valid = false;
    void OnCarEnter(MenuController& play) override;
    void OnCarExit(MenuController& play) override;
    MinimapIcon minimapIcon() const override { return MinimapIcon::Starter; }
    static void Reflect();
};

// A speed camera by the road: passing it fast enough pays without a bet.
class SpeedCameraMarker final : public ContactMarker {
  public:
    EventValues values;
    float requiredSpeed = 0.0f;
    PassGate gate;
    void OnCarEnter(MenuController& play) override;
    void OnCarExit(MenuController& play) override;
    MinimapIcon minimapIcon() const override { return MinimapIcon::Starter; }
    static void Reflect();
};

// The moving checkpoint of a run.
class CheckpointMarker final : public ContactMarker {
  public:
    void OnCarEnter(MenuController& play) override;
    MinimapIcon minimapIcon() const override { return MinimapIcon::Checkpoint; }
    static void Reflect();
};

// Gives every world starter its event: the stage's values from the course the event generator wrote.
// A starter placed by a capture waits for the car to leave before it counts a pass.
void BindEventStarter(GameObject& starter, bool armed = true);

}  // namespace dg
