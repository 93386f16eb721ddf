// How long the car geometry takes to make: bodies are generated when a car loads, wheels and vinyls with
// them.
#include <benchmark/benchmark.h>

#include "game/car/geometry/CarBodyMesh.h"
#include "game/car/geometry/CarParts.h"
#include "game/car/geometry/RimMesh.h"
#include "game/car/geometry/TyreMesh.h"
#include "game/car/geometry/VinylPatterns.h"

namespace {

void CarBody(benchmark::State& state) {
    const auto& names = dg::CarBodyParams::PresetNames();
    // The argument is an index into the preset names, so the list must hold at least ten for the
    // range 0 to 9 below. The lookup stays outside the timed loop.
    const dg::CarBodyParams params = dg::CarBodyParams::Preset(names[static_cast<size_t>(state.range(0))]);
    for (auto _ : state)
        benchmark::DoNotOptimize(dg::BuildCarBody(params).mesh);
    state.SetLabel(params.preset);
}
BENCHMARK(CarBody)->DenseRange(0, 9)->Unit(benchmark::kMillisecond);

void Rim(benchmark::State& state) {
    const dg::RimParams params = dg::RimDesign("mesh");
    for (auto _ : state)
        benchmark::DoNotOptimize(dg::BuildRim(params));
}
BENCHMARK(Rim)->Unit(benchmark::kMillisecond);

void Tyre(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(dg::BuildTyre({}));
}
BENCHMARK(Tyre)->Unit(benchmark::kMillisecond);

void Parts(benchmark::State& state) {
    const dg::CarBodyParams params = dg::CarBodyParams::Preset("coupe");
    // One pass builds a hood and a spoiler, so the figure is the sum of the two.
    for (auto _ : state) {
        benchmark::DoNotOptimize(dg::BuildHood(params, "scooped"));
        benchmark::DoNotOptimize(dg::BuildSpoiler(params, "gt"));
    }
}
BENCHMARK(Parts)->Unit(benchmark::kMillisecond);

void Vinyl(benchmark::State& state) {
    dg::VinylDesc desc;
    // Maps the argument to a pattern: 0 is racingStripes, 1 is woodland and anything else, here 2,
    // is splatter. The label shows which one a result belongs to.
    desc.pattern = state.range(0) == 0 ? "racingStripes" : (state.range(0) == 1 ? "woodland" : "splatter");
    for (auto _ : state)
        benchmark::DoNotOptimize(dg::MakeVinylTexture(desc));
    state.SetLabel(desc.pattern);
}
BENCHMARK(Vinyl)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
