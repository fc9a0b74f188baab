#include "engine/Inspect.h"

#include "engine/Resources.h"
#include "engine/detail/ImageLib.h"
#include "engine/detail/TextCache.h"

namespace engine {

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
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* raw = detail::ImageLib::Shared().LoadSizedSVG(rw, width, height);
    SDL_RWclose(rw);
    return raw;
}

}  // namespace engine
