// The per-frame logic of a fight as a player watches it, headless and without drawing: one Step (ticks,
// routines, animators, physics) of the betting match and of an arcade fight, measured over the fight itself
// (after the intro, before the result). A fight that ends is set up again outside the timed part.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "BenchGame.h"
#include "betting/GameManager.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "saved/SaveNames.h"
#include "shell/Game.h"

namespace {

void Click(engine::Runtime& rt, const char* name) {
    if (engine::GameObject* o = rt.Find(name))
        if (auto* button = o->GetComponent<engine::Button>()) button->Click();
    rt.Step();
}

using Fixture = roost::bench::BenchGame;

// The betting match from the pick screen to the first frame of the fight; returns the result panel.
engine::GameObject* StartMatch(engine::Runtime& rt, std::uint64_t seed) {
    rt.random.Seed(seed);
    rt.log.Clear();
    rt.storage.Delete(roost::file::kSaveData);
    roost::GameManager::sabong_isPlaying = false;
    rt.scenes.LoadNow("Game");
    rt.Step();
    Click(rt, "BlueYare");
    Click(rt, "RedPeklat");
    Click(rt, "StartButton");
    rt.StepSeconds(2.2);  // the intro
    return rt.scenes.ActiveScene()->Find("WinnerPanel", false);
}

// One frame of a fight after another, a fresh fight (untimed) whenever the last one has ended.
void FightFrames(benchmark::State& state, const char* folder,
                 engine::GameObject* (*start)(engine::Runtime&, std::uint64_t)) {
    Fixture f(folder);
    engine::Runtime& rt = *f.rt;
    std::uint64_t seed = 1;
    engine::GameObject* result = start(rt, seed++);
    std::uint64_t rebuilds = 0;
    for (auto _ : state) {
        std::uint64_t before = rt.Lists().rebuilds;  // a rebuild the step would have made first anyway
        rt.Step();
        rebuilds += rt.Lists().rebuilds - before;
        if (result->ActiveSelf()) {
            state.PauseTiming();
            result = start(rt, seed++);
            state.ResumeTiming();
        }
    }
    // How often a frame of the fight changes the engine's lists (an object made, shown or hidden, destroyed).
    state.counters["list_rebuilds"] =
        benchmark::Counter(double(rebuilds), benchmark::Counter::kAvgIterations);
}

void BM_MatchFightFrame(benchmark::State& state) {
    FightFrames(state, "roost-bench-match-frame", StartMatch);
}
BENCHMARK(BM_MatchFightFrame)->Unit(benchmark::kMicrosecond);

// An arcade fight: Ginaw at level 2 against the first rung of the ladder.
engine::GameObject* StartArcadeFight(engine::Runtime& rt, std::uint64_t seed) {
    rt.random.Seed(seed);
    rt.log.Clear();
    rt.storage.WriteText(roost::stem::kGinaw + std::string(".json"),
                         R"({"roosterName":"GinawAttack","roosterLevel":2,"levelNumerator":0,)"
                         R"("levelDenominator":20,"healthPoints":15.0,"attackDmgPoints":2.0})");
    rt.scenes.LoadNow("ArcadeScene");
    rt.Step();
    Click(rt, "GinawButton");
    Click(rt, "Enemy0");
    Click(rt, "FightButton");
    rt.StepSeconds(3.2);  // the intro
    return rt.scenes.ActiveScene()->Find("ResultPanel", false);
}

void BM_ArcadeFightFrame(benchmark::State& state) {
    FightFrames(state, "roost-bench-arcade-frame", StartArcadeFight);
}
BENCHMARK(BM_ArcadeFightFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
