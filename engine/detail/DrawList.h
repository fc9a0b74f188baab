#pragma once
// One frame's drawing as a list of commands, replayed onto an SDL renderer. Keeping the list lets the window
// tell a frame that would look exactly like the last one (same commands, same textures, same size) and skip
// drawing it, and draw the part of a frame that stayed the same (the bottom layers) from a texture made once.
#include <SDL.h>

#include <cstddef>
#include <vector>

namespace engine::detail {

// How a list is put on its renderer. Either way draws the same pixels.
struct ReplayStyle {
    // A white texture: fills and triangles are drawn as it, tinted, so that every command goes through the
    // one textured pipeline (null: the renderer's own fills). A GPU driver builds a pipeline for each kind of
    // draw on its first use; a software one (Mesa's llvmpipe) compiles it, milliseconds apiece.
    SDL_Texture* white = nullptr;
    // Copies of opaque pictures at full alpha are drawn without blending: the same pixels for less work.
    bool unblendOpaque = false;
};

class DrawList {
public:
    void Reset();
    // The whole target filled with an opaque colour.
    void Clear(SDL_Color c);
    void FillRect(SDL_FRect rect, SDL_Color c);
    // A texture copied (src null: all of it) with its colour and alpha modulation; an angle or a flip takes
    // the rotating path, whose centre is relative to dst (null: dst's centre). `opaque`: every pixel of the
    // texture has full alpha.
    void Copy(SDL_Texture* texture, const SDL_Rect* src, SDL_FRect dst, SDL_Color mod, double angle = 0,
              const SDL_FPoint* centre = nullptr, SDL_RendererFlip flip = SDL_FLIP_NONE, bool opaque = false);
    void Geometry(const SDL_Vertex* vertices, int count, const int* indices, int indexCount);
    // The commands after it draw in this part of the target, their coordinates from its corner (null: the
    // whole target). A replay starting later in the list starts in the part then in force.
    void Viewport(const SDL_Rect* rect);

    std::size_t Size() const { return commands_.size(); }
    bool Empty() const { return commands_.empty(); }
    // Draws commands [from, to) onto the renderer (blend mode set to blending first).
    void Replay(SDL_Renderer* r, std::size_t from, std::size_t to, const ReplayStyle& style = {}) const;
    void Replay(SDL_Renderer* r, const ReplayStyle& style = {}) const {
        Replay(r, 0, commands_.size(), style);
    }
    // The first command that draws anything (past the clear and the viewports), when it hides everything
    // before it where it draws: a copy of an opaque texture at full alpha, neither turned nor flipped, over
    // the whole of the viewport in force (the whole w x h target without one): a backdrop. `area` is that
    // part of the target, and `clear` the colour the list cleared the target to (the list starts with its
    // clear). Size() when there is none.
    std::size_t FirstCover(int w, int h, SDL_Rect& area, SDL_Color& clear) const;
    // How many leading commands the two lists have alike.
    static std::size_t CommonPrefix(const DrawList& a, const DrawList& b);
    friend bool operator==(const DrawList& a, const DrawList& b) {
        return a.commands_.size() == b.commands_.size() && CommonPrefix(a, b) == a.commands_.size();
    }

private:
    enum class Op : unsigned char { Clear, Fill, Copy, CopyEx, Geometry, Viewport };
    struct Command {
        Op op;
        bool hasSrc = false;
        bool hasCentre = false;
        bool opaque = false;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        SDL_Color color{};
        SDL_Texture* texture = nullptr;
        SDL_Rect src{};
        SDL_FRect dst{};
        SDL_FPoint centre{};
        double angle = 0;
        int first = 0, count = 0;            // vertices
        int firstIndex = 0, indexCount = 0;  // indices (none: the vertices taken three at a time)
    };
    static bool Same(const DrawList& a, const Command& x, const DrawList& b, const Command& y);
    std::vector<Command> commands_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine::detail
