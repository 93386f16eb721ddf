#pragma once

#include "engine/core/Component.h"
#include "game/events/EventKind.h"
#include "game/events/PointRules.h"

namespace dg {

class DriftJumpScoring;

// The drift run ("DRIFT-X"): the play scene's drift measure counts the metres, and the run is won when they
// reach the requirement, against the clock (timed) or by the last of a line of checkpoints (checkpoint mode,
// with the wrong-way watch). A double drift counts metres twice for ten seconds for one diamond. It sits on
// the events' UI with its panel ("DriftRun") under it.
class DriftRun final : public Component, public EventKind {
  public:
    WrongWayWatch watch;
    DoubleDriftTimer doubleDrift;
    // For scripts: the run as of the last frame.
    float currentDriftPoints = 0.0f;
    int requiredPointsToComplete = 0;
    bool checkpointMode = false;
    bool wrongWay = false;
    float driftMultiplier = 1.0f;
    float distanceFromCheckpoint = 0.0f;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void DoubleDrift();

    // --- EventKind ---
    void SetUp(ChallengeEvents& events, GameObject& course) override;
    void Armed(ChallengeEvents& events) override;
    void Frame(ChallengeEvents& events) override;
    bool Checkpoint(ChallengeEvents& events) override;
    void Finished(ChallengeEvents& events) override;
    void TornDown(ChallengeEvents& events) override;
    std::string_view failTitle() const override;

    static void Reflect();

  private:
    void SetDriftExtremeDashboard();
    void SetWrongWay(bool on);
    void EndDriftModes();
    DriftJumpScoring* scoring() const;
    ChallengeEvents* events_ = nullptr;
    bool modesOn_ = false;
    int shownClockCentis_ = -1;
    int shownCheckpoint_ = -1;
    float seenPoints_ = 0.0f;
};

}  // namespace dg
