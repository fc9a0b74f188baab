#pragma once
// PNG files of drawn frames, written for speed: a screenshot of a whole screen is encoded in a few
// milliseconds instead of the tens a default compression level takes, at a file of about the same size (a
// sixth larger at most on the game's screens). Rows are compressed unfiltered by our own deflate for screen
// rows (FastDeflate.h), in pieces of rows on several threads; each piece is a part of the one compressed
// stream, so the file is an ordinary PNG.
#include <SDL.h>

#include <cstddef>
#include <functional>
#include <string>

namespace engine::detail {

// Receives the file's bytes in order, piece by piece; false stops the encoding.
using PngSink = std::function<bool(const unsigned char* data, std::size_t size)>;

struct PngOptions {
    // A frame of the screen, which is seen opaque whatever alpha the blending left in it: written as RGB.
    bool opaque = false;
    int threads = 0;    // 0: one per processor, at most 8
    int pieceRows = 0;  // rows compressed as one piece; 0: about 128 KiB of them
    // zlib at its fastest level instead of our own deflate (which rows over 32 KiB long get anyway): a
    // smaller file, more slowly.
    bool zlib = false;
};

// Encodes `surface` (any layout SDL knows) as an 8-bit PNG: RGB when every pixel is opaque (or the options
// say it is a frame of the screen), else RGBA. False, with the reason in SDL_GetError, when the picture
// cannot be encoded or the sink refuses a piece.
bool EncodePng(SDL_Surface* surface, const PngSink& sink, const PngOptions& options = {});

// Writes `surface` as PNG through SDL's file layer. False, with the reason in SDL_GetError, when the file
// cannot be written; no partial file is left then (it is written beside the path and renamed into place).
bool WritePng(SDL_Surface* surface, const std::string& path, const PngOptions& options = {});

}  // namespace engine::detail
