// Frame times of a scene in a window: for each graphics level, warms up, then draws a fixed number of
// frames as fast as it can (no pacing, no vertical sync) and prints the 50th, 95th and 99th percentiles of
// the whole frame (engine step, drawing, showing), the CPU time of every thread per frame (the software
// renderer's threads included: steadier than the wall clock on a shared machine), and the draw calls,
// triangles and cells of the last frames. With --compare each run is made twice, first the plain way
// (every renderer drawn one by one, both faces into the shadow map) and then as the game draws, side by
// side (--plain: only the plain way). Run it under xvfb-run to measure the software renderer:
//   xvfb-run -a -s "-screen 0 1280x720x24" build/tools/render_bench --scene ProvingGround --compare
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/GameSession.h"
#include "app/Options.h"
#include "bench_render/BenchCity.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/platform/Window.h"
#include "engine/prefs/Prefs.h"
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
    std::string scene = dg::kShowcaseScene;
    bool compare = false;
    bool plain = false;      // only the plain way
    std::string screenshot;  // saved per run as FILE-<level>[-plain].png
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
        else if (k == "--scene")
            a.scene = next();
        else if (k == "--compare")
            a.compare = true;
        else if (k == "--plain")
            a.plain = true;
    }
    return a;
}

double CpuSeconds(clockid_t clock = CLOCK_PROCESS_CPUTIME_ID) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Result {
    float p50 = 0, p95 = 0, p99 = 0;
    double cpu = 0, mainCpu = 0;
    double draws = 0, triangles = 0, instances = 0, culled = 0, cells = 0;
};

Result Run(const Args& args, dg::Window& window, int level, bool plain, const std::string& shot) {
    dg::QualitySettings::SetLevel(level);
    dg::Engine engine;
    auto& r = static_cast<dg::GlRenderer&>(*dg::Renderer::Current());
    dg::GlRenderer::DrawOptions options;
    options.gatherStatic = options.cullShadowBackFaces = !plain;
    r.SetDrawOptions(options);
    dg::UiRoot::SetScreenSize(window.width(), window.height());
    dg::SceneManager::LoadScene(args.scene);
    const bool city = args.scene == dg::bench::kBenchCityScene;
    std::vector<float> times;
    times.reserve(static_cast<size_t>(args.frames));
    Result res;
    double cpu0 = 0, main0 = 0;
    for (int f = 0; f < args.warmup + args.frames; ++f) {
        if (f == args.warmup) {
            cpu0 = CpuSeconds();
            main0 = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        }
        const auto t0 = std::chrono::steady_clock::now();
        if (city && f >= args.warmup)
            if (dg::GameObject* cam = dg::GameObject::Find("BenchCamera")) {
                dg::Vec3 at, look;
                dg::bench::CameraOnPath(
                    static_cast<float>(f - args.warmup) / static_cast<float>(args.frames - 1), at, look);
                cam->transform().SetPosition(at);
                cam->transform().LookAt(look);
            }
        engine.Step(1.0f / 60.0f);
        if (f == 1)
            if (dg::SkyController* s = dg::SkyController::current()) s->SetHour(args.hour);
        r.RenderFrame(window.width(), window.height());
        if (!shot.empty() && f == args.warmup + args.frames / 3) dg::Renderer::SaveScreenshot(shot);
        window.Swap();
        const auto t1 = std::chrono::steady_clock::now();
        if (f >= args.warmup) {
            times.push_back(std::chrono::duration<float, std::milli>(t1 - t0).count());
            const dg::FrameStats st = r.lastFrameStats();
            res.draws += st.drawCalls;
            res.triangles += st.triangles;
            res.instances += st.instances;
            res.culled += st.culledCells;
            res.cells += st.visibleCells;
        }
    }
    const double n = static_cast<double>(args.frames);
    res.cpu = (CpuSeconds() - cpu0) * 1000.0 / n;
    res.mainCpu = (CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - main0) * 1000.0 / n;
    res.draws /= n;
    res.triangles /= n;
    res.instances /= n;
    res.culled /= n;
    res.cells /= n;
    std::sort(times.begin(), times.end());
    auto at = [&](double p) {
        return times[std::min(times.size() - 1, static_cast<size_t>(p * static_cast<double>(times.size())))];
    };
    res.p50 = at(0.5);
    res.p95 = at(0.95);
    res.p99 = at(0.99);
    return res;
}

std::string Describe(const Result& r) {
    char line[256];
    std::snprintf(line, sizeof line,
                  "frame ms p50 %6.2f p95 %6.2f p99 %6.2f | CPU ms %6.2f all, %5.2f main | %4.0f draws %6.0f "
                  "triangles %4.0f instances | cells %3.0f drawn %3.0f culled",
                  r.p50, r.p95, r.p99, r.cpu, r.mainCpu, r.draws, r.triangles, r.instances, r.cells,
                  r.culled);
    return line;
}

const char* LevelName(int level) {
    return level == 0 ? "low" : (level == 1 ? "medium" : "high");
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
    // The game's scenes (the proving ground, the garage) need the game's types and a profile of their own.
    const auto profile =
        std::filesystem::temp_directory_path() / ("render-bench-" + std::to_string(getpid()) + ".db");
    dg::Options options;
    options.profile = profile.string();
    std::ostringstream err;
    if (!dg::GameSession::Prepare(options, err)) {
        std::fprintf(stderr, "render bench: %s\n", err.str().c_str());
        return 1;
    }
    dg::Renderer::Install(std::make_unique<dg::GlRenderer>());
    dg::bench::RegisterBenchCity();
    int failures = 0;
    for (int level : args.levels) {
        auto shot = [&](const char* tag) {
            return args.screenshot.empty() ? std::string()
                                           : args.screenshot + "-" + std::to_string(level) + tag + ".png";
        };
        Result plain;
        if (args.compare) plain = Run(args, *window, level, true, shot("-plain"));
        const Result now = Run(args, *window, level, args.plain, shot(""));
        const bool holds = now.p95 <= 1000.0f / 60.0f;
        std::printf("%s %dx%d level %d (%s):\n", args.scene.c_str(), window->width(), window->height(), level,
                    LevelName(level));
        if (args.compare) std::printf("  before (plain)  %s\n", Describe(plain).c_str());
        std::printf("  %s %s | 60 fps %s\n", args.compare ? "after          " : "", Describe(now).c_str(),
                    holds ? "held" : "missed");
        std::fflush(stdout);
        if (level == 1 && !holds) ++failures;
    }
    dg::Renderer::Uninstall();
    dg::Prefs::Close();
    std::filesystem::remove(profile);
    return failures ? 1 : 0;
}
