#include "engine/detail/SvgCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/Log.h"

namespace engine::detail {

namespace {
// Beyond this a raster costs more memory than any phone screen can show.
constexpr int kMaxRaster = 4096;
// At most this many rasters, however small: each costs a texture object.
constexpr std::size_t kMaxEntries = 512;

int Pixels(float v) {
    return std::clamp(static_cast<int>(std::lround(v)), 1, kMaxRaster);
}

// The rasteriser sizes its result from the picture's own aspect, so a box of the same aspect can come back a
// pixel wider or taller (rounding up). Such a raster is trimmed or padded to the box, so that it is drawn
// unscaled; one that differs by more (a box of another aspect, drawn stretched) is kept as it is. The result
// is in ARGB8888, the layout of the renderers' own surfaces, whose blits are the fast ones.
SDL_Surface* Prepared(SDL_Surface* raw, int w, int h, bool mirrored) {
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!s) return nullptr;
    if ((s->w != w || s->h != h) && std::abs(s->w - w) <= 1 && std::abs(s->h - h) <= 1) {
        if (SDL_Surface* fitted = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {
            SDL_FillRect(fitted, nullptr, 0);
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(s, nullptr, fitted, nullptr);
            SDL_FreeSurface(s);
            s = fitted;
        }
    }
    if (mirrored && SDL_LockSurface(s) == 0) {
        for (int y = 0; y < s->h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            std::reverse(row, row + s->w);
        }
        SDL_UnlockSurface(s);
    }
    return s;
}
}  // namespace

SvgCache::SvgCache(SDL_Renderer* renderer, Log& log, std::size_t maxBytes)
    : renderer_(renderer), log_(log), maxBytes_(maxBytes), cache_(kMaxEntries, maxBytes) {}

void SvgCache::BeginFrame() {
    std::rotate(asked_.rbegin(), asked_.rbegin() + 1, asked_.rend());
    asked_[0].clear();
}

const CachedTexture* SvgCache::Get(const std::string& path, float w, float h, bool mirrored) {
    if (path.empty() || w < 0.5f || h < 0.5f) return nullptr;
    int pw = Pixels(w), ph = Pixels(h);
    std::string family = path + (mirrored ? "\x1fm" : "\x1f-");
    std::string key = family + std::to_string(pw) + 'x' + std::to_string(ph);
    bool settled =
        std::all_of(asked_.begin() + 1, asked_.end(), [&](auto& set) { return set.contains(key); });
    const CachedTexture* t = cache_.Find(key);
    if (!t && !settled) t = Nearest(family, pw, ph);
    if (!t) {
        t = cache_.Insert(key, Rasterise(path, pw, ph, mirrored));
        auto& sizes = sizes_[family];
        std::erase_if(sizes, [&](auto s) {
            return !cache_.Peek(family + std::to_string(s.first) + 'x' + std::to_string(s.second));
        });
        sizes.emplace_back(pw, ph);
    }
    asked_[0].insert(std::move(key));
    return t->texture ? t : nullptr;
}

// The raster to scale while a size is unsettled: the smallest one at least as large as asked (shrinking keeps
// it sharp), else the largest. Null when the picture has no raster yet.
const CachedTexture* SvgCache::Nearest(const std::string& family, int w, int h) {
    auto it = sizes_.find(family);
    if (it == sizes_.end()) return nullptr;
    auto keyOf = [&](std::pair<int, int> s) {
        return family + std::to_string(s.first) + 'x' + std::to_string(s.second);
    };
    std::erase_if(it->second, [&](auto s) { return !cache_.Peek(keyOf(s)); });
    const std::pair<int, int>* best = nullptr;
    auto area = [](const std::pair<int, int>& s) { return long(s.first) * s.second; };
    for (const auto& s : it->second) {
        bool covers = s.first >= w && s.second >= h;
        bool bestCovers = best && best->first >= w && best->second >= h;
        if (!best || (covers && (!bestCovers || area(s) < area(*best))) ||
            (!covers && !bestCovers && area(s) > area(*best)))
            best = &s;
    }
    return best ? cache_.Find(keyOf(*best)) : nullptr;
}

CachedTexture SvgCache::Rasterise(const std::string& path, int w, int h, bool mirrored) {
    ++rasterised_;
    CachedTexture made;
    SDL_Surface* surface = nullptr;
    if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb")) {
        if (SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, w, h)) surface = Prepared(raw, w, h, mirrored);
        SDL_RWclose(rw);
    }
    if (surface) {
        made.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        made.w = surface->w;
        made.h = surface->h;
        SDL_FreeSurface(surface);
        if (made.texture) SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
    }
    if (!made.texture && reported_.insert(path).second)
        log_.Warning("Picture could not be drawn: " + path + " (" + SDL_GetError() + ")");
    return made;
}

}  // namespace engine::detail
