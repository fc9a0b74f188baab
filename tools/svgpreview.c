// Rasterises an SVG with the same SDL2_image loader the game uses, so art can be checked
// exactly as the game will draw it.  usage: svgpreview in.svg out.png [height]
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: svgpreview in.svg out.png [height]\n");
        return 2;
    }
    int height = argc > 3 ? atoi(argv[3]) : 0;
    SDL_RWops* rw = SDL_RWFromFile(argv[1], "rb");
    if (!rw) {
        fprintf(stderr, "cannot open %s\n", argv[1]);
        return 1;
    }
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, 0, height);
    SDL_RWclose(rw);
    if (!s) {
        fprintf(stderr, "cannot rasterise %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    // Composite over a mid grey so transparent edges are visible in the preview.
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(out, NULL, SDL_MapRGBA(out->format, 120, 120, 120, 255));
    SDL_BlitSurface(s, NULL, out, NULL);
    int rc = IMG_SavePNG(out, argv[2]) == 0 ? 0 : 1;
    printf("%s: %dx%d\n", argv[2], s->w, s->h);
    SDL_FreeSurface(out);
    SDL_FreeSurface(s);
    return rc;
}
