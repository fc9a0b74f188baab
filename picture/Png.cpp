/*
 * Turns an SDL surface into a PNG file, by one of two encoders picked at build time. Both paths
 * first convert to RGB24, which drops alpha. The libspng path encodes the whole image in memory
 * before it opens the file, so a failed encode leaves an existing file untouched.
 */
#include "picture/Png.h"

#ifdef ROOST_PNG_BY_SDL_IMAGE
#include <SDL_image.h>
#else
#include <spng.h>
#endif

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace picture {

bool SavePng(SDL_Surface* surface, const std::string& path) {
    // SDL_SetError returns -1, so the comparison with 0 yields false.
    if (!surface || surface->w < 1 || surface->h < 1) return SDL_SetError("no picture to write") == 0;
#ifdef ROOST_PNG_BY_SDL_IMAGE
    // A build without libspng (the web page's): SDL_image's writer, slower and with other bytes.
    SDL_Surface* opaque = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
    if (!opaque) return false;
    const bool written = IMG_SavePNG(opaque, path.c_str()) == 0;
    SDL_FreeSurface(opaque);
    if (!written) std::remove(path.c_str());
    return written;
#else
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
    if (!rgb) return false;
    const std::size_t row = static_cast<std::size_t>(rgb->w) * 3;
    std::vector<unsigned char> pixels(row * static_cast<std::size_t>(rgb->h));
    // SDL may pad its rows, and the encoder takes them without gaps: at width 5 a row is 15 bytes
    // but the pitch may be 16.
    for (int y = 0; y < rgb->h; ++y)
        SDL_memcpy(pixels.data() + row * static_cast<std::size_t>(y),
                   static_cast<const Uint8*>(rgb->pixels) + static_cast<std::ptrdiff_t>(y) * rgb->pitch, row);
    spng_ihdr header{};
    header.width = static_cast<std::uint32_t>(rgb->w);
    header.height = static_cast<std::uint32_t>(rgb->h);
    header.bit_depth = 8;
    header.color_type = SPNG_COLOR_TYPE_TRUECOLOR;
    SDL_FreeSurface(rgb);

    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    if (!ctx) return SDL_SetError("out of memory") == 0;
    spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
    spng_set_option(ctx, SPNG_IMG_COMPRESSION_LEVEL, 1);
    spng_set_option(ctx, SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_NONE);
    int error = spng_set_ihdr(ctx, &header);
    if (!error)
        error = spng_encode_image(ctx, pixels.data(), pixels.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    std::size_t size = 0;
    void* png = error ? nullptr : spng_get_png_buffer(ctx, &size, &error);
    // The finished buffer belongs to the caller, so it outlives the context and needs std::free
    // below.
    spng_ctx_free(ctx);
    if (!png) return SDL_SetError("the PNG could not be encoded (%s)", spng_strerror(error)) == 0;

    // Whole or not at all: a file that could not be written to the end is removed.
    bool ok = false;
    if (SDL_RWops* out = SDL_RWFromFile(path.c_str(), "wb")) {
        ok = SDL_RWwrite(out, png, 1, size) == size;
        // The close stands first so that it runs even after a short write; flushing can fail here
        // too.
        ok = SDL_RWclose(out) == 0 && ok;
        if (!ok) std::remove(path.c_str());
    }
    std::free(png);
    return ok;
#endif
}

}  // namespace picture
