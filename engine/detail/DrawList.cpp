/*
 * Records drawing calls as plain commands, plays a range of them onto an SDL renderer, and
 * compares two lists command by command. The recording methods append to one command array;
 * triangles also append to shared vertex and index arrays, and their command keeps offsets into
 * these, so growth of the arrays does no harm. Textures are held as bare pointers and not owned,
 * so they must still exist at replay. A viewport acts on what follows it, so both the replay and
 * the backdrop search track the one in force.
 */
#include "engine/detail/DrawList.h"

#include <algorithm>
#include <cstring>

namespace engine::detail {

namespace {
bool Eq(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
// Exact, with no tolerance: a rectangle moved by a fraction of a pixel counts as changed.
bool Eq(SDL_FRect a, SDL_FRect b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
bool Eq(SDL_Rect a, SDL_Rect b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
bool Eq(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && Eq(a.color, b.color) &&
           a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
}
}  // namespace

void DrawList::Reset() {
    commands_.clear();
    vertices_.clear();
    indices_.clear();
}

void DrawList::Clear(SDL_Color c) {
    commands_.push_back({.op = Op::Clear, .color = {c.r, c.g, c.b, 255}});
}

void DrawList::FillRect(SDL_FRect rect, SDL_Color c) {
    // Replay blends, so a fill at alpha 0 would change no pixel; left out, it cannot make two
    // lists differ either.
    if (c.a == 0) return;
    commands_.push_back({.op = Op::Fill, .color = c, .dst = rect});
}

void DrawList::Copy(SDL_Texture* texture, const SDL_Rect* src, SDL_FRect dst, SDL_Color mod, double angle,
                    const SDL_FPoint* centre, SDL_RendererFlip flip, bool opaque) {
    if (!texture || mod.a == 0) return;
    // Angle 0 without a flip gives the plain copy, the one form FirstCover accepts and Replay may
    // draw unblended.
    Command c{.op = angle == 0 && flip == SDL_FLIP_NONE ? Op::Copy : Op::CopyEx,
              .hasSrc = src != nullptr,
              .opaque = opaque,
              .flip = flip,
              .color = mod,
              .texture = texture,
              .dst = dst,
              .angle = angle};
    if (src) c.src = *src;
    // A plain copy drops the centre, which has no effect there but would make equal pictures
    // compare as different.
    if (centre && c.op == Op::CopyEx) {
        c.hasCentre = true;
        c.centre = *centre;
    }
    commands_.push_back(c);
}

void DrawList::Geometry(const SDL_Vertex* vertices, int count, const int* indices, int indexCount) {
    if (count <= 0) return;
    // Offsets are taken before appending. With 6 vertices stored, 3 new ones get first = 6, yet
    // their indices run from 0 to 2, because Replay hands SDL the command's own first vertex.
    Command c{.op = Op::Geometry,
              .first = static_cast<int>(vertices_.size()),
              .count = count,
              .firstIndex = static_cast<int>(indices_.size()),
              .indexCount = indices ? indexCount : 0};
    vertices_.insert(vertices_.end(), vertices, vertices + count);
    if (indices) indices_.insert(indices_.end(), indices, indices + indexCount);
    commands_.push_back(c);
}

void DrawList::Viewport(const SDL_Rect* rect) {
    Command c{.op = Op::Viewport, .hasSrc = rect != nullptr};
    if (rect) c.src = *rect;
    commands_.push_back(c);
}

void DrawList::Replay(SDL_Renderer* r, std::size_t from, std::size_t to, const ReplayStyle& style) const {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    to = std::min(to, commands_.size());
    // Clamped after `to`, so that `from` never passes it: with 5 commands, from 8 and to 20 both
    // become 5 and no command is drawn.
    from = std::min(from, to);
    const Command* viewport = nullptr;
    for (std::size_t i = 0; i < from; ++i)
        if (commands_[i].op == Op::Viewport) viewport = &commands_[i];
    SDL_RenderSetViewport(r, viewport && viewport->hasSrc ? &viewport->src : nullptr);
    for (std::size_t i = from; i < to; ++i) {
        const Command& c = commands_[i];
        switch (c.op) {
            case Op::Clear:
                SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, 255);
                SDL_RenderClear(r);
                break;
            case Op::Fill:
                if (style.white) {
                    SDL_SetTextureColorMod(style.white, c.color.r, c.color.g, c.color.b);
                    SDL_SetTextureAlphaMod(style.white, c.color.a);
                    SDL_RenderCopyF(r, style.white, nullptr, &c.dst);
                } else {
                    SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
                    SDL_RenderFillRectF(r, &c.dst);
                }
                break;
            case Op::Copy:
            case Op::CopyEx:
                // Tint, alpha and blend mode belong to the texture and outlast the copy. An opaque
                // texture drawn unblended at alpha 255 must go back to blending for a later copy
                // at alpha 128.
                SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
                SDL_SetTextureAlphaMod(c.texture, c.color.a);
                // Blending an opaque pixel at full alpha writes that pixel: skipping it changes nothing.
                if (c.opaque)
                    SDL_SetTextureBlendMode(c.texture,
                                            style.unblendOpaque && c.op == Op::Copy && c.color.a == 255
                                                ? SDL_BLENDMODE_NONE
                                                : SDL_BLENDMODE_BLEND);
                if (c.op == Op::Copy)
                    SDL_RenderCopyF(r, c.texture, c.hasSrc ? &c.src : nullptr, &c.dst);
                else
                    SDL_RenderCopyExF(r, c.texture, c.hasSrc ? &c.src : nullptr, &c.dst, c.angle,
                                      c.hasCentre ? &c.centre : nullptr, c.flip);
                break;
            case Op::Geometry:
                // The vertices' colours tint the white texture; its own tint must not.
                if (style.white) {
                    SDL_SetTextureColorMod(style.white, 255, 255, 255);
                    SDL_SetTextureAlphaMod(style.white, 255);
                }
                SDL_RenderGeometry(r, style.white, vertices_.data() + c.first, c.count,
                                   c.indexCount ? indices_.data() + c.firstIndex : nullptr, c.indexCount);
                break;
            case Op::Viewport:
                SDL_RenderSetViewport(r, c.hasSrc ? &c.src : nullptr);
                break;
        }
    }
    // Leaves the renderer on its whole target, so the list's last viewport does not shift what is
    // drawn next.
    SDL_RenderSetViewport(r, nullptr);
}

std::size_t DrawList::FirstCover(int w, int h, SDL_Rect& area, SDL_Color& clear) const {
    if (commands_.empty() || commands_.front().op != Op::Clear) return commands_.size();
    clear = commands_.front().color;
    area = {0, 0, w, h};
    for (std::size_t i = 1; i < commands_.size(); ++i) {
        const Command& c = commands_[i];
        if (c.op == Op::Clear) return commands_.size();
        if (c.op == Op::Viewport) {
            area = c.hasSrc ? c.src : SDL_Rect{0, 0, w, h};
            continue;
        }
        // The copy's place is relative to the viewport's corner.
        const bool covers = c.op == Op::Copy && c.opaque && c.color.a == 255 && c.dst.x <= 0 &&
                            c.dst.y <= 0 && c.dst.x + c.dst.w >= static_cast<float>(area.w) &&
                            c.dst.y + c.dst.h >= static_cast<float>(area.h);
        // The first command that draws settles it. In a 300 x 200 viewport, an opaque copy 310 x
        // 200 at (-5, 0) covers, as -5 + 310 = 305; at (1, 0) it leaves a column bare.
        return covers ? i : commands_.size();
    }
    return commands_.size();
}

bool DrawList::Same(const DrawList& a, const Command& x, const DrawList& b, const Command& y) {
    if (x.op != y.op || !Eq(x.color, y.color)) return false;
    switch (x.op) {
        case Op::Clear:
            return true;
        case Op::Viewport:
            return x.hasSrc == y.hasSrc && (!x.hasSrc || Eq(x.src, y.src));
        case Op::Fill:
            return Eq(x.dst, y.dst);
        case Op::Copy:
        case Op::CopyEx:
            // Textures are compared by address, not by their pixels.
            return x.texture == y.texture && x.opaque == y.opaque && x.hasSrc == y.hasSrc &&
                   (!x.hasSrc || Eq(x.src, y.src)) && Eq(x.dst, y.dst) && x.angle == y.angle &&
                   x.flip == y.flip && x.hasCentre == y.hasCentre &&
                   (!x.hasCentre || (x.centre.x == y.centre.x && x.centre.y == y.centre.y));
        case Op::Geometry:
            // Contents are compared, not offsets, so the same triangles match wherever they lie in
            // the arrays. Equal counts come first, as they bound the reads from b.
            if (x.count != y.count || x.indexCount != y.indexCount) return false;
            for (int i = 0; i < x.count; ++i)
                if (!Eq(a.vertices_[x.first + i], b.vertices_[y.first + i])) return false;
            return std::equal(a.indices_.begin() + x.firstIndex,
                              a.indices_.begin() + x.firstIndex + x.indexCount,
                              b.indices_.begin() + y.firstIndex);
    }
    return false;
}

std::size_t DrawList::CommonPrefix(const DrawList& a, const DrawList& b) {
    std::size_t n = std::min(a.commands_.size(), b.commands_.size());
    for (std::size_t i = 0; i < n; ++i)
        if (!Same(a, a.commands_[i], b, b.commands_[i])) return i;
    // No difference within the shorter list makes all of it the prefix, so lists of 3 and 5
    // commands can give 3 without being equal.
    return n;
}

}  // namespace engine::detail
