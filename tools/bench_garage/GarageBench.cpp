#include <benchmark/benchmark.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Resources.h"
#include "game/garage/MainGarageManager.h"
#include "game/garage/Showroom.h"
#include "support/TestEngine.h"

namespace dg {
namespace {

// The garage scene from the moment the loading scene hands over until its first frame is drawn: the
// room, the screens, the profile checks and the current car on the turntable (other cars are built when
// first shown). The target is 0.5 s.
void BM_GarageLoad(benchmark::State& state) {
    test::TestEngine t;
    SceneManager::Register("SceneLoaderBench", [](Scene&) {});
    t.Load("MainGarage");  // the first run's profile, once
    for (auto _ : state) {
        state.PauseTiming();
        // What the loading scene does before it opens the garage: the previous scene's assets go.
        SceneManager::LoadScene("SceneLoaderBench");
        t.Frames(1);
        Resources::UnloadUnusedAssets();
        state.ResumeTiming();
        SceneManager::LoadScene("MainGarage");
        t.Frames(2);
        benchmark::DoNotOptimize(MainGarageManager::instance.Get());
    }
    state.SetLabel("scene start to first frame");
}
BENCHMARK(BM_GarageLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same load followed by showing every car of the catalogue once (all twelve built), for the
// figure of a garage that builds everything up front.
void BM_GarageLoadAndEveryCar(benchmark::State& state) {
    test::TestEngine t;
    SceneManager::Register("SceneLoaderBench", [](Scene&) {});
    t.Load("MainGarage");
    for (auto _ : state) {
        state.PauseTiming();
        // What the loading scene does before it opens the garage: the previous scene's assets go.
        SceneManager::LoadScene("SceneLoaderBench");
        t.Frames(1);
        Resources::UnloadUnusedAssets();
        state.ResumeTiming();
        SceneManager::LoadScene("MainGarage");
        t.Frames(2);
        MainGarageManager* m = MainGarageManager::instance.Get();
        for (int i = 0; m && i < m->showroom().count(); ++i)
            m->showroom().Show(i);
        t.Frames(1);
    }
    state.SetLabel("with all twelve cars built");
}
BENCHMARK(BM_GarageLoadAndEveryCar)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace dg
