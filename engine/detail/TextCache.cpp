#include "engine/detail/TextCache.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/UiBuild.h"

namespace engine::detail {

namespace {
constexpr SDL_Color kWhite{255, 255, 255, 255};

SDL_Color OutlineColour() {
    auto c = palette::kOutline;
    return {static_cast<Uint8>(c.r * 255), static_cast<Uint8>(c.g * 255), static_cast<Uint8>(c.b * 255), 255};
}

int WrapAlignOf(TextAlign a) {
    switch (a) {
        case TextAlign::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        default:
            return TTF_WRAPPED_ALIGN_CENTER;
    }
}
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, Log& log, FontFiles fonts, std::size_t capacity)
    : renderer_(renderer), log_(log), cache_(capacity), files_(std::move(fonts)) {
    ttfReady_ = TTF_Init() == 0;  // counted: every Init has its Quit
    if (!ttfReady_) log_.Error(std::string("Text cannot be drawn: ") + TTF_GetError());
}

TextCache::~TextCache() {
    cache_.Clear();
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (ttfReady_) TTF_Quit();
}

TTF_Font* TextCache::Font(int px, bool bold, int outline) {
    auto key = std::make_tuple(px, bold, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    const std::string& path = bold ? files_.bold : files_.regular;
    // Through SDL's file layer, which also reads fonts packaged inside a phone's app.
    SDL_RWops* rw = ttfReady_ && !path.empty() ? SDL_RWFromFile(path.c_str(), "rb") : nullptr;
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;
    if (font) {
        // One font object per outline width: changing the outline of a shared font would flush its glyphs.
        TTF_SetFontOutline(font, outline);
    } else if (reported_.insert(path).second) {
        log_.Error("Font could not be opened: " + (path.empty() ? std::string("(not in the assets)") : path) +
                   " (" + TTF_GetError() + ")");
    }
    fonts_[key] = font;
    return font;
}

SDL_Surface* TextCache::Render(const std::string& text, const TextStyle& style) {
    TTF_Font* fill = Font(style.px, style.bold, 0);
    if (!fill) return nullptr;
    auto render = [&](TTF_Font* font, SDL_Color colour, int wrap) {
        TTF_SetFontWrappedAlign(font, WrapAlignOf(style.align));
        return wrap > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), colour, wrap)
                        : TTF_RenderUTF8_Blended(font, text.c_str(), colour);
    };
    int outline = style.outline ? OutlineFor(style.px) : 0;
    int wrap = style.wrapWidth > 0 ? std::max(1, style.wrapWidth - 2 * outline) : 0;
    SDL_Surface* body = render(fill, kWhite, wrap);
    if (!body || outline == 0) return body;

    TTF_Font* rimFont = Font(style.px, style.bold, outline);
    SDL_Surface* rim = rimFont ? render(rimFont, OutlineColour(), wrap) : nullptr;
    if (!rim) return body;
    // The outlined glyphs are `outline` px larger on every side; the body goes on top, centred.
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(rim->w, body->w + 2 * outline),
                                       std::max(rim->h, body->h + 2 * outline), 32, SDL_PIXELFORMAT_ARGB8888);
    if (out) {
        SDL_FillRect(out, nullptr, 0);
        SDL_SetSurfaceBlendMode(rim, SDL_BLENDMODE_NONE);
        SDL_Rect at{0, 0, rim->w, rim->h};
        SDL_BlitSurface(rim, nullptr, out, &at);
        SDL_SetSurfaceBlendMode(body, SDL_BLENDMODE_BLEND);
        at = {outline, outline, body->w, body->h};
        SDL_BlitSurface(body, nullptr, out, &at);
    }
    SDL_FreeSurface(rim);
    SDL_FreeSurface(body);
    return out;
}

const CachedTexture* TextCache::Get(const std::string& text, const TextStyle& style) {
    if (text.empty() || style.px < 1) return nullptr;
    std::string key = text + '\x1f' + std::to_string(style.px) + (style.bold ? "b" : "r") +
                      (style.outline ? "o" : "-") + std::to_string(style.wrapWidth) + "a" +
                      std::to_string(static_cast<int>(style.align));
    if (const CachedTexture* hit = cache_.Find(key)) return hit->texture ? hit : nullptr;

    CachedTexture made;
    if (SDL_Surface* surface = Render(text, style)) {
        made.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        made.w = surface->w;
        made.h = surface->h;
        SDL_FreeSurface(surface);
        if (made.texture) SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
    }
    const CachedTexture* stored = cache_.Insert(key, made);
    return stored->texture ? stored : nullptr;
}

}  // namespace engine::detail
