#pragma once
// SVG pictures rasterised at the size they are drawn. Sizes are rounded up to a few buckets (steps of
// 1.33x to 1.5x) so an animated or resized sprite reuses one raster instead of filling the cache.
#include <SDL.h>

#include <set>
#include <string>

#include "engine/detail/TextureLru.h"

namespace engine {
class Log;
}

namespace engine::detail {

class SvgCache {
public:
    SvgCache(SDL_Renderer* renderer, Log& log, std::size_t capacity = 160);

    // A texture of the picture at least w x h pixels (before bucketing), or null for a missing or unreadable
    // file (logged once).
    SDL_Texture* Get(const std::string& path, float w, float h);
    std::size_t Size() const { return cache_.Size(); }
    static int Bucket(float pixels);

private:
    SDL_Renderer* renderer_;
    Log& log_;
    TextureLru cache_;
    std::set<std::string> reported_;
};

}  // namespace engine::detail
