#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/events/EventKind.h"
#include "game/events/EventRun.h"
#include "game/play/ContactMarker.h"

namespace dg {

class ChallengeEvents;
class GameObject;
class Transform;

// The parkour's own state on top of the run: where a return puts the car and whether it has fallen.
struct ParkourRun {
    // The checkpoint reached last; -1 while none is (a return goes back to the starter).
    int lastCheckpoint = -1;
    bool fallen = false;
    int falls = 0;

    void Begin();
    // The car reached the run's current checkpoint (call before the run moves on).
    void Reached(const EventRun& run);
    // A fall counts once until the car is back on the course; only while the run is running.
    bool Fall(const EventRun& run);
    void Returned() { fallen = false; }
};

// The parkour's rules within the staked events: the course at the origin, the return and next-checkpoint
// controls, the fall hint and the clock that counts up. It sits on the events' UI with its controls
// ("ParkourUi") under it; the play controller's operation names reach it.
class Parkour final : public Component, public EventKind {
  public:
    ParkourRun state;
    // For scripts.
    int lastCheckpoint = -1;
    int falls = 0;
    bool fallen = false;
    bool advisorShown = false;
    bool returnPulsing = false;
    // The car's height above the ground while a parkour runs.
    float carHeight = 0.0f;

    static Parkour& Of(ChallengeEvents& events);

    void Awake() override;
    void OnDestroy() override;

    // --- EventKind ---
    void SetUp(ChallengeEvents& events, GameObject& course) override;
    void Armed(ChallengeEvents& events) override;
    void Frame(ChallengeEvents& events) override;
    // Makes the checkpoint reached the return point; the common run counts it.
    bool Checkpoint(ChallengeEvents& events) override;
    void Finished(ChallengeEvents& events) override;
    void TornDown(ChallengeEvents& events) override;

    void ReturnParkour();
    void NextParkourCheckpoint();
    void FalledFromParkour();
    void ActivateReturnParkourAdvisor();
    void DisableReturnParkourAdvisor();
    // Development and scripts: drops the car onto the ground in the middle of the course's fall volume n.
    void PlaceCarInFall(int index);

    static void Reflect();
    static void RegisterWithPlay();

  private:
    // The run is over (won, left or cancelled): the car and the world as in free driving.
    void End();
    void Show(const char* path, bool on) const;
    GameObject* Ui(const char* path) const;
    void Mirror();
    void PutCarAtReturn();
    ChallengeEvents* events_ = nullptr;
    Ref<GameObject> course_;
    Vec3 returnPosition_{0.0f};
    Quat returnRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    bool active_ = false;
    int shownCentis_ = -1;
    int shownGate_ = -1;
};

// A volume on the ground under a parkour's raised pieces: landing in it is a fall.
class ParkourFallMarker final : public ContactMarker {
  public:
    void OnCarEnter(MenuController& play) override;
    static void Reflect();
};

}  // namespace dg
