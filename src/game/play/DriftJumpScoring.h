#pragma once

#include <array>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace dg {

// What the scoring reads about the car each frame.
struct ScoreFrame {
    float now = 0.0f;  // game time, seconds
    Vec3 carPosition{0.0f};
    bool drifting = false;           // the vehicle controller's drift flag
    bool grounded = true;            // all four wheels down since the last landing
    bool firstTimeGrounded = false;  // the car has stood on its four wheels once
    bool touched = false;            // the car hit something since it took off
};

enum class ScoreType { None, Jump, Drift };

// Drift and jump scoring of the play scene, apart from the engine so it runs in tests: the metres of the
// current drift or jump, the pop-up's tier, the cash bonus and its payment one second after it ends.
// Everything is kept in place (no allocation per frame); the HUD reads the state and shows it.
class DriftJumpScoring {
  public:
    // --- state the HUD and the events read ---
    float scoreToShow = 0.0f;  // metres of the current drift (already multiplied)
    float jumpScore = 0.0f;    // straight-line metres from take-off to the car now
    bool driftActivated = false;
    bool jumpActivated = false;
    ScoreType scoreType = ScoreType::None;
    float driftMultiplier = 1.0f;
    Vec3 jumpedPoint{0.0f};
    Vec3 prevDriftPoint{0.0f};
    bool resetingCar = false;
    bool collidedDrifting = false;
    bool cashBonusActive = false;
    float bonusStartedScore = 0.0f;
    int bonusCashTemp = 0;
    bool popupShown = false;
    std::string_view tierText = "DRIFT";
    Color tierColor = Color::White();
    Color scoreColor = Color::White();
    float driftKM = 0.0f;
    float jumpKM = 0.0f;
    float lastJumpMetres = 0.0f;  // length of the last finished jump
    // Drift challenge hooks: in a challenge a wrong-way run scores nothing, and each finished drift adds up.
    bool driftEventMode = false;
    bool wrongWay = false;
    float currentDriftPoints = 0.0f;

    // --- what happened in the last frame, for the HUD's animations and sounds ---
    struct Events {
        bool popupStarted = false;   // the pop-up appeared: replay its scale animation
        bool bonusStarted = false;   // the bonus display appeared
        bool bonusEnded = false;     // the bonus stopped growing: replay its move and fade
        bool bonusLost = false;      // the bonus was lost unpaid: hide it
        bool lost = false;           // "LOST!": play the small crash
        bool driftFinished = false;  // a drift ended (the drift setting may be cleared)
    };
    Events events;

    // One frame of scoring; returns the cash that fell due in it (bonuses that ended a second ago).
    int Frame(const ScoreFrame& f);

    // The car left the ground at `point`.
    void TookOff(const Vec3& point);
    // The car stands on all four wheels again: a reset is over.
    void Landed();
    // The car hit something during a drift: the drift and its bonus are lost, unpaid.
    void CollidedCar(float now);
    // The game moved the car (reset, restart zone, event placement): any jump or drift ends unpaid.
    void CarMovedByGame();
    // A double-score pick-up.
    void DoubleScore();
    // A cash-bonus area of the world: pays the drift metres gained inside it.
    void CashBonusAreaEnter();
    void CashBonusAreaExit(float now);
    // Ends the drift score now (an event's finish line); pays the bonus a second later.
    void FinishedScore(float now);

    // Bonuses ended and not yet paid (their cash), for saving when the scene is left early.
    int PendingCash() const;
    // Pays every pending bonus now (the scene is being left).
    int TakeAllPending();

  private:
    void JumpedScore();
    void DriftingScore();
    void StartedScore();
    void FinishedJumpScore(float now);
    void ExitCashBonus(float now);
    void ApplyTier(bool drift);

    static constexpr int kMaxChecks = 512;
    static constexpr int kMaxPayouts = 8;
    std::array<float, kMaxChecks> checks_{};  // due times of end-of-drift checks, oldest first (a ring)
    int checkHead_ = 0;
    int checkCount_ = 0;
    struct Payout {
        float due = 0.0f;
        int cash = 0;
    };
    std::array<Payout, kMaxPayouts> payouts_{};
    int payoutCount_ = 0;
    float collidedUntil_ = 0.0f;
};

}  // namespace dg
