/*
 * Runs the start-up steps of the garage and the free-roam scene and moves between them. Each
 * change of scene stores the target name in SceneLoaderManager and then loads the loader scene, so
 * the name must be set first. With autoAdvance on, the two scenes lead on to each other in a loop,
 * each after its own leadOnSeconds.
 */
#include "game/dev/SceneFlowStubs.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/prefs/Prefs.h"
#include "engine/vehicle/VehicleController.h"
#include "game/car/CarCatalogue.h"
#include "game/car/FirstRun.h"
#include "game/core/GameScenes.h"
#include "game/core/ProfileKeys.h"
#include "game/core/SceneLoaderManager.h"
#include "game/core/TheManager.h"

namespace dg {

bool MainGarageFlow::hourSetOnce = false;
bool MainGarageFlow::autoAdvance = true;

void MainGarageFlow::Start() {
    TheManager::menu = true;
    TheManager::currentPlayerName = "";
    Application::SetTargetFrameRate(60);
    TheManager::currentScene = std::string(scenes::kMainGarage);
    const std::string opened(keys::kMainGarageOpenedNew);
    // This count is kept in the prefs, unlike TheManager::mainGarageOpenedCount below, which
    // covers the current run only.
    Prefs::SetInt(opened, Prefs::GetInt(opened) + 1);
    if (Prefs::GetInt(std::string(keys::kGameStatus)) == 0) {
        auto entry = CarCatalogue::ReadEntry(first_run::kFirstCarID);
        if (!entry) {
            Log::Warning("The first car is missing from the resource folder; its stock choices use defaults");
            // WriteFirstRunProfile takes a reference, so a missing catalogue entry is replaced by
            // a default one before it is dereferenced.
            entry = std::make_unique<StockCarProperties>();
        }
        first_run::WriteFirstRunProfile(*entry);
    }
    ++TheManager::mainGarageOpenedCount;
    // Later visits to the garage skip this, so the hour reached while driving is not put back to
    // noon.
    if (!hourSetOnce) {
        TheManager::theGameHour = 12.0f;
        hourSetOnce = true;
    }
    // A negative leadOnSeconds keeps the scene from leading on even when autoAdvance is set.
    if (autoAdvance && leadOnSeconds >= 0.0f) Invoke([this] { Drive(); }, leadOnSeconds);
}

void MainGarageFlow::Drive() {
    SceneLoaderManager::sceneNameToLoad = std::string(scenes::kFreeroam);
    SceneManager::LoadScene(scenes::kSceneLoader);
}

void MainGarageFlow::Reflect() {
    TypeBuilder<MainGarageFlow>("MainGarageFlow")
        .Field("leadOnSeconds", &MainGarageFlow::leadOnSeconds)
        .StaticField("hourSetOnce", &MainGarageFlow::hourSetOnce)
        .StaticField("autoAdvance", &MainGarageFlow::autoAdvance)
        .Operation("Drive", &MainGarageFlow::Drive);
}

void FreeroamFlow::Start() {
    TheManager::currentScene = std::string(scenes::kGameplay);
    TheManager::menu = false;
    TheManager::driftExtremeMode = false;
    TheManager::driftMode = false;
    // Time scale outlives a scene, so a slowed or paused value from before must not carry over
    // into driving.
    Time::SetTimeScale(1.0f);
    // The world's set-up parks the car until the play controller lets the player drive; the stand-in
    // lets them drive at once.
    if (VehicleController* car = TheManager::drivo_controller.Get()) car->SetEnabled(true);
    if (MainGarageFlow::autoAdvance && leadOnSeconds >= 0.0f)
        Invoke([this] { BackToGarage(); }, leadOnSeconds);
}

void FreeroamFlow::BackToGarage() {
    SceneLoaderManager::sceneNameToLoad = std::string(scenes::kMainGarage);
    SceneManager::LoadScene(scenes::kSceneLoader);
}

void FreeroamFlow::Restart() {
    // Reloads whichever scene is active, so the component can restart a scene other than free roam
    // too.
    SceneLoaderManager::sceneNameToLoad = SceneManager::ActiveSceneName();
    SceneManager::LoadScene(scenes::kSceneLoader);
}

void FreeroamFlow::Reflect() {
    TypeBuilder<FreeroamFlow>("FreeroamFlow")
        .Field("leadOnSeconds", &FreeroamFlow::leadOnSeconds)
        .Operation("BackToGarage", &FreeroamFlow::BackToGarage)
        .Operation("Restart", &FreeroamFlow::Restart);
}

}  // namespace dg
