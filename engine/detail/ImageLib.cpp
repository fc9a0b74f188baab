#include "engine/detail/ImageLib.h"

#include <SDL_image.h>

#include <type_traits>
#include <utility>

namespace engine::detail {

ImageLib::ImageLib(std::vector<std::string> names) : names_(std::move(names)) {}

ImageLib& ImageLib::Shared() {
    // Never destroyed: a picture may still be rasterised on another thread while the program exits.
    static ImageLib* shared = new ImageLib(
        {"libSDL2_image-2.0.so.0", "libSDL2_image.so", "SDL2_image.dll", "libSDL2_image-2.0.0.dylib"});
    return *shared;
}

bool ImageLib::Preload() {
    return Shared().Load();
}

bool ImageLib::Load() {
    // call_once also makes Open's writes visible to the threads that waited, so error_ and the
    // pointer are read without a lock afterwards.
    std::call_once(once_, [this] { Open(); });
    return error_.empty();
}

const std::string& ImageLib::Error() {
    Load();
    return error_;
}

void ImageLib::Open() {
#ifdef ROOST_LINKED_LIBS
    // Linked in (a page cannot load libraries at run time).
    loadSizedSVG_ = &::IMG_LoadSizedSVG_RW;
    return;
#endif
    std::string tried;
    for (const std::string& name : names_) {
        if ((library_ = SDL_LoadObject(name.c_str()))) break;
        if (tried.empty()) tried = SDL_GetError();  // the first name's reason: the one a reader looks for
    }
    if (!library_) {
        error_ = "SDL_image could not be loaded (" + (tried.empty() ? std::string("no name to try") : tried) +
                 "); pictures are not drawn";
        return;
    }
    static_assert(std::is_same_v<decltype(loadSizedSVG_), decltype(&::IMG_LoadSizedSVG_RW)>);
    loadSizedSVG_ =
        reinterpret_cast<decltype(loadSizedSVG_)>(SDL_LoadFunction(library_, "IMG_LoadSizedSVG_RW"));
    if (!loadSizedSVG_)
        error_ = "SDL_image lacks IMG_LoadSizedSVG_RW (older than 2.6?); pictures are not drawn";
}

SDL_Surface* ImageLib::LoadSizedSVG(SDL_RWops* src, int width, int height) {
    if (!Load()) {
        SDL_SetError("%s", error_.c_str());
        return nullptr;
    }
    return loadSizedSVG_(src, width, height);
}

}  // namespace engine::detail
