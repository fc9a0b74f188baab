// Writing a screenshot: the betting match and the main menu drawn at 1280x720 and 2400x1080, then written as
// PNG the way --screenshot writes them (encoding and the file write, into the temp directory). Reported with
// the file's size.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Renderer.h"
#include "engine/Runtime.h"
#include "saved/SaveNames.h"
#include "shell/Game.h"

namespace {

const char* const kScenes[] = {"Game", "SampleScene"};

// One drawn screen, kept for every repetition.
struct Screen {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("roost-bench-png-" + std::to_string(::getpid()));
    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<engine::OffscreenTarget> target;
    Screen(const char* scene, int w, int h) {
        std::filesystem::create_directories(dir);
        rt = std::make_unique<engine::Runtime>(roost::GameConfig(dir.string(), 1, 8192));
        rt->log.echoToStderr = false;
        roost::RegisterScenes(rt->scenes);
        roost::PrepareRuntime(*rt);
        rt->prefs.SetInt(roost::pref::kFirstCounter, 1);
        target = std::make_unique<engine::OffscreenTarget>(w, h);
        rt->scenes.LoadNow(scene);
        rt->Step();
        engine::Renderer(*rt, target->Sdl()).Draw();
    }
    ~Screen() {
        target.reset();
        rt.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void BM_WriteScreenshot(benchmark::State& state) {
    Screen screen(kScenes[state.range(0)], static_cast<int>(state.range(1)),
                  static_cast<int>(state.range(2)));
    const std::string path = (screen.dir / "shot.png").string();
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
