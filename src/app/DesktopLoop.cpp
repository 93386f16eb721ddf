/*
 * Opens a window, installs the renderer and sound, then steps one Engine in one of three ways: a
 * script, a fixed number of frames, or until quit. Drawing is not called from the loops; a
 * late-frame hook draws and swaps after each engine step, so a script that steps the engine itself
 * gets pictures too. The hook shares frameStart and the bench record with the loops. Set-up order
 * matters: window before renderer, renderer before engine, and tear-down runs the other way round.
 */
#include "app/DesktopLoop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <ostream>
#include <thread>
#include <vector>

#include "app/GameSession.h"
#include "app/script/RenderCommands.h"
#include "app/script/ScriptRunner.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/OpenAlAudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/SdlInputBackend.h"
#include "engine/platform/Window.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/sky/SkyController.h"
#include "engine/ui/UiRoot.h"
#include "game/core/TheManager.h"

namespace dg {
namespace {

// Begins with a semicolon because it is glued to the end of an error sentence.
constexpr const char* kHeadlessHint =
    "; run it headless with --headless (make run ARGS=--headless) or in a virtual display (xvfb-run -a make "
    "run)";

// CPU time used by the whole process so far; 2 s and 500000000 ns come back as 2.5.
double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// What --bench measures: the work of each frame (engine step, drawing, showing; never the pacer's wait)
// and what the renderer drew.
struct FrameRecord {
    // One entry per drawn frame, in seconds; Print turns them into milliseconds.
    std::vector<float> seconds;
    // The CPU time of every thread (the software renderer's included): steadier than the wall clock on a
    // shared machine.
    double cpuStart = ProcessCpuSeconds(), cpuEnd = 0;
    // Sums over the recorded frames, kept as doubles so that Print's divisions keep their
    // fractions until lround.
    double drawCalls = 0, triangles = 0, culledCells = 0, visibleCells = 0, instances = 0;
    // Moves cpuEnd forward on each call, so the CPU figure spans from the record's construction to
    // the last drawn frame, including work between frames such as loading a scene.
    void Add(float s, const FrameStats& st) {
        seconds.push_back(s);
        cpuEnd = ProcessCpuSeconds();
        drawCalls += st.drawCalls;
        triangles += st.triangles;
        culledCells += st.culledCells;
        visibleCells += st.visibleCells;
        instances += st.instances;
    }
    // Sorts seconds in place, so the order of the frames is lost; call it after the last Add.
    void Print(std::ostream& out) {
        // Without frames, size() - 1 below would wrap round and the averages would divide by zero.
        if (seconds.empty()) return;
        const double n = static_cast<double>(seconds.size());
        std::sort(seconds.begin(), seconds.end());
        auto at = [&](double p) {
            // Takes the sample at index p * n, with no interpolation: of 10 frames, p50 is index 5
            // (the sixth fastest) and p99 is index 9, the slowest. The min keeps the index inside
            // the vector.
            return seconds[std::min(seconds.size() - 1, static_cast<size_t>(p * n))] * 1000.0f;
        };
        out << "frame time ms: p50 " << at(0.50) << "  p95 " << at(0.95) << "  p99 " << at(0.99) << "  ("
            << seconds.size() << " frames), CPU " << (cpuEnd - cpuStart) * 1000.0 / n << " ms a frame\n";
        out << "per frame: " << std::lround(drawCalls / n) << " draw calls, " << std::lround(triangles / n)
            << " triangles, " << std::lround(instances / n) << " instances, " << std::lround(visibleCells / n)
            << " cells drawn, " << std::lround(culledCells / n) << " cells culled\n";
    }
};

}  // namespace

int DesktopLoop::Run(const Options& options, std::ostream& out, std::ostream& err) {
    if (!Window::DisplayAvailable()) {
        err << "driftgarage: no display found" << kHeadlessHint << "\n";
        return 1;
    }
    WindowOptions wo;
    wo.width = options.width;
    wo.height = options.height;
    std::string error;
    // Declared before the input backend and the engine block, so the window outlives both.
    std::unique_ptr<Window> window = Window::Open(wo, error);
    if (!window) {
        err << "driftgarage: " << error << kHeadlessHint << "\n";
        return 1;
    }
    try {
        // Comes after the window, whose GL context the renderer needs.
        Renderer::Install(std::make_unique<GlRenderer>());
    } catch (const std::exception& e) {
        err << "driftgarage: the renderer cannot start: " << e.what() << "\n";
        return 1;
    }
    // A missing sound device is not fatal: the reason is logged and the run goes on.
    if (auto al = OpenAlAudioDevice::Open(error))
        AudioDevice::Install(std::move(al));
    else
        Log::Info("Playing without sound: " + error);
    SdlInputBackend input(*window);
    Input::SetBackend(&input);
    RegisterRenderCommands();
    // The profile must already be open here for the saved level to count; without the key the
    // current level stays.
    if (Prefs::IsOpen() && Prefs::HasKey("CurrentGraphicsLevel"))
        QualitySettings::SetLevel(Prefs::GetInt("CurrentGraphicsLevel"));
    // A rate of zero or less gives no pace to keep, so it becomes 60.
    if (Application::targetFrameRate() <= 0) Application::SetTargetFrameRate(60);

    // Only a failed script changes this; timed and open-ended runs return 0.
    int status = 0;
    {
        // Lives in its own block so that it is destroyed while the renderer and the audio device
        // are still installed.
        Engine engine;
        Renderer& renderer = *Renderer::Current();
        const bool measure = options.bench;
        FrameRecord record;
        // Reserves room up front so that the vector seldom has to grow during a measured run.
        if (measure) record.seconds.reserve(4096);
        // A loop below restarts the clock before each step it makes; a script steps the engine itself, so
        // there a frame runs from the end of the previous one.
        auto frameStart = std::chrono::steady_clock::now();
        // Every engine step ends by drawing, whoever steps the engine (this loop or a script).
        const int hook = engine.AddLateFrameHook([&] {
            // A minimised window is neither drawn nor counted in the record.
            if (window->minimized()) return;
            renderer.RenderFrame(window->width(), window->height());
            window->Swap();
            if (measure) {
                const auto now = std::chrono::steady_clock::now();
                record.Add(std::chrono::duration<float>(now - frameStart).count(), renderer.lastFrameStats());
                // Read again after Add, so the bookkeeping is not charged to a script's next
                // frame.
                frameStart = std::chrono::steady_clock::now();
            }
        });
        // Called before each step in the loops, so the UI follows a resized window.
        auto screen = [&] { UiRoot::SetScreenSize(window->width(), window->height()); };
        screen();
        SceneManager::LoadScene(GameSession::FirstScene(options));
        // The loops set the hour again after each of the first three steps. Zero also guards the
        // dereference in applyHour, since the count is positive only if an hour was given.
        int hourFrames = options.hour ? 3 : 0;
        auto applyHour = [&] {
            if (hourFrames <= 0) return;
            --hourFrames;
            TheManager::theGameHour = *options.hour;
            if (SkyController* s = SkyController::current()) s->SetHour(*options.hour);
        };

        if (!options.script.empty()) {
            // The script steps the engine itself; the hour is set once its first scene runs.
            if (options.hour) {
                engine.Step(1.0f / 60.0f);
                engine.Step(1.0f / 60.0f);
                applyHour();
            }
            const ScriptResult r = ScriptRunner::RunFile(engine, options.script, out);
            if (r.ok) {
                out << "script passed: " << options.script << "\n";
            } else {
                out << "script failed: " << options.script << "\n";
                for (const auto& f : r.failures)
                    out << "  " << f << "\n";
                status = 1;
            }
        } else if (options.seconds) {
            // Each step advances exactly 1/60 s whatever the real time taken, so --seconds 0.5
            // makes 30 steps.
            constexpr float kFrame = 1.0f / 60.0f;
            int frames = static_cast<int>(std::lround(*options.seconds / kFrame));
            // A picture needs at least one frame: --seconds 0 rounds to no frames and is raised to
            // 1.
            if (!options.screenshot.empty()) frames = std::max(frames, 1);
            FramePacer pacer;
            for (int f = 0; f < frames && !Application::quitRequested() && !window->closeRequested(); ++f) {
                Input::Pump();
                screen();
                // Asked for before the last step, because the drawing happens inside that step.
                if (f == frames - 1 && !options.screenshot.empty())
                    Renderer::CaptureNextFrame(options.screenshot);
                frameStart = std::chrono::steady_clock::now();
                engine.Step(kFrame);
                applyHour();
                // A picture run goes as fast as it can; a timed run keeps the pace a player sees.
                if (options.screenshot.empty()) pacer.Wait();
            }
        } else {
            FramePacer pacer;
            // Only the first step uses this guess; later ones use what the pacer returned.
            float dt = 1.0f / 60.0f;
            while (!Application::quitRequested() && !window->closeRequested()) {
                Input::Pump();
                // No step is made while minimised, so game time stands still; the short sleep
                // polls for the window's return about 20 times a second. The new pacer drops the
                // old one's timing, and dt keeps its value from before the pause.
                if (window->minimized()) {
                    AudioListener::SetSuspended(true);
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                    pacer = FramePacer();
                    continue;
                }
                AudioListener::SetSuspended(false);
                screen();
                frameStart = std::chrono::steady_clock::now();
                engine.Step(dt);
                applyHour();
                dt = pacer.Wait();
            }
        }
        // The hook holds references to locals of this block that are destroyed before the engine,
        // so it must go first.
        engine.RemoveLateFrameHook(hook);
        if (measure) record.Print(out);
        if (engine.exceptionCount() > 0) out << engine.exceptionCount() << " error(s) in callbacks\n";
    }
    // The backend is a local object; Input must let go of it before this function returns.
    Input::SetBackend(nullptr);
    // The loop can end while minimised, with the sound still suspended.
    AudioListener::SetSuspended(false);
    AudioDevice::Uninstall();
    Renderer::Uninstall();
    return status;
}

}  // namespace dg
