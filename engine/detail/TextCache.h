#pragma once
// Rendered text as textures. Text is rendered white (with its dark outline) and coloured when drawn, so a
// label whose colour animates (a flash, a fade) reuses one texture. Fonts are opened once per pixel size.
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/Ui.h"
#include "picture/TextureLru.h"

namespace engine {
class Log;
}

namespace engine::detail {

using picture::CachedTexture;
using picture::TextureLru;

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

// How a text sits in a box: the font size chosen and the lines it breaks into.
struct TextFit {
    int px = 0;                      // font size in output pixels
    std::vector<std::string> lines;  // at least one for a non-empty text
    int width = 0, height = 0;       // of the laid-out block, in output pixels (outline included)
    bool fits = false;               // the block lies inside the box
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

    // Lays a text out in a box of boxW x boxH pixels: the largest size from style.px down to minPx at which
    // the text, broken into lines no wider than the box, fits it; at minPx it is laid out wrapped, fitting or
    // not. A line fits the box's height when its glyphs' size (not the line spacing) does. Works without a
    // renderer.
    TextFit Fit(const std::string& text, const TextStyle& style, int boxW, int boxH, int minPx);
    // The lines of a text broken at spaces (and at its own line breaks) to a width in pixels; a word longer
    // than the width stays whole on its line.
    std::vector<std::string> BreakLines(const std::string& text, int px, bool bold, int width);
    void FreeRetired() { cache_.FreeRetired(); }
    // The outline thickness used at a font size, in pixels.
    static int OutlineFor(int px) { return px >= 12 ? std::max(1, px / 14) : 0; }

private:
    TTF_Font* Font(int px, bool bold, int outline);
    SDL_Surface* Render(const std::string& text, const TextStyle& style);

    SDL_Renderer* renderer_;
    Log& log_;
    TextureLru cache_;
    std::map<std::tuple<int, bool, int>, TTF_Font*> fonts_;
    std::unordered_map<std::string, TextFit> fits_;
    std::set<std::string> reported_;
    FontFiles files_;
    bool ttfReady_ = false;
};

}  // namespace engine::detail
