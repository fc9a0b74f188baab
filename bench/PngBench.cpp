// Writing a screenshot: the betting match and the main menu drawn at 1280x720 and 2400x1080, then written as
// PNG the way --screenshot writes them (libspng's encoding and the file write, into the temp directory).
// Reported with the file's size.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "BenchGame.h"
#include "engine/Renderer.h"
#include "engine/Runtime.h"
#include "saved/SaveNames.h"
#include "shell/Game.h"

namespace {

const char* const kScenes[] = {"Game", "SampleScene"};

// One drawn screen, kept for every repetition.
struct Screen {
    roost::bench::BenchGame game{"roost-bench-png"};
    std::unique_ptr<engine::OffscreenTarget> target;  // goes before the game's runtime
    Screen(const char* scene, int w, int h) : target(std::make_unique<engine::OffscreenTarget>(w, h)) {
        game.rt->scenes.LoadNow(scene);
        game.rt->Step();
        engine::Renderer(*game.rt, target->Sdl()).Draw();
    }
};

void BM_WriteScreenshot(benchmark::State& state) {
    Screen screen(kScenes[state.range(0)], static_cast<int>(state.range(1)),
                  static_cast<int>(state.range(2)));
    const std::string path = (screen.game.dir / "shot.png").string();
    for (auto _ : state)
        if (!screen.target->SavePng(path)) state.SkipWithError("the write failed");
    std::error_code ec;
    state.counters["KB"] = static_cast<double>(std::filesystem::file_size(path, ec)) / 1024;
    state.SetLabel(kScenes[state.range(0)]);
}
BENCHMARK(BM_WriteScreenshot)
    ->ArgNames({"scene", "w", "h"})
    ->Args({0, 1280, 720})
    ->Args({0, 2400, 1080})
    ->Args({1, 1280, 720})
    ->Args({1, 2400, 1080})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
