#include "picture/Pictures.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace picture {

namespace {
// Beyond this a raster costs more memory than any phone screen can show.
constexpr int kMaxRaster = 4096;
// At most this many rasters, however small: each costs a texture object.
constexpr std::size_t kMaxEntries = 512;
// The placeholder: a checker of kCells x kCells squares, each kCell pixels, scaled into the picture's box.
constexpr int kCells = 4, kCell = 4;

int Pixels(float v) {
    return std::clamp(static_cast<int>(std::lround(v)), 1, kMaxRaster);
}

std::string KeyOf(const std::string& family, int w, int h) {
    return family + std::to_string(w) + 'x' + std::to_string(h);
}

// Every pixel at full alpha (an ARGB8888 surface). Most pictures have a see-through corner and stop at once.
bool Opaque(SDL_Surface* s) {
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_LockSurface(s) != 0) return false;
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        Uint32 all = 0xFF000000u;
        for (int x = 0; x < s->w; ++x) all &= row[x];
        opaque = (all & 0xFF000000u) == 0xFF000000u;
    }
    SDL_UnlockSurface(s);
    return opaque;
}

// A texture of the surface, which is freed; an empty one (null texture) when SDL cannot make it.
CachedTexture Upload(SDL_Renderer* renderer, SDL_Surface* s) {
    CachedTexture made;
    made.texture = SDL_CreateTextureFromSurface(renderer, s);
    made.w = s->w;
    made.h = s->h;
    made.opaque = Opaque(s);
    SDL_FreeSurface(s);
    if (made.texture) SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
    return made;
}
// A positive number at the start of an attribute's value in the tag (`name="12.5..."`).
bool Positive(std::string_view tag, std::string_view name, int skip = 0) {
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        std::size_t quote = at + name.size();
        if (!std::isspace(static_cast<unsigned char>(tag[at - 1])) || quote + 1 >= tag.size() ||
            tag[quote] != '=' || (tag[quote + 1] != '"' && tag[quote + 1] != '\''))
            continue;
        std::string value(tag.substr(quote + 2, tag.find(tag[quote + 1], quote + 2) - quote - 2));
        const char* p = value.c_str();
        double v = 0;
        for (int i = 0; i <= skip; ++i) {
            while (std::isspace(static_cast<unsigned char>(*p)) || *p == ',') ++p;
            char* end = nullptr;
            v = std::strtod(p, &end);
            if (end == p) return false;
            p = end;
        }
        return v > 0 && std::isfinite(v);
    }
    return false;
}

// Whether the root element gives the picture a size: a viewBox, or a width and a height. SDL_image 2.6 loses
// the picture it parsed (16 bytes) when that comes out without a size, as text that is no SVG at all does,
// so only a picture with one is handed to it; every picture of ours has one (engine::Resources warns of one
// without).
bool HasSize(const std::string& svg) {
    const std::size_t open = svg.find("<svg");
    if (open == std::string::npos || open + 4 >= svg.size() ||
        !std::isspace(static_cast<unsigned char>(svg[open + 4])))
        return false;
    const std::size_t close = svg.find('>', open);
    if (close == std::string::npos) return false;
    const std::string_view tag(svg.data() + open, close - open);
    return (Positive(tag, "viewBox", 2) && Positive(tag, "viewBox", 3)) ||
           (Positive(tag, "width") && Positive(tag, "height"));
}
}  // namespace

SDL_Surface* Rasterise(const std::string& svg, int w, int h, bool mirrored) {
    if (!HasSize(svg)) {
        SDL_SetError("not an SVG picture with a size");
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!rw) return nullptr;
    SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    if (!raw) return nullptr;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!s) return nullptr;
    if (w > 0 && h > 0 && (s->w != w || s->h != h) && std::abs(s->w - w) <= 1 && std::abs(s->h - h) <= 1) {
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

Pictures::Pictures(SDL_Renderer* renderer, Hooks hooks, std::size_t maxBytes)
    : renderer_(renderer), hooks_(std::move(hooks)), cache_(kMaxEntries, maxBytes) {}

Pictures::~Pictures() {
    if (placeholder_.texture) SDL_DestroyTexture(placeholder_.texture);
}

void Pictures::BeginFrame() {
    std::rotate(asked_.rbegin(), asked_.rbegin() + 1, asked_.rend());
    asked_[0].clear();
    settling_ = false;
    ++frame_;
}

const CachedTexture* Pictures::Get(const std::string& path, float w, float h, bool mirrored) {
    if (path.empty() || !(w >= 0.5f) || !(h >= 0.5f)) return nullptr;
    if (failed_.contains(path)) return Failed(path, {});
    const int pw = Pixels(w), ph = Pixels(h);
    const std::string family = path + (mirrored ? "\x1fm" : "\x1f-");
    std::string key = KeyOf(family, pw, ph);
    const bool settled =
        std::all_of(asked_.begin() + 1, asked_.end(), [&](auto& set) { return set.contains(key); });
    const CachedTexture* t = cache_.Find(key);
    if (!t && !settled) t = Nearest(family, pw, ph);
    // A quick stand-in has its kSettleFrames frames, even while the size keeps changing.
    auto quick = quickAt_.find(family);
    if (t && quick != quickAt_.end() && frame_ - quick->second + 1 >= kSettleFrames) t = nullptr;
    if (!t && !settled && quickFirst_ && quick == quickAt_.end() && long(pw) * ph >= kQuickPixels) {
        const int qw = std::max(1, pw / kQuickDivisor), qh = std::max(1, ph / kQuickDivisor);
        quickAt_[family] = frame_;
        t = Made(KeyOf(family, qw, qh), family, path, qw, qh, mirrored);
    }
    if (!t) {
        t = Made(key, family, path, pw, ph, mirrored);
        quickAt_.erase(family);
    }
    if (t && !t->placeholder && (t->w != pw || t->h != ph)) settling_ = true;
    asked_[0].insert(std::move(key));
    return t;
}

const CachedTexture* Pictures::Made(const std::string& key, const std::string& family,
                                    const std::string& path, int w, int h, bool mirrored) {
    std::string why = "nothing reads pictures";
    std::optional<std::string> svg = hooks_.read ? hooks_.read(path, kMaxFileBytes, why) : std::nullopt;
    if (!svg) return Failed(path, why);
    SDL_Surface* s = Rasterise(*svg, w, h, mirrored);
    if (!s) return Failed(path, SDL_GetError());
    ++rasterised_;
    ++byPath_[path];
    CachedTexture made = Upload(renderer_, s);
    if (!made.texture) return Failed(path, SDL_GetError());
    const CachedTexture* t = cache_.Insert(key, made);
    auto& sizes = sizes_[family];
    std::erase_if(sizes, [&](auto size) { return !cache_.Peek(KeyOf(family, size.first, size.second)); });
    sizes.emplace_back(w, h);
    return t;
}

const CachedTexture* Pictures::Failed(const std::string& path, const std::string& why) {
    if (failed_.insert(path).second && hooks_.warn)
        hooks_.warn("Picture could not be drawn: " + path + " (" + why + "); a placeholder shows instead");
    return Placeholder();
}

const CachedTexture* Pictures::Placeholder() {
    if (!placeholder_.texture) {
        constexpr int side = kCells * kCell;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!s) return nullptr;
        for (int cy = 0; cy < kCells; ++cy)
            for (int cx = 0; cx < kCells; ++cx) {
                SDL_Rect cell{cx * kCell, cy * kCell, kCell, kCell};
                SDL_FillRect(s, &cell, (cx + cy) % 2 ? 0xFF000000u : 0xFFFF00FFu);
            }
        placeholder_ = Upload(renderer_, s);
        if (!placeholder_.texture) return nullptr;
        // Scaled up crisp, so it reads as a checker at any size and never as a picture.
        SDL_SetTextureScaleMode(placeholder_.texture, SDL_ScaleModeNearest);
        placeholder_.placeholder = true;
    }
    return &placeholder_;
}

// The raster to scale while a size is unsettled: the smallest one at least as large as asked (shrinking keeps
// it sharp), else the largest. Null when the picture has no raster yet.
const CachedTexture* Pictures::Nearest(const std::string& family, int w, int h) {
    auto it = sizes_.find(family);
    if (it == sizes_.end()) return nullptr;
    std::erase_if(it->second, [&](auto s) { return !cache_.Peek(KeyOf(family, s.first, s.second)); });
    const std::pair<int, int>* best = nullptr;
    auto area = [](const std::pair<int, int>& s) { return long(s.first) * s.second; };
    for (const auto& s : it->second) {
        bool covers = s.first >= w && s.second >= h;
        bool bestCovers = best && best->first >= w && best->second >= h;
        if (!best || (covers && (!bestCovers || area(s) < area(*best))) ||
            (!covers && !bestCovers && area(s) > area(*best)))
            best = &s;
    }
    return best ? cache_.Find(KeyOf(family, best->first, best->second)) : nullptr;
}

}  // namespace picture
