#pragma once
// SVG pictures rasterised at the exact pixel size they are drawn, so drawing one is an unscaled copy: on the
// software renderer a scaled copy costs several times a plain one. A size that changes from frame to frame
// (a pulse, a zoom) would otherwise rasterise a new picture every frame, so a new size gets its own raster
// only once it has been asked for in kSettleFrames frames in a row; until then the nearest raster already
// made is drawn scaled. A slow animation (a rooster breathing) so ends up with a raster per size, and a
// fast one (a banner's pulse) keeps scaling the one it has. The rasters are bounded by their total bytes,
// least recently drawn dropped first.
#include <SDL.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/detail/TextureLru.h"

namespace engine {
class Log;
}

namespace engine::detail {

class SvgCache {
public:
    static constexpr std::size_t kDefaultBytes = 32u << 20;
    static constexpr int kSettleFrames = 3;
    SvgCache(SDL_Renderer* renderer, Log& log, std::size_t maxBytes = kDefaultBytes);

    // Marks the start of a drawn frame.
    void BeginFrame();
    // The picture for drawing at w x h output pixels (aspect kept inside that box), mirrored left to right
    // if asked. Usually exactly lround(w) x lround(h); a raster of another size (to be drawn scaled) while
    // the size is still changing or when the box does not have the picture's aspect. Null for a missing or
    // unreadable file (logged once).
    const CachedTexture* Get(const std::string& path, float w, float h, bool mirrored = false);

    std::size_t Size() const { return cache_.Size(); }
    void FreeRetired() { cache_.FreeRetired(); }
    std::size_t Bytes() const { return cache_.Bytes(); }
    std::size_t MaxBytes() const { return maxBytes_; }
    // Pictures rasterised so far (each one reads and rasterises the file).
    std::size_t Rasterised() const { return rasterised_; }

private:
    CachedTexture Rasterise(const std::string& path, int w, int h, bool mirrored);
    const CachedTexture* Nearest(const std::string& family, int w, int h);

    SDL_Renderer* renderer_;
    Log& log_;
    std::size_t maxBytes_;
    TextureLru cache_;
    // The raster sizes made of each picture (path and mirroring); pruned as the LRU drops them.
    std::map<std::string, std::vector<std::pair<int, int>>> sizes_;
    // The keys asked for in this frame and in each of the ones before it, newest first.
    std::array<std::unordered_set<std::string>, kSettleFrames> asked_;
    std::set<std::string> reported_;
    std::size_t rasterised_ = 0;
};

}  // namespace engine::detail
