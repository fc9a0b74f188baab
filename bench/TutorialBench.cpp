// One headless frame of the tutorial's first screen, without drawing, at each text size: what laying the
// screen out anew each tick at the larger sizes costs beside the normal size's authored layout.
#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "engine/Accessibility.h"

namespace {

void BM_TutorialFrame(benchmark::State& state) {
    roost::bench::BenchGame game("roost-bench-tutorial");
    engine::Runtime& rt = *game.rt;
    rt.access.textSize = static_cast<engine::TextSize>(state.range(0));
    rt.scenes.LoadNow("TutorialScene");
    rt.StepFrames(2);
    for (auto _ : state) rt.Step();
    state.SetLabel(engine::TextSizeName(rt.access.textSize));
}
BENCHMARK(BM_TutorialFrame)
    ->Arg(static_cast<int>(engine::TextSize::Normal))
    ->Arg(static_cast<int>(engine::TextSize::Larger))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
