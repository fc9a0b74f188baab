#pragma once
// SVG pictures rasterised at the exact pixel size they are drawn, so drawing one is an unscaled copy: on the
// software renderer a scaled copy costs several times a plain one. A size that changes from frame to frame
// (a pulse, a zoom) would otherwise rasterise a new picture every frame, so a new size gets its own raster
// only once it has been asked for in kSettleFrames frames in a row; until then the nearest raster already
// made is drawn scaled. A slow animation (a rooster breathing) so ends up with a raster per size, and a
// fast one (a banner's pulse) keeps scaling the one it has. The rasters are bounded by their total bytes,
// least recently drawn dropped first.
//
// With a disk cache directory, each raster is also kept there between runs, keyed by the picture file's
// content and the raster's size, so a second start reads pixels instead of rasterising. The directory is
// outside input: a file there is used only when its header and its length agree with what was asked for.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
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

class PictureWarmup;

// A picture at one raster size, as the first screens of a run asked for it.
struct PictureAsked {
    std::string path;
    int w = 0, h = 0;
    bool mirrored = false;
    bool operator==(const PictureAsked&) const = default;
};

// The picture fitted inside w x h pixels, as SDL_image rasterises it (RGBA bytes). A large one is cut into
// up to `bands` bands of rows drawn at once on up to `threads` threads (default: a thread per band; the
// picture's root box is moved down the picture for each band, so each pixel is sampled where the whole
// raster samples it); one whose root box cannot be cut so is drawn in one piece. The pixels depend on the
// bands, not on the threads. Null when it cannot be drawn (SDL_GetError says why).
SDL_Surface* RasteriseSvg(const std::string& svg, int w, int h, int bands, int threads = 0);

// Writes `file` aside, under a name of this process's made new ("x": never an existing file or link), and
// renames it over `file`, so a run killed half-way leaves the old file whole or none at all. `write` fills
// the open file and says whether all of it went. False, with nothing left aside, when a step fails.
bool WriteAside(const std::string& file, const std::function<bool(std::FILE*)>& write);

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
    // Rasters read back from the disk cache so far.
    std::size_t ReadFromDisk() const { return fromDisk_; }
    // Keeps rasters in `dir` (created when missing) between runs; empty: none.
    void SetDiskCache(std::string dir);

    // While on, a picture missing from the cache is not made at once: Get gives null and notes it, and
    // ResolveMisses then makes every one noted, side by side (true when there were any). Off forgets them.
    void CollectMisses(bool on);
    bool ResolveMisses();

    // Pictures made ahead (see PictureWarmup): one asked for that the warm-up has, or is still making, is
    // taken from it instead of being made again. Null: none.
    void AdoptWarmup(std::shared_ptr<PictureWarmup> warmup);
    // Lets the warm-up go: what it made that was never asked for is dropped.
    void DropWarmup();
    // While on, every picture made (read back or rasterised) is noted, in the order made.
    void RecordMade(bool on) { recording_ = on; }
    const std::vector<PictureAsked>& Made() const { return made_; }

    // A raster read back or rasterised, before it becomes a texture: made on any thread, finished on the
    // frame's.
    struct Loaded {
        SDL_Surface* surface = nullptr;
        bool fromDisk = false, rasterised = false, foreignFile = false, saveFailed = false;
        std::string file, error;
    };
    // The picture's raster: read back from `diskDir` when it is kept there, else rasterised in `bands`
    // bands on up to `threads` threads (default: one per band), and written there unless `write` is false.
    // Without `rasterise`, no surface when it is not on disk. Safe on any thread; touches no renderer.
    static Loaded Load(const std::string& path, int w, int h, bool mirrored, int bands,
                       const std::string& diskDir, bool write, int threads = 0, bool rasterise = true);
    static int Threads();
    // The bands a raster of this size is cut into (see RasteriseSvg).
    static int Bands(int w, int h);

private:
    struct Wanted {
        std::string key, family, path;
        int w, h;
        bool mirrored;
    };
    // From the warm-up when it has the picture, else made here.
    Loaded Make(const std::string& path, int w, int h, bool mirrored, int threads);
    CachedTexture Finish(const std::string& path, Loaded& got);
    const CachedTexture* Keep(const std::string& key, const std::string& family, int w, int h,
                              CachedTexture made);
    static SDL_Surface* RasteriseSurface(const std::string& svg, int w, int h, bool mirrored, int bands,
                                         int threads);
    // The picture file's bytes and the disk cache's name for a raster of it (empty without a disk cache).
    static bool ReadPicture(const std::string& path, std::string& svg, std::uint64_t& hash);
    static std::string DiskName(const std::string& dir, std::uint64_t hash, std::size_t length, int w, int h,
                                bool mirrored);
    // Null, and `foreign` set, when the file is there but is not a raster of ours.
    static SDL_Surface* LoadFromDisk(const std::string& file, bool& foreign);
    void PruneDiskCache() const;
    // False when the disk would not take it.
    static bool WriteRaster(const std::string& file, SDL_Surface* surface);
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
    bool imageLibReported_ = false;
    std::size_t rasterised_ = 0;
    std::size_t fromDisk_ = 0;
    std::string diskDir_;
    bool diskFailed_ = false;
    bool collecting_ = false;
    std::vector<Wanted> wanted_;
    std::shared_ptr<PictureWarmup> warmup_;
    bool recording_ = false;
    std::vector<PictureAsked> made_;
};

}  // namespace engine::detail
