// Rasterises the application icon with the same SDL2_image loader the game draws its art with, one PNG per
// size, keeping the transparency.  usage: render_icons in.svg out_dir size...  (writes out_dir/<size>.png)
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: render_icons in.svg out_dir size...\n");
        return 2;
    }
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 8 || size > 4096) {
            std::fprintf(stderr, "render_icons: bad size %s\n", argv[i]);
            return 2;
        }
        SDL_RWops* rw = SDL_RWFromFile(argv[1], "rb");
        SDL_Surface* icon = rw ? IMG_LoadSizedSVG_RW(rw, size, size) : nullptr;
        if (rw) SDL_RWclose(rw);
        if (!icon) {
            std::fprintf(stderr, "render_icons: cannot rasterise %s: %s\n", argv[1], SDL_GetError());
            return 1;
        }
        const std::string out = std::string(argv[2]) + "/" + std::to_string(size) + ".png";
        const bool saved = icon->w == size && icon->h == size && IMG_SavePNG(icon, out.c_str()) == 0;
        SDL_FreeSurface(icon);
        if (!saved) {
            std::fprintf(stderr, "render_icons: cannot write %s at %dx%d: %s\n", out.c_str(), size, size,
                         SDL_GetError());
            return 1;
        }
    }
    return 0;
}
