#pragma once
// Draws one frame of a runtime onto an SDL renderer, bottom to top:
//   1. the main camera's background colour
//   2. world sprites of every loaded scene, by sorting order, then tree order
//   3. world-space canvases (labels placed by world position: damage numbers)
//   4. screen canvases, as UiSystem::CollectScreen lists them (an open dropdown list last), then the
//      keyboard and gamepad focus ring
//   5. the simulated advert and its banner
// Drawing only reads the scenes. Pictures (picture/Pictures.h) and texts are rasterised at the pixel size
// they are drawn and cached, so most draws are unscaled copies (the software renderer's fast path).
//
// A frame is first written as a list of draw commands (Prepare) and then drawn from it (Render). The window
// skips a frame whose list is the one it drew last (nothing would change on screen), and with layer caching
// on, the leading commands that stayed the same over the last frames (the backgrounds, the crowd) are drawn
// once into a texture that the next frames start from.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/detail/DrawList.h"
#include "engine/fwd.h"

namespace picture {
class Pictures;
}

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

namespace detail {
class ShapeCache;
class TextCache;
}  // namespace detail

class Renderer {
public:
    // `target` is not owned and must outlive the renderer: the cached textures belong to it.
    Renderer(Runtime& runtime, SDL_Renderer* target);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears and draws the frame; the caller presents it.
    void Draw();
    // Writes this frame's commands; true when drawing them would show something other than the frame
    // drawn last (or nothing has been drawn yet).
    bool Prepare();
    // Draws the commands Prepare wrote.
    void Render();
    picture::Pictures& Pictures() { return *pictures_; }
    // Draw the unchanged bottom of a frame from a texture (window renderers that can draw into textures).
    void SetLayerCaching(bool on);
    // Draw the way a GPU pipeline likes it (see detail::ReplayStyle): fills as a tinted white texture and
    // opaque pictures without blending. The same pixels; off for the software renderer, whose own fills and
    // blits are its fast paths.
    void SetGpuDrawing(bool on);
    // Leading commands the layer texture holds (0: none).
    std::size_t CachedLayerCommands() const { return layerCommands_; }

    SDL_Renderer* Target() const { return target_; }

    struct Stats {
        int sprites = 0;  // world sprites drawn last frame
        int widgets = 0;  // screen widgets drawn last frame
        std::size_t pictureTextures = 0;
        std::size_t pictureBytes = 0;  // pixels of the picture rasters held
        std::size_t textTextures = 0;
    };
    Stats LastStats() const;

private:
    struct Frame;
    // The target outside `area` in the clear's colour, as the clear would leave it.
    void FillOutside(SDL_Rect area, int w, int h, SDL_Color c);
    void DrawWorld(Frame& f);
    void DrawWorldCanvases(Frame& f);
    void DrawScreen(Frame& f);
    void DrawBanner(Frame& f);
    void DrawAdvert(Frame& f);
    void DrawFocusRing(Rect widget, float pixelsPerUnit);

    Runtime& runtime_;
    SDL_Renderer* target_;
    detail::DrawList list_;   // the frame being made
    detail::DrawList shown_;  // the frame drawn last
    bool anyShown_ = false;
    int shownW_ = 0, shownH_ = 0;
    std::uint64_t shownDrops_ = 0;
    bool layerCaching_ = false;
    SDL_Texture* layer_ = nullptr;  // the first layerCommands_ commands of shown_, drawn
    std::size_t layerCommands_ = 0;
    std::size_t lastPrefix_ = 0;
    SDL_Texture* white_ = nullptr;  // the fills' texture while drawing the GPU's way
    detail::ReplayStyle style_;
    std::unique_ptr<picture::Pictures> pictures_;
    std::unique_ptr<detail::TextCache> texts_;
    std::unique_ptr<detail::ShapeCache> shapes_;
    Stats stats_;
};

// A software renderer drawing into a surface of its own: headless runs, screenshots and tests.
class OffscreenTarget {
public:
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    bool Ok() const { return renderer_ != nullptr; }
    SDL_Renderer* Sdl() const { return renderer_; }
    int Width() const;
    int Height() const;
    // The drawn colour at a pixel, 0..1 (alpha 1 where something opaque was drawn).
    Color PixelAt(int x, int y) const;
    // Writes the picture as PNG, opaque as a screen shows it; false (SDL's reason in SDL_GetError) on
    // failure.
    bool SavePng(const std::string& path) const;

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace engine
