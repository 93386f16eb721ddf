#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace dg {
namespace {

struct Spinner : Component {
    float angle = 0.0f;
    void Update() override { angle += 0.01f; }
};

// One frame of a scene with 10,000 objects, each with a trivial per-frame component.
void BM_FrameWith10000Objects(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 10000; ++i)
        GameObject::Create("o")->AddComponent<Spinner>();
    engine.Step(1.0f / 60.0f);
    for (auto _ : state)
        engine.Step(1.0f / 60.0f);
    state.SetLabel("per frame");
}
BENCHMARK(BM_FrameWith10000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dg
