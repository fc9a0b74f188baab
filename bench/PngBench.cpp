// Writing a screenshot: the betting match and the main menu drawn at 1280x720 and 2400x1080, then written as
// PNG the way --screenshot writes them (encoding and the file write, into the temp directory). Reported with
// the file's size.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "BenchGame.h"
#include "engine/Renderer.h"
#include "engine/Runtime.h"
#include "engine/detail/PngWriter.h"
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

namespace {

// Encoding alone, into memory: our deflate against zlib's fastest level, on one thread and on as many as the
// writer takes (one per processor, at most 8).
void BM_EncodePng(benchmark::State& state) {
    static const int kSizes[][2] = {{1280, 720}, {2400, 1080}};
    const int* size = kSizes[state.range(1)];
    Screen screen(kScenes[state.range(0)], size[0], size[1]);
    const engine::detail::PngOptions options{
        .opaque = true, .threads = static_cast<int>(state.range(2)), .zlib = state.range(3) != 0};
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        if (!engine::detail::EncodePng(
                screen.target->Surface(),
                [&bytes](const unsigned char*, std::size_t n) {
                    bytes += n;
                    return true;
                },
                options))
            state.SkipWithError("the encoding failed");
    }
    state.counters["KB"] = static_cast<double>(bytes) / 1024;
    state.SetLabel(std::string(kScenes[state.range(0)]) + (state.range(3) ? ", zlib" : ", ours"));
}
BENCHMARK(BM_EncodePng)
    ->ArgNames({"scene", "size", "threads", "zlib"})
    ->ArgsProduct({{0, 1}, {0, 1}, {1, 0}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
