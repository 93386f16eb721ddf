#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace dg {
namespace {

struct Ticker : Component {
    int ticks = 0;
    void Update() override { ++ticks; }
};

// A pool of N objects under one parent, each with a per-frame component, destroyed in one frame: the cost
// of a pool clear. Doubling N should about double the time.
void BM_DestroyPooledObjects(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Engine engine;
    for (auto _ : state) {
        state.PauseTiming();
        GameObject* pool = GameObject::Create("pool");
        for (int i = 0; i < n; ++i) {
            GameObject* o = GameObject::Create("o");
            o->AddComponent<Ticker>();
            o->transform().SetParent(&pool->transform());
        }
        engine.Step(1.0f / 60.0f);
        state.ResumeTiming();
        for (Transform* child : pool->transform().children())
            GameObject::Destroy(&child->gameObject());
        engine.Step(1.0f / 60.0f);
        state.PauseTiming();
        GameObject::Destroy(pool);
        engine.Step(1.0f / 60.0f);
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_DestroyPooledObjects)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// N root objects with a component each, cleared by loading another scene: the cost of a scene unload.
void BM_UnloadSceneOfObjects(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Engine engine;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < n; ++i)
            GameObject::Create("o")->AddComponent<Ticker>();
        engine.Step(1.0f / 60.0f);
        state.ResumeTiming();
        engine.ClearScene(engine.activeScene());
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_UnloadSceneOfObjects)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
}  // namespace dg
