#pragma once
// Frames written as PNG files (screenshots), encoded by libspng (by SDL_image in a build without it).
#include <SDL.h>

#include <string>

namespace picture {

// Writes `surface` (any layout SDL knows) through SDL's file layer as an 8-bit RGB PNG, as a screen shows
// it: alpha is dropped. zlib's fastest level on unfiltered rows, the quickest of the settings tried on a
// 2400x1080 frame at a file about as small (docs/PERFORMANCE.md); the same frame always gives the same
// bytes. False, with the reason in SDL_GetError, when it cannot be written; no partial file is left then.
bool SavePng(SDL_Surface* surface, const std::string& path);

}  // namespace picture
