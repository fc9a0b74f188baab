// Rasterising the pictures a first start draws before its first frame: one full-window background (the
// loading screen's, 1280x720) and the betting pick screen's set (its 1680x720 backdrop, two roosters, two
// portraits), as the picture room makes them (SDL_image, on the calling thread).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "picture/Pictures.h"

namespace {

std::string Picture(const char* name) {
    auto root = engine::FindAssetRoot();
    std::ifstream in(std::string(root ? *root : ".") + "/sprites/" + name + ".svg", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Rasterise(benchmark::State& state, const std::vector<std::pair<std::string, std::pair<int, int>>>& set) {
    for (auto _ : state) {
        for (const auto& [svg, size] : set) {
            SDL_Surface* s = picture::Rasterise(svg, size.first, size.second);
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
BENCHMARK(BM_RasteriseLoadingBackground)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_RasterisePickScreen(benchmark::State& state) {
    static const std::vector<std::pair<std::string, std::pair<int, int>>> set = {
        {Picture("tutorial_bg"), {1680, 720}},
        {Picture("rooster_black"), {216, 216}},
        {Picture("rooster_white"), {216, 216}},
        {Picture("portrait_black"), {92, 92}},
        {Picture("portrait_white"), {92, 92}}};
    Rasterise(state, set);
}
BENCHMARK(BM_RasterisePickScreen)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
