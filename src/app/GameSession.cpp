/*
 * Prepares the process for either kind of run and holds the loop that runs without a window.
 * Prepare must succeed first: it registers the types, scenes and script commands that the runs
 * look up by name, and opens the profile. RunHeadless then steps an Engine by a fixed 1/60 s,
 * driven by a script, a frame count or the real clock. A signal only sets a flag, which the last
 * two loops check between steps.
 */
#include "app/GameSession.h"

#include <chrono>
#include <csignal>
#include <ostream>
#include <thread>

#include "app/script/ScriptRunner.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "game/RegisterGameTypes.h"
#include "game/core/GameScenes.h"
#include "game/dev/SceneFlowStubs.h"

namespace dg {
namespace {

// The type a signal handler may portably write; the handler does nothing else.
volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) {
    gStop = 1;
}

}  // namespace

bool GameSession::Prepare(const Options& options, std::ostream& err) {
    RegisterGameTypes();
    // In a window the stand-in scenes wait for the player's buttons; headless they walk the flow.
    MainGarageFlow::autoAdvance = options.headless;
    ScriptRunner::RegisterCoreCommands();
    // A scene is built in code or is a scene file under Scenes/.
    const std::string first = FirstScene(options);
    const std::string file = "Scenes/" + first;
    // A name counts as a scene if it is registered, or if CheckPath returns nothing for its file
    // and Resolve finds one. This runs before Prefs::Open, so a mistyped name leaves the profile
    // unopened.
    if (!SceneManager::IsRegistered(first) &&
        !(Resources::CheckPath(file).empty() && !Resources::Resolve(file).empty())) {
        err << "driftgarage: there is no scene named \"" << first
            << "\" (the game's scenes: MainGarage, Freeroam; for development: ProvingGround, Showcase)\n";
        return false;
    }
    if (options.seed) Random::Seed(*options.seed);
    const std::string profile = options.profile.empty() ? Prefs::DefaultPath().string() : options.profile;
    try {
        Prefs::Open(profile);
    } catch (const std::exception& e) {
        err << "The profile " << profile << " cannot be opened: " << e.what() << "\n";
        return false;
    }
    return true;
}

std::string GameSession::FirstScene(const Options& options) {
    return options.scene.empty() ? std::string(scenes::kMainGarage) : options.scene;
}

int GameSession::RunHeadless(const Options& options, std::ostream& out) {
    Engine engine;
    constexpr float kFrame = 1.0f / 60.0f;
    SceneManager::LoadScene(FirstScene(options));
    // A script returns from here before the signal handlers are installed, so it keeps the signal
    // handling it started with.
    if (!options.script.empty()) {
        const ScriptResult r = ScriptRunner::RunFile(engine, options.script, out);
        if (r.ok) {
            out << "script passed: " << options.script << "\n";
            return 0;
        }
        out << "script failed: " << options.script << "\n";
        for (const auto& f : r.failures)
            out << "  " << f << "\n";
        return 1;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // Index of the first history entry not yet printed; report catches up from there, so two loads
    // within one step give two lines.
    size_t shown = 0;
    const auto& history = SceneManager::History();
    auto report = [&] {
        for (; shown < history.size(); ++shown)
            out << "scene: " << history[shown] << "\n";
    };
    if (options.seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame: 0.5 s gives 30, and 0.02 s (1.2
        // frames) gives 1.
        const int frames = static_cast<int>(*options.seconds / kFrame + 0.5f);
        for (int f = 0; f < frames && !Application::quitRequested() && !gStop; ++f) {
            engine.Step(kFrame);
            report();
        }
    } else {
        // Paced in real time, until quit.
        auto next = std::chrono::steady_clock::now();
        while (!Application::quitRequested() && !gStop) {
            engine.Step(kFrame);
            report();
            // The deadline moves on from the previous deadline, not from now, so after a slow step
            // the following sleeps shrink or vanish until the loop has caught up.
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
    }
    out << "ran " << history.size() << " scene load(s), " << engine.exceptionCount()
        << " error(s) in callbacks\n";
    return 0;
}

}  // namespace dg
