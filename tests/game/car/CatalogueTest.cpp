/*
 * Walks through the car catalogue and checks that its data hangs together: the IDs are distinct,
 * the paths made from IDs and stored choices load, and the cars can be built both for play and for
 * display. A car is built by first storing it as the current one, since the build takes its
 * choices from the profile. All three cases also capture the log and demand that it holds no
 * errors, so a fault that is logged without failing a call still fails the test.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/WheelCollider.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Projector.h"
#include "engine/render/Texture.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/car/CarAssembly.h"
#include "game/car/CarCatalogue.h"
#include "game/car/CarKeepers.h"
#include "game/car/CarResourcePaths.h"
#include "game/car/FirstRun.h"
#include "game/car/StockCarProperties.h"
#include "game/core/ProfileKeys.h"
#include "game/core/TheManager.h"
#include "support/TestEngine.h"

namespace dg {
namespace {

// Makes a car the current one with its stock choices, as the garage does after a purchase.
void MakeCurrent(const StockCarProperties& entry) {
    first_run::WriteStockChoices(entry.carID, entry);
    // The build finds its car through this key, so it has to be written before
    // CreateCarForGamePlay is called.
    Prefs::SetString(keys::kCurrentCarID, entry.carID);
    Prefs::SetInt(keys::CarOwned(entry.carID), 1);
}

TEST(CatalogueTest, TheCatalogueHoldsDistinctCarsPricedInCashAndDiamonds) {
    test::TestEngine t;
    LogCapture log;
    const auto cars = CarCatalogue::Entries();
    // A fatal check, because front() is called on this list further down and needs at least one
    // entry.
    ASSERT_GE(cars.size(), 10u);
    std::set<std::string> ids;
    int diamonds = 0;
    for (const auto& c : cars) {
        // The insert reports false for an ID that is already in the set, which is how a duplicate
        // is found.
        EXPECT_TRUE(ids.insert(c->carID).second) << c->carID;
        // Two functions make the prefab path from an ID, and they have to agree.
        EXPECT_EQ(carpaths::CarPrefab(c->carID), CarCatalogue::CarPrefabPath(c->carID));
        EXPECT_TRUE(Resources::Load<Prefab>(carpaths::CarPrefab(c->carID))) << "the ID matches the path";
        diamonds += c->diamondPrice ? 1 : 0;
        EXPECT_GT(c->stockTorque, 0.0f);
        EXPECT_GT(c->stockTopSpeed, 100.0f);
        EXPECT_GE(c->carLevel, 1);
    }
    EXPECT_TRUE(ids.contains("010"));
    // The first entry has to be car 010 at price 0, the ID that other tests build their car from.
    EXPECT_EQ(cars.front()->carID, "010");
    EXPECT_EQ(cars.front()->price, 0);
    EXPECT_GE(diamonds, 2);
    // gtest evaluates the streamed message only when the check fails, so front() is not reached
    // with an empty list.
    EXPECT_TRUE(log.Lines(LogLevel::Error).empty()) << log.Lines(LogLevel::Error).front();
}

TEST(CatalogueTest, EveryStoredChoicePathLoads) {
    test::TestEngine t;
    LogCapture log;
    EXPECT_GE(Resources::LoadAll<Prefab>(carpaths::kRims).size(), 10u);
    // These are the same seven sizes that have a rim scale of their own in CarAssembly.
    for (const char* size : {"010", "020", "030", "040", "050", "060", "070"})
        EXPECT_TRUE(Resources::Load<Prefab>(carpaths::Tire("Standard", size))) << size;
    for (const char* family : {"Plain", "Colorful", "Camouflage"}) {
        const auto vinyls = Resources::LoadAll<Texture>(carpaths::Vinyls(family));
        EXPECT_GE(vinyls.size(), 8u) << family;
        // Texture 000 has to exist in all three families, whatever else a family holds.
        EXPECT_TRUE(Resources::Load<Texture>(carpaths::Vinyl(family, "000"))) << family;
    }
    // These paths do not depend on a car, so they are checked once, outside the loop over the
    // catalogue.
    for (const auto& path :
         {carpaths::kCarPaintMain, carpaths::kCarPaintHood, carpaths::kCarPaintRoof,
          carpaths::kCarPaintSpoiler, carpaths::kCaliper, carpaths::kWindows, carpaths::kWindowsSideBack,
          carpaths::kRimMaterial, carpaths::kTireSide, carpaths::kDisk, carpaths::kDiskDiffuse,
          carpaths::kWheelsLOD, carpaths::kCarLed, carpaths::kSkidMat})
        EXPECT_TRUE(Resources::Load<Material>(path)) << path;
    for (const auto& path :
         {carpaths::kDrivoCamera, carpaths::kHeadLight, carpaths::kCinematicCameraPositions,
          carpaths::kOffroadSound, carpaths::kWheelSand})
        EXPECT_TRUE(Resources::Load<Prefab>(path)) << path;
    for (const auto& c : CarCatalogue::Entries()) {
        EXPECT_TRUE(Resources::Load<Prefab>(carpaths::Rim(c->stockRimID))) << c->carID;
        EXPECT_TRUE(Resources::Load<Material>(carpaths::BrakeLightMaterial(c->carID))) << c->carID;
        EXPECT_TRUE(Resources::Load<Prefab>(carpaths::CarShadow(c->carID))) << c->carID;
        EXPECT_TRUE(Resources::Load<Prefab>(carpaths::CarPartsSimple(c->carID))) << c->carID;
        // At least two of each per car, so that there is something to choose between.
        EXPECT_GE(Resources::LoadAll<Prefab>(carpaths::Spoilers(c->carID)).size(), 2u) << c->carID;
        EXPECT_GE(Resources::LoadAll<Prefab>(carpaths::Hoods(c->carID)).size(), 2u) << c->carID;
    }
    EXPECT_TRUE(log.Lines(LogLevel::Error).empty()) << log.Lines(LogLevel::Error).front();
}

TEST(CatalogueTest, EveryCarBuildsForPlayAndForDisplay) {
    test::TestEngine t;
    LogCapture log;
    GameObject* start = GameObject::Create("Start");
    start->transform().SetPosition(Vec3(0, 0.5f, 0));
    // A turn of 90 degrees about y takes forward from (0, 0, 1) to (1, 0, 0), the direction the
    // built car is compared with below.
    start->transform().SetEulerAngles(Vec3(0, 90, 0));
    for (const auto& c : CarCatalogue::Entries()) {
        // Adds the car's ID to any failure reported within this round of the loop.
        SCOPED_TRACE(c->carID);
        MakeCurrent(*c);
        // Fatal, since the lines below use the car through TheManager; a failure here therefore
        // leaves the cars after this one unchecked.
        ASSERT_TRUE(CarAssembly::CreateCarForGamePlay(&start->transform()));
        EXPECT_TRUE(TheManager::carInstantiated);
        ASSERT_TRUE(TheManager::drivo_controller);
        EXPECT_TRUE(TheManager::drivo_camera);
        EXPECT_TRUE(TheManager::headLight);
        for (int k = 0; k < 4; ++k) {
            EXPECT_TRUE(TheManager::rims[k]);
            EXPECT_TRUE(TheManager::tires[k]);
            EXPECT_TRUE(TheManager::drivo_controller->wheel(k));
        }
        EXPECT_EQ(TheManager::calipers.size(), 4u);
        EXPECT_NEAR(glm::dot(TheManager::carObject->transform().forward(), Vec3(1, 0, 0)), 1.0f, 1e-4f)
            << "the car faces the start's way";
        EXPECT_FLOAT_EQ(TheManager::drivo_controller->engineTorque, TheManager::engineTorqueToSet);
        // A few frames let the car's components run, so errors they log while updating are caught
        // too.
        t.Frames(5);
        GameObject::Destroy(TheManager::carObject.Get());
        // The camera is destroyed separately from the car, or it would still be there when the
        // next one is built.
        GameObject::Destroy(&TheManager::drivo_camera->gameObject());
        // Destroy takes effect as a frame runs, so one is needed before the display build.
        t.Frames(1);

        // The display build fills carPartsSimple, and that object is the one to destroy
        // afterwards. The rims go to the same shared slots as in the play build.
        ASSERT_TRUE(CarAssembly::CreateCarForMenu(&start->transform(), true));
        EXPECT_TRUE(TheManager::carPartsSimple);
        for (int k = 0; k < 4; ++k)
            EXPECT_TRUE(TheManager::rims[k]);
        GameObject::Destroy(TheManager::carPartsSimple.Get());
        t.Frames(1);
    }
    // Read once after the loop, so the list covers all the cars, in both kinds of build.
    const auto errors = log.Lines(LogLevel::Error);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace dg
