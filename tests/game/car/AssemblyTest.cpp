/*
 * Builds a car from stored profile values and checks that the wheels, rims, projectors, camera,
 * lights and engine sound come out as those values ask. The fixture first writes a stock profile;
 * a case then overrides single keys, builds, and reads the result from the static fields of
 * TheManager. Keys have to be set before the build that should use them. Since those static fields
 * are shared, a case that builds again first destroys the car it built before.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/WheelCollider.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Material.h"
#include "engine/render/Projector.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/car/CarAssembly.h"
#include "game/car/CarCatalogue.h"
#include "game/car/CarKeepers.h"
#include "game/car/CarPerformance.h"
#include "game/car/FirstRun.h"
#include "game/core/ProfileKeys.h"
#include "game/core/TheManager.h"
#include "support/TestEngine.h"

namespace dg {
namespace {

// The first car built for play from a profile that holds its stock choices (and whatever a case sets).
struct AssemblyTest : ::testing::Test {
    // The entry has to be read before the profile is written from it. A failed assertion here
    // makes gtest skip the test body, so no case runs without an entry.
    void SetUp() override {
        entry = CarCatalogue::ReadEntry("010");
        ASSERT_TRUE(entry);
        first_run::WriteFirstRunProfile(*entry);
        start = GameObject::Create("Start");
    }
    bool Build() { return CarAssembly::CreateCarForGamePlay(&start->transform()); }
    void Set(std::string_view name, float v) { Prefs::SetFloat(keys::PerCar("010", name), v); }

    // Declared first, so the engine is constructed before the other members and destroyed after
    // them.
    test::TestEngine t;
    std::unique_ptr<StockCarProperties> entry;
    GameObject* start = nullptr;
};

// The stored height is limited to the range 0.02 to 0.5: 0.8 comes down to 0.5, 0 goes up to 0.02,
// and 0.2 passes unchanged.
TEST_F(AssemblyTest, RideHeightIsClampedAndCamberPushesTheWheelsOut) {
    struct Case {
        float stored, used;
    } heights[] = {{0.8f, 0.5f}, {0.0f, 0.02f}, {0.2f, 0.2f}};
    for (const auto& c : heights) {
        Set(keys::kCurrentSuspensionHeightValue, c.stored);
        Set(keys::kCurrentCamberValue, 0.0f);
        ASSERT_TRUE(Build());
        for (int k = 0; k < 4; ++k)
            EXPECT_FLOAT_EQ(TheManager::drivo_controller->wheel(k)->suspensionDistance, c.used);
        // The old car goes before the next round, so that two cars never stand at the same start.
        GameObject::DestroyImmediate(TheManager::carObject.Get());
    }
    // Camber 10 moves the front wheels 0.025 and the rear 0.05 outward from their stock offsets.
    Set(keys::kCurrentCamberValue, 0.0f);
    ASSERT_TRUE(Build());
    float stock[4];
    for (int k = 0; k < 4; ++k)
        stock[k] = TheManager::drivo_controller->wheel(k)->transform().localPosition().x;
    // Changes the car that is already built, so the wheel positions can be compared with those
    // noted just above.
    CarAssembly::SetSuspension(10.0f, 0.1f);
    // Wheels 0 and 1 are the front pair and even indices are on the left, so outward is negative x
    // for 0 and 2 and positive x for 1 and 3.
    const float expected[4] = {-0.025f, 0.025f, -0.05f, 0.05f};
    for (int k = 0; k < 4; ++k) {
        WheelCollider* w = TheManager::drivo_controller->wheel(k);
        EXPECT_NEAR(w->transform().localPosition().x - stock[k], expected[k], 1e-5f) << k;
        EXPECT_FLOAT_EQ(w->camber, 10.0f);
    }
}

// An empty or unknown size falls back to scale 1, the same as size 040.
TEST_F(AssemblyTest, RimScaleByTyreSizeAndRightWheelsFaceOutward) {
    struct Case {
        const char* size;
        float scale;
    } cases[] = {{"010", 1.21f}, {"020", 1.17f}, {"030", 1.09f}, {"040", 1.0f}, {"050", 0.9f},
                 {"060", 0.8f},  {"070", 0.75f}, {"", 1.0f},     {"999", 1.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(CarAssembly::CurrentRimSize(c.size), c.scale) << c.size;

    Prefs::SetString(keys::PerCar("010", keys::kCurrentTireSizeID), "070");
    ASSERT_TRUE(Build());
    for (int k = 0; k < 4; ++k) {
        GameObject* rim = TheManager::rims[k].Get();
        ASSERT_TRUE(rim);
        const Vec3 s = rim->transform().localScale();
        EXPECT_FLOAT_EQ(s.x, 1.0f);
        // The tyre size changes the rim's height and depth but not its width, which lies along
        // local x, the direction the face looks in.
        EXPECT_FLOAT_EQ(s.y, 0.75f);
        EXPECT_FLOAT_EQ(s.z, 0.75f);
        // The rim's face looks along its local -x: outward on the left, and turned round on the right.
        const Vec3 face = rim->transform().TransformDirection(Vec3(-1, 0, 0));
        const Vec3 outward =
            TheManager::carObject->transform().TransformDirection(Vec3(k % 2 == 0 ? -1.0f : 1.0f, 0, 0));
        // For unit directions a dot product above 0.99 means they are less than about 8 degrees
        // apart.
        EXPECT_GT(glm::dot(face, outward), 0.99f) << k;
        EXPECT_GT(glm::dot(TheManager::tires[k]->transform().TransformDirection(Vec3(-1, 0, 0)), outward),
                  0.99f)
            << k;
    }
}

// Two builds are compared: the first, with the stock shadow, supplies the height and size from
// which the LED projector's values are worked out.
TEST_F(AssemblyTest, LedLightReplacesTheShadowProjector) {
    ASSERT_TRUE(Build());
    GameObject* shadow = TheManager::carKeeper->shadowProjector.Get();
    ASSERT_TRUE(shadow);
    const float shadowY = shadow->transform().position().y;
    const float shadowSize = shadow->GetComponent<Projector>()->orthographicSize;
    GameObject::DestroyImmediate(TheManager::carObject.Get());

    Prefs::SetInt(keys::PerCar("010", keys::kCarLedEnabled), 1);
    Prefs::SetColor(keys::PerCar("010", keys::kCurrentCarLedColor), Color(0.2f, 1.0f, 0.3f, 1.0f));
    ASSERT_TRUE(Build());
    // A frame passes before the checks, which gives any deferred destruction time to take effect.
    t.Frames(1);
    EXPECT_FALSE(TheManager::carKeeper->shadowProjector) << "the shadow projector is gone";
    GameObject* led = TheManager::carKeeper->ledProjector.Get();
    ASSERT_TRUE(led);
    auto* projector = led->GetComponent<Projector>();
    ASSERT_TRUE(projector);
    EXPECT_EQ(projector->material, TheManager::carLedMat);
    EXPECT_NEAR(projector->orthographicSize, shadowSize * 1.15f, 1e-5f);
    EXPECT_NEAR(led->transform().position().y, shadowY - 0.1f, 1e-3f);
    EXPECT_EQ(TheManager::carLedMat->color(), Color(0.2f, 1.0f, 0.3f, 1.0f));
    std::vector<Projector*> projectors;
    // Counting the projectors on the car shows that the shadow is really gone, and not merely
    // dropped from the keeper.
    TheManager::carObject->GetComponentsInChildren(projectors, true);
    EXPECT_EQ(projectors.size(), 1u) << "only the LED projector is left";
}

TEST_F(AssemblyTest, EnginePitchFollowsTheLevelOnlyWhenTheCarSaysSo) {
    Prefs::SetInt(keys::PerCar("010", keys::kCurrentEngineLevel), 4);
    ASSERT_TRUE(Build());
    CarKeeper* keeper = TheManager::carKeeper.Get();
    // The first half means something only for a car that has the flag set, so the case stops here
    // if the data changes.
    ASSERT_TRUE(keeper->updateEnginePitch);
    EXPECT_FLOAT_EQ(TheManager::drivo_controller->maxEngineSoundPitch, keeper->enginePitch[4]);

    // The same car with the flag off keeps the pitch authored on its controller.
    const float authored = keeper->enginePitch[0];
    GameObject::DestroyImmediate(TheManager::carObject.Get());
    // Cleared by hand, so the keeper used below can only be the new instance's.
    TheManager::carKeeper = nullptr;
    // Only the prefab is instantiated, not the whole play build, so that the flag can be changed
    // before the performance is applied.
    ASSERT_TRUE(CarAssembly::InstantiateCarPrefab(&start->transform()));
    TheManager::carKeeper->updateEnginePitch = false;
    TheManager::drivo_controller->maxEngineSoundPitch = authored;
    // The expected pitch is the entry for level 0, so a pitch still looked up by level would use
    // entry 9 instead.
    TheManager::currentEngineLevel = 9;
    CarPerformance::SetCarPerformance();
    EXPECT_FLOAT_EQ(TheManager::drivo_controller->maxEngineSoundPitch, authored);
}

TEST_F(AssemblyTest, PlayBuildPlacesCameraLightsAndPivots) {
    Prefs::SetFloat(keys::kCarViewDistanceMultiplier, 1.0f);
    ASSERT_TRUE(Build());
    VehicleCamera* cam = TheManager::drivo_camera.Get();
    ASSERT_TRUE(cam);
    // With the multiplier at 1 the factor is 0.13 * 1.5 + 1 = 1.195 times the car's stock view
    // distance.
    EXPECT_NEAR(cam->TPSDistance, entry->stockCarViewDistance * ((1.0f - 0.87f) * 1.5f + 1.0f), 1e-4f);
    EXPECT_TRUE(TheManager::backLensFlares->activeSelf());
    EXPECT_FALSE(TheManager::brakeLensFlares->activeSelf());
    EXPECT_FALSE(TheManager::headLensFlares->activeSelf());
    ASSERT_TRUE(TheManager::carKeeper->headLensPivot);
    EXPECT_EQ(TheManager::carKeeper->headLensPivot->localPosition(), Vec3(0, 1, 4.5f));
    EXPECT_EQ(TheManager::carKeeper->rearLensPivot->localPosition(), Vec3(0, 1, -4.5f));
    EXPECT_EQ(TheManager::headLightsParent->name(), "HeadLight");
    EXPECT_FLOAT_EQ(TheManager::headLightsParent->transform().localPosition().x, 0.0f);
    EXPECT_NEAR(TheManager::headLightsParent->transform().localEulerAngles().x, 10.0f, 1e-3f);
    for (int k = 0; k < 4; ++k) {
        WheelCollider* w = TheManager::drivo_controller->wheel(k);
        EXPECT_EQ(w->caliper.Get(), TheManager::calipers[k].Get());
        EXPECT_EQ(w->caliperIsLeft, k % 2 == 0);
        EXPECT_FLOAT_EQ(w->suspensionSpring.damper, 3000.0f);
    }
    // Caliper 1 is on the right and is mirrored by a negative x scale.
    EXPECT_FLOAT_EQ(TheManager::calipers[1]->transform().localScale().x, -1.0f);
    // Every part of the car is on layer 9, away from its own projectors.
    EXPECT_EQ(TheManager::rims[0]->layer(), 9);
}

TEST_F(AssemblyTest, AMissingCarStopsTheBuildAndSaysSo) {
    // Replaces the car ID that the fixture stored, so the build looks for a prefab that does not
    // exist.
    Prefs::SetString(keys::kCurrentCarID, "999");
    // The capture has to exist before the build, or the message would be missed.
    LogCapture log;
    EXPECT_FALSE(Build());
    EXPECT_TRUE(log.Contains("CarPrefabs/999_Car is missing"));
    EXPECT_FALSE(TheManager::carInstantiated);
}

}  // namespace
}  // namespace dg
