/*
 * Turns strings into textures through SDL_ttf and remembers fonts, layouts and textures, so that a
 * repeated request costs a lookup. Get is the drawing path: on a miss, Render breaks the text into
 * lines, draws each one with fonts from Font and merges them into one ARGB surface, which Get
 * uploads and stores. Fit is the measuring path: it steps the size down, breaking the text afresh
 * each time, until the block fits. Both paths share the open fonts, which must be closed before
 * SDL_ttf shuts down.
 */
#include "engine/detail/TextCache.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/UiBuild.h"

namespace engine::detail {

namespace {
constexpr SDL_Color kWhite{255, 255, 255, 255};

// Scales the palette's channels to bytes; the cast drops the fraction, so 0.5 becomes 127. Alpha
// is 255 whatever the palette says.
SDL_Color OutlineColour() {
    auto c = palette::kOutline;
    return {static_cast<Uint8>(c.r * 255), static_cast<Uint8>(c.g * 255), static_cast<Uint8>(c.b * 255), 255};
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, Log& log, FontFiles fonts, std::size_t capacity)
    : renderer_(renderer), log_(log), cache_(capacity), files_(std::move(fonts)) {
    // A failure here is not fatal: Font then opens nothing, so Get returns null and Fit leaves
    // texts unbroken.
    ttfReady_ = TTF_Init() == 0;  // counted: every Init has its Quit
    if (!ttfReady_) log_.Error(std::string("Text cannot be drawn: ") + TTF_GetError());
}

// The order matters: fonts belong to SDL_ttf and must be closed before TTF_Quit, which runs only
// if this object's own TTF_Init succeeded.
TextCache::~TextCache() {
    cache_.Clear();
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (ttfReady_) TTF_Quit();
}

// Opens a font on first use and keeps it in fonts_, which owns it: callers must not close it. The
// result may be null.
TTF_Font* TextCache::Font(int px, bool bold, int outline) {
    auto key = std::make_tuple(px, bold, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    const std::string& path = bold ? files_.bold : files_.regular;
    // Through SDL's file layer, which also reads fonts packaged inside a phone's app; only a regular file of
    // a font's size, so a FIFO or a huge file in the font's place is refused, not waited on.
    std::string why;
    SDL_RWops* rw = ttfReady_ && !path.empty() ? OpenAssetFile(path, kMaxFontBytes, &why) : nullptr;
    // TTF_GetError reads SDL's error text, so the refusal's reason is put there for the log line
    // below.
    if (!rw && !why.empty()) SDL_SetError("%s", why.c_str());
    // The 1 hands `rw` over to SDL_ttf, which closes it even when the font fails to open.
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;
    if (font) {
        // One font object per outline width: changing the outline of a shared font would flush its glyphs.
        TTF_SetFontOutline(font, outline);
    } else if (reported_.insert(path).second) {
        log_.Error("Font could not be opened: " + (path.empty() ? std::string("(not in the assets)") : path) +
                   " (" + TTF_GetError() + ")");
    }
    // A null is stored too, so a font that failed is not opened again for this size, weight and
    // outline.
    fonts_[key] = font;
    return font;
}

namespace {
int WidthOf(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    return !text.empty() && TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0 ? w : 0;
}

// Calls `put(source pixel, destination pixel)` for every pixel of `src` placed at (x, y) in `dst`, both
// 32-bit, the parts outside `dst` passed over.
template <class Put>
void Blit(SDL_Surface* src, SDL_Surface* dst, int x, int y, Put put) {
    for (int row = 0; row < src->h; ++row) {
        int dy = y + row;
        if (dy < 0 || dy >= dst->h) continue;
        // The pitch counts bytes and may exceed width * 4, so the row is found in bytes before the
        // cast to pixels.
        auto* s = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + row * src->pitch);
        auto* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + dy * dst->pitch);
        for (int col = 0; col < src->w; ++col) {
            int dx = x + col;
            if (dx >= 0 && dx < dst->w) put(s[col], d[dx]);
        }
    }
}

// Copies `src` into `dst` at (x, y) where it is more opaque than what is there: outlines of neighbouring
// lines may overlap without cutting into each other.
void BlitMaxAlpha(SDL_Surface* src, SDL_Surface* dst, int x, int y) {
    // Alpha is the top byte of ARGB8888. On a tie the pixel already there stays.
    Blit(src, dst, x, y, [](Uint32 sp, Uint32& dp) {
        if ((sp >> 24) > (dp >> 24)) dp = sp;
    });
}

// Puts `src` over `dst` at (x, y), both straight (not premultiplied) ARGB.
void BlitOver(SDL_Surface* src, SDL_Surface* dst, int x, int y) {
    Blit(src, dst, x, y, [](Uint32 sp, Uint32& out) {
        const Uint32 dp = out;
        float sa = (sp >> 24) / 255.0f, da = (dp >> 24) / 255.0f;
        // Leaving here also keeps `oa` above zero for the division below.
        if (sa <= 0) return;
        float oa = sa + da * (1 - sa);
        auto channel = [&](int shift) {
            float sc = ((sp >> shift) & 0xff), dc = ((dp >> shift) & 0xff);
            // For example, white at alpha 128 over opaque black: sa is about 0.502 and oa is 1, so
            // the channel becomes 128.
            return static_cast<Uint32>(std::lround((sc * sa + dc * da * (1 - sa)) / oa)) << shift;
        };
        out = (static_cast<Uint32>(std::lround(oa * 255)) << 24) | channel(16) | channel(8) | channel(0);
    });
}

// Takes over `s` and returns a surface the caller must free. On conversion the old one is freed,
// even if the result is null; the blits need this format because they shift channels by fixed
// amounts.
SDL_Surface* Argb(SDL_Surface* s) {
    if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return converted;
}
}  // namespace

// Splits at '\n' first, then fills each paragraph greedily word by word. With no font or a width
// of 0 or less, only the '\n' breaks count. Empty text gives one empty line, and "a\n" gives "a"
// and an empty line.
std::vector<std::string> TextCache::BreakLines(const std::string& text, int px, bool bold, int width) {
    std::vector<std::string> lines;
    TTF_Font* font = Font(px, bold, 0);
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        std::string paragraph =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!font || width <= 0) {
            lines.push_back(paragraph);
        } else {
            std::string line;
            std::size_t i = 0;
            while (true) {
                std::size_t space = paragraph.find(' ', i);
                std::string word =
                    paragraph.substr(i, space == std::string::npos ? std::string::npos : space - i);
                std::string longer = line.empty() ? word : line + ' ' + word;
                // An empty line takes the word unmeasured, which is how a word wider than `width`
                // gets a line of its own instead of leaving an empty one before it.
                if (line.empty() || WidthOf(font, longer) <= width) {
                    line = std::move(longer);
                } else {
                    lines.push_back(line);
                    line = word;
                }
                if (space == std::string::npos) break;
                i = space + 1;
            }
            lines.push_back(line);
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

TextFit TextCache::Fit(const std::string& text, const TextStyle& style, int boxW, int boxH, int minPx) {
    // The key holds what the layout depends on; wrapWidth and align are left out because Fit does
    // not read them.
    std::string key = text + '\x1f' + std::to_string(style.px) + ',' + std::to_string(minPx) + ',' +
                      std::to_string(boxW) + ',' + std::to_string(boxH) + (style.bold ? "b" : "r") +
                      (style.outline ? "o" : "-");
    if (auto it = fits_.find(key); it != fits_.end()) return it->second;
    if (fits_.size() > 4096) fits_.clear();  // texts that change every frame (a countdown) must not pile up

    TextFit fit;
    // Capped at style.px so that at least one size is tried, even when minPx is larger than the
    // wanted size.
    int lowest = std::max(1, std::min(minPx, style.px));
    for (int px = std::max(1, style.px); px >= lowest; --px) {
        // Starts afresh for each size: the width below only grows through max, so a larger size's
        // width would otherwise stick.
        fit = {.px = px};
        TTF_Font* font = Font(px, style.bold, 0);
        // Nothing can be measured without a font, so the text goes back whole as one line and
        // counts as fitting, which ends the search.
        if (!font) {
            fit.lines = {text};
            fit.fits = true;
            break;
        }
        int outline = style.outline ? OutlineFor(px) : 0;
        // The rim takes its thickness on both sides: at 28 px OutlineFor gives 2, so the letters
        // get boxW - 4.
        fit.lines = BreakLines(text, px, style.bold, boxW - 2 * outline);
        for (const std::string& line : fit.lines) fit.width = std::max(fit.width, WidthOf(font, line));
        fit.width += 2 * outline;
        int n = static_cast<int>(fit.lines.size());
        fit.height = (n - 1) * TTF_FontLineSkip(font) + TTF_FontHeight(font) + 2 * outline;
        // The last line counts as px, not as the font's full height: two lines at 28 px with a
        // line skip of 34 need 62 pixels of box height.
        fit.fits = fit.width <= boxW && (n - 1) * TTF_FontLineSkip(font) + px <= boxH;
        if (fit.fits) break;
    }
    fits_.emplace(key, fit);
    return fit;
}

SDL_Surface* TextCache::Render(const std::string& text, const TextStyle& style) {
    TTF_Font* fill = Font(style.px, style.bold, 0);
    if (!fill) return nullptr;
    int outline = style.outline ? OutlineFor(style.px) : 0;
    TTF_Font* rimFont = outline > 0 ? Font(style.px, style.bold, outline) : nullptr;
    // Without a rim font no margin is kept for it, and the fill is drawn alone.
    if (!rimFont) outline = 0;
    // Lines are broken and placed here, so the outline of a wrapped line sits exactly around its own letters.
    std::vector<std::string> lines = BreakLines(
        text, style.px, style.bold, style.wrapWidth > 0 ? std::max(1, style.wrapWidth - 2 * outline) : 0);
    struct Line {
        SDL_Surface* body = nullptr;
        SDL_Surface* rim = nullptr;
    };
    std::vector<Line> drawn;
    int width = 0;
    for (const std::string& line : lines) {
        Line l;
        // An empty line draws nothing but still gets its entry, so the index of later lines keeps
        // giving their height.
        if (!line.empty()) {
            l.body = Argb(TTF_RenderUTF8_Blended(fill, line.c_str(), kWhite));
            if (rimFont) l.rim = Argb(TTF_RenderUTF8_Blended(rimFont, line.c_str(), OutlineColour()));
        }
        if (l.body) width = std::max(width, l.body->w + 2 * outline);
        drawn.push_back(l);
    }
    int skip = TTF_FontLineSkip(fill);
    int height = (static_cast<int>(lines.size()) - 1) * skip + TTF_FontHeight(fill) + 2 * outline;
    SDL_Surface* out =
        width > 0 ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
    if (out) {
        // Both blits read what is already in `out`, so it must start fully transparent.
        SDL_FillRect(out, nullptr, 0);
        auto xOf = [&](const Line& l) {
            int w = l.body->w + 2 * outline;
            return style.align == TextAlign::Left    ? 0
                   : style.align == TextAlign::Right ? width - w
                                                     : (width - w) / 2;
        };
        SDL_LockSurface(out);
        // All rims go down before any letters, so the rim of one line cannot cover the letters of
        // its neighbour.
        for (std::size_t i = 0; i < drawn.size(); ++i)
            if (drawn[i].body && drawn[i].rim)
                BlitMaxAlpha(drawn[i].rim, out, xOf(drawn[i]), static_cast<int>(i) * skip);
        for (std::size_t i = 0; i < drawn.size(); ++i)
            if (drawn[i].body)
                BlitOver(drawn[i].body, out, xOf(drawn[i]) + outline, static_cast<int>(i) * skip + outline);
        SDL_UnlockSurface(out);
    }
    // Runs whether or not `out` was made, since the line surfaces belong to this method.
    for (Line& l : drawn) {
        if (l.body) SDL_FreeSurface(l.body);
        if (l.rim) SDL_FreeSurface(l.rim);
    }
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
    // Stored even without a texture, so a text that failed is answered with null from the cache
    // instead of being rendered again.
    const CachedTexture* stored = cache_.Insert(key, made);
    return stored->texture ? stored : nullptr;
}

}  // namespace engine::detail
