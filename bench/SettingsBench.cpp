// One read of a setting (the volume) through the run's settings object, which asks the storage whether the
// file moved since it was read (a path built, a map looked up); beside it a whole match frame, to see what
// the reads a scene makes weigh. CPU time:
//
//   roost_bench --benchmark_filter='SettingsRead|MatchFightFrame' --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "saved/Settings.h"

namespace roost::bench {
namespace {

void BM_SettingsRead(benchmark::State& state) {
    BenchGame game("roost-bench-settings");
    Settings& settings = Settings::Of(*game.rt);
    if (!settings.CreateFirstStart(game.rt->system.ramMB)) state.SkipWithError("no settings file");
    for (auto _ : state) benchmark::DoNotOptimize(settings.Volume());
}
BENCHMARK(BM_SettingsRead)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace roost::bench
