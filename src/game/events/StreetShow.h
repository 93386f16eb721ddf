#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "game/events/EventKind.h"
#include "game/events/PointRules.h"
#include "game/play/ContactMarker.h"

namespace dg {

// The street show ("SMASH-X"): an arena of boxes; scoring boxes add smash points, penalty boxes take them,
// and the show is won when the points reach the requirement before the clock runs out. It sits on the
// events' UI with its panel ("StreetShow") under it.
class StreetShow final : public Component, public EventKind {
  public:
    SmashTally tally;
    // For scripts: the tally as of the last change.
    int smashPoints = 0;
    int tempSmashPoints = 0;
    int requiredPointsToComplete = 0;
    bool popupOpen = false;

    static StreetShow* current();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void StreetShowPointUp(int point);
    void StreetShowPointDown(int point);
    // The extra time of a street show is the time trial's (one diamond for its seconds).
    void ExtraTimeSmash();
    // Hits count while a show runs.
    bool accepting() const;

    // --- EventKind ---
    void SetUp(ChallengeEvents& events, GameObject& course) override;
    void Armed(ChallengeEvents& events) override;
    void Frame(ChallengeEvents& events) override;
    void Finished(ChallengeEvents& events) override;
    void TornDown(ChallengeEvents& events) override;

    static void Reflect();

  private:
    void Hit(int delta);
    void SetStreetShowSliderValue();
    void Mirror();
    ChallengeEvents* events_ = nullptr;
    int shownClockCentis_ = -1;
};

// A box of a street-show arena: the first touch of the car scores its points once (a penalty box takes
// them); the box itself is a loose body the car knocks away.
class SmashBox final : public ContactMarker {
  public:
    int point = 10;
    bool penalty = false;
    bool hit = false;

    void Awake() override;
    void OnCarEnter(MenuController& play) override;
    // Back where the arena put it, whole again (a retry).
    void Restore();
    static void Reflect();

  private:
    Vec3 homePosition_{0.0f};
    Quat homeRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace dg
