#pragma once
// Flat shapes built from triangles (SDL_RenderGeometry), so rounded panels and round handles look the same on
// the accelerated and the software renderer. Coordinates are output pixels.
#include <SDL.h>

namespace engine::detail {

void FillRect(SDL_Renderer* r, SDL_FRect rect, SDL_Color c);
void FillRoundedRect(SDL_Renderer* r, SDL_FRect rect, float radius, SDL_Color c);
// A band `width` px wide just inside the edge of a rounded rectangle.
void FillRoundedRim(SDL_Renderer* r, SDL_FRect rect, float radius, float width, SDL_Color c);
void FillCircle(SDL_Renderer* r, SDL_FPoint centre, float radius, SDL_Color c);
void FillTriangle(SDL_Renderer* r, SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_Color color);

}  // namespace engine::detail
