// Cost of building a car from its prefab: pick-ups and traffic spawn many objects from prefabs while the
// game runs, so a build must not look names up.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "game/RegisterGameTypes.h"

namespace dg {
namespace {

constexpr int kCars = 1000;
// The same benchmark on commit 99375d6, before build plans (the development machine, its assets, runs taken
// in turn with the current build: 96 to 162 ms, median 107 ms); printed beside the current figure.
constexpr const char* kBefore = "before build plans: 107 ms per 1000";

// 1,000 instantiations of one car prefab per iteration (the destruction between iterations is not timed).
void InstantiateCarPrefab1000(benchmark::State& state) {
    Log::SetEcho(false);
    RegisterGameTypes();
    auto engine = std::make_unique<Engine>();
    auto prefab = Resources::Load<Prefab>("CarPrefabs/010_Car");
    if (!prefab) {
        state.SkipWithError("no car prefab");
        return;
    }
    std::vector<GameObject*> cars;
    cars.reserve(kCars);
    for (auto _ : state) {
        for (int i = 0; i < kCars; ++i)
            cars.push_back(Resources::Instantiate(*prefab, Vec3(static_cast<float>(i) * 5.0f, 0.0f, 0.0f),
                                                  Quat(1.0f, 0.0f, 0.0f, 0.0f)));
        state.PauseTiming();
        for (GameObject* car : cars)
            GameObject::DestroyImmediate(car);
        cars.clear();
        state.ResumeTiming();
    }
    state.SetLabel(kBefore);
    state.counters["per_car"] = benchmark::Counter(static_cast<double>(state.iterations()) * kCars,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine.reset();
}
BENCHMARK(InstantiateCarPrefab1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dg
