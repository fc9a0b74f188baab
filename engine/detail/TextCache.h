#pragma once
// Rendered text as textures. Text is rendered white (with its dark outline) and coloured when drawn, so a
// label whose colour animates (a flash, a fade) reuses one texture. Fonts are opened once per pixel size.
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <set>
#include <string>
#include <tuple>

#include "engine/Ui.h"
#include "engine/detail/TextureLru.h"

namespace engine {
class Log;
}

namespace engine::detail {

struct TextStyle {
    int px = 28;  // font size in output pixels
    bool bold = false;
    bool outline = false;
    int wrapWidth = 0;                    // pixels; 0 keeps one line
    TextAlign align = TextAlign::Center;  // of wrapped lines among themselves
};

// The two font files, as paths for SDL's file layer.
struct FontFiles {
    std::string regular, bold;
};

class TextCache {
public:
    TextCache(SDL_Renderer* renderer, Log& log, FontFiles fonts, std::size_t capacity = 384);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The text's texture and size, or null for empty text or a missing font (logged once).
    const CachedTexture* Get(const std::string& text, const TextStyle& style);
    std::size_t Size() const { return cache_.Size(); }
    // The outline thickness used at a font size, in pixels.
    static int OutlineFor(int px) { return px >= 12 ? std::max(1, px / 14) : 0; }

private:
    TTF_Font* Font(int px, bool bold, int outline);
    SDL_Surface* Render(const std::string& text, const TextStyle& style);

    SDL_Renderer* renderer_;
    Log& log_;
    TextureLru cache_;
    std::map<std::tuple<int, bool, int>, TTF_Font*> fonts_;
    std::set<std::string> reported_;
    FontFiles files_;
    bool ttfReady_ = false;
};

}  // namespace engine::detail
