// Rasterises the application icon with the same SDL2_image loader the game draws its art with, keeping the
// transparency: one PNG per size for the desktop's icon theme, or one BMP for the window's own icon (SDL
// reads BMP by itself, so the game's start need not load SDL_image for it).
//   usage: render_icons in.svg out_dir size...     writes out_dir/<size>.png
//          render_icons --bmp in.svg out.bmp size   writes out.bmp
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

SDL_Surface* Rasterise(const char* svg, int size) {
    SDL_RWops* rw = SDL_RWFromFile(svg, "rb");
    SDL_Surface* icon = rw ? IMG_LoadSizedSVG_RW(rw, size, size) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!icon) std::fprintf(stderr, "render_icons: cannot rasterise %s: %s\n", svg, SDL_GetError());
    return icon;
}

bool Write(SDL_Surface* icon, int size, const std::string& out, bool bmp) {
    // BMP: 32 bits with the alpha channel (SDL writes a version 4 header for a surface with alpha).
    const bool saved = icon->w == size && icon->h == size &&
                       (bmp ? SDL_SaveBMP(icon, out.c_str()) : IMG_SavePNG(icon, out.c_str())) == 0;
    if (!saved)
        std::fprintf(stderr, "render_icons: cannot write %s at %dx%d: %s\n", out.c_str(), size, size,
                     SDL_GetError());
    SDL_FreeSurface(icon);
    return saved;
}

}  // namespace

int main(int argc, char** argv) {
    const bool bmp = argc > 1 && std::string(argv[1]) == "--bmp";
    const int first = bmp ? 2 : 1;
    if (argc < first + 3 || (bmp && argc != 5)) {
        std::fprintf(
            stderr,
            "usage: render_icons in.svg out_dir size...\n       render_icons --bmp in.svg out.bmp size\n");
        return 2;
    }
    for (int i = first + 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 8 || size > 4096) {
            std::fprintf(stderr, "render_icons: bad size %s\n", argv[i]);
            return 2;
        }
        SDL_Surface* icon = Rasterise(argv[first], size);
        if (!icon) return 1;
        const std::string out = bmp ? std::string(argv[first + 1])
                                    : std::string(argv[first + 1]) + "/" + std::to_string(size) + ".png";
        if (!Write(icon, size, out, bmp)) return 1;
    }
    return 0;
}
