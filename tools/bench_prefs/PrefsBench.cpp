/*
 * Measures single reads and writes of the preferences store, and a purchase grouped in one
 * transaction. Each benchmark function builds its own BenchProfile before its loop, so filling the
 * store is not timed. The read benchmarks pair keys the profile holds with keys it lacks, while
 * the write benchmarks change the value on each pass. Prefs is used through static calls, so only
 * one profile should be alive at a time.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace dg {
namespace {

namespace fs = std::filesystem;

// A profile of a seasoned player (a thousand keys) in a private temporary folder, open for one benchmark.
class BenchProfile {
  public:
    BenchProfile() : dir_(fs::temp_directory_path() / ("dg-bench-prefs-" + std::to_string(getpid()))) {
        // Clears what an earlier process with the same id may have left, so the fill starts from
        // an empty folder.
        fs::remove_all(dir_);
        Prefs::Open(dir_ / "profile.db");
        // One transaction around the whole fill avoids a separate durable commit for each of the
        // thousand and more sets.
        Prefs::Transaction fill;
        for (int i = 0; i < 1000; ++i)
            Prefs::SetInt("Filler" + std::to_string(i), i);
        Prefs::SetInt("Cash", 123456);
        Prefs::SetFloat("AudioVolume", 0.8f);
        Prefs::SetString("CurrentCarID", "010");
        Prefs::SetColor("010CurrentBodyColor", Color(0.8f, 0.1f, 0.1f, 1.0f));
        fill.Commit();
    }
    ~BenchProfile() {
        // The store is closed before its folder is deleted from under it.
        Prefs::Close();
        fs::remove_all(dir_);
    }
    // A copy would close the store and delete the folder a second time.
    BenchProfile(const BenchProfile&) = delete;
    BenchProfile& operator=(const BenchProfile&) = delete;

  private:
    fs::path dir_;
};

void BM_GetIntHit(benchmark::State& state) {
    BenchProfile profile;
    for (auto _ : state)
        benchmark::DoNotOptimize(Prefs::GetInt("Cash"));
}
BENCHMARK(BM_GetIntHit);

void BM_GetIntMiss(benchmark::State& state) {
    BenchProfile profile;
    // The constructor never sets this key, so the lookup finds nothing.
    for (auto _ : state)
        benchmark::DoNotOptimize(Prefs::GetInt("Map7BestScore"));
}
BENCHMARK(BM_GetIntMiss);

void BM_GetFloatHit(benchmark::State& state) {
    BenchProfile profile;
    for (auto _ : state)
        benchmark::DoNotOptimize(Prefs::GetFloat("AudioVolume"));
}
BENCHMARK(BM_GetFloatHit);

void BM_GetFloatMiss(benchmark::State& state) {
    BenchProfile profile;
    for (auto _ : state)
        benchmark::DoNotOptimize(Prefs::GetFloat("TiltSensitivity"));
}
BENCHMARK(BM_GetFloatMiss);

void BM_GetStringHit(benchmark::State& state) {
    BenchProfile profile;
    for (auto _ : state)
        benchmark::DoNotOptimize(Prefs::GetString("CurrentCarID"));
    state.SetLabel("3 characters");
}
BENCHMARK(BM_GetStringHit);

void BM_GetStringHitLong(benchmark::State& state) {
    BenchProfile profile;
    for (auto _ : state)
        benchmark::DoNotOptimize(Prefs::GetString("010CurrentBodyColor"));
    state.SetLabel("24 characters: the copy allocates");
}
BENCHMARK(BM_GetStringHitLong);

void BM_GetStringMiss(benchmark::State& state) {
    BenchProfile profile;
    for (auto _ : state)
        benchmark::DoNotOptimize(Prefs::GetString("010CurrentHoodID"));
}
BENCHMARK(BM_GetStringMiss);

void BM_GetColorHit(benchmark::State& state) {
    BenchProfile profile;
    for (auto _ : state)
        benchmark::DoNotOptimize(Prefs::GetColor("010CurrentBodyColor"));
}
BENCHMARK(BM_GetColorHit);

void BM_HasKey(benchmark::State& state) {
    BenchProfile profile;
    for (auto _ : state)
        benchmark::DoNotOptimize(Prefs::HasKey("Filler500"));
}
BENCHMARK(BM_HasKey);

// Every set is a durable commit (a synced WAL frame): this is what one costs.
void BM_SetInt(benchmark::State& state) {
    BenchProfile profile;
    std::int32_t cash = 0;
    // Counting up means no pass writes the value already stored.
    for (auto _ : state)
        Prefs::SetInt("Cash", ++cash);
}
BENCHMARK(BM_SetInt)->Unit(benchmark::kMicrosecond);

void BM_SetString(benchmark::State& state) {
    BenchProfile profile;
    int n = 0;
    // The remainder keeps the text to one to three digits, and neighbouring passes still differ:
    // 999 is followed by 0.
    for (auto _ : state)
        Prefs::SetString("CurrentCarID", std::to_string(++n % 1000));
}
BENCHMARK(BM_SetString)->Unit(benchmark::kMicrosecond);

void BM_SetColor(benchmark::State& state) {
    BenchProfile profile;
    float r = 0.0f;
    // Red grows by 0.001 a pass so that the stored colour changes; it goes past 1 after about a
    // thousand passes.
    for (auto _ : state)
        Prefs::SetColor("010CurrentBodyColor", Color(r += 0.001f, 0.1f, 0.1f, 1.0f));
}
BENCHMARK(BM_SetColor)->Unit(benchmark::kMicrosecond);

// The slowest set matters for a frame, not the mean: every thousand WAL pages a set also folds the log
// into the file (a checkpoint). Reports the worst single set seen.
void BM_SetIntWorst(benchmark::State& state) {
    BenchProfile profile;
    std::int32_t cash = 0;
    double worstUs = 0.0;
    for (auto _ : state) {
        // Each set is timed on its own, because the benchmark's own figure is a mean and would
        // hide a single slow one.
        const auto start = std::chrono::steady_clock::now();
        Prefs::SetInt("Cash", ++cash);
        const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
        if (took.count() > worstUs) worstUs = took.count();
    }
    state.counters["worst_us"] = worstUs;
}
// The count is fixed because a maximum depends on how many sets were tried. If a set adds at least
// one page to the log, 5000 sets cross the thousand-page mark several times.
BENCHMARK(BM_SetIntWorst)->Unit(benchmark::kMicrosecond)->Iterations(5000);

// A purchase: balance, ownership and a part, landing together.
void BM_Transaction3Keys(benchmark::State& state) {
    BenchProfile profile;
    std::int32_t n = 0;
    for (auto _ : state) {
        // The three sets between here and Commit form one transaction, to compare with the
        // single-set benchmarks above.
        Prefs::Transaction purchase;
        Prefs::SetInt("Cash", ++n);
        Prefs::SetInt("020", n);
        Prefs::SetString("020CurrentRimID", std::to_string(n % 1000));
        purchase.Commit();
    }
}
BENCHMARK(BM_Transaction3Keys)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dg
