// Frame times of the showcase in a window: for each graphics level, warms up, then draws a fixed number
// of frames as fast as it can (no pacing, no vertical sync) and prints the 50th, 95th and 99th
// percentiles of the whole frame (engine step, drawing, showing). Run it under xvfb-run to measure the
// software renderer:  xvfb-run -a -s "-screen 0 1280x720x24" build/tools/render_bench
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/RegisterEngineTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Window.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/sky/SkyController.h"
#include "engine/ui/UiRoot.h"
#include "game/dev/Showcase.h"

namespace {

struct Args {
    int width = 1280, height = 720;
    int frames = 600;
    int warmup = 60;
    float hour = 12.0f;
    std::vector<int> levels{0, 1, 2};
    std::string screenshot;  // saved per level as FILE-<level>.png
};

Args Parse(int argc, char** argv) {
    Args a;
    for (int i = 1; i < argc; ++i) {
        const std::string k = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : ""; };
        if (k == "--frames")
            a.frames = std::max(10, std::atoi(next()));
        else if (k == "--warmup")
            a.warmup = std::max(0, std::atoi(next()));
        else if (k == "--hour")
            a.hour = static_cast<float>(std::atof(next()));
        else if (k == "--level")
            a.levels = {std::clamp(std::atoi(next()), 0, 2)};
        else if (k == "--screenshot")
            a.screenshot = next();
        else if (k == "--size")
            std::sscanf(next(), "%dx%d", &a.width, &a.height);
    }
    return a;
}

}  // namespace

int main(int argc, char** argv) {
    const Args args = Parse(argc, argv);
    std::string error;
    dg::WindowOptions wo;
    wo.width = args.width;
    wo.height = args.height;
    wo.title = "Drift Garage render bench";
    auto window = dg::Window::Open(wo, error);
    if (!window) {
        std::fprintf(stderr, "render bench: %s (run it under xvfb-run -a)\n", error.c_str());
        return 1;
    }
    dg::Renderer::Install(std::make_unique<dg::GlRenderer>());
    dg::RegisterEngineTypes();
    dg::RegisterShowcaseScene();
    int failures = 0;
    for (int level : args.levels) {
        dg::QualitySettings::SetLevel(level);
        dg::Engine engine;
        dg::Renderer& r = *dg::Renderer::Current();
        dg::UiRoot::SetScreenSize(window->width(), window->height());
        dg::SceneManager::LoadScene(dg::kShowcaseScene);
        std::vector<float> times;
        times.reserve(static_cast<size_t>(args.frames));
        for (int f = 0; f < args.warmup + args.frames; ++f) {
            const auto t0 = std::chrono::steady_clock::now();
            engine.Step(1.0f / 60.0f);
            if (f == 1)
                if (dg::SkyController* s = dg::SkyController::current()) s->SetHour(args.hour);
            r.RenderFrame(window->width(), window->height());
            if (!args.screenshot.empty() && f == args.warmup + args.frames - 1)
                dg::Renderer::SaveScreenshot(args.screenshot + "-" + std::to_string(level) + ".png");
            window->Swap();
            const auto t1 = std::chrono::steady_clock::now();
            if (f >= args.warmup) times.push_back(std::chrono::duration<float, std::milli>(t1 - t0).count());
        }
        std::sort(times.begin(), times.end());
        auto at = [&](double p) {
            return times[std::min(times.size() - 1,
                                  static_cast<size_t>(p * static_cast<double>(times.size())))];
        };
        const dg::FrameStats st = r.lastFrameStats();
        const bool holds = at(0.95) <= 1000.0f / 60.0f;
        std::printf(
            "showcase %dx%d level %d (%s): frame ms p50 %.2f  p95 %.2f  p99 %.2f  | %d draws, %d triangles | "
            "60 fps %s\n",
            window->width(), window->height(), level, level == 0 ? "low" : (level == 1 ? "medium" : "high"),
            at(0.5), at(0.95), at(0.99), st.drawCalls, st.triangles, holds ? "held" : "missed");
        if (level == 1 && !holds) ++failures;
    }
    dg::Renderer::Uninstall();
    return failures ? 1 : 0;
}
