/*
 * Loads the proving ground, lets it run for a second and then tests speed cameras and the minimap
 * against the live menu, events and car. The camera tests do not drive: they create a marker,
 * write the car's speed and call OnCarEnter themselves, then read the result from Prefs, the
 * panels, the sound count and the time scale. The minimap test puts markers at a distance from the
 * car and lets frames pass before it counts dots. Cases share one loaded scene, so each has to
 * undo what it left behind.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/vehicle/VehicleController.h"
#include "game/core/ProfileKeys.h"
#include "game/core/TheManager.h"
#include "game/events/ChallengeEvents.h"
#include "game/events/EventSounds.h"
#include "game/events/SpeedCameraPanels.h"
#include "game/play/MenuController.h"
#include "game/play/Minimap.h"
#include "support/TestEngine.h"

namespace dg::test {
namespace {

// Events on the proving ground; a speed camera is met as the car's contact layer meets it.
class EventsOnProvingGround : public ::testing::Test {
  protected:
    void SetUp() override {
        te.Load("ProvingGround");
        // The second of play comes before the menu and the car are looked up. Both are asserted,
        // because the tests use the pointers without checking them again.
        te.Seconds(1.0f);
        play = MenuController::current();
        ASSERT_NE(play, nullptr);
        events = &ChallengeEvents::Of(*play);
        vc = TheManager::drivo_controller.Get();
        ASSERT_NE(vc, nullptr);
    }
    // The number 7 has to match the prefs keys the tests read, SpeedCameraLevel7 and
    // LowerSpeedKey(level, "7"). Both cash fields hold 300, so the amount paid does not show which
    // of them was used.
    SpeedCameraMarker* Camera(float required) {
        GameObject* o = GameObject::Create("SpeedCamera_7");
        auto* camera = o->AddComponent<SpeedCameraMarker>();
        camera->values.eventType = "SpeedCamera";
        camera->values.eventNo = "7";
        camera->values.eventName = "SpeedCamera";
        camera->values.winCash = 300;
        camera->values.cashReward = 300;
        camera->values.cupReward = 2;
        camera->requiredSpeed = required;
        return camera;
    }
    TestEngine te;
    MenuController* play = nullptr;
    ChallengeEvents* events = nullptr;
    VehicleController* vc = nullptr;
};

TEST_F(EventsOnProvingGround, TheExactSpeedCapturesOnceAndSlowerPassesPayNothing) {
    struct Case {
        float speed;
        bool captured, tooSlow;
    };
    // With 85 required, 85 itself captures and 84.99 is too slow. The too slow notice has a floor
    // of its own: 30 still gets it, 29.99 passes without any reaction.
    for (const Case c : {Case{85.0f, true, false}, Case{84.99f, false, true}, Case{30.0f, false, true},
                         Case{29.99f, false, false}, Case{140.0f, true, false}}) {
        // Every result of the case before is put back, the stage and the too slow notice included,
        // so that each speed is met as if for the first time.
        Prefs::SetInt(keys::kCash, 1000);
        Prefs::SetInt(keys::kTotalWin, 0);
        Prefs::SetInt("SpeedCameraLevel7", 0);
        events->DisableTooSlow();
        // The count goes on over all the cases, so the difference is what is checked: one sound
        // for a capture or a slow pass, even though the car enters twice.
        const int sounds = EventSounds::On(events->gameObject()).playedCount;
        SpeedCameraMarker* camera = Camera(85.0f);
        // No frame runs between this and OnCarEnter, so the camera reads exactly this speed.
        vc->speed = c.speed;
        camera->OnCarEnter(*play);
        // The car touches the camera's volume again before it has left it (another of its colliders).
        camera->OnCarEnter(*play);
        const int paid = c.captured ? 300 : 0;
        EXPECT_EQ(Prefs::GetInt(keys::kCash), 1000 + paid) << c.speed;
        EXPECT_EQ(Prefs::GetInt(keys::kTotalWin), c.captured ? 1 : 0) << c.speed;
        EXPECT_EQ(Prefs::GetInt("SpeedCameraLevel7"), c.captured ? 1 : 0) << c.speed;
        EXPECT_EQ(events->speedCaptured, c.captured) << c.speed;
        EXPECT_EQ(SpeedCameraPanels::On(events->gameObject()).shotShown, c.captured) << c.speed;
        EXPECT_EQ(Time::timeScale() == 0.0f, c.captured) << c.speed;
        EXPECT_EQ(EventSounds::On(events->gameObject()).playedCount - sounds, c.captured || c.tooSlow ? 1 : 0)
            << c.speed;
        te.Frames(1);
        if (c.captured) {
            // Frozen on the shot, nothing more is paid; closing it lets the game run again.
            te.Frames(30);
            EXPECT_EQ(Prefs::GetInt(keys::kCash), 1000 + paid) << c.speed;
            // The capture set the time scale to 0. Without this call the next case would start
            // frozen.
            events->DisableCapturedSpeed();
            EXPECT_FALSE(SpeedCameraPanels::On(events->gameObject()).shotShown);
            EXPECT_EQ(Time::timeScale(), 1.0f);
        } else {
            GameObject::Destroy(&camera->gameObject());
        }
        te.Frames(1);
    }
}

TEST_F(EventsOnProvingGround, LoweringCostsTheLeaguePriceAndStopsAtTheLowestRequirement) {
    struct Case {
        int level, diamonds;
        float required;
        int diamondsAfter;
        float requiredAfter;
    };
    // Level 0 and 1 cost one diamond, level 4 four; none is sold below 40 km/h or without the diamonds.
    for (const Case c :
         {Case{0, 3, 85.0f, 2, 75.0f}, Case{4, 5, 85.0f, 1, 75.0f}, Case{4, 3, 85.0f, 3, 85.0f},
          Case{0, 3, 45.0f, 3, 45.0f}, Case{0, 3, 50.0f, 2, 40.0f}}) {
        // A sale takes 10 km/h off. Level 4 with 5 diamonds pays 4 and keeps 1, but with 3 it is
        // refused and nothing changes. 50 may go down to exactly 40, while 45 would end at 35 and
        // is refused although the diamonds are there.
        Prefs::SetInt(keys::kCurrentEventLevel, c.level);
        Prefs::SetInt(keys::kDiamond, c.diamonds);
        // The key holds the league level as well as the camera number. Three cases share level 0,
        // so the count is cleared or an earlier sale would still be in it.
        const std::string key = LowerSpeedKey(c.level, "7");
        Prefs::SetInt(key, 0);
        SpeedCameraMarker* camera = Camera(c.required);
        // 35 is below every requirement in the table and above the floor of 30, so entering makes
        // this the camera that was passed too slowly, which is the one the panel then lowers.
        vc->speed = 35.0f;
        camera->OnCarEnter(*play);
        SpeedCameraPanels& panels = SpeedCameraPanels::On(events->gameObject());
        panels.LowerRequiredSpeed();
        EXPECT_EQ(Prefs::GetInt(keys::kDiamond), c.diamondsAfter) << c.level << " " << c.required;
        EXPECT_FLOAT_EQ(camera->requiredSpeed, c.requiredAfter) << c.level << " " << c.required;
        EXPECT_EQ(Prefs::GetInt(key), c.requiredAfter < c.required ? 1 : 0) << c.level << " " << c.required;
        // A case can leave the market open, and it must be closed before the next one begins.
        if (play->marketOpen) play->CloseMarket();
        GameObject::Destroy(&camera->gameObject());
        te.Frames(1);
    }
}

TEST_F(EventsOnProvingGround, TheMinimapKeepsTheCheckpointOnItsRimAndStartersNearby) {
    struct Case {
        float z;
        bool checkpoint;
        int dots;
    };
    // Far pick-ups and starters are left out; the run's checkpoint is shown however far it is.
    for (const Case c : {Case{2000.0f, true, 1}, Case{2000.0f, false, 0}, Case{60.0f, false, 1}}) {
        GameObject* o = GameObject::Create("Marker");
        // The marker is placed relative to the car, so its distance is exactly z wherever the car
        // stands.
        o->transform().SetPosition(TheManager::carObject->transform().position() + Vec3(0.0f, 0.0f, c.z));
        if (c.checkpoint)
            o->AddComponent<CheckpointMarker>();
        else
            o->AddComponent<EventStarterMarker>();
        te.Frames(2);
        // The count is absolute: it holds as long as nothing else near the car has a dot. That is
        // also why two frames pass after the marker is destroyed, before the next one is made.
        EXPECT_EQ(play->minimap->shownDots, c.dots) << c.z << " " << c.checkpoint;
        GameObject::Destroy(o);
        te.Frames(2);
    }
}

}  // namespace
}  // namespace dg::test
