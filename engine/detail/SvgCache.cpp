#include "engine/detail/SvgCache.h"

#include <SDL_image.h>

#include "engine/Log.h"

namespace engine::detail {

namespace {
// Beyond this a raster costs more memory than any phone screen can show.
constexpr int kMaxRaster = 4096;
}  // namespace

SvgCache::SvgCache(SDL_Renderer* renderer, Log& log, std::size_t capacity)
    : renderer_(renderer), log_(log), cache_(capacity) {}

int SvgCache::Bucket(float pixels) {
    // 8, 12, 16, 24, 32, 48, ...: a power of two or one and a half times one.
    for (int size = 8; size < kMaxRaster; size *= 2) {
        if (pixels <= size) return size;
        if (pixels <= size * 3 / 2) return size * 3 / 2;
    }
    return kMaxRaster;
}

SDL_Texture* SvgCache::Get(const std::string& path, float w, float h) {
    if (path.empty() || w < 0.5f || h < 0.5f) return nullptr;
    int bw = Bucket(w), bh = Bucket(h);
    std::string key = path + '\n' + std::to_string(bw) + 'x' + std::to_string(bh);
    if (const CachedTexture* hit = cache_.Find(key)) return hit->texture;

    SDL_Texture* texture = nullptr;
    if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb")) {
        SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, bw, bh);
        SDL_RWclose(rw);
        if (surface) {
            texture = SDL_CreateTextureFromSurface(renderer_, surface);
            SDL_FreeSurface(surface);
            if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        }
    }
    if (!texture && reported_.insert(path).second)
        log_.Warning("Picture could not be drawn: " + path + " (" + SDL_GetError() + ")");
    return cache_.Insert(key, {texture, bw, bh})->texture;
}

}  // namespace engine::detail
