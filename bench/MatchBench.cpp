// A whole betting match, fast-forwarded headless without drawing: pick, bet, start, intro, fight, result.
// Reported as simulated seconds (real-time frames of 1/60 s) per CPU second, with the match's length; once
// with the saves on disk and once in memory.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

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

// Plays one match to its result panel; returns the frames it took after the scene was up.
long PlayMatch(engine::Runtime& rt, const std::string& blue = "Yare", const std::string& red = "Peklat") {
    rt.prefs.SetInt(roost::pref::kFirstCounter, 1);
    roost::GameManager::sabong_isPlaying = false;
    rt.scenes.LoadNow("Game");
    rt.Step();
    Click(rt, ("Blue" + blue).c_str());
    Click(rt, ("Red" + red).c_str());
    Click(rt, "StartButton");
    long frames = 3;
    engine::GameObject* winnerPanel = rt.scenes.ActiveScene()->Find("WinnerPanel", false);
    // A guard of ten minutes: a match that never ends shows up as a huge figure, not a hang.
    while (!winnerPanel->ActiveSelf() && frames < 36000) {
        rt.Step();
        ++frames;
    }
    return frames;
}

// The data folder of a run: in the system's temp folder (on disk), or, with `inMemory`, in /dev/shm when it
// is there: a tmpfs, where the match's saves (still written whole to a temporary file, flushed and renamed)
// cost no disk flush. The label says which.
std::filesystem::path DataDirFor(benchmark::State& state, const char* what, bool inMemory) {
    std::filesystem::path base = std::filesystem::temp_directory_path();
    std::error_code error;
    if (inMemory && std::filesystem::is_directory("/dev/shm", error)) base = "/dev/shm";
    state.SetLabel(base == "/dev/shm" ? "saves in memory (/dev/shm)" : "saves in " + base.string());
    return base / (std::string(what) + "-" + std::to_string(::getpid()));
}

void BM_WholeMatch(benchmark::State& state) {
    auto dir = DataDirFor(state, "roost-bench-match", state.range(0) != 0);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Runtime rt(roost::GameConfig(dir.string(), 1, 8192));
    rt.log.echoToStderr = false;
    roost::RegisterScenes(rt.scenes);
    roost::PrepareRuntime(rt);

    long frames = 0;
    long matches = 0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        rt.random.Seed(seed++);
        rt.log.Clear();
        frames += PlayMatch(rt);
        ++matches;
        // A returning player's match: the gold file is there and the match writes only what changes (the
        // stake, the winnings). When the stakes run out, the file goes (out of the timing) and the next match
        // creates it again with 2500, so a long run never runs dry.
        auto* gm = rt.Find("GameManager")->GetComponent<roost::GameManager>();
        if (gm->gold < 100) {
            state.PauseTiming();
            rt.storage.Delete(roost::file::kSaveData);
            state.ResumeTiming();
        }
    }
    double simulated = frames * rt.Config().fixedRealDelta;
    state.counters["sim_s_per_cpu_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["match_s"] = simulated / static_cast<double>(matches);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WholeMatch)
    ->ArgName("saves_in_memory")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

// The balance of the stats in assets/data/chickens.json: every pairing of two different kinds over a set of
// seeds. Reports each kind's share of won matches and the fight's mean and longest length (seconds from the
// end of the intro to the result panel, less the result's own two-second wait).
void BM_MatchBalance(benchmark::State& state) {
    const char* kinds[] = {"Black", "White", "Peklat", "Ginaw", "Yare"};
    const int seeds = static_cast<int>(state.range(0));
    auto dir = std::filesystem::temp_directory_path() /
               (std::string("roost-bench-balance") + "-" + std::to_string(::getpid()));
    for (auto _ : state) {
        std::map<std::string, int> wins, played;
        double total = 0, longest = 0, shortest = 1e9;
        int matches = 0;
        for (int a = 0; a < 5; ++a)
            for (int b = 0; b < 5; ++b) {
                if (a == b) continue;
                for (int seed = 1; seed <= seeds; ++seed) {
                    std::filesystem::remove_all(dir);
                    std::filesystem::create_directories(dir);
                    engine::Runtime rt(roost::GameConfig(dir.string(), seed, 8192));
                    rt.log.echoToStderr = false;
                    roost::RegisterScenes(rt.scenes);
                    roost::PrepareRuntime(rt);
                    long frames = PlayMatch(rt, kinds[a], kinds[b]);
                    auto* gm = rt.Find("GameManager")->GetComponent<roost::GameManager>();
                    ++played[kinds[a]];
                    ++played[kinds[b]];
                    ++wins[gm->winner == "P1" ? kinds[a] : kinds[b]];
                    double fight =
                        frames * rt.Config().fixedRealDelta - 4;  // less the intro and the result wait
                    total += fight;
                    longest = std::max(longest, fight);
                    shortest = std::min(shortest, fight);
                    ++matches;
                }
            }
        for (const char* k : kinds) state.counters[std::string("win_") + k] = double(wins[k]) / played[k];
        state.counters["fight_mean_s"] = total / matches;
        state.counters["fight_min_s"] = shortest;
        state.counters["fight_max_s"] = longest;
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_MatchBalance)->Arg(10)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
