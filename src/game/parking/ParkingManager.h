#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/parking/ParkingRules.h"

namespace dg {

class AudioClip;
class AudioSource;
class GameObject;
class Material;
class UiLabel;

// The level controller: watches the bay's six sensors, holds the car still while it is parked, gives one
// result per attempt (pass, fourth hit or time-out), runs the clock of timed levels and its menus.
class ParkingManager final : public Component {
  public:
    // Sensor flags, set by the bay's ParkingSensor components.
    bool t0 = false, t1 = false, t2 = false, t3 = false, tFront = false, tBack = false;
    bool isFinish = false;
    // The attempt has its result (pass or failure); nothing changes it after.
    bool FinisheD = false;
    bool failed = false;
    bool timeLimit = false;
    int levelIndex = 0;
    int CollisionCount = 0;
    float minutes = 10.0f;
    float seconds = 59.0f;
    // Game time at which the car, parked since it last entered, is scored; negative while none is due.
    float checkDue = -1.0f;
    int resultCoins = 0;
    int resultStars = 0;
    bool resultUnlockedNext = false;

    // The level's objects, set up by the level loader.
    Ref<GameObject> car;
    std::shared_ptr<Material> bayMaterial;
    Ref<UiLabel> countDownText, collisionCountText, finishScoreText, clockText, bestTimeText, currentTimeText,
        levelLabel;
    Ref<GameObject> countDownPanel, finishMenu, failedMenu, timeDownMenu, rateMenu, star1, star2, star3,
        clockPanel, soundButtonLabel, musicButtonLabel;
    Ref<AudioSource> As;
    Ref<AudioSource> music;
    std::shared_ptr<AudioClip> clipSucces, clipLost, alarmSound;

    void Start() override;
    void Update() override;

    bool AllSensors() const { return t0 && t1 && t2 && t3 && tFront && tBack; }
    // An obstacle was hit (CollisionItem): counts it; the fourth fails the level.
    void CarHit();
    void TimeFailed();

    // Menu buttons.
    void Continue();
    void Retry();
    void Exit();
    void LevelMenu();
    void RateLater();
    void RateNow();
    void ToggleSound();
    void ToggleMusic();

    static void Reflect();

  private:
    void Score();
    void Fail(GameObject* menu);
    void ShowResult(GameObject* menu);
    void HoldCar(bool hold);
    void ShowCountDown(bool on);
    void ApplyAudioSettings();
    float shownCountDown_ = -1.0f;
};

}  // namespace dg
