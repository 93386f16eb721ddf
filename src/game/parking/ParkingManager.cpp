/*
 * Runs one attempt at a level from its start to its result. Update combines the six sensor flags
 * each frame; while all are set, the car is held and a countdown leads to Score. Hits and the
 * running clock lead to Fail instead. Score and Fail both set FinisheD, which stops Update and
 * makes later hits count for nothing, and both pass their panel to ShowResult. The menu buttons
 * leave by loading a scene, with the level carried in the stored index.
 */
#include "game/parking/ParkingManager.h"

#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/RigidBody.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Material.h"
#include "engine/ui/UiLabel.h"
#include "game/core/GameScenes.h"
#include "game/core/ProfileKeys.h"
#include "game/parking/ParkingScenes.h"

namespace dg {
namespace {

void Show(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.Get()) g->SetActive(on);
}
void SetText(const Ref<UiLabel>& l, std::string text) {
    if (UiLabel* label = l.Get()) label->text = std::move(text);
}

}  // namespace

void ParkingManager::Start() {
    // The attempt keeps this index to its end, so the result is recorded for the level played even
    // if the stored selection changes meanwhile.
    levelIndex = parking::ClampLevelIndex(Prefs::GetInt("LevelIDSelected"));
    timeLimit = parking::IsTimed(levelIndex);
    // ShowResult keeps this counter within 0 to 3; a stored value outside that range restarts the
    // cycle.
    if (Prefs::GetInt("rateDialogue") > 3 || Prefs::GetInt("rateDialogue") < 0)
        Prefs::SetInt("rateDialogue", 0);
    Show(timeDownMenu, false);
    Show(clockPanel, timeLimit);
    SetText(collisionCountText, "0/4");
    SetText(clockText, parking::FormatClock(minutes, seconds));
    ShowCountDown(false);
    ApplyAudioSettings();
}

void ParkingManager::ShowCountDown(bool on) {
    Show(countDownPanel, on);
    // The countdown is never negative, so -1 differs from any number it can show and forces the
    // text to be written on the next entry.
    if (!on) shownCountDown_ = -1.0f;
}

void ParkingManager::HoldCar(bool hold) {
    // Update calls this every frame, so the body is touched only when its state has to change.
    if (GameObject* c = car.Get())
        if (auto* rb = c->GetComponent<RigidBody>(); rb && rb->isKinematic != hold) rb->SetKinematic(hold);
}

void ParkingManager::Update() {
    if (FinisheD) return;
    const float now = Time::time();
    // Comparing with the previous frame tells entering and leaving from staying, so the bay colour
    // and the panel change only at those moments.
    const bool wasParked = isFinish;
    isFinish = AllSensors();
    const bool changed = isFinish != wasParked;
    if (isFinish) {
        // One check per entry into the bay; leaving cancels it.
        if (checkDue < 0.0f) checkDue = now + parking::kParkSeconds;
        HoldCar(true);
        if (changed && bayMaterial) bayMaterial->SetColor(Color(0.2f, 0.9f, 0.3f, 1.0f));
        if (changed) ShowCountDown(true);
        // Rounded up to whole seconds: entering at 10.0 sets the check for 14.0 and shows 4, and
        // at 11.2 the remaining 2.8 shows as 3. The lower bound covers a frame that arrives after
        // the due time.
        const float left = std::max(0.0f, std::ceil(checkDue - now));
        if (left != shownCountDown_) {
            shownCountDown_ = left;
            SetText(countDownText, std::to_string(static_cast<int>(left)));
        }
        // Returning here keeps this frame's time off the clock, so the pass is scored with the
        // time shown.
        if (now >= checkDue) {
            Score();
            return;
        }
    } else {
        // Leaving drops the pending check, so coming back starts the full wait again.
        checkDue = -1.0f;
        HoldCar(false);
        if (changed && bayMaterial) bayMaterial->SetColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
        if (changed) ShowCountDown(false);
    }
    // The clock also runs while the car waits in the bay: entering with two seconds left ends in a
    // time-out before the four-second check.
    if (timeLimit) {
        parking::Clock c{minutes, seconds};
        // Comparing whole seconds avoids rewriting the label each frame, and a minute change is
        // caught as well because the seconds jump from 0 to 59.
        const int before = static_cast<int>(c.seconds);
        const bool out = c.Tick(Time::deltaTime());
        minutes = c.minutes;
        seconds = c.seconds;
        if (static_cast<int>(seconds) != before) SetText(clockText, parking::FormatClock(minutes, seconds));
        if (out) TimeFailed();
    }
}

void ParkingManager::Score() {
    FinisheD = true;
    checkDue = -1.0f;
    HoldCar(true);
    ShowCountDown(false);
    const parking::Clock remaining{minutes, seconds};
    // Recording comes before the best time is read back below, so the panel's best already
    // includes this attempt.
    const parking::PassResult r = parking::RecordPass(levelIndex, CollisionCount, remaining, timeLimit);
    resultCoins = r.coins;
    resultStars = r.stars;
    resultUnlockedNext = r.unlockedNext;
    SetText(finishScoreText, std::to_string(r.coins));
    // The stars add up: a result of 2 shows the first two and hides the third.
    Show(star1, r.stars >= 1);
    Show(star2, r.stars >= 2);
    Show(star3, r.stars >= 3);
    const int number = levelIndex + 1;
    SetText(bestTimeText, timeLimit ? parking::FormatClock(Prefs::GetFloat(parking::MinutesKey(number)),
                                                           Prefs::GetFloat(parking::SecondsKey(number)))
                                    : "--:--");
    SetText(currentTimeText, timeLimit ? parking::FormatClock(minutes, seconds) : "--:--");
    // A finish after three hits is still a pass, but with no stars it plays the losing sound.
    if (AudioSource* a = As.Get()) a->PlayOneShot(r.stars > 0 ? clipSucces : clipLost);
    ShowResult(finishMenu.Get());
}

// Every fourth result asks for a rating instead of showing its panel.
void ParkingManager::ShowResult(GameObject* menu) {
    // The counter lives in the profile, so it runs on across levels: 0, 1 and 2 show the panel and
    // step up, while 3 opens the rating menu and returns to 0.
    const int shown = Prefs::GetInt("rateDialogue");
    if (shown < 3) {
        Prefs::SetInt("rateDialogue", shown + 1);
        if (menu) menu->SetActive(true);
    } else {
        Prefs::SetInt("rateDialogue", 0);
        Show(rateMenu, true);
    }
}

// Common end of both failures; the caller chooses the panel. The guard lets an attempt be recorded
// as failed once at most, and never after a pass.
void ParkingManager::Fail(GameObject* menu) {
    if (FinisheD) return;
    FinisheD = true;
    failed = true;
    checkDue = -1.0f;
    HoldCar(true);
    ShowCountDown(false);
    parking::RecordFailure();
    if (AudioSource* a = As.Get()) a->PlayOneShot(clipLost);
    ShowResult(menu);
}

void ParkingManager::CarHit() {
    if (FinisheD) return;
    ++CollisionCount;
    Prefs::SetInt("TotalCollisions", Prefs::GetInt("TotalCollisions") + 1);
    if (AudioSource* a = As.Get()) a->PlayOneShot(alarmSound);
    // The label is updated before the failure, so the fourth hit reads "4/4" behind the panel.
    SetText(collisionCountText, std::to_string(CollisionCount) + "/4");
    if (CollisionCount >= parking::kHitsToFail) Fail(failedMenu.Get());
}

void ParkingManager::TimeFailed() {
    minutes = seconds = 0.0f;
    SetText(clockText, "00:00");
    Fail(timeDownMenu.Get());
}

// Moves one level on after a pass. From index 4 the next index is 5, which is open once the
// unlocked count is 6; RecordPass has raised it by then.
void ParkingManager::Continue() {
    // After the last level the way on is the level menu, never past the list.
    if (failed || levelIndex + 1 >= parking::kLevelCount || levelIndex + 1 >= parking::UnlockedLevels()) {
        LevelMenu();
        return;
    }
    Prefs::SetInt("LevelIDSelected", levelIndex + 1);
    scenes::LoadThroughLoader(parking::kLevelScene);
}

void ParkingManager::Retry() {
    // Writes back the attempt's own index, so the same level loads whatever the key holds now.
    Prefs::SetInt("LevelIDSelected", levelIndex);
    scenes::LoadThroughLoader(parking::kLevelScene);
}

void ParkingManager::Exit() {
    scenes::LoadThroughLoader(scenes::kMainGarage);
}

void ParkingManager::LevelMenu() {
    scenes::LoadThroughLoader(parking::kMenuScene);
}

void ParkingManager::RateLater() {
    Show(rateMenu, false);
    // Works out which panel the rating menu replaced. Four hits mean the hit failure, and any
    // other failure is the time-out, since the fourth hit ends the attempt before the clock can.
    Show(failed ? (CollisionCount >= parking::kHitsToFail ? failedMenu : timeDownMenu) : finishMenu, true);
}

void ParkingManager::RateNow() {
    Log::Info("parking: the player would rate the game now");
    RateLater();
}

void ParkingManager::ApplyAudioSettings() {
    // A missing key counts as on. ToggleSound uses the same test, so the first press on a fresh
    // profile turns the sound off.
    const bool sounds = !Prefs::HasKey("allSounds") || Prefs::GetInt("allSounds") == 1;
    // On, the sound plays at the player's volume from the garage's settings.
    const std::string volumeKey = keys::PerPlayer(keys::kAudioVolume);
    const float volume = Prefs::HasKey(volumeKey) ? Prefs::GetFloat(volumeKey) : 1.0f;
    AudioListener::SetVolume(sounds ? volume : 0.0f);
    // Any stored value other than "Off" leaves the music on.
    const bool musicOn = Prefs::GetString("SoundMusic") != "Off";
    if (AudioSource* m = music.Get()) {
        // Turning the music off mutes the source without stopping it, so Play is needed only when
        // nothing is playing.
        m->mute = !musicOn;
        if (musicOn && !m->isPlaying()) m->Play();
    }
    if (GameObject* g = soundButtonLabel.Get())
        if (auto* l = g->GetComponent<UiLabel>()) l->text = sounds ? "SOUND ON" : "SOUND OFF";
    if (GameObject* g = musicButtonLabel.Get())
        if (auto* l = g->GetComponent<UiLabel>()) l->text = musicOn ? "MUSIC ON" : "MUSIC OFF";
}

void ParkingManager::ToggleSound() {
    const bool sounds = !Prefs::HasKey("allSounds") || Prefs::GetInt("allSounds") == 1;
    Prefs::SetInt("allSounds", sounds ? 0 : 1);
    ApplyAudioSettings();
}

void ParkingManager::ToggleMusic() {
    Prefs::SetString("SoundMusic", Prefs::GetString("SoundMusic") == "Off" ? "On" : "Off");
    ApplyAudioSettings();
}

void ParkingManager::Reflect() {
    using T = ParkingManager;
    TypeBuilder<T>("ParkingManager")
        .Field("t0", &T::t0)
        .Field("t1", &T::t1)
        .Field("t2", &T::t2)
        .Field("t3", &T::t3)
        .Field("tFront", &T::tFront)
        .Field("tBack", &T::tBack)
        .Field("isFinish", &T::isFinish)
        .Field("FinisheD", &T::FinisheD)
        .Field("failed", &T::failed)
        .Field("timeLimit", &T::timeLimit)
        .Field("levelIndex", &T::levelIndex)
        .Field("CollisionCount", &T::CollisionCount)
        .Field("minutes", &T::minutes)
        .Field("seconds", &T::seconds)
        .Field("resultCoins", &T::resultCoins)
        .Field("resultStars", &T::resultStars)
        .Field("resultUnlockedNext", &T::resultUnlockedNext)
        .Operation("CarHit", &T::CarHit)
        .Operation("TimeFailed", &T::TimeFailed)
        .Operation("Continue", &T::Continue)
        .Operation("Retry", &T::Retry)
        .Operation("Exit", &T::Exit)
        .Operation("LevelMenu", &T::LevelMenu)
        .Operation("RateLater", &T::RateLater)
        .Operation("RateNow", &T::RateNow)
        .Operation("ToggleSound", &T::ToggleSound)
        .Operation("ToggleMusic", &T::ToggleMusic);
}

}  // namespace dg
