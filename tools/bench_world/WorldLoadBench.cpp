// How long the open world takes to load (the scene file, its meshes, materials and atlases, the set-up
// with the player's car, the starters and the cash layout), and the process's resident memory after it.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/resources/Resources.h"
#include "game/dev/SceneFlowStubs.h"
#include "support/TestEngine.h"

namespace {

// Resident memory in MB from the kernel's status lines ("VmRSS" now, "VmHWM" at its peak).
double StatusMegabytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1)) / 1024.0;
    return 0.0;
}

void BM_LoadFreeroam(benchmark::State& state) {
    dg::MainGarageFlow::autoAdvance = false;
    dg::test::TestEngine te;
    for (auto _ : state) {
        // Every load starts cold: nothing of the last one stays cached.
        dg::SceneManager::LoadScene("MainGarage");
        te.Frames(1);
        dg::Resources::UnloadUnusedAssets();
        te.Load("Freeroam");
        benchmark::DoNotOptimize(dg::SceneManager::ActiveSceneName());
    }
    state.counters["resident_MB"] = StatusMegabytes("VmRSS");
    state.counters["peak_resident_MB"] = StatusMegabytes("VmHWM");
    dg::MainGarageFlow::autoAdvance = true;
}
BENCHMARK(BM_LoadFreeroam)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
