/*
 * Exercises what happens when the car meets things in the world: pick-ups, wear and repair, zones,
 * shops, borders, navigation and notices. The fixture loads the proving ground with the stored
 * car, and the tests call the play controller or a trigger's enter and exit methods directly
 * instead of driving the car into place. Results are read from preferences, from the controller's
 * fields and from the scene objects it shows, hides or creates. Effects that need time, such as
 * fades, restarts and settling on the wheels, are checked after running the engine for some frames
 * or seconds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/audio/AudioReverbZone.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiTween.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleRecovery.h"
#include "game/car/CarCollision.h"
#include "game/core/ProfileKeys.h"
#include "game/core/TheManager.h"
#include "game/play/MenuController.h"
#include "game/play/NavArrow.h"
#include "game/play/PickupMarkers.h"
#include "game/play/WorldMarkers.h"
#include "game/play/WorldPlacement.h"
#include "game/play/ZoneMarkers.h"
#include "support/TestEngine.h"

namespace dg::test {
namespace {

// The play controller with the stored car on the proving ground, and world objects made here.
class WorldContacts : public ::testing::Test {
  protected:
    // Lets the scene run for a second before taking the pointers. The asserts on the rear wheels,
    // 2 and 3, spare the tests that change their friction a null check.
    void SetUp() override {
        te.Load("ProvingGround");
        te.Seconds(1.0f);
        play = MenuController::current();
        ASSERT_NE(play, nullptr);
        vc = TheManager::drivo_controller.Get();
        car = TheManager::carObject.Get();
        ASSERT_NE(vc, nullptr);
        ASSERT_NE(car, nullptr);
        ASSERT_NE(vc->wheel(2), nullptr);
        ASSERT_NE(vc->wheel(3), nullptr);
    }
    RigidBody* body() { return car->GetComponent<RigidBody>(); }
    TestEngine te;
    // These three point at objects owned by the loaded scene, so they hold only while that scene
    // stays loaded.
    MenuController* play = nullptr;
    VehicleController* vc = nullptr;
    GameObject* car = nullptr;
};

TEST_F(WorldContacts, a_cash_pick_up_pays_once_however_often_it_is_met) {
    Prefs::SetInt(std::string(keys::kCash), 100);
    GameObject* o = GameObject::Create("Cash_T");
    auto* cash = o->AddComponent<CashPickup>();
    cash->amount = 70;
    cash->OnCarEnter(*play);
    // The second call goes straight to the method, past the fact that the object is already
    // inactive, so the pick-up itself has to remember that it was taken: 100 + 70 = 170, not 240.
    cash->OnCarEnter(*play);
    EXPECT_EQ(Prefs::GetInt(std::string(keys::kCash)), 170);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_TRUE(cash->taken());
}

TEST_F(WorldContacts, a_diamond_pays_only_while_its_key_is_zero) {
    const std::string diamonds = keys::PerPlayer(keys::kDiamond);
    Prefs::SetInt(diamonds, 3);
    // T2 is marked as collected beforehand and T1 is not. Of the three calls below only the first
    // T1 pays, so the count goes from 3 to 4.
    Prefs::SetInt("DiamondCollectedT2", 1);
    play->DiamondCollect("T1");
    play->DiamondCollect("T1");
    play->DiamondCollect("T2");
    EXPECT_EQ(Prefs::GetInt(diamonds), 4);
    EXPECT_EQ(Prefs::GetInt("DiamondCollectedT1"), 1);
    // A taken diamond's object removes itself.
    GameObject* o = GameObject::Create("Diamond_T1");
    auto* d = o->AddComponent<DiamondPickup>();
    d->diamondID = "T1";
    // The answer depends on the stored key for the current ID: T1 was collected above, while T3
    // has no key yet and its object may stay.
    EXPECT_TRUE(d->RemoveIfCollected());
    d->diamondID = "T3";
    EXPECT_FALSE(d->RemoveIfCollected());
}

TEST_F(WorldContacts, bursting_twice_then_new_tyres_restore_the_true_stiffness) {
    WheelCollider* rl = vc->wheel(2);
    WheelCollider* rr = vc->wheel(3);
    // Forward and sideways get different values, so restoring one from the other would be noticed.
    rl->forwardFriction.stiffness = rr->forwardFriction.stiffness = 1.7f;
    rl->sidewaysFriction.stiffness = rr->sidewaysFriction.stiffness = 1.3f;
    play->BurnedTires();
    EXPECT_FLOAT_EQ(rr->forwardFriction.stiffness, 0.5f);
    // The second burst finds the stiffness already lowered to 0.5. If it saved that as the value
    // to restore, the new tyres below would bring back 0.5 instead of 1.7 and 1.3.
    play->BurnedTires();
    EXPECT_TRUE(TheManager::burnedTires);
    GameObject* pickup = GameObject::Create("Tyres_T");
    play->TireTrigger(pickup);
    for (WheelCollider* w : {rl, rr}) {
        EXPECT_FLOAT_EQ(w->forwardFriction.stiffness, 1.7f);
        EXPECT_FLOAT_EQ(w->sidewaysFriction.stiffness, 1.3f);
    }
    EXPECT_FALSE(play->burnedTires);
    EXPECT_FALSE(pickup->activeSelf());
}

TEST_F(WorldContacts, drifting_wears_the_tyres_to_a_burst_and_hard_hits_wear_the_body) {
    play->remainingTireTime = 100.0f;
    // Ten points' worth of drifting takes 100 down to 90, which is not yet a burst.
    play->WearCar(MenuController::kDriftMetresPerTyrePoint * 10.0f, 0.0f);
    EXPECT_NEAR(play->remainingTireTime, 90.0f, 1e-3f);
    EXPECT_FALSE(play->burnedTires);
    // Asks for 200 points when 90 are left. The rest must stop at exactly zero, not go negative,
    // and reaching zero is what bursts the tyres.
    play->WearCar(MenuController::kDriftMetresPerTyrePoint * 200.0f, 0.0f);
    EXPECT_EQ(play->remainingTireTime, 0.0f);
    EXPECT_TRUE(play->burnedTires);

    play->remainingDurability = 100.0f;
    // A knock below the threshold costs nothing; a hard one costs in proportion.
    play->WearCar(0.0f, MenuController::kHardImpactMs - 1.0f);
    EXPECT_EQ(play->remainingDurability, 100.0f);
    // Only the speed above the threshold counts, so this hit costs 10 times the rate per m/s.
    play->WearCar(0.0f, MenuController::kHardImpactMs + 10.0f);
    EXPECT_NEAR(play->remainingDurability, 100.0f - 10.0f * MenuController::kDurabilityPerImpactMs, 1e-3f);
    play->WearCar(0.0f, 200.0f);
    EXPECT_TRUE(play->crashedCar);
    play->RepairCarTrigger(GameObject::Create("Repair_T"));
    EXPECT_FALSE(play->crashedCar);
    EXPECT_EQ(play->remainingDurability, 100.0f);
}

TEST_F(WorldContacts, a_restart_from_inside_a_no_gravity_zone_leaves_it_cleanly) {
    GameObject* point = GameObject::Create("RestartPoint_T");
    point->transform().SetPosition(Vec3(10.0f, 0.0f, 10.0f));
    // Switches gravity off for the car's body, then lets it float for a second so that the restart
    // has a real zone state to undo.
    play->EnterNoGravityZone();
    EXPECT_FALSE(body()->useGravity);
    te.Seconds(1.0f);
    play->RestartZoneAt(point);
    // The restart does not finish within the call, so the position and the gravity are checked
    // after 1.2 s.
    te.Seconds(1.2f);
    EXPECT_TRUE(body()->useGravity);
    EXPECT_FALSE(play->noGravity);
    EXPECT_NEAR(car->transform().position().x, 10.0f, 0.5f);
    // Leaving the zone afterwards changes nothing more.
    play->ExitNoGravityZone();
    // The exit arrives after the restart has already ended the zone; it must leave gravity on.
    EXPECT_TRUE(body()->useGravity);
}

TEST_F(WorldContacts, a_reset_in_a_clean_jump_does_nothing_and_on_the_roof_rights_the_car) {
    auto* recovery = car->GetComponent<VehicleRecovery>();
    ASSERT_NE(recovery, nullptr);
    CarCollision* cc = TheManager::carCollision.Get();
    ASSERT_NE(cc, nullptr);
    const int before = recovery->recoveries;
    // Both flags are forced to imitate a jump in which the car touches nothing. A reset asked for
    // then must not count as a recovery.
    cc->grounded = false;
    cc->touched = false;
    play->ResetCar();
    EXPECT_EQ(recovery->recoveries, before);
    te.Seconds(0.5f);

    car->AddComponent<WorldMarkers>()->FlipCar();
    // The flipped car gets a second to come to rest. An up vector pointing below the horizon then
    // proves that it lies on its roof before the reset is tried.
    te.Seconds(1.0f);
    EXPECT_LT(car->transform().up().y, 0.0f);
    play->ResetCar();
    EXPECT_EQ(recovery->recoveries, before + 1);
    // Righting the car takes time to settle. An up.y above 0.95 means a tilt of less than about 18
    // degrees.
    te.Seconds(2.0f);
    EXPECT_GT(car->transform().up().y, 0.95f);
    EXPECT_TRUE(cc->grounded);
}

TEST_F(WorldContacts, a_trigger_runs_the_operations_it_names_and_ignores_unknown_ones) {
    GameObject* o = GameObject::Create("Zone_T");
    auto* t = o->AddComponent<InteractiveTrigger>();
    // The trigger stores operations by name and looks them up when the car enters or leaves, so
    // the same object can be given another exit name further down.
    t->voidEnterName = "AudioReverbZoneEnter";
    t->voidExitName = "NoSuchOperation";
    t->OnCarEnter(*play);
    EXPECT_TRUE(play->reverbOn);
    t->OnCarExit(*play);
    // The unknown exit name did nothing, so the reverb switched on at entry is still on.
    EXPECT_TRUE(play->reverbOn);
    t->voidExitName = "AudioReverbZoneExit";
    t->OnCarExit(*play);
    EXPECT_FALSE(play->reverbOn);
}

// Each shop entrance carries its own spinning sign over it, made once.
TEST_F(WorldContacts, a_shop_entrance_carries_its_spinning_sign) {
    for (const char* shop : {"CarShop", "TuningShop"}) {
        SCOPED_TRACE(shop);
        GameObject* o = GameObject::Create(std::string("Shop_T") + shop);
        o->SetTag(WorldPlacement::kTag);
        auto* p = o->AddComponent<WorldPlacement>();
        p->kind = "Shop";
        p->label = shop;
        car->AddComponent<WorldMarkers>()->AttachAll();
        // A second component goes over the same placements. It has to find the sign already there,
        // or the entrance would get two children.
        car->AddComponent<WorldMarkers>()->AttachAll();
        ASSERT_EQ(o->transform().children().size(), 1u);
        GameObject* sign = &o->transform().children().front()->gameObject();
        EXPECT_EQ(sign->name(), std::string(shop) + "Icon");
        Transform* spinning = sign->transform().Find("Sign");
        ASSERT_NE(spinning, nullptr);
        EXPECT_GT(spinning->position().y, o->transform().position().y + 4.0f) << "high over the entrance";
        const Vec3 before = spinning->rotation() * Vec3(1.0f, 0.0f, 0.0f);
        te.Seconds(1.0f);
        const Vec3 after = spinning->rotation() * Vec3(1.0f, 0.0f, 0.0f);
        // Measures how far the sign's own x axis turned in a second, so the spin is about 50
        // degrees a second. The clamp is needed because rounding can push the dot product just
        // over 1, where acos gives NaN.
        EXPECT_NEAR(glm::degrees(std::acos(std::clamp(glm::dot(before, after), -1.0f, 1.0f))), 50.0f, 3.0f);
    }
}

// Leaving a shop entrance only hides its offer, whatever the name; entering an unknown one names nothing.
TEST_F(WorldContacts, a_shop_entrance_offers_its_shop_while_the_car_is_inside) {
    GameObject* panel = play->shopEnterParent.Get();
    ASSERT_NE(panel, nullptr);
    play->ShopTrigger("TuningShop", true);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(play->shopEnterTitle->GetText(), "TUNING SHOP");
    EXPECT_EQ(play->shopEnterDescriptionLabel->GetText(), "Enter to install better car parts.");
    // A matching kind of name, an unknown one and an empty one: leaving must hide the offer for
    // each.
    for (const char* name : {"CarShop", "Elsewhere", ""}) {
        SCOPED_TRACE(name);
        // Opens the offer again in each round; without it the panel would already be hidden and
        // the later rounds would prove nothing.
        play->ShopTrigger("TuningShop", true);
        play->ShopTrigger(name, false);
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_EQ(play->shopToEnter, "");
    }
}

TEST_F(WorldContacts, a_locked_border_shows_its_notice_and_an_unknown_name_keeps_the_text) {
    GameObject* notice = play->lockedMapParent.Get();
    ASSERT_NE(notice, nullptr);
    play->LockedMapInfo("BUY A CAR");
    EXPECT_TRUE(notice->activeSelf());
    EXPECT_EQ(play->lockedMapTitleLabel->GetText(), "BUY A CAR");
    EXPECT_EQ(play->lockedMapInfoLabel->GetText(), play->lockedMapInfo);
    te.Seconds(6.0f);
    EXPECT_FALSE(notice->activeSelf()) << "the notice fades away";
    // rfind with position 0 can only match at the start, so a result of 0 means that the text
    // begins with these words.
    EXPECT_EQ(play->lockedMapInfo.rfind("  You need to buy a car", 0), 0u);
    play->LockedMapInfo("PORT");
    EXPECT_EQ(play->lockedMapInfo, "  New maps are coming soon! Wait for the next update!");
    // An unknown name still becomes the title, but the info text keeps what PORT set just before.
    play->LockedMapInfo("MOON");
    EXPECT_EQ(play->lockedMapTitle, "MOON");
    EXPECT_EQ(play->lockedMapInfo, "  New maps are coming soon! Wait for the next update!");
}

TEST_F(WorldContacts, a_new_navigation_arrow_replaces_the_old_and_points_at_its_target) {
    GameObject* east = GameObject::Create("Target_East");
    // The target lies 100 m along +x from the car, so an arrow that points at it has its forward
    // axis close to (1, 0, 0); above 0.99 means within about 8 degrees.
    east->transform().SetPosition(car->transform().position() + Vec3(100.0f, 0.0f, 0.0f));
    play->InstantiateNavArrow(east);
    GameObject* first = play->navArrow.Get();
    ASSERT_NE(first, nullptr);
    te.Frames(2);
    EXPECT_GT((first->transform().rotation() * Vec3(0.0f, 0.0f, 1.0f)).x, 0.99f);
    play->InstantiateNavArrow(east);
    te.Frames(2);
    EXPECT_NE(play->navArrow.Get(), first);
    int arrows = 0;
    // The replaced arrow may still be listed while it waits to be destroyed, so such objects are
    // left out of the count.
    for (const auto& o : Engine::Current().activeScene().objects())
        arrows += o->GetComponent<NavArrow>() && !o->IsBeingDestroyed() ? 1 : 0;
    EXPECT_EQ(arrows, 1);
}

// A tunnel's placement becomes a trigger that switches the reverb at the listener on inside and off again
// outside.
TEST_F(WorldContacts, a_reverb_zone_switches_the_reverb_at_the_listener) {
    GameObject* tunnel = GameObject::Create("ReverbZone_T");
    tunnel->SetTag(WorldPlacement::kTag);
    tunnel->AddComponent<WorldPlacement>()->kind = "ReverbZone";
    // Turns the bare placement into a working zone by adding the trigger that is fetched on the
    // next line.
    car->AddComponent<WorldMarkers>()->AttachAll();
    auto* trigger = tunnel->GetComponent<InteractiveTrigger>();
    ASSERT_NE(trigger, nullptr);
    auto owned = std::make_unique<RecordingAudioDevice>();
    // Install() takes over the ownership, so a plain pointer is kept to read the recorded calls.
    // It is used only until the device is uninstalled at the end.
    RecordingAudioDevice* device = owned.get();
    AudioDevice::Install(std::move(owned));
    const auto reverbCalls = [device] {
        return std::count(device->calls.begin(), device->calls.end(), "reverb");
    };
    // Sets the baseline: two frames outside the zone must send nothing to the device, so the later
    // counts of 1 and 2 belong to entering and leaving.
    te.Frames(2);
    EXPECT_EQ(AudioReverbZone::currentPreset(), ReverbPreset::Off);
    EXPECT_EQ(reverbCalls(), 0);
    trigger->OnCarEnter(*play);
    te.Frames(2);
    EXPECT_NE(AudioReverbZone::currentPreset(), ReverbPreset::Off);
    EXPECT_FLOAT_EQ(AudioReverbZone::currentMix(), 1.0f);
    EXPECT_EQ(reverbCalls(), 1) << "the sound device was told once";
    // Driving on inside the zone keeps it, without telling the device again.
    te.Seconds(1.0f);
    EXPECT_FLOAT_EQ(AudioReverbZone::currentMix(), 1.0f);
    EXPECT_EQ(reverbCalls(), 1);
    trigger->OnCarExit(*play);
    te.Frames(2);
    EXPECT_EQ(AudioReverbZone::currentPreset(), ReverbPreset::Off);
    EXPECT_EQ(reverbCalls(), 2);
    EXPECT_FALSE(play->reverbOn);
    AudioDevice::Uninstall();
}

// Each pick-up's notice pops in with its text, animates, and is gone once its fade has run.
TEST_F(WorldContacts, pick_up_notices_pop_in_and_fade_away) {
    // Each row pairs the action with two members of the controller: parent is the object shown and
    // hidden, animated is the one that carries the movement and the fade. The lambdas capture
    // nothing, so they fit a plain function pointer.
    struct Case {
        const char* name;
        void (*take)(MenuController&);
        Ref<GameObject> MenuController::*parent;
        Ref<GameObject> MenuController::*animated;
        const char* text;  // of the notice's label, when it has one to set
    } cases[] = {
        {"cash", [](MenuController& m) { m.GeneralCash(1500); }, &MenuController::generalCashParent,
         &MenuController::generalCashPivot, "+1,500"},
        {"diamond", [](MenuController& m) { m.DiamondCollect("NoticeT"); },
         &MenuController::diamondCollectParent, &MenuController::diamondCollectPivot, nullptr},
        {"map", [](MenuController& m) { m.GeneralItem("CollectibleMap", "NoticeT"); },
         &MenuController::mapCollectedParent, &MenuController::mapCollectedBackground, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* parent = (play->*c.parent).Get();
        GameObject* animated = (play->*c.animated).Get();
        ASSERT_NE(parent, nullptr);
        ASSERT_NE(animated, nullptr);
        // Has to be hidden at first, or seeing it active after the action would prove nothing.
        EXPECT_FALSE(parent->activeSelf());
        c.take(*play);
        EXPECT_TRUE(parent->activeInHierarchy());
        if (c.text) {
            EXPECT_EQ(play->generalCashLabel->GetText(), c.text);
        }
        te.Frames(12);
        auto* fade = animated->GetComponent<AlphaTween>();
        ASSERT_NE(fade, nullptr);
        const Transform& t = animated->transform();
        // Any difference from the resting pose in position, scale or rotation counts, because the
        // notices need not move in the same way.
        const bool moving = t.localPosition() != Vec3(0.0f) || t.localScale() != Vec3(1.0f) ||
                            t.localRotation() != Quat(1.0f, 0.0f, 0.0f, 0.0f);
        EXPECT_TRUE(moving) << "the notice is mid-animation";
        te.Seconds(3.0f);
        EXPECT_FALSE(parent->activeSelf()) << "the notice hid itself at the end of its fade";
    }
}

// A burst shows on the car (sparks and smoke at both bare rear rims, the tyres gone, a bang) and new tyres
// take it all away; a wrecked body smokes until it is repaired.
TEST_F(WorldContacts, burst_tyres_and_a_wrecked_engine_show_on_the_car_until_mended) {
    ASSERT_NE(play->effectPlayer.Get(), nullptr);
    GameObject* rl = TheManager::tires[2].Get();
    GameObject* rr = TheManager::tires[3].Get();
    ASSERT_NE(rl, nullptr);
    ASSERT_NE(rr, nullptr);
    AudioSource* effects = play->effectPlayer.Get();
    EXPECT_EQ(effects->oneShotsPlaying(), 0);
    play->BurnedTires();
    EXPECT_EQ(effects->oneShotsPlaying(), 1) << "the bang";
    for (GameObject* sparks : {play->rimSparkleObjectRL.Get(), play->rimSparkleObjectRR.Get()}) {
        ASSERT_NE(sparks, nullptr);
        // The sparks hang on the car itself, so they travel with it.
        EXPECT_EQ(sparks->transform().parent(), &car->transform());
        EXPECT_NE(sparks->GetComponent<ParticleSystem>(), nullptr);
    }
    EXPECT_FALSE(rl->activeSelf());
    EXPECT_FALSE(rr->activeSelf());
    EXPECT_TRUE(TheManager::tires[0]->activeSelf());
    play->BurnedTires();  // a second burst adds no second set
    int sparkSets = 0;
    // Sparks waiting to be destroyed are skipped, so the total counts live sets: one for each rear
    // rim, even after the second burst.
    for (Transform* child : car->transform().children())
        sparkSets += child->gameObject().name() == "RimSparkle" && !child->gameObject().IsBeingDestroyed();
    EXPECT_EQ(sparkSets, 2);
    play->TireTrigger(GameObject::Create("Tyres_T"));
    // Gives the removal a frame to take effect before the reference is expected to read null.
    te.Frames(1);
    EXPECT_EQ(play->rimSparkleObjectRL.Get(), nullptr);
    EXPECT_TRUE(rl->activeSelf());
    EXPECT_TRUE(rr->activeSelf());

    // The bang from the burst needs time to end; otherwise the count of 1 below would not stand
    // for the crash clip alone.
    te.Seconds(1.0f);
    play->CrashedCar(30.0f);
    EXPECT_EQ(effects->oneShotsPlaying(), 1) << "a crash clip";
    // With one point left, the hit on the next line is sure to finish the body and bring up the
    // smoke.
    play->remainingDurability = 1.0f;
    play->WearCar(0.0f, 100.0f);
    GameObject* smoke = play->crashFinishedSmoke.Get();
    ASSERT_NE(smoke, nullptr);
    EXPECT_EQ(smoke->transform().parent(), &car->transform());
    te.Seconds(1.0f);
    // The particle system may sit below the smoke object, so the children are searched too, after
    // a second in which puffs could build up.
    auto* puffs = smoke->GetComponentInChildren<ParticleSystem>();
    ASSERT_NE(puffs, nullptr);
    EXPECT_GT(puffs->particleCount(), 5);
    play->RepairCarTrigger(GameObject::Create("Repair_T"));
    te.Frames(1);
    EXPECT_EQ(play->crashFinishedSmoke.Get(), nullptr);
}

}  // namespace
}  // namespace dg::test
