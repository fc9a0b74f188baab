#pragma once
// Flat shapes built from triangles (SDL_RenderGeometry), so rounded panels and round handles look the same on
// the accelerated and the software renderer. Coordinates are output pixels.
#include <SDL.h>

#include "engine/detail/DrawList.h"
#include "picture/TextureLru.h"

namespace engine::detail {

using picture::CachedTexture;
using picture::TextureLru;

void FillRect(DrawList& r, SDL_FRect rect, SDL_Color c);
void FillRoundedRect(DrawList& r, SDL_FRect rect, float radius, SDL_Color c);
// A band `width` px wide just inside the edge of a rounded rectangle.
void FillRoundedRim(DrawList& r, SDL_FRect rect, float radius, float width, SDL_Color c);
void FillCircle(DrawList& r, SDL_FPoint centre, float radius, SDL_Color c);
void FillTriangle(DrawList& r, SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_Color color);

}  // namespace engine::detail

namespace engine::detail {

// The same shapes for panels and handles, drawn as whole-pixel rectangles plus cached round corners (an
// anti-aliased disc or ring, white, tinted when drawn): the software renderer fills triangles pixel by pixel
// and that was most of a busy frame. Rectangles are snapped to whole pixels so the pieces meet exactly.
class ShapeCache {
public:
    // Textures are made on `r`; shapes are drawn into `out`.
    ShapeCache(SDL_Renderer* r, DrawList& out) : r_(r), out_(out), rounds_(96) {}
    void RoundedRect(SDL_FRect rect, float radius, SDL_Color c);
    void RoundedRim(SDL_FRect rect, float radius, float width, SDL_Color c);
    void Circle(SDL_FPoint centre, float radius, SDL_Color c);
    std::size_t Size() const { return rounds_.Size(); }
    void FreeRetired() { rounds_.FreeRetired(); }

private:
    // A 2r x 2r picture of the ring between radii `inner` and r (a disc for inner 0); null if unavailable.
    SDL_Texture* Round(int r, int inner);
    void Corners(SDL_Rect box, int r, int inner, SDL_Color c);

    SDL_Renderer* r_;
    DrawList& out_;
    TextureLru rounds_;
};

}  // namespace engine::detail
