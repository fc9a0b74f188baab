#pragma once
// The picture room: every SVG picture the game draws becomes a texture here, and nowhere else.
//
//   in:  a picture (its path, read through the reader handed in), the size it is drawn at in output
//        pixels, and whether it is mirrored left to right;
//   out: a texture of that picture at that mirroring, whose own w x h says the size it was made at.
//
// Rules a caller can rely on:
// - Lazy, at the drawn size: a picture is read and rasterised the first time it is asked for at a size, on
//   the calling thread, and never ahead. Drawing it is then an unscaled copy (the software renderer's fast
//   path). Nothing is kept on disk between runs and no thread is started.
// - Exact: a raster is handed out for the path and mirroring it was made for, never for another. Its size is
//   the asked one (lround of w and h) once that size has been asked for in kSettleFrames frames in a row,
//   and always when the picture has no raster yet. While a size is still changing (a pulse, a zoom) the
//   nearest raster of the same picture and mirroring comes instead, for the caller to draw scaled into the
//   asked box, so an animation does not rasterise every frame.
// - Quick first (windows turn it on): a large picture with no raster yet is first made at half its size each
//   way, a quarter of the pixels and about a third of the time, and drawn scaled for kSettleFrames - 1
//   frames; the exact raster replaces it in the next (however its size moves meanwhile). A window so shows a
//   new screen sooner, soft for the two frames before it turns sharp. Headless runs and screenshots of a
//   first frame stay exact.
// - Keyed by the whole picture: the key is the path, the pixel size and the mirroring; the picture's bytes
//   are read whole (up to kMaxFileBytes) for every raster made, so nothing about a file is guessed from a
//   part of it.
// - Bounded: the rasters' pixels stay within the byte bound (4 bytes a pixel), the least recently drawn
//   dropped first; one raster larger than the whole bound is still kept alone, so it can be drawn.
// - Never a crash: a picture that cannot be drawn (missing, unreadable, too large, not an SVG the
//   rasteriser takes) gets one warning line and is drawn as a magenta and black checker, the placeholder,
//   scaled into its box; it is not tried again this run.
// - Textures belong to the SDL renderer given, so the cache goes before it. A texture dropped from the cache
//   may still be in the frame being drawn: it is destroyed by FreeRetired, once that frame is drawn.
#include <SDL.h>

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "picture/TextureLru.h"

namespace picture {

class Pictures {
public:
    static constexpr std::size_t kDefaultBytes = 32u << 20;
    static constexpr int kSettleFrames = 3;
    // A picture file larger than this is not one of ours (the largest the game ships is about 100 KB).
    static constexpr std::size_t kMaxFileBytes = 4u << 20;
    // Quick first applies to rasters of at least this many pixels (a backdrop, not a button).
    static constexpr long kQuickPixels = 100000;
    static constexpr int kQuickDivisor = 3;

    struct Hooks {
        // The whole file when it is a regular file of at most `limit` bytes; nullopt otherwise, with the
        // reason in `why`.
        std::function<std::optional<std::string>(const std::string& path, std::size_t limit,
                                                 std::string& why)>
            read;
        // One line for each picture that cannot be drawn.
        std::function<void(const std::string& line)> warn;
    };

    Pictures(SDL_Renderer* renderer, Hooks hooks, std::size_t maxBytes = kDefaultBytes);
    ~Pictures();
    Pictures(const Pictures&) = delete;
    Pictures& operator=(const Pictures&) = delete;

    // Marks the start of a drawn frame (the settling above counts frames).
    void BeginFrame();
    void SetQuickFirst(bool on) { quickFirst_ = on; }
    // The frame begun last drew a picture from a raster of another size than asked: a frame drawn again
    // soon may show it sharper.
    bool Settling() const { return settling_; }
    // The picture for drawing in a box of w x h output pixels (aspect kept inside it), mirrored if asked; the
    // placeholder when it cannot be drawn. Null only for an empty path, a box under half a pixel, or when
    // not even the placeholder could be made.
    const CachedTexture* Get(const std::string& path, float w, float h, bool mirrored = false);

    // The placeholder alone, for a picture the caller knows is missing (a sprite no file was found for).
    const CachedTexture* Placeholder();

    // Destroys the textures dropped since the last call (after a frame is drawn).
    void FreeRetired() { cache_.FreeRetired(); }
    std::size_t Size() const { return cache_.Size(); }
    std::size_t Bytes() const { return cache_.Bytes(); }
    // Rasters made so far (each one read and rasterised its file), in all and by picture.
    std::size_t Rasterised() const { return rasterised_; }
    const std::map<std::string, std::size_t>& RasterisedByPath() const { return byPath_; }

private:
    const CachedTexture* Made(const std::string& key, const std::string& family, const std::string& path,
                              int w, int h, bool mirrored);
    const CachedTexture* Failed(const std::string& path, const std::string& why);
    const CachedTexture* Nearest(const std::string& family, int w, int h);

    SDL_Renderer* renderer_;
    Hooks hooks_;
    TextureLru cache_;
    // The raster sizes made of each picture (path and mirroring); pruned as the LRU drops them.
    std::map<std::string, std::vector<std::pair<int, int>>> sizes_;
    // The keys asked for in this frame and in each of the ones before it, newest first.
    std::array<std::unordered_set<std::string>, kSettleFrames> asked_;
    std::set<std::string> failed_;  // paths that could not be drawn, each said once
    CachedTexture placeholder_;
    bool quickFirst_ = false;
    long frame_ = 0;
    std::map<std::string, long> quickAt_;  // the frame each quick stand-in was made in, till its exact raster
    bool settling_ = false;
    std::size_t rasterised_ = 0;
    std::map<std::string, std::size_t> byPath_;
};

// The picture in `svg` rasterised by SDL_image to fit inside w x h pixels (0 x 0: its own size), as ARGB8888
// and mirrored if asked. A raster that came back a pixel off the box (the rasteriser rounds up) is trimmed or
// padded to it. Null, with SDL_GetError saying why, when it cannot be drawn, and for a picture whose root
// element gives it no size (neither a viewBox nor a width and a height).
SDL_Surface* Rasterise(const std::string& svg, int w, int h, bool mirrored = false);

}  // namespace picture
