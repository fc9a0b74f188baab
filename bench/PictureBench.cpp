// Rasterising the pictures a first start draws before its first frame: one full-window background (the
// loading screen's, 1280x720) and the betting pick screen's set (its 1680x720 backdrop, two roosters, two
// portraits), in one piece on one thread and cut into bands over 8 threads. Wall-clock time: the bands are
// there to finish sooner, not to cost less.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/detail/SvgCache.h"

namespace {

std::string Picture(const char* name) {
    auto root = engine::FindAssetRoot();
    std::ifstream in(std::string(root ? *root : ".") + "/sprites/" + name + ".svg", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Rasterise(benchmark::State& state, const std::vector<std::pair<std::string, std::pair<int, int>>>& set) {
    const int threads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (const auto& [svg, size] : set) {
            SDL_Surface* s = engine::detail::RasteriseSvg(svg, size.first, size.second, threads);
            if (!s) {
                state.SkipWithError("a picture could not be rasterised");
                return;
            }
            SDL_FreeSurface(s);
        }
    }
}

void BM_RasteriseLoadingBackground(benchmark::State& state) {
    static const std::vector<std::pair<std::string, std::pair<int, int>>> set = {
        {Picture("loading_3"), {1280, 720}}};
    Rasterise(state, set);
}
BENCHMARK(BM_RasteriseLoadingBackground)->Arg(1)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_RasterisePickScreen(benchmark::State& state) {
    static const std::vector<std::pair<std::string, std::pair<int, int>>> set = {
        {Picture("tutorial_bg"), {1680, 720}},
        {Picture("rooster_black"), {216, 216}},
        {Picture("rooster_white"), {216, 216}},
        {Picture("portrait_black"), {92, 92}},
        {Picture("portrait_white"), {92, 92}}};
    Rasterise(state, set);
}
BENCHMARK(BM_RasterisePickScreen)->Arg(1)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
