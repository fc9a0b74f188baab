/*
 * Draws rounded rectangles, rims, circles and triangles into a DrawList in two ways. The free
 * functions compute outline points, turn them into vertices plus an index list, and hand both over
 * as triangles. ShapeCache instead rounds a shape to whole pixels, fills its straight parts as
 * plain rectangles and copies its curved parts from textures kept by outer and inner radius.
 * Colour is not part of that key, since it is applied at the copy. A radius above kMaxRound sends
 * ShapeCache back to the free functions.
 */
#include "engine/detail/Shapes.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

namespace engine::detail {

namespace {
constexpr float kPi = 3.14159265f;

// Enough segments that a corner reads as round at its size, few enough to stay cheap.
int SegmentsFor(float radius) {
    // One segment per 2.5 px of radius: radius 20 gives 8, anything under 10 gives 3, and 30 or
    // more gives 12.
    return std::clamp(static_cast<int>(radius / 2.5f), 3, 12);
}

// The outline of a rounded rectangle, clockwise from the top-left corner's top end.
void RoundedContour(SDL_FRect rect, float radius, int segments, std::vector<SDL_FPoint>& out) {
    out.clear();
    // Half the shorter side is the most a corner can take before it runs into its neighbour. The
    // clamp needs a rectangle of no negative size, which the callers check first.
    radius = std::clamp(radius, 0.0f, std::min(rect.w, rect.h) / 2);
    const SDL_FPoint centres[4] = {{rect.x + rect.w - radius, rect.y + radius},
                                   {rect.x + rect.w - radius, rect.y + rect.h - radius},
                                   {rect.x + radius, rect.y + rect.h - radius},
                                   {rect.x + radius, rect.y + radius}};
    // Corner 0 is the top right one and starts at -90 degrees, which points up because y grows
    // downwards; each next corner starts a quarter turn further on.
    for (int corner = 0; corner < 4; ++corner) {
        float start = -kPi / 2 + corner * kPi / 2;
        // Both ends of the arc are emitted, so a corner gives segments + 1 points and the whole
        // outline 4 * (segments + 1). The straight edges appear when the last point of one corner
        // is joined to the first of the next.
        for (int i = 0; i <= segments; ++i) {
            float a = start + (kPi / 2) * i / segments;
            out.push_back(
                {centres[corner].x + radius * std::cos(a), centres[corner].y + radius * std::sin(a)});
        }
    }
}

void Draw(DrawList& r, const std::vector<SDL_Vertex>& v, const std::vector<int>& idx) {
    if (!v.empty())
        r.Geometry(v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

SDL_Vertex Vertex(SDL_FPoint p, SDL_Color c) {
    return {p, c, {0, 0}};
}
}  // namespace

void FillRect(DrawList& r, SDL_FRect rect, SDL_Color c) {
    r.FillRect(rect, c);
}

void FillRoundedRect(DrawList& r, SDL_FRect rect, float radius, SDL_Color c) {
    if (rect.w <= 0 || rect.h <= 0) return;
    if (radius < 1) return FillRect(r, rect, c);
    std::vector<SDL_FPoint> contour;
    RoundedContour(rect, radius, SegmentsFor(radius), contour);
    // Vertex 0 is the hub of a triangle fan, so contour point i becomes vertex 1 + i. The modulo
    // below closes the fan: with 16 points, the last triangle is 0, 16, 1.
    std::vector<SDL_Vertex> v{Vertex({rect.x + rect.w / 2, rect.y + rect.h / 2}, c)};
    std::vector<int> idx;
    int n = static_cast<int>(contour.size());
    for (int i = 0; i < n; ++i) {
        v.push_back(Vertex(contour[i], c));
        idx.insert(idx.end(), {0, 1 + i, 1 + (i + 1) % n});
    }
    Draw(r, v, idx);
}

void FillRoundedRim(DrawList& r, SDL_FRect rect, float radius, float width, SDL_Color c) {
    // The band needs a hole left inside it: a rectangle 10 wide with a rim of 5 draws nothing.
    if (rect.w <= 2 * width || rect.h <= 2 * width || width <= 0) return;
    int segments = SegmentsFor(radius);
    std::vector<SDL_FPoint> outer, inner;
    RoundedContour(rect, radius, segments, outer);
    // Insetting the box and shrinking the radius by the same width keeps both arcs on one centre,
    // so the band stays equally wide round the corner. This holds while the radius is at least the
    // width.
    SDL_FRect in{rect.x + width, rect.y + width, rect.w - 2 * width, rect.h - 2 * width};
    // Same point count inside and out, so the band is a simple strip of quads.
    RoundedContour(in, std::max(radius - width, 0.0f), segments, inner);
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    int n = static_cast<int>(outer.size());
    for (int i = 0; i < n; ++i) {
        v.push_back(Vertex(outer[i], c));
        v.push_back(Vertex(inner[i], c));
        // Outer points have even indices and inner points odd ones. Each step joins pair i to the
        // next pair with two triangles, and the modulo leads the last pair back to vertices 0 and
        // 1.
        int a = 2 * i, b = 2 * i + 1, c2 = 2 * ((i + 1) % n), d = 2 * ((i + 1) % n) + 1;
        idx.insert(idx.end(), {a, b, c2, b, d, c2});
    }
    Draw(r, v, idx);
}

void FillCircle(DrawList& r, SDL_FPoint centre, float radius, SDL_Color c) {
    if (radius <= 0) return;
    // About one side per pixel of radius: radius 20 gives 20 sides, with 12 and 48 as the limits.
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

void FillTriangle(DrawList& r, SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_Color color) {
    const SDL_Vertex v[3] = {Vertex(a, color), Vertex(b, color), Vertex(c, color)};
    r.Geometry(v, 3, nullptr, 0);
}

}  // namespace engine::detail

namespace engine::detail {

namespace {
// Larger corners than this fall back to triangles (no panel here has them; it bounds the cached pictures).
constexpr int kMaxRound = 512;

// The pixel box a rectangle covers, edges rounded to whole pixels.
SDL_Rect Snap(SDL_FRect f) {
    // The edges are rounded, not the size, so rectangles sharing an edge still meet. For x 0.4 and
    // width 10.2 the edges become 0 and 11, a width of 11 and not 10.
    int x0 = static_cast<int>(std::lround(f.x)), y0 = static_cast<int>(std::lround(f.y));
    int x1 = static_cast<int>(std::lround(f.x + f.w)), y1 = static_cast<int>(std::lround(f.y + f.h));
    return {x0, y0, x1 - x0, y1 - y0};
}

// Empty pieces are skipped, so callers can pass every band unchecked: a box 20 wide with corners
// of 10 has a middle band of width 0.
void Fill(DrawList& r, SDL_Color c, std::initializer_list<SDL_Rect> rects) {
    for (const SDL_Rect& rect : rects)
        if (rect.w > 0 && rect.h > 0)
            r.FillRect({float(rect.x), float(rect.y), float(rect.w), float(rect.h)}, c);
}
}  // namespace

SDL_Texture* ShapeCache::Round(int r, int inner) {
    std::string key = std::to_string(r) + '/' + std::to_string(inner);
    if (const CachedTexture* hit = rounds_.Find(key)) return hit->texture;
    CachedTexture made{nullptr, 2 * r, 2 * r};
    if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2 * r, 2 * r, 32, SDL_PIXELFORMAT_ARGB8888)) {
        // 4x4 samples a pixel: the share inside the ring is the pixel's alpha.
        constexpr int kSamples = 4;
        float outer2 = float(r) * r, inner2 = float(inner) * inner;
        for (int y = 0; y < 2 * r; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < 2 * r; ++x) {
                int inside = 0;
                for (int sy = 0; sy < kSamples; ++sy)
                    for (int sx = 0; sx < kSamples; ++sx) {
                        // Distance from the sample's middle to the picture's centre, which lies on
                        // the pixel corner at (r, r). The first sample of a pixel sits 0.125 px in
                        // from its edge.
                        float dx = x + (sx + 0.5f) / kSamples - r, dy = y + (sy + 0.5f) / kSamples - r;
                        float d2 = dx * dx + dy * dy;
                        inside += d2 <= outer2 && (inner == 0 || d2 >= inner2);
                    }
                // Adding half the divisor rounds to nearest: 8 of 16 samples give 128, and all 16
                // give 255.
                Uint32 alpha = (inside * 255 + kSamples * kSamples / 2) / (kSamples * kSamples);
                row[x] = (alpha << 24) | 0x00FFFFFFu;
            }
        }
        made.texture = SDL_CreateTextureFromSurface(r_, s);
        SDL_FreeSurface(s);
        if (made.texture) SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
    }
    // A failed picture is inserted too, with a null texture, so callers must test the result.
    return rounds_.Insert(key, made)->texture;
}

// The four r x r corners of a box, each a quarter of the round picture.
void ShapeCache::Corners(SDL_Rect b, int r, int inner, SDL_Color c) {
    SDL_Texture* t = Round(r, inner);
    if (!t) return;
    const int left = b.x, right = b.x + b.w - r, top = b.y, bottom = b.y + b.h - r;
    const SDL_Rect quarters[4][2] = {{{0, 0, r, r}, {left, top, r, r}},
                                     {{r, 0, r, r}, {right, top, r, r}},
                                     {{0, r, r, r}, {left, bottom, r, r}},
                                     {{r, r, r, r}, {right, bottom, r, r}}};
    for (const auto& [src, dst] : quarters)
        out_.Copy(t, &src, {float(dst.x), float(dst.y), float(dst.w), float(dst.h)}, c);
}

void ShapeCache::RoundedRect(SDL_FRect rect, float radius, SDL_Color c) {
    SDL_Rect b = Snap(rect);
    if (b.w <= 0 || b.h <= 0) return;
    // The limit comes from the snapped box, as the bands and corners below are laid out from it.
    int r = static_cast<int>(std::lround(std::clamp(radius, 0.0f, std::min(b.w, b.h) / 2.0f)));
    if (r > kMaxRound) return FillRoundedRect(out_, rect, radius, c);
    if (r < 1) return Fill(out_, c, {b});
    // A band the full height between the corners, and the two side bands between them: no pixel twice, so a
    // see-through panel is evenly see-through.
    Fill(out_, c,
         {{b.x + r, b.y, b.w - 2 * r, b.h},
          {b.x, b.y + r, r, b.h - 2 * r},
          {b.x + b.w - r, b.y + r, r, b.h - 2 * r}});
    Corners(b, r, 0, c);
}

void ShapeCache::RoundedRim(SDL_FRect rect, float radius, float width, SDL_Color c) {
    SDL_Rect b = Snap(rect);
    int w = std::max(1, static_cast<int>(std::lround(width)));
    if (b.w <= 2 * w || b.h <= 2 * w) return;
    int r = static_cast<int>(std::lround(std::clamp(radius, 0.0f, std::min(b.w, b.h) / 2.0f)));
    if (r > kMaxRound) return FillRoundedRim(out_, rect, radius, width, c);
    // Without this, r - w would be a negative inner radius for Corners.
    if (r < w) r = 0;  // a corner tighter than the band reads as square
    if (r == 0)
        return Fill(out_, c,
                    {{b.x, b.y, b.w, w},
                     {b.x, b.y + b.h - w, b.w, w},
                     {b.x, b.y + w, w, b.h - 2 * w},
                     {b.x + b.w - w, b.y + w, w, b.h - 2 * w}});
    // The straight bands stop r short of each end, leaving the corner squares to the ring picture.
    Fill(out_, c,
         {{b.x + r, b.y, b.w - 2 * r, w},
          {b.x + r, b.y + b.h - w, b.w - 2 * r, w},
          {b.x, b.y + r, w, b.h - 2 * r},
          {b.x + b.w - w, b.y + r, w, b.h - 2 * r}});
    // For r 12 and w 2 this asks for the ring between 10 and 12. When r equals w the inner radius
    // is 0 and the corner is a filled quarter disc.
    Corners(b, r, r - w, c);
}

void ShapeCache::Circle(SDL_FPoint centre, float radius, SDL_Color c) {
    int r = static_cast<int>(std::lround(radius));
    if (r < 1) return;
    if (r > kMaxRound) return FillCircle(out_, centre, radius, c);
    SDL_Texture* t = Round(r, 0);
    if (!t) return;
    // The target is exactly the picture's size, so it is copied unscaled: centre x 50.4 and radius
    // 7.6 give r 8, left edge 42 and width 16.
    SDL_FRect dst{float(std::lround(centre.x) - r), float(std::lround(centre.y) - r), float(2 * r),
                  float(2 * r)};
    out_.Copy(t, nullptr, dst, c);
}

}  // namespace engine::detail
