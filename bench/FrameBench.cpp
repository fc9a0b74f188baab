// One headless frame of a scene about the size of the betting match: ~200 objects, ~20 running routines and
// two physics bodies on a ground.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/Behaviour.h"
#include "engine/Runtime.h"
#include "engine/UiBuild.h"

namespace {

// Gives the benchmark both kinds of per-frame work, a plain Update and a waiting routine. Nothing
// here starts Loop; the benchmark does that itself.
struct Ticker : engine::Behaviour {
    int ticks = 0;
    void Update() override { ++ticks; }
    engine::Routine Loop() {
        // The random wait spreads the wake-ups, so the routines do not all resume in the same
        // frame. The loop never ends, which keeps the number of running routines steady.
        for (;;) co_await engine::Seconds(runtime().random.Range(0.05f, 0.2f));
    }
};

void BuildBusyScene(engine::Scene& s) {
    auto& canvas = engine::MakeCanvas(s, "Canvas");
    for (int i = 0; i < 60; ++i)
        engine::MakeLabel(canvas, "Label" + std::to_string(i), {.text = "Label " + std::to_string(i)});
    for (int i = 0; i < 120; ++i) {
        auto& o = s.CreateObject("Thing" + std::to_string(i));
        o.AddComponent<engine::SpriteRenderer>();
        // Only the first 20 objects tick; the other 100 are there as plain sprites.
        if (i < 20) o.AddComponent<Ticker>();
    }
    auto& ground = s.CreateObject("Ground");
    ground.localPosition = {0, -3, 0};
    ground.AddComponent<engine::BoxCollider2D>().size = {30, 1};
    for (int i = 0; i < 2; ++i) {
        auto& body = s.CreateObject("Body" + std::to_string(i));
        // Puts the bodies at x = -1.5 and 1.5, both above the ground.
        body.localPosition = {i * 3.0f - 1.5f, 0, 0};
        body.AddComponent<engine::Rigidbody2D>();
        body.AddComponent<engine::CircleCollider2D>();
    }
}

void BM_HeadlessFrame(benchmark::State& state) {
    // The process id keeps two runs at the same time out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() /
               (std::string("roost-bench-frame") + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::RuntimeConfig config;
    config.dataDir = dir.string();
    config.logToStderr = false;
    engine::Runtime rt(config);
    rt.scenes.Register("Busy", BuildBusyScene);
    rt.scenes.LoadNow("Busy");
    rt.Step();
    std::vector<Ticker*> tickers;
    for (auto& root : rt.scenes.ActiveScene()->Roots()) root->GetComponentsInChildren<Ticker>(tickers);
    // Started before the timed loop, so the cost of creating the routines is not measured.
    for (Ticker* t : tickers) t->StartRoutine(t->Loop());
    for (auto _ : state) rt.Step();
    // Read after the last frame, as a check that the routines were still alive while frames were
    // timed.
    state.counters["routines"] = static_cast<double>(rt.RunningRoutines());
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
