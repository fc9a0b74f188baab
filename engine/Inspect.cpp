/*
 * Wraps the engine's text layout and SVG rasteriser for callers that have no renderer of their
 * own. TextMeasure keeps one text cache for its lifetime and translates between the public structs
 * and the cache's own, while RasterisePicture holds no state.
 */
#include "engine/Inspect.h"

#include <optional>
#include <string>

#include "engine/Resources.h"
#include "engine/detail/TextCache.h"
#include "picture/Pictures.h"

namespace engine {

// Font paths are looked up once, here; later Fit calls reuse the same cache.
TextMeasure::TextMeasure(const Resources& resources, Log& log)
    : cache_(std::make_unique<detail::TextCache>(
          nullptr, log,
          detail::FontFiles{.regular = resources.FindFile("fonts/" ROOST_FONT_REGULAR),
                            .bold = resources.FindFile("fonts/" ROOST_FONT_BOLD)})) {}

TextMeasure::~TextMeasure() = default;

TextBlock TextMeasure::Fit(const std::string& text, const TextBlockStyle& style, int boxW, int boxH,
                           int minPx) {
    detail::TextFit fit = cache_->Fit(text,
                                      {.px = style.px,
                                       .bold = style.bold,
                                       .outline = style.outline,
                                       .wrapWidth = style.wrapWidth,
                                       .align = style.align},
                                      boxW, boxH, minPx);
    return {.px = fit.px,
            .lines = static_cast<int>(fit.lines.size()),
            .width = fit.width,
            .height = fit.height,
            .fits = fit.fits};
}

SDL_Surface* RasterisePicture(const std::string& path, int width, int height) {
    // The read is capped at kMaxFileBytes; a failed read yields no text and so a null surface.
    std::optional<std::string> svg = ReadAssetFile(path, picture::Pictures::kMaxFileBytes);
    return svg ? picture::Rasterise(*svg, width, height) : nullptr;
}

}  // namespace engine
