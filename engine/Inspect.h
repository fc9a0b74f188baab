#pragma once
// What tools that look at the game's screens ask of the engine, beside what the game itself uses: text laid
// out exactly as the renderer lays it out (without a window), and a picture rasterised to a size. The
// developer tools (devtools/) reach the engine's insides only through here.
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/Ui.h"
#include "engine/fwd.h"

namespace engine {

namespace detail {
class TextCache;
}

// How a text sits in a box, as the renderer would draw it.
struct TextBlock {
    int px = 0;                 // font size chosen, in output pixels
    int lines = 0;              // lines it breaks into; at least one for a non-empty text
    int width = 0, height = 0;  // of the laid-out block, in output pixels (outline included)
    bool fits = false;          // the block lies inside the box
};

struct TextBlockStyle {
    int px = 28;  // the label's own size, in output pixels
    bool bold = false;
    bool outline = false;
    int wrapWidth = 0;  // pixels; 0 keeps one line
    TextAlign align = TextAlign::Center;
};

// Lays text out with the game's fonts, as found by a run's resources.
class TextMeasure {
public:
    TextMeasure(const Resources& resources, Log& log);
    ~TextMeasure();
    TextMeasure(const TextMeasure&) = delete;
    TextMeasure& operator=(const TextMeasure&) = delete;

    // The largest size from style.px down to minPx at which the text fits a box of boxW x boxH pixels; at
    // minPx it is laid out wrapped, fitting or not (the renderer's own rule).
    TextBlock Fit(const std::string& text, const TextBlockStyle& style, int boxW, int boxH, int minPx);

private:
    std::unique_ptr<detail::TextCache> cache_;
};

// The picture file at `path` (SVG) rasterised to fit inside width x height, or null when it cannot be read
// or drawn. The caller frees the surface.
SDL_Surface* RasterisePicture(const std::string& path, int width, int height);

}  // namespace engine
