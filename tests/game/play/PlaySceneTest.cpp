/*
 * Drives the play scene end to end: each test loads the proving ground, presses keys or calls the
 * play controller's buttons, steps the engine, then checks cash, totals, cameras and labels. Money
 * and distances are mostly checked through the stored preferences, so what is tested is what a
 * player would keep. Most tests share a fixture that waits for the car to be released and looks up
 * the scene's objects; nothing moves until the engine is stepped, so each input needs frames after
 * it before a check means anything. The tests cover paid jumps and drifts, recovery, contact
 * markers, pausing and leaving for the garage.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiTween.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleRecovery.h"
#include "game/car/CarCollision.h"
#include "game/core/ProfileKeys.h"
#include "game/core/TheManager.h"
#include "game/play/CarContactLayer.h"
#include "game/play/ContactMarker.h"
#include "game/play/DistanceTotals.h"
#include "game/play/MenuController.h"
#include "game/play/Minimap.h"
#include "game/play/PauseMenu.h"
#include "game/play/PlayAdvertising.h"
#include "game/play/PlayCameras.h"
#include "game/play/PlayHud.h"
#include "game/play/ScoreMarkers.h"
#include "scenarios/ProvingGround.h"
#include "support/TestEngine.h"

namespace dg::test {
namespace {

// Reads the stored amount rather than a label, so a payment counts only once it has been written
// to the preferences.
int Cash() {
    return Prefs::GetInt(keys::kCash);
}

// The proving ground as the player gets it: the stored car, its controls and the play controller.
class PlayOnProvingGround : public ::testing::Test {
  protected:
    // The second of waiting lets the opening fade end, since the car is held until then. The
    // pointers are looked up only after the load because they belong to the loaded scene. A failed
    // ASSERT here keeps the test body from running, so tests can use play, car, vc and cc without
    // null checks.
    void SetUp() override {
        te.Load("ProvingGround");
        te.Seconds(1.0f);
        play = MenuController::current();
        ASSERT_NE(play, nullptr);
        ASSERT_TRUE(play->carReleased);
        car = TheManager::carObject.Get();
        vc = TheManager::drivo_controller.Get();
        cc = TheManager::carCollision.Get();
        ASSERT_NE(car, nullptr);
        ASSERT_NE(vc, nullptr);
        ASSERT_NE(cc, nullptr);
    }
    // Key state is set through static calls, not through the fixture. A test that stops at a
    // failed ASSERT skips its own key releases, so without this the next test could start with the
    // gas or handbrake held.
    void TearDown() override {
        for (Key k : {Key::W, Key::A, Key::S, Key::D, Key::Space})
            Input::SetKey(k, false);
    }
    // Puts the car at `at` (on the ground) heading along +z, as a reset would.
    void Place(Vec3 at, float speed) {
        // The car is set down 0.3 above its resting height so that it drops onto its wheels
        // instead of starting inside the ground.
        car->transform().SetPositionAndRotation(at + Vec3(0.0f, proving::kRestHeight + 0.3f, 0.0f),
                                                Quat(1, 0, 0, 0));
        // The old motion is replaced completely: the spin is cleared as well, or the car would
        // keep turning from whatever it did before.
        if (auto* rb = car->GetComponent<RigidBody>()) {
            rb->SetVelocity(Vec3(0.0f, 0.0f, speed));
            rb->SetAngularVelocity(Vec3(0.0f));
        }
        // The wheels must turn at the rate that matches the road speed, or they would drag or slip
        // at first contact. At 20 m/s with a radius of 0.4 m that is 50 rad/s.
        for (int i = 0; i < 4; ++i)
            if (WheelCollider* w = vc->wheel(i)) w->SetAngularVelocity(speed / w->radius);
        // Tells the play controller that the game moved the car, so the jump to the new place is
        // not taken for driving.
        play->CarMovedByGame();
        // The car keeps rolling while it settles: at 26 m/s it covers about 13 m before this
        // returns, so a caller's starting point has to leave room for that.
        te.Seconds(0.5f);
    }
    TestEngine te;
    MenuController* play = nullptr;
    GameObject* car = nullptr;
    VehicleController* vc = nullptr;
    CarCollision* cc = nullptr;
};

// Kept outside RampJump so that a test's failure message can say how fast the car left the ramp.
float takeOffSpeed = 0.0f;

// Drives off the ramp at `speed` m/s; returns the jump's straight-line length as the test measures it.
float RampJump(TestEngine& te, float gasUntilZ, int& cashAtLanding) {
    // Holds the gas and steps up to 600 frames. The length is measured again on each airborne
    // frame, so it ends as the distance from the take-off point to the last position in the air.
    // The result is -1 if the car never flew, which callers must tell apart from a short jump.
    CarCollision* cc = TheManager::carCollision.Get();
    GameObject* car = TheManager::carObject.Get();
    Input::SetKey(Key::W, true);
    float length = 0.0f;
    bool flew = false;
    for (int i = 0; i < 600; ++i) {
        te.Frames(1);
        if (car->transform().position().z > gasUntilZ) Input::SetKey(Key::W, false);
        // Being off the ground counts as flight only once firstTimeGrounded is set, so the drop
        // after being placed is not mistaken for a jump.
        if (!cc->grounded && cc->firstTimeGrounded) {
            if (!flew) takeOffSpeed = TheManager::drivo_controller->speed;
            flew = true;
            length = glm::distance(cc->jumpedPoint, car->transform().position());
            // The gas is released in the air, so the car does not accelerate away after landing
            // while the payment is awaited.
            Input::SetKey(Key::W, false);
        } else if (flew) {
            break;
        }
    }
    if (!flew) {
        const Vec3 p = car->transform().position();
        const Vec3 f = car->transform().forward();
        std::printf("no flight: the car ended at %.1f %.1f %.1f at %.1f km/h heading %.2f %.2f steer %.2f\n",
                    p.x, p.y, p.z, TheManager::drivo_controller->speed, f.x, f.z,
                    TheManager::drivo_controller->steerInput);
    }
    // Read straight after landing, before any further frame, so the caller can tell a delayed
    // payment from an immediate one.
    cashAtLanding = Cash();
    return flew ? length : -1.0f;
}

TEST_F(PlayOnProvingGround, OffTheRampTheCashRisesByThreeTimesTheJumpASecondAfterLanding) {
    Place(proving::kLaunchRampStart - Vec3(0.0f, 0.0f, 40.0f), 26.0f);
    const int before = Cash();
    int atLanding = 0;
    // The limit of 1e6 lies far beyond the ground, so here the gas stays on until take-off.
    const float length = RampJump(te, 1e6f, atLanding);
    ASSERT_GT(length, 10.0f) << "the car did not fly far enough to test a paid jump; it left at "
                             << takeOffSpeed << " km/h";
    EXPECT_EQ(atLanding, before) << "paid before the second was over";
    te.Seconds(0.8f);
    EXPECT_EQ(Cash(), before);
    te.Seconds(0.4f);
    EXPECT_NEAR(Cash() - before, 3.0f * length, 1.0f);
    EXPECT_NEAR(play->jumpKM * 1000.0f, length, 0.5f);
}

TEST_F(PlayOnProvingGround, AJumpUnderTenMetresPaysNothing) {
    // A slow run-up, off the gas on the kicker.
    Place(proving::kLaunchRampStart - Vec3(0.0f, 0.0f, 2.0f), 8.0f);
    const int before = Cash();
    int atLanding = 0;
    const float length = RampJump(te, proving::kLaunchRampStart.z + 20.0f, atLanding);
    // RampJump returns -1 when there was no flight, which would also pass the check for under ten
    // metres; this makes sure that a real, short jump was tested.
    ASSERT_GT(length, 0.0f) << "the car never left the ramp";
    ASSERT_LT(length, 10.0f);
    te.Seconds(2.0f);
    EXPECT_EQ(Cash(), before);
}

TEST_F(PlayOnProvingGround, AThreeSecondHandbrakeDriftPaysItsMetresPastTwenty) {
    const int before = Cash();
    // Each drift that ends pays its metres past the 20 at which its bonus started.
    float expected = 0.0f;
    int drifts = 0;
    bool wasDrifting = false;
    float metres = 0.0f;
    // Steps frame by frame and adds up what each finished drift should pay. The end of a drift
    // shows as driftActivated going from true to false, and by then the score may already be
    // reset, so the metres come from the frame before. A drift last seen at 27.4 m adds 7.4; one
    // of 18 m counts as a drift but adds nothing.
    auto watch = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            te.Frames(1);
            if (wasDrifting && !play->driftActivated) {
                ++drifts;
                if (metres > 20.0f) expected += metres - 20.0f;
            }
            wasDrifting = play->driftActivated;
            metres = play->scoreToShow;
        }
    };
    // A long run-up across the ground, clear of the wall and the ramp.
    Place(Vec3(60.0f, 0.0f, -250.0f), 0.0f);
    Input::SetKey(Key::W, true);
    watch(600);
    Input::SetKey(Key::D, true);
    Input::SetKey(Key::Space, true);
    watch(180);
    Input::SetKey(Key::Space, false);
    Input::SetKey(Key::D, false);
    Input::SetKey(Key::W, false);
    // The slide carries on until the car is braked out of it.
    Input::SetKey(Key::S, true);
    watch(240);
    Input::SetKey(Key::S, false);
    watch(120);
    // One run may break up into several drifts, each paid on its own, so the tolerance below grows
    // by 1 for each of them.
    ASSERT_GE(drifts, 1);
    ASSERT_GT(expected, 0.5f) << "the drift was too short to pay";
    // The bonus starts on the first frame past 20 m, a fraction of a metre beyond it.
    EXPECT_NEAR(static_cast<float>(Cash() - before), expected, 1.0f * static_cast<float>(drifts));
}

TEST_F(PlayOnProvingGround, HittingTheWallMidDriftShowsLostAndTheCashNeverFalls) {
    // Toward the wall (at z = -120) at 60 km/h, then sliding into it.
    Place(Vec3(0.0f, 0.0f, -100.0f), 0.0f);
    // Place leaves the car facing +z and at rest, so it is turned half round to face the wall and
    // given its speed afterwards. 60 km/h is 16.7 m/s; the velocity is negative along z, but the
    // wheels spin forwards because the car now faces that way.
    car->transform().SetRotation(glm::angleAxis(kPi, Vec3(0, 1, 0)));
    if (auto* rb = car->GetComponent<RigidBody>()) rb->SetVelocity(Vec3(0.0f, 0.0f, -60.0f / 3.6f));
    for (int i = 0; i < 4; ++i)
        if (WheelCollider* w = vc->wheel(i)) w->SetAngularVelocity(60.0f / 3.6f / w->radius);
    play->CarMovedByGame();
    te.Seconds(0.3f);
    Input::SetKey(Key::W, true);
    Input::SetKey(Key::A, true);
    Input::SetKey(Key::Space, true);
    int lowest = Cash();
    const int start = Cash();
    bool lost = false, driftingAtHit = false;
    auto* layer = car->GetComponent<CarContactLayer>();
    ASSERT_NE(layer, nullptr);
    for (int i = 0; i < 300 && !lost; ++i) {
        // Taken before the step, because the hit itself may end the drift and clear the flag
        // within that frame.
        const bool drifting = play->driftActivated;
        te.Frames(1);
        lowest = std::min(lowest, Cash());
        UiLabel* type = play->hud->scoreTypeLabel.Get();
        // All parts are needed: a contact must have been counted, and the label must both read
        // LOST! and be visible, since a hidden label can hold old text.
        lost = layer->hits > 0 && type && type->text == "LOST!" && type->gameObject().activeInHierarchy();
        if (lost) driftingAtHit = drifting;
    }
    Input::SetKey(Key::Space, false);
    Input::SetKey(Key::A, false);
    Input::SetKey(Key::W, false);
    EXPECT_TRUE(lost) << "hits: " << layer->hits << " at z " << car->transform().position().z;
    EXPECT_TRUE(driftingAtHit);
    Input::SetKey(Key::S, true);
    // Keeps watching the lowest cash while the car brakes, so that a penalty taken late, or one
    // given back later, would still be noticed.
    for (int i = 0; i < 300; ++i) {
        te.Frames(1);
        lowest = std::min(lowest, Cash());
    }
    Input::SetKey(Key::S, false);
    EXPECT_GE(lowest, start);
}

TEST_F(PlayOnProvingGround, ACarPutBackByTheRecoveryLosesItsDriftUnpaidAndDrivesNoDistanceThere) {
    const int before = Cash();
    Place(Vec3(60.0f, 0.0f, -250.0f), 80.0f);
    Input::SetKey(Key::W, true);
    te.Seconds(2.0f);
    Input::SetKey(Key::D, true);
    Input::SetKey(Key::Space, true);
    // Waits for 30 m, well past the 20 at which a bonus starts, so there is unpaid money to lose.
    for (int i = 0; i < 240 && play->scoreToShow < 30.0f; ++i)
        te.Frames(1);
    ASSERT_GT(play->scoreToShow, 30.0f) << "no drift to lose";
    ASSERT_TRUE(play->cashBonusActive);
    Input::SetKey(Key::Space, false);
    Input::SetKey(Key::D, false);
    Input::SetKey(Key::W, false);
    // Far away in one step: the recovery (or any move by the game) is not driven distance.
    play->UpdateDriveKM();
    // Read after the update above, so metres already driven but not yet booked are not blamed on
    // the move that follows.
    const float driven = play->totals->driveKM;
    car->transform().SetPosition(Vec3(-200.0f, proving::kRestHeight + 0.3f, 250.0f));
    car->GetComponent<VehicleRecovery>()->Recover();
    te.Frames(1);
    EXPECT_LT(play->scoreToShow, 1.0f);
    EXPECT_FALSE(play->cashBonusActive);
    // Longer than the one-second delay seen with jumps, so a payment that was merely postponed
    // would show up here.
    te.Seconds(3.0f);
    EXPECT_EQ(Cash(), before);
    EXPECT_LT(play->totals->driveKM - driven, 0.1f);
}

TEST_F(PlayOnProvingGround, AShortMessageStillShowsForASecond) {
    // The two messages test both ends of the duration: 3 characters give the minimum of 1 s, while
    // 25 characters give 5 s, which fits 0.2 s a character.
    play->eventLevel = 3;
    play->OpenMessage("GO!");
    auto* fade = play->hud->messageLabel->gameObject().GetComponent<AlphaTween>();
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->duration, 1.0f);
    play->OpenMessage("TWENTY FIVE CHARACTERS OK");
    EXPECT_FLOAT_EQ(fade->duration, 5.0f);
    EXPECT_TRUE(play->hud->messageParent->activeSelf());
    te.Seconds(5.5f);
    EXPECT_FALSE(play->hud->messageParent->activeSelf()) << "the fade's end hides the message";
}

TEST_F(PlayOnProvingGround, TheCinematicViewNeedsTwoPointsAndTheButtonLeavesIt) {
    GameObject* points = TheManager::cinematicCameraPositionsParent.Get();
    ASSERT_NE(points, nullptr);
    ASSERT_GE(points->transform().childCount(), 2);
    play->UseCinematicCamera();
    EXPECT_EQ(play->cameras->currentCameraMode, "Cinematic");
    play->ChangeCamera();
    EXPECT_EQ(play->cameras->currentCameraMode, "Hood");
    // Returns to a known view, so that the refused call below can be recognised by the mode still
    // being TPS. The points are then destroyed immediately, because the loop's condition reads the
    // child count again on each pass.
    play->UseTPSCamera();
    // With a single point there is nothing to cut between: the view stays as it was.
    while (points->transform().childCount() > 1)
        GameObject::DestroyImmediate(
            &points->transform().GetChild(points->transform().childCount() - 1)->gameObject());
    play->UseCinematicCamera();
    EXPECT_EQ(play->cameras->currentCameraMode, "TPS");
}

TEST_F(PlayOnProvingGround, TheMinimapShowsPickupsNearbyAndNotFarOnes) {
    // One pickup stands 30 m up the z axis and the other at 2000, so exactly one dot tells that
    // distance decides what is shown.
    for (float z : {30.0f, 2000.0f}) {
        GameObject* p = GameObject::Create("Pickup");
        p->transform().SetPosition(Vec3(0.0f, 1.0f, z));
        p->AddComponent<DoubleScorePickup>();
    }
    te.Frames(2);
    EXPECT_EQ(play->minimap->shownDots, 1);
}

TEST_F(PlayOnProvingGround, ABonusAreaPaysTheDriftMetresGainedInsideAndLeavingBooksTheDrive) {
    GameObject* area = GameObject::Create("BonusArea");
    area->transform().SetPosition(Vec3(60.0f, 1.0f, -150.0f));
    area->AddComponent<CashBonusArea>();
    auto* box = area->AddComponent<BoxCollider>();
    // The area reaches from z = -180 to z = -120, which leaves the car, starting at -250, about 70
    // m to gain speed. As a trigger it reports the car without stopping it.
    box->size = Vec3(200.0f, 6.0f, 60.0f);
    box->isTrigger = true;
    const int before = Cash();
    Place(Vec3(60.0f, 0.0f, -250.0f), 0.0f);
    Input::SetKey(Key::W, true);
    bool inside = false;
    for (int i = 0; i < 900 && !inside; ++i) {
        te.Frames(1);
        inside = play->cashBonusActive;
    }
    ASSERT_TRUE(inside) << "entering the area starts a bonus";
    EXPECT_LT(play->scoreToShow, 1.0f) << "with no drift yet";
    Input::SetKey(Key::D, true);
    Input::SetKey(Key::Space, true);
    te.Seconds(1.5f);
    Input::SetKey(Key::Space, false);
    Input::SetKey(Key::D, false);
    Input::SetKey(Key::W, false);
    Input::SetKey(Key::S, true);
    te.Seconds(4.0f);
    Input::SetKey(Key::S, false);
    te.Seconds(1.5f);
    // Makes sure there are more than 5 m of drift to judge by. With 45.5 m the cash must rise by
    // more than 25, which a bonus that started only at the twentieth metre would not reach.
    ASSERT_GT(play->driftKM, 0.005f);
    // Metres from the first one in the area (it started before the drift), not only those past twenty.
    EXPECT_GT(Cash() - before, static_cast<int>(play->driftKM * 1000.0f) - 20);
    // Copied before leaving, because the controller belongs to the scene that is about to be
    // replaced.
    const float driftKM = play->driftKM;
    play->BackToGarageButton();
    te.Seconds(0.6f);
    ASSERT_NE(SceneManager::ActiveSceneName(), "ProvingGround");
    const std::string carID = TheManager::currentCarID;
    EXPECT_NEAR(Prefs::GetFloat(keys::CarTotalDrift(carID)), driftKM, 1e-4f);
    // The best score is stored in whole metres, rounded to the nearest: 0.0456 becomes 46.
    EXPECT_EQ(Prefs::GetInt(keys::CarBestScore(carID)), static_cast<int>(std::lround(driftKM * 1000.0f)));
}

// A marker with two trigger colliders, met by a car with several colliders: one call per entry and exit.
class CountingMarker final : public ContactMarker {
  public:
    int enters = 0;
    int exits = 0;
    void OnCarEnter(MenuController&) override { ++enters; }
    void OnCarExit(MenuController&) override { ++exits; }
};

TEST_F(PlayOnProvingGround, TheContactLayerCallsAMarkerOncePerEntryHoweverManyCollidersTouch) {
    GameObject* zone = GameObject::Create("Zone");
    zone->transform().SetPosition(Vec3(0.0f, 1.0f, 50.0f));
    auto* marker = zone->AddComponent<CountingMarker>();
    // The boxes are centred at z = 48 and 52 and are 14 long, so they cover 41 to 55 and 45 to 59.
    // They overlap, so the car passes from one to the other without leaving the zone, and a layer
    // that reported each collider would call the marker more than once.
    for (float dz : {-2.0f, 2.0f}) {
        GameObject* part = GameObject::Create("Part", &zone->transform());
        part->transform().SetLocalPosition(Vec3(0.0f, 0.0f, dz));
        auto* box = part->AddComponent<BoxCollider>();
        box->size = Vec3(12.0f, 4.0f, 14.0f);
        box->isTrigger = true;
    }
    Place(Vec3(0.0f, 0.0f, 20.0f), 15.0f);
    Input::SetKey(Key::W, true);
    te.Seconds(1.0f);
    EXPECT_EQ(marker->enters, 1);
    EXPECT_EQ(marker->exits, 0);
    EXPECT_EQ(car->GetComponent<CarContactLayer>()->TouchCount(marker), 2) << "both of the car's colliders";
    te.Seconds(3.0f);
    Input::SetKey(Key::W, false);
    EXPECT_EQ(marker->enters, 1);
    EXPECT_EQ(marker->exits, 1);
}

// Does without the fixture, whose setup waits until the car has been released and would miss the
// held state.
TEST(PlayStart, TheCarIsHeldUnderTheOpeningFadeAndReleasedWhenItEnds) {
    TestEngine te;
    te.Load("ProvingGround");
    MenuController* play = MenuController::current();
    ASSERT_NE(play, nullptr);
    EXPECT_FALSE(play->carReleased);
    EXPECT_FALSE(TheManager::drivo_controller->enabled());
    te.Seconds(1.0f);
    EXPECT_TRUE(play->carReleased);
    EXPECT_TRUE(TheManager::drivo_controller->enabled());
    EXPECT_FALSE(play->faderpanel->activeSelf());
}

// Counts what the play scene asks of the advertising service.
struct CountingAds final : PlayAdvertising {
    int interstitials = 0;
    void ShowInterstitial() override { ++interstitials; }
};

TEST_F(PlayOnProvingGround, PausingStoresTheTotalsAndLeavingWithoutPauseKeepsThemToo) {
    CountingAds ads;
    // The service is a local object, so it must be unset before the test returns. The checks up to
    // that point are EXPECTs, which carry on after a failure; an ASSERT among them could leave the
    // service pointing at a dead object.
    PlayAdvertising::SetService(&ads);
    const std::string carID = TheManager::currentCarID;
    Input::SetKey(Key::W, true);
    te.Seconds(4.0f);
    Input::SetKey(Key::W, false);
    te.Seconds(1.5f);
    play->PauseGame();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FALSE(vc->enabled());
    EXPECT_EQ(ads.interstitials, 1);
    PlayAdvertising::SetService(nullptr);
    const float drive = Prefs::GetFloat(keys::kDriveKM);
    EXPECT_GT(drive, 0.02f);
    // Only this car has driven, so its own total and the overall one must agree.
    EXPECT_FLOAT_EQ(Prefs::GetFloat(keys::PerCar(carID, keys::kTotalDrive)), drive);
    // Frames still run while game time stands still, which gives the menu's frozen picture time to
    // be taken.
    te.Frames(3);
    // Behind the menu: one frozen frame, the play camera off.
    Camera* lens = TheManager::mainGamePlayCam.Get();
    ASSERT_NE(lens, nullptr);
    EXPECT_FALSE(lens->enabled());
    EXPECT_TRUE(play->pause->renderTexturePanel->activeSelf());
    play->PlayGame();
    EXPECT_TRUE(lens->enabled());
    // With no target texture the camera draws to the screen again; otherwise the resumed game
    // would be rendered out of sight.
    EXPECT_EQ(lens->targetTexture, nullptr);
    EXPECT_FALSE(play->pause->renderTexturePanel->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(vc->enabled());
    Input::SetKey(Key::W, true);
    te.Seconds(3.0f);
    Input::SetKey(Key::W, false);
    te.Seconds(1.5f);
    play->BackToGarageButton();
    te.Seconds(0.6f);
    // This second drive was never paused, so the stored total can only have grown through leaving
    // for the garage.
    EXPECT_GT(Prefs::GetFloat(keys::kDriveKM), drive + 0.02f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(keys::PerCar(carID, keys::kTotalDrive)), Prefs::GetFloat(keys::kDriveKM));
}

TEST_F(PlayOnProvingGround, TheCameraButtonAlternatesThirdPersonAndHood) {
    EXPECT_EQ(play->cameras->currentCameraMode, "TPS");
    play->ChangeCamera();
    EXPECT_EQ(play->cameras->currentCameraMode, "Hood");
    play->ChangeCamera();
    EXPECT_EQ(play->cameras->currentCameraMode, "TPS");
    // From the inside view the button leads to Hood, just as it does from the cinematic one; only
    // Hood leads back to TPS.
    play->UseInsideCamera();
    play->ChangeCamera();
    EXPECT_EQ(play->cameras->currentCameraMode, "Hood");
}

TEST_F(PlayOnProvingGround, GearDownFromFirstSelectsReverseAndGearUpFromReverseFirst) {
    play->ManualShiftingButton();
    // Gears count from zero, so gear 0 is the first and is shown as "1". Reverse is not a gear
    // number but direction -1, which is why both values are checked after shifting back up.
    ASSERT_EQ(vc->currentGear, 0);
    play->GearDown();
    te.Seconds(1.0f);
    EXPECT_EQ(vc->direction, -1);
    EXPECT_EQ(play->hud->gearLabel->text, "R");
    play->GearUp();
    te.Seconds(1.0f);
    EXPECT_EQ(vc->direction, 1);
    EXPECT_EQ(vc->currentGear, 0);
    EXPECT_EQ(play->hud->gearLabel->text, "1");
    play->AutomaticShiftingButton();
}

TEST_F(PlayOnProvingGround, MilesShowTheSpeedTimesTheMileFactor) {
    play->UseMile();
    Input::SetKey(Key::W, true);
    te.Seconds(3.0f);
    Input::SetKey(Key::W, false);
    // One more frame refreshes the label, so that it and the speed it is compared with belong to
    // the same moment.
    te.Frames(1);
    const int shown = std::stoi(play->hud->speedLabel->text);
    // Rules out a car that barely moved, for which any factor would pass. At 80 km/h the label
    // should read about 49.7, and the tolerance of 1 covers its being a whole number.
    EXPECT_GT(shown, 10);
    EXPECT_NEAR(shown, vc->speed * 0.621371f, 1.0f);
    EXPECT_EQ(Prefs::GetString(keys::kDistanceUnit), "Mile");
    EXPECT_EQ(play->hud->speedUnitLabel->text, "MPH");
}

}  // namespace
}  // namespace dg::test
