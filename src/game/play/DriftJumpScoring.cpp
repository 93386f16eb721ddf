#include "game/play/DriftJumpScoring.h"

#include <algorithm>

#include "game/play/ScoreRules.h"

namespace dg {

namespace {
constexpr Color kLostRed{1, 0, 0, 1};
constexpr float kEndCheckDelay = 1.0f;
constexpr float kPayoutDelay = 1.0f;
}  // namespace

int DriftJumpScoring::Frame(const ScoreFrame& f) {
    events = {};

    // 1. In the air: the straight line from take-off (a drift blocks jump scoring).
    if (!f.grounded && f.firstTimeGrounded && !f.touched && !resetingCar && !driftActivated) {
        jumpScore = glm::distance(jumpedPoint, f.carPosition);
        JumpedScore();
        jumpActivated = true;
        scoreType = ScoreType::Jump;
        if (jumpScore > 5.0f && !popupShown) StartedScore();
    }
    // 2. Landed.
    if (jumpActivated && !driftActivated && f.grounded) {
        FinishedJumpScore(f.now);
        jumpActivated = false;
    }
    // 3. Drifting: the path driven while drifting, sampled once a frame.
    if (f.drifting && !jumpActivated) {
        if (!driftActivated) {
            prevDriftPoint = f.carPosition;
            driftActivated = true;
        }
        scoreToShow += glm::distance(prevDriftPoint, f.carPosition) * driftMultiplier;
        prevDriftPoint = f.carPosition;
        if (driftEventMode && wrongWay) {
            scoreToShow = 0.0f;
        } else if (scoreToShow > 3.0f && !popupShown) {
            StartedScore();
            scoreType = ScoreType::Drift;
        }
        DriftingScore();
    }
    // 4. End of a drift: every frame off the drift asks again a second later; the first check that finds
    // the car still not drifting ends it.
    while (checkCount_ > 0 && checks_[static_cast<size_t>(checkHead_)] <= f.now) {
        checkHead_ = (checkHead_ + 1) % kMaxChecks;
        --checkCount_;
        if (!f.drifting && driftActivated) {
            FinishedScore(f.now);
            driftActivated = false;
            events.driftFinished = true;
            checkCount_ = 0;
        }
    }
    if (!f.drifting && driftActivated && checkCount_ < kMaxChecks) {
        checks_[static_cast<size_t>((checkHead_ + checkCount_) % kMaxChecks)] = f.now + kEndCheckDelay;
        ++checkCount_;
    }
    // A lost drift keeps its "LOST!" up for a second.
    if (collidedDrifting && f.now >= collidedUntil_) {
        collidedDrifting = false;
        popupShown = false;
    }
    // 5. Nothing left to show.
    if (!collidedDrifting && scoreToShow < 2.0f && jumpScore < 3.0f) popupShown = false;
    // 6. The running bonus follows the score.
    if (cashBonusActive) {
        bonusCashTemp = scoreType == ScoreType::Jump ? score::JumpBonusCash(jumpScore)
                        : scoreType == ScoreType::Drift
                            ? score::DriftBonusCash(scoreToShow, bonusStartedScore)
                            : bonusCashTemp;
    }

    int due = 0;
    int kept = 0;
    for (int i = 0; i < payoutCount_; ++i) {
        const Payout& p = payouts_[static_cast<size_t>(i)];
        if (p.due <= f.now)
            due += p.cash;
        else
            payouts_[static_cast<size_t>(kept++)] = p;
    }
    payoutCount_ = kept;
    return due;
}

void DriftJumpScoring::TookOff(const Vec3& point) {
    jumpedPoint = point;
}

void DriftJumpScoring::Landed() {
    resetingCar = false;
}

void DriftJumpScoring::ApplyTier(bool drift) {
    const score::Tier t = drift ? score::DriftTier(scoreToShow) : score::JumpTier(jumpScore);
    // "LOST!" stays up for its second even while the car slides on into a new drift.
    if (t.changes && !collidedDrifting) {
        tierText = t.text;
        tierColor = t.color;
    }
    if (t.startsBonus && !cashBonusActive) {
        cashBonusActive = true;
        bonusStartedScore = scoreToShow;
        events.bonusStarted = true;
    }
}

void DriftJumpScoring::JumpedScore() {
    ApplyTier(false);
}

void DriftJumpScoring::DriftingScore() {
    if (!collidedDrifting) scoreColor = Color::White();
    ApplyTier(true);
}

void DriftJumpScoring::StartedScore() {
    popupShown = true;
    events.popupStarted = true;
    if (driftEventMode && wrongWay) {
        popupShown = false;
        scoreToShow = 0.0f;
    }
}

void DriftJumpScoring::FinishedJumpScore(float now) {
    if (cashBonusActive) {
        cashBonusActive = false;
        ExitCashBonus(now);
    }
    jumpKM += jumpScore / 1000.0f;
    lastJumpMetres = jumpScore;
    jumpScore = 0.0f;
}

void DriftJumpScoring::FinishedScore(float now) {
    if (cashBonusActive) {
        cashBonusActive = false;
        ExitCashBonus(now);
    }
    if (scoreType == ScoreType::Drift) {
        driftKM += scoreToShow / 1000.0f;
        if (driftEventMode) currentDriftPoints += scoreToShow;
    }
    scoreToShow = 0.0f;
}

void DriftJumpScoring::ExitCashBonus(float now) {
    // The bonus pays its own amount a second after it ended, whatever starts meanwhile.
    const int cash = std::max(bonusCashTemp, 0);
    bonusCashTemp = 0;
    events.bonusEnded = true;
    if (cash == 0) return;
    if (payoutCount_ == kMaxPayouts) {
        // More bonuses ended within a second than the queue holds: fold into the last one.
        payouts_[kMaxPayouts - 1].cash += cash;
        return;
    }
    payouts_[static_cast<size_t>(payoutCount_++)] = {now + kPayoutDelay, cash};
}

void DriftJumpScoring::CollidedCar(float now) {
    tierText = "LOST!";
    tierColor = kLostRed;
    scoreColor = kLostRed;
    collidedDrifting = true;
    collidedUntil_ = now + 1.0f;
    popupShown = true;
    scoreToShow = 0.0f;
    events.lost = true;
    // A crash never takes cash, and the bonus it interrupted is not paid either.
    if (cashBonusActive) {
        cashBonusActive = false;
        bonusCashTemp = 0;
        events.bonusLost = true;
    }
}

void DriftJumpScoring::CarMovedByGame() {
    jumpActivated = false;
    jumpScore = 0.0f;
    driftActivated = false;
    scoreToShow = 0.0f;
    checkCount_ = 0;
    if (cashBonusActive) events.bonusLost = true;
    cashBonusActive = false;
    bonusCashTemp = 0;
    popupShown = false;
    // No jump counts until the car stands on its wheels again.
    resetingCar = true;
}

void DriftJumpScoring::DoubleScore() {
    scoreToShow *= 2.0f;
}

void DriftJumpScoring::CashBonusAreaEnter() {
    cashBonusActive = true;
    bonusStartedScore = scoreToShow;
    events.bonusStarted = true;
}

void DriftJumpScoring::CashBonusAreaExit(float now) {
    if (!cashBonusActive) return;
    cashBonusActive = false;
    ExitCashBonus(now);
}

int DriftJumpScoring::PendingCash() const {
    int cash = 0;
    for (int i = 0; i < payoutCount_; ++i)
        cash += payouts_[static_cast<size_t>(i)].cash;
    return cash;
}

int DriftJumpScoring::TakeAllPending() {
    const int cash = PendingCash();
    payoutCount_ = 0;
    return cash;
}

}  // namespace dg
