// Cost of the vehicle model per car per physics step on a large triangle-mesh ground, and of one full step of
// the proving ground with its test car.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/RegisterEngineTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/vehicle/VehicleController.h"
#include "scenarios/ProvingGround.h"

namespace dg {
namespace {

// Seconds per step, so 50 steps make one simulated second.
constexpr float kStep = 0.02f;

void VehiclesOnLargeMesh(benchmark::State& state) {
    Log::SetEcho(false);
    RegisterEngineTypes();
    auto engine = std::make_unique<Engine>();
    const int cars = static_cast<int>(state.range(0));
    // 1 km square of ground in 200 × 200 cells: 80,000 triangles.
    proving::AddFlatGround(Vec3(0.0f), 1000.0f, 200);
    std::vector<proving::TestCar> fleet;
    // Cars stand 20 m apart in rows of eight, starting at -80, -80. Car 9 is in column 1 of row 1,
    // at -60, -60; with 64 cars the last one is at 60, 60.
    for (int i = 0; i < cars; ++i)
        fleet.push_back(proving::SpawnTestCar(Vec3(-80.0f + 20.0f * static_cast<float>(i % 8), 0.0f,
                                                   -80.0f + 20.0f * static_cast<float>(i / 8)),
                                              0.0f));
    for (auto& c : fleet) {
        c.controller->gasInput = 0.4f;
        c.controller->steerInput = 0.3f;
    }
    // One simulated second before timing starts, so the cars' first moments after spawning are not
    // measured.
    engine->RunFrames(50, kStep);
    for (auto _ : state)
        engine->Step(kStep);
    // Rate and invert together turn car-steps per second into seconds per car-step: if a step with
    // 16 cars takes 320 µs, per_car is 20 µs.
    state.counters["per_car"] = benchmark::Counter(static_cast<double>(state.iterations()) * cars,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine.reset();
}
BENCHMARK(VehiclesOnLargeMesh)->Arg(1)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

void ProvingGroundStep(benchmark::State& state) {
    Log::SetEcho(false);
    RegisterEngineTypes();
    auto engine = std::make_unique<Engine>();
    proving::BuildGround();
    proving::TestCar car = proving::SpawnTestCar(Vec3(0.0f), 0.0f);
    car.controller->gasInput = 0.5f;
    car.controller->steerInput = 0.2f;
    // The same one-second run-in as above, with the inputs held constant through the timed steps.
    engine->RunFrames(50, kStep);
    for (auto _ : state)
        engine->Step(kStep);
    engine.reset();
}
BENCHMARK(ProvingGroundStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dg
