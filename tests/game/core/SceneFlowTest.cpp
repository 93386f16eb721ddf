/*
 * Runs the scene flow in a test engine: the garage's first start, the way to the play scene and
 * back through the loading scene, a restart, and a direct return to the garage. A caller puts the
 * target into SceneLoaderManager::sceneNameToLoad and then loads SceneLoader, which moves on to
 * that target. The tests advance frames, in the longer flows until SceneManager's history holds
 * enough loads, then check the history, Prefs or TheManager's static state.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "game/core/SceneLoaderManager.h"
#include "game/core/SceneOpenerButton.h"
#include "game/core/TheManager.h"
#include "game/dev/SceneFlowStubs.h"
#include "game/garage/MainGarageManager.h"
#include "support/TestEngine.h"

namespace dg {
namespace {

// A resource folder holding only the first car's catalogue entry and a bare play scene with the play flow.
struct SceneFlowTest : ::testing::Test {
    // Members are built before this body runs, so the engine already exists when the resource root
    // moves to the temporary folder.
    SceneFlowTest() {
        const auto scene = dir.path() / "Scenes" / "Freeroam.scene";
        std::filesystem::create_directories(scene.parent_path());
        std::ofstream(scene)
            << R"({"objects": [{"name": "MenuController", "components": [{"type": "FreeroamFlow", "leadOnSeconds": -1}]}]})";
        const auto file = dir.path() / "CarPrefabs" / "010_Car.prefab";
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << R"({"name": "010_Car", "components": [{"type": "StockCarProperties",
            "carID": "010", "carLevel": 2, "stockColor": [0.8, 0.1, 0.1, 1], "stockRimID": "030",
            "stockTireSizeID": "050", "stockCamber": 1.5, "stockSuspensionHeight": 0.12,
            "stockLevelPointMultiplier": 1.2, "stockCarViewDistance": 6.5, "weight": 1150}]})";
        Resources::SetRoot(dir.path());
    }
    // Runs before dir is destroyed, so the root stops pointing at the temporary folder while that
    // object still exists.
    ~SceneFlowTest() override { Resources::SetRoot(DG_ASSETS_DIR); }

    test::TempDir dir;
    test::TestEngine t;

    // Runs until the scene history holds `n` loads.
    void RunUntilLoads(size_t n) {
        // Gives up after 600 frames, so a flow that gets stuck fails the assertion below instead
        // of hanging.
        for (int i = 0; i < 600 && SceneManager::History().size() < n; ++i)
            t.Frames(1);
        ASSERT_GE(SceneManager::History().size(), n);
        // The load has just been counted; one more frame lets the new scene run before the test
        // looks at it.
        t.Frames(1);
    }
};

TEST_F(SceneFlowTest, FirstGarageStartWritesTheFirstRunProfile) {
    t.Load("MainGarage");
    EXPECT_EQ(Prefs::GetInt("GameStatus"), 1);
    EXPECT_EQ(Prefs::GetString("CurrentCarID"), "010");
    EXPECT_EQ(Prefs::GetInt("010"), 1);
    EXPECT_EQ(Prefs::GetInt("CurrentGraphicsLevel"), 1);
    EXPECT_EQ(Prefs::GetString("DistanceUnit"), "KM");
    EXPECT_FLOAT_EQ(Prefs::GetFloat("AudioVolume"), 1.0f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("CarViewDistanceMultiplier"), 1.0f);
    // Rim, tyre size, body colour, camber and point multiplier must match the catalogue entry
    // written by the fixture, which has no field for the tyre type or the vinyl.
    EXPECT_EQ(Prefs::GetString("010CurrentRimID"), "030");
    EXPECT_EQ(Prefs::GetString("010CurrentTireSizeID"), "050");
    EXPECT_EQ(Prefs::GetString("010CurrentTireType"), "Standard");
    EXPECT_EQ(Prefs::GetString("010CurrentVinylType"), "Plain");
    EXPECT_EQ(Prefs::GetString("010CurrentVinylName"), "000");
    EXPECT_EQ(Prefs::GetColor("010CurrentBodyColor"), Color(0.8f, 0.1f, 0.1f, 1.0f));
    EXPECT_EQ(Prefs::GetColor("010CurrentVinylColor"), Color::White());
    EXPECT_FLOAT_EQ(Prefs::GetFloat("010CurrentBodySoftness"), 0.97f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("010CurrentCamberValue"), 1.5f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("010CurrentCarPointMultiplier"), 1.2f);
    EXPECT_FALSE(Prefs::HasKey("010CurrentCarLedColor"));
    EXPECT_EQ(Prefs::GetInt("MainGarageOpenedNew"), 1);
    EXPECT_EQ(TheManager::mainGarageOpenedCount, 1);
    EXPECT_TRUE(TheManager::menu);
    EXPECT_EQ(TheManager::currentScene, "MainGarage");
    EXPECT_FLOAT_EQ(TheManager::theGameHour, 12.0f);
}

TEST_F(SceneFlowTest, TheWholeFlowPassesThroughTheLoadingScene) {
    t.Load("MainGarage");
    // Changes the stored choice without touching TheManager, so the check on currentRimID at the
    // end shows that it was read again on the way.
    Prefs::SetString("010CurrentRimID", "070");
    MainGarageManager::instance->FreeModeButton();
    // Three loads: the garage, the loading scene and the play scene.
    RunUntilLoads(3);
    // The play scene stays until the player leaves it.
    t.Seconds(3.0f);
    ASSERT_EQ(SceneManager::ActiveSceneName(), "Freeroam");
    // The target must be set before the loading scene starts, because that scene takes its
    // destination from here.
    SceneLoaderManager::sceneNameToLoad = "MainGarage";
    SceneManager::LoadScene("SceneLoader");
    RunUntilLoads(5);
    const std::vector<std::string> expected{"MainGarage", "SceneLoader", "Freeroam", "SceneLoader",
                                            "MainGarage"};
    // Compares just the first five loads, so a later one would not upset the test.
    EXPECT_EQ(std::vector<std::string>(SceneManager::History().begin(), SceneManager::History().begin() + 5),
              expected);
    EXPECT_EQ(TheManager::mainGarageOpenedCount, 2) << "the second start shows the loading fade";
    EXPECT_EQ(Prefs::GetInt("MainGarageOpenedNew"), 2);
    EXPECT_EQ(TheManager::currentRimID, "070") << "the loading scene re-reads the stored choices";
    EXPECT_EQ(TheManager::currentCarLevel, 2) << "the car's level comes from its catalogue entry";
}

TEST_F(SceneFlowTest, RestartReloadsThePlaySceneThroughTheLoader) {
    t.Load("MainGarage");
    SceneLoaderManager::sceneNameToLoad = "Freeroam";
    SceneManager::LoadScene("SceneLoader");
    RunUntilLoads(3);
    // TheManager reports "Gameplay" here, not the scene's own name, so the restart below asks
    // SceneManager for the name to load.
    EXPECT_EQ(TheManager::currentScene, "Gameplay");
    EXPECT_FALSE(TheManager::menu);
    SceneLoaderManager::sceneNameToLoad = SceneManager::ActiveSceneName();
    SceneManager::LoadScene("SceneLoader");
    RunUntilLoads(5);
    EXPECT_EQ(SceneManager::History()[3], "SceneLoader");
    EXPECT_EQ(SceneManager::History()[4], "Freeroam");
}

TEST_F(SceneFlowTest, SceneOpenerOpensTheGarageDirectlyAndLeavesItsSceneForTheLoader) {
    // Set before the garage loads: the final check on a history of exactly two leaves no room for
    // a load that the click did not cause.
    MainGarageFlow::autoAdvance = false;
    t.Load("MainGarage");
    auto* opener = GameObject::Create("Opener")->AddComponent<SceneOpenerButton>();
    opener->sceneName = "Freeroam";
    // Time stands still as in a paused game; the click has to restore the normal scale.
    Time::SetTimeScale(0.0f);
    opener->OnClick();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(SceneLoaderManager::sceneNameToLoad, "Freeroam");
    t.Frames(1);
    EXPECT_EQ(SceneManager::History().back(), "MainGarage") << "not through the loading scene";
    EXPECT_EQ(SceneManager::History().size(), 2u);
}

}  // namespace
}  // namespace dg
