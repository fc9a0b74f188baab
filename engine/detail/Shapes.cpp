#include "engine/detail/Shapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::detail {

namespace {
constexpr float kPi = 3.14159265f;

// Enough segments that a corner reads as round at its size, few enough to stay cheap.
int SegmentsFor(float radius) {
    return std::clamp(static_cast<int>(radius / 2.5f), 3, 12);
}

// The outline of a rounded rectangle, clockwise from the top-left corner's top end.
void RoundedContour(SDL_FRect rect, float radius, int segments, std::vector<SDL_FPoint>& out) {
    out.clear();
    radius = std::clamp(radius, 0.0f, std::min(rect.w, rect.h) / 2);
    const SDL_FPoint centres[4] = {{rect.x + rect.w - radius, rect.y + radius},
                                   {rect.x + rect.w - radius, rect.y + rect.h - radius},
                                   {rect.x + radius, rect.y + rect.h - radius},
                                   {rect.x + radius, rect.y + radius}};
    for (int corner = 0; corner < 4; ++corner) {
        float start = -kPi / 2 + corner * kPi / 2;
        for (int i = 0; i <= segments; ++i) {
            float a = start + (kPi / 2) * i / segments;
            out.push_back(
                {centres[corner].x + radius * std::cos(a), centres[corner].y + radius * std::sin(a)});
        }
    }
}

void Draw(SDL_Renderer* r, const std::vector<SDL_Vertex>& v, const std::vector<int>& idx) {
    if (!v.empty())
        SDL_RenderGeometry(r, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                           static_cast<int>(idx.size()));
}

SDL_Vertex Vertex(SDL_FPoint p, SDL_Color c) {
    return {p, c, {0, 0}};
}
}  // namespace

void FillRect(SDL_Renderer* r, SDL_FRect rect, SDL_Color c) {
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(r, &rect);
}

void FillRoundedRect(SDL_Renderer* r, SDL_FRect rect, float radius, SDL_Color c) {
    if (rect.w <= 0 || rect.h <= 0) return;
    if (radius < 1) return FillRect(r, rect, c);
    std::vector<SDL_FPoint> contour;
    RoundedContour(rect, radius, SegmentsFor(radius), contour);
    std::vector<SDL_Vertex> v{Vertex({rect.x + rect.w / 2, rect.y + rect.h / 2}, c)};
    std::vector<int> idx;
    int n = static_cast<int>(contour.size());
    for (int i = 0; i < n; ++i) {
        v.push_back(Vertex(contour[i], c));
        idx.insert(idx.end(), {0, 1 + i, 1 + (i + 1) % n});
    }
    Draw(r, v, idx);
}

void FillRoundedRim(SDL_Renderer* r, SDL_FRect rect, float radius, float width, SDL_Color c) {
    if (rect.w <= 2 * width || rect.h <= 2 * width || width <= 0) return;
    int segments = SegmentsFor(radius);
    std::vector<SDL_FPoint> outer, inner;
    RoundedContour(rect, radius, segments, outer);
    SDL_FRect in{rect.x + width, rect.y + width, rect.w - 2 * width, rect.h - 2 * width};
    // Same point count inside and out, so the band is a simple strip of quads.
    RoundedContour(in, std::max(radius - width, 0.0f), segments, inner);
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    int n = static_cast<int>(outer.size());
    for (int i = 0; i < n; ++i) {
        v.push_back(Vertex(outer[i], c));
        v.push_back(Vertex(inner[i], c));
        int a = 2 * i, b = 2 * i + 1, c2 = 2 * ((i + 1) % n), d = 2 * ((i + 1) % n) + 1;
        idx.insert(idx.end(), {a, b, c2, b, d, c2});
    }
    Draw(r, v, idx);
}

void FillCircle(SDL_Renderer* r, SDL_FPoint centre, float radius, SDL_Color c) {
    if (radius <= 0) return;
    int n = std::clamp(static_cast<int>(radius), 12, 48);
    std::vector<SDL_Vertex> v{Vertex(centre, c)};
    std::vector<int> idx;
    for (int i = 0; i < n; ++i) {
        float a = 2 * kPi * i / n;
        v.push_back(Vertex({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)}, c));
        idx.insert(idx.end(), {0, 1 + i, 1 + (i + 1) % n});
    }
    Draw(r, v, idx);
}

void FillTriangle(SDL_Renderer* r, SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_Color color) {
    const SDL_Vertex v[3] = {Vertex(a, color), Vertex(b, color), Vertex(c, color)};
    SDL_RenderGeometry(r, nullptr, v, 3, nullptr, 0);
}

}  // namespace engine::detail
