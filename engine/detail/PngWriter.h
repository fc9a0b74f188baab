#pragma once
// PNG files of drawn frames, written for speed: a screenshot of a whole screen is encoded in a few
// milliseconds (fast deflate on rows filtered by their left neighbour) instead of the tens a default
// compression level takes, at a somewhat larger file.
#include <SDL.h>

#include <string>

namespace engine::detail {

// Writes `surface` (any 32-bit RGB layout SDL knows) as an 8-bit RGBA PNG through SDL's file layer. False,
// with the reason in SDL_GetError, when the file cannot be written; no partial file is left then (it is
// written beside the path and renamed into place).
bool WritePng(SDL_Surface* surface, const std::string& path);

}  // namespace engine::detail
