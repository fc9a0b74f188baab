#pragma once
// SDL_image, loaded the first time a picture is drawn rather than by the program's loader: the library and
// the many it brings (PNG, JPEG, TIFF and WebP decoders, their compressors) would otherwise be mapped before
// main, in the way of the first frame, which needs none of them. The functions the engine calls are found
// once, on whichever thread asks first; a missing library or function leaves the pictures undrawn (with
// the reason kept for the caller's log) and the game running.
#include <SDL.h>

#include <mutex>
#include <string>
#include <vector>

namespace engine::detail {

class ImageLib {
public:
    // The library under the first of `names` that loads.
    explicit ImageLib(std::vector<std::string> names);
    ImageLib(const ImageLib&) = delete;
    ImageLib& operator=(const ImageLib&) = delete;
    // The library stays mapped: what it made may still be in use, and another binding may share it.
    ~ImageLib() = default;

    // The game's own binding, under SDL_image's names on Linux, Android, Windows and macOS.
    static ImageLib& Shared();
    // Loads the game's binding now, on the calling thread (a worker at start), so the first picture does not
    // wait for the library. True when it can draw. A thread of the program's own (not SDL's) calls
    // SDL_TLSCleanup before it ends, as after any SDL call: a name tried in vain leaves an error text.
    static bool Preload();

    // Loads the library on the first call from any thread (the others wait for it); true when every
    // function was found.
    bool Load();
    // What keeps the library from use, once it was tried (Load is called first); empty when it can draw.
    const std::string& Error();
    // The picture in `src` rasterised to fit inside width x height (0 for its own size); `src` stays open.
    // Null when it cannot be drawn, SDL_GetError saying why (Error() when the library is missing).
    SDL_Surface* LoadSizedSVG(SDL_RWops* src, int width, int height);

private:
    void Open();

    std::vector<std::string> names_;
    std::once_flag once_;
    void* library_ = nullptr;
    SDL_Surface* (*loadSizedSVG_)(SDL_RWops*, int, int) = nullptr;
    std::string error_;
};

}  // namespace engine::detail
