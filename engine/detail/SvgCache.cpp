#include "engine/detail/SvgCache.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include <unistd.h>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/detail/ImageLib.h"
#include "engine/detail/PictureWarmup.h"
#include "engine/detail/Processors.h"

namespace engine::detail {

namespace {
// Beyond this a raster costs more memory than any phone screen can show.
constexpr int kMaxRaster = 4096;
// At most this many rasters, however small: each costs a texture object.
constexpr std::size_t kMaxEntries = 512;
// A picture file larger than this is not one of ours.
constexpr Sint64 kMaxPictureFile = 16 << 20;
constexpr char kRasterMagic[4] = {'R', 'S', 'T', 'R'};
// Rasters kept on disk between runs, in bytes.
constexpr std::uintmax_t kMaxDiskBytes = 96u << 20;

int Pixels(float v) {
    return std::clamp(static_cast<int>(std::lround(v)), 1, kMaxRaster);
}

// Every pixel at full alpha (an ARGB8888 surface). Most pictures have a see-through corner and stop at once.
bool Opaque(SDL_Surface* s) {
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_LockSurface(s) != 0) return false;
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        Uint32 all = 0xFF000000u;
        for (int x = 0; x < s->w; ++x) all &= row[x];
        opaque = (all & 0xFF000000u) == 0xFF000000u;
    }
    SDL_UnlockSurface(s);
    return opaque;
}

// The rasteriser sizes its result from the picture's own aspect, so a box of the same aspect can come back a
// pixel wider or taller (rounding up). Such a raster is trimmed or padded to the box, so that it is drawn
// unscaled; one that differs by more (a box of another aspect, drawn stretched) is kept as it is. The result
// is in ARGB8888, the layout of the renderers' own surfaces, whose blits are the fast ones.
SDL_Surface* Prepared(SDL_Surface* raw, int w, int h, bool mirrored) {
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!s) return nullptr;
    if ((s->w != w || s->h != h) && std::abs(s->w - w) <= 1 && std::abs(s->h - h) <= 1) {
        if (SDL_Surface* fitted = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {
            SDL_FillRect(fitted, nullptr, 0);
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(s, nullptr, fitted, nullptr);
            SDL_FreeSurface(s);
            s = fitted;
        }
    }
    if (mirrored && SDL_LockSurface(s) == 0) {
        for (int y = 0; y < s->h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            std::reverse(row, row + s->w);
        }
        SDL_UnlockSurface(s);
    }
    return s;
}

// The root element's drawing box: its width and height and the viewBox they show. Only a plain one (numbers,
// no aspect rule of its own, the viewBox scaled alike both ways) can be cut into bands.
struct RootBox {
    std::size_t tagBegin = 0, tagEnd = 0;  // the root tag, "<svg" to its ">"
    double width = 0, height = 0;
    double vx = 0, vy = 0, vw = 0, vh = 0;
};

std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
        std::size_t eq = at + name.size();
        if (eq + 1 >= tag.size() || tag[eq] != '=' || (tag[eq + 1] != '"' && tag[eq + 1] != '\'')) continue;
        std::size_t close = tag.find(tag[eq + 1], eq + 2);
        if (close == std::string_view::npos) return std::nullopt;
        return tag.substr(eq + 2, close - eq - 2);
    }
    return std::nullopt;
}

// Numbers separated by spaces or commas, exactly `count` of them and nothing else (a unit is not a number).
bool Numbers(std::string_view text, double* out, int count) {
    std::string copy(text);
    const char* p = copy.c_str();
    for (int i = 0; i < count; ++i) {
        while (std::isspace(static_cast<unsigned char>(*p)) || *p == ',') ++p;
        char* end = nullptr;
        out[i] = std::strtod(p, &end);
        if (end == p || !std::isfinite(out[i])) return false;
        p = end;
    }
    while (std::isspace(static_cast<unsigned char>(*p))) ++p;
    return *p == '\0';
}

std::optional<RootBox> FindRootBox(const std::string& svg) {
    RootBox box;
    box.tagBegin = svg.find("<svg");
    if (box.tagBegin == std::string::npos) return std::nullopt;
    box.tagEnd = svg.find('>', box.tagBegin);
    if (box.tagEnd == std::string::npos) return std::nullopt;
    std::string_view tag(svg.data() + box.tagBegin, box.tagEnd - box.tagBegin);
    auto width = Attribute(tag, "width"), height = Attribute(tag, "height"), view = Attribute(tag, "viewBox");
    if (!width || !height || !view || Attribute(tag, "preserveAspectRatio") || Attribute(tag, "style"))
        return std::nullopt;
    double v[4];
    if (!Numbers(*width, &box.width, 1) || !Numbers(*height, &box.height, 1) || !Numbers(*view, v, 4))
        return std::nullopt;
    box.vx = v[0], box.vy = v[1], box.vw = v[2], box.vh = v[3];
    if (box.width <= 0 || box.height <= 0 || box.vw <= 0 || box.vh <= 0) return std::nullopt;
    if (std::fabs(box.vw / box.width - box.vh / box.height) > 1e-6 * (box.vw / box.width))
        return std::nullopt;
    return box;
}

// The same picture with its root showing only rows [top, top + rows) of a raster `fullWidth` pixels wide at
// `scale` pixels per picture unit: width and height in pixels, the viewBox cut to that band.
std::string Band(const std::string& svg, const RootBox& box, double scale, int top, int rows) {
    std::string_view tag(svg.data() + box.tagBegin, box.tagEnd - box.tagBegin);
    std::string rebuilt = "<svg";
    // Every attribute but the three the band sets, in their order.
    std::size_t at = 4;
    while (at < tag.size()) {
        while (at < tag.size() && std::isspace(static_cast<unsigned char>(tag[at]))) ++at;
        std::size_t eq = tag.find('=', at);
        if (eq == std::string_view::npos || eq + 1 >= tag.size()) break;
        std::size_t close = tag.find(tag[eq + 1], eq + 2);
        if (close == std::string_view::npos) break;
        std::string_view name = tag.substr(at, eq - at);
        if (name != "width" && name != "height" && name != "viewBox") {
            rebuilt += ' ';
            rebuilt += tag.substr(at, close + 1 - at);
        }
        at = close + 1;
    }
    const double unitsPerRow = box.vh / (box.height * scale);
    char sized[200];
    std::snprintf(sized, sizeof sized, " width=\"%.9g\" height=\"%d\" viewBox=\"%.9g %.9g %.9g %.9g\"",
                  box.width * scale, rows, box.vx, box.vy + top * unitsPerRow, box.vw, rows * unitsPerRow);
    rebuilt += sized;
    return svg.substr(0, box.tagBegin) + rebuilt + svg.substr(box.tagEnd);
}

SDL_Surface* RasteriseWhole(const std::string& svg, int w, int h) {
    SDL_Surface* surface = nullptr;
    if (SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()))) {
        surface = ImageLib::Shared().LoadSizedSVG(rw, w, h);
        SDL_RWclose(rw);
    }
    return surface;
}

// Rows a band is given at least: below that, starting a thread and parsing the picture again cost more than
// the rows save.
constexpr int kBandRows = 48;
// Runs `work` on this thread and on up to `threads` - 1 more, which take their share of it until none is left
// (each call of `work` takes items until they run out), and returns when all are done.
template <class Work>
void ShareOut(int threads, Work& work) {
    std::vector<std::thread> helpers;
    try {
        for (int i = 1; i < threads; ++i)
            helpers.emplace_back([&work] {
                work();
                SDL_TLSCleanup();  // what SDL keeps for this thread (its error text) goes with it
            });
    } catch (const std::system_error&) {
        // No more threads to be had: the ones running and this one share what is left.
    }
    work();
    for (auto& t : helpers) t.join();
}

}  // namespace

SDL_Surface* RasteriseSvg(const std::string& svg, int w, int h, int bands, int threads) {
    if (threads < 1) threads = bands;
    std::optional<RootBox> box = bands > 1 ? FindRootBox(svg) : std::nullopt;
    if (!box) return RasteriseWhole(svg, w, h);
    // The whole raster's size, as the rasteriser works it out: the picture fitted inside w x h.
    const float scale = std::min(static_cast<float>(w) / static_cast<float>(box->width),
                                 static_cast<float>(h) / static_cast<float>(box->height));
    const int fullW = static_cast<int>(std::ceil(static_cast<float>(box->width) * scale));
    const int fullH = static_cast<int>(std::ceil(static_cast<float>(box->height) * scale));
    // Each band parses and outlines the whole picture again before it fills its rows.
    bands = std::min(bands, fullH / kBandRows);
    if (bands < 2 || fullW < 1) return RasteriseWhole(svg, w, h);
    threads = std::min(threads, bands);

    std::vector<SDL_Surface*> parts(static_cast<std::size_t>(bands), nullptr);
    std::vector<int> tops(static_cast<std::size_t>(bands) + 1);
    for (int i = 0; i <= bands; ++i) tops[static_cast<std::size_t>(i)] = fullH * i / bands;
    std::atomic<std::size_t> next{0};
    // Each band is drawn a row taller at either end, dropped after: the rasteriser gives a see-through
    // pixel the colour of its neighbours, and a band's own edge has none on its far side.
    std::vector<int> from(parts.size());
    auto draw = [&] {
        for (std::size_t i = next++; i < parts.size(); i = next++) {
            int top = std::max(0, tops[i] - 1), bottom = std::min(fullH, tops[i + 1] + 1);
            from[i] = tops[i] - top;
            parts[i] = RasteriseWhole(Band(svg, *box, scale, top, bottom - top), fullW, bottom - top);
        }
    };
    ShareOut(threads, draw);

    SDL_Surface* whole = nullptr;
    bool fits = std::all_of(parts.begin(), parts.end(), [&](SDL_Surface* p) {
        return p && p->w == fullW && p->format->format == parts[0]->format->format;
    });
    for (std::size_t i = 0; fits && i < parts.size(); ++i)
        fits = parts[i]->h >= from[i] + tops[i + 1] - tops[i];
    if (fits) whole = SDL_CreateRGBSurfaceWithFormat(0, fullW, fullH, 32, parts[0]->format->format);
    if (whole) {
        for (std::size_t i = 0; i < parts.size(); ++i)
            for (int y = tops[i]; y < tops[i + 1]; ++y)
                std::memcpy(
                    static_cast<Uint8*>(whole->pixels) + y * whole->pitch,
                    static_cast<const Uint8*>(parts[i]->pixels) + (y - tops[i] + from[i]) * parts[i]->pitch,
                    static_cast<std::size_t>(fullW) * 4);
    }
    for (SDL_Surface* p : parts) SDL_FreeSurface(p);
    // A band the rasteriser sized otherwise than the whole: the picture is drawn in one piece.
    return whole ? whole : RasteriseWhole(svg, w, h);
}

SvgCache::SvgCache(SDL_Renderer* renderer, Log& log, std::size_t maxBytes)
    : renderer_(renderer), log_(log), maxBytes_(maxBytes), cache_(kMaxEntries, maxBytes) {}

void SvgCache::BeginFrame() {
    std::rotate(asked_.rbegin(), asked_.rbegin() + 1, asked_.rend());
    asked_[0].clear();
}

const CachedTexture* SvgCache::Get(const std::string& path, float w, float h, bool mirrored) {
    if (path.empty() || w < 0.5f || h < 0.5f) return nullptr;
    int pw = Pixels(w), ph = Pixels(h);
    std::string family = path + (mirrored ? "\x1fm" : "\x1f-");
    std::string key = family + std::to_string(pw) + 'x' + std::to_string(ph);
    bool settled =
        std::all_of(asked_.begin() + 1, asked_.end(), [&](auto& set) { return set.contains(key); });
    const CachedTexture* t = cache_.Find(key);
    if (!t && !settled) t = Nearest(family, pw, ph);
    if (!t && collecting_) {
        if (std::none_of(wanted_.begin(), wanted_.end(), [&](const Wanted& x) { return x.key == key; }))
            wanted_.push_back({key, family, path, pw, ph, mirrored});
        asked_[0].insert(std::move(key));
        return nullptr;
    }
    if (!t) {
        Loaded got = Make(path, pw, ph, mirrored, Bands(pw, ph));
        t = Keep(key, family, pw, ph, Finish(path, got));
        if (recording_ && t->texture) made_.push_back({path, pw, ph, mirrored});
    }
    asked_[0].insert(std::move(key));
    return t->texture ? t : nullptr;
}

const CachedTexture* SvgCache::Keep(const std::string& key, const std::string& family, int w, int h,
                                    CachedTexture made) {
    const CachedTexture* t = cache_.Insert(key, made);
    auto& sizes = sizes_[family];
    std::erase_if(sizes, [&](auto s) {
        return !cache_.Peek(family + std::to_string(s.first) + 'x' + std::to_string(s.second));
    });
    sizes.emplace_back(w, h);
    return t;
}

void SvgCache::CollectMisses(bool on) {
    collecting_ = on;
    if (!on) wanted_.clear();
}

// The pictures one frame found missing, read or rasterised side by side (each on a thread of its own, a
// large one cut into bands on threads of their own); the textures are then made here, in the asked order.
bool SvgCache::ResolveMisses() {
    if (wanted_.empty()) return false;
    std::vector<Wanted> wanted = std::move(wanted_);
    wanted_.clear();
    const int workers = std::min(Threads(), static_cast<int>(wanted.size()));
    // Largest first: one large background among a few icons starts at once, cut into its bands, and the
    // icons share the threads left.
    auto area = [&](std::size_t i) { return double(wanted[i].w) * wanted[i].h; };
    std::vector<std::size_t> order(wanted.size());
    for (std::size_t i = 0; i < wanted.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return area(a) > area(b); });
    std::vector<Loaded> loaded(wanted.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t k = next++; k < order.size(); k = next++) {
            const Wanted& x = wanted[order[k]];
            loaded[order[k]] = Make(x.path, x.w, x.h, x.mirrored, Bands(x.w, x.h));
        }
    };
    ShareOut(workers, work);
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const Wanted& x = wanted[i];
        const CachedTexture* t = Keep(x.key, x.family, x.w, x.h, Finish(x.path, loaded[i]));
        if (recording_ && t->texture) made_.push_back({x.path, x.w, x.h, x.mirrored});
    }
    return true;
}

void SvgCache::AdoptWarmup(std::shared_ptr<PictureWarmup> warmup) {
    warmup_ = std::move(warmup);
}

void SvgCache::DropWarmup() {
    if (warmup_) warmup_->Stop();
    warmup_.reset();
}

// Safe on the threads of ResolveMisses: the warm-up takes its own lock, and the rest only reads.
SvgCache::Loaded SvgCache::Make(const std::string& path, int w, int h, bool mirrored, int threads) {
    if (warmup_)
        if (std::optional<Loaded> ahead = warmup_->Take({path, w, h, mirrored})) return std::move(*ahead);
    return Load(path, w, h, mirrored, threads, diskDir_, !diskFailed_);
}

// By the raster's size alone, so a picture comes out the same pixels whoever makes it (a frame on its own,
// with others, or the warm-up): a band's edges shade a hair otherwise than the whole raster's.
int SvgCache::Bands(int w, int h) {
    constexpr double kPixelsPerBand = 1280.0 * 720 / 8;
    return std::clamp(static_cast<int>(double(w) * h / kPixelsPerBand), 1, Threads());
}

int SvgCache::Threads() {
    static const int threads = static_cast<int>(std::clamp(UsableProcessors(), 1u, 8u));
    return threads;
}

// The raster to scale while a size is unsettled: the smallest one at least as large as asked (shrinking keeps
// it sharp), else the largest. Null when the picture has no raster yet.
const CachedTexture* SvgCache::Nearest(const std::string& family, int w, int h) {
    auto it = sizes_.find(family);
    if (it == sizes_.end()) return nullptr;
    auto keyOf = [&](std::pair<int, int> s) {
        return family + std::to_string(s.first) + 'x' + std::to_string(s.second);
    };
    std::erase_if(it->second, [&](auto s) { return !cache_.Peek(keyOf(s)); });
    const std::pair<int, int>* best = nullptr;
    auto area = [](const std::pair<int, int>& s) { return long(s.first) * s.second; };
    for (const auto& s : it->second) {
        bool covers = s.first >= w && s.second >= h;
        bool bestCovers = best && best->first >= w && best->second >= h;
        if (!best || (covers && (!bestCovers || area(s) < area(*best))) ||
            (!covers && !bestCovers && area(s) > area(*best)))
            best = &s;
    }
    return best ? cache_.Find(keyOf(*best)) : nullptr;
}

void SvgCache::SetDiskCache(std::string dir) {
    diskDir_ = std::move(dir);
    diskFailed_ = false;
    if (diskDir_.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(diskDir_, ec);
    if (ec || !std::filesystem::is_directory(std::filesystem::symlink_status(diskDir_, ec))) {
        log_.Warning("Picture cache " + diskDir_ + " is not a directory we can make (" +
                     (ec ? ec.message() : std::string("something else is there")) +
                     "); pictures are not kept");
        diskDir_.clear();
        return;
    }
    PruneDiskCache();
}

// Rasters of sizes no longer drawn (another window size, an older picture) pile up; past the bound the ones
// least recently written go first, down to three quarters of it.
void SvgCache::PruneDiskCache() const {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<std::pair<fs::file_time_type, fs::path>> files;
    std::uintmax_t total = 0;
    for (fs::directory_iterator it(diskDir_, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fec;
        if (!it->is_regular_file(fec) || it->path().extension() != ".argb") continue;
        std::uintmax_t size = it->file_size(fec);
        if (fec) continue;
        total += size;
        files.emplace_back(it->last_write_time(fec), it->path());
    }
    if (total <= kMaxDiskBytes) return;
    std::sort(files.begin(), files.end());
    for (auto& [when, path] : files) {
        if (total <= kMaxDiskBytes / 4 * 3) break;
        std::error_code fec;
        std::uintmax_t size = fs::file_size(path, fec);
        if (!fec && fs::remove(path, fec)) total -= size;
    }
}

bool SvgCache::ReadPicture(const std::string& path, std::string& svg, std::uint64_t& hash) {
    std::string why;
    SDL_RWops* rw = OpenAssetFile(path, kMaxPictureBytes, &why);
    if (!rw) {
        SDL_SetError("%s", why.c_str());
        return false;
    }
    Sint64 size = SDL_RWsize(rw);
    if (size < 0 || size > kMaxPictureFile) {
        SDL_RWclose(rw);
        SDL_SetError("not a picture of a sensible size");
        return false;
    }
    svg.resize(static_cast<std::size_t>(size));
    bool ok = size == 0 || SDL_RWread(rw, svg.data(), 1, svg.size()) == svg.size();
    SDL_RWclose(rw);
    hash = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : svg) hash = (hash ^ c) * 1099511628211ull;
    return ok;
}

std::string SvgCache::DiskName(const std::string& dir, std::uint64_t hash, std::size_t length, int w, int h,
                               bool mirrored) {
    if (dir.empty()) return {};
    char name[96];
    std::snprintf(name, sizeof name, "%016llx-%zu-%dx%d%s.argb", static_cast<unsigned long long>(hash),
                  length, w, h, mirrored ? "m" : "");
    return (std::filesystem::path(dir) / name).string();
}

// A cached raster: "RSTR", width and height (little-endian 32-bit), then width x height ARGB8888 pixels.
// Whatever else lies under the name (a short or padded file, a link, a pipe) is not read: the
// caller rasterises instead and writes a good one over it.
SDL_Surface* SvgCache::LoadFromDisk(const std::string& file, bool& foreign) {
    foreign = false;
    std::error_code ec;
    auto status = std::filesystem::symlink_status(file, ec);
    if (ec || !std::filesystem::is_regular_file(status)) return nullptr;
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* s = nullptr;
    char magic[4];
    Sint64 size = SDL_RWsize(rw);
    if (SDL_RWread(rw, magic, 1, 4) == 4 && std::memcmp(magic, kRasterMagic, 4) == 0) {
        Uint32 w = SDL_ReadLE32(rw), h = SDL_ReadLE32(rw);
        bool sane = w >= 1 && h >= 1 && w <= Uint32(kMaxRaster) && h <= Uint32(kMaxRaster) &&
                    size == 12 + Sint64(w) * h * 4;
        if (sane) s = SDL_CreateRGBSurfaceWithFormat(0, int(w), int(h), 32, SDL_PIXELFORMAT_ARGB8888);
        if (s) {
            bool read = true;
            for (int y = 0; y < s->h && read; ++y)
                read = SDL_RWread(rw, static_cast<Uint8*>(s->pixels) + y * s->pitch, 4, w) == w;
            if (!read) {
                SDL_FreeSurface(s);
                s = nullptr;
            }
        }
    }
    SDL_RWclose(rw);
    foreign = s == nullptr;
    return s;
}

bool WriteAside(const std::string& file, const std::function<bool(std::FILE*)>& write) {
    std::string temporary = file + "." + std::to_string(getpid()) + ".part";
    std::error_code ec;
    std::filesystem::remove(temporary, ec);
    bool ok = false;
    if (std::FILE* f = std::fopen(temporary.c_str(), "wbx")) {
        ok = write(f);
        ok = std::fclose(f) == 0 && ok;
    }
    if (ok) std::filesystem::rename(temporary, file, ec);
    if (!ok || ec) {
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

bool SvgCache::WriteRaster(const std::string& file, SDL_Surface* s) {
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) return true;  // not one to keep
    // Written aside, so a run killed half-way leaves no half raster under the real name.
    return WriteAside(file, [s](std::FILE* f) {
        unsigned char header[12];
        std::memcpy(header, kRasterMagic, 4);
        for (int i = 0; i < 4; ++i) {
            header[4 + i] = static_cast<unsigned char>(unsigned(s->w) >> (8 * i));
            header[8 + i] = static_cast<unsigned char>(unsigned(s->h) >> (8 * i));
        }
        bool ok = std::fwrite(header, 1, sizeof header, f) == sizeof header;
        for (int y = 0; y < s->h && ok; ++y)
            ok = std::fwrite(static_cast<const Uint8*>(s->pixels) + y * s->pitch, 4, std::size_t(s->w), f) ==
                 std::size_t(s->w);
        return ok;
    });
}

SDL_Surface* SvgCache::RasteriseSurface(const std::string& svg, int w, int h, bool mirrored, int bands,
                                        int threads) {
    SDL_Surface* raw = RasteriseSvg(svg, w, h, bands, threads);
    return raw ? Prepared(raw, w, h, mirrored) : nullptr;
}

SvgCache::Loaded SvgCache::Load(const std::string& path, int w, int h, bool mirrored, int bands,
                                const std::string& diskDir, bool write, int threads, bool rasterise) {
    Loaded got;
    std::string svg;
    std::uint64_t hash = 0;
    if (!ReadPicture(path, svg, hash)) {
        got.error = SDL_GetError();
        return got;
    }
    std::string file = DiskName(diskDir, hash, svg.size(), w, h, mirrored);
    if (!file.empty()) got.surface = LoadFromDisk(file, got.foreignFile);
    if (got.surface) {
        got.fromDisk = true;
        return got;
    }
    if (!rasterise) return got;
    got.surface = RasteriseSurface(svg, w, h, mirrored, bands, threads);
    got.rasterised = true;
    if (!got.surface) got.error = SDL_GetError();
    if (got.surface && !file.empty() && write) got.saveFailed = !WriteRaster(file, got.surface);
    if (got.foreignFile) got.file = file;
    return got;
}

CachedTexture SvgCache::Finish(const std::string& path, Loaded& got) {
    CachedTexture made;
    rasterised_ += got.rasterised;
    fromDisk_ += got.fromDisk;
    if (got.foreignFile)
        log_.Info("Picture cache: " + got.file + " is not a raster; the picture is drawn anew");
    if (got.saveFailed && !diskFailed_) {
        diskFailed_ = true;  // a full or read-only disk: said once, then the cache is only in memory
        log_.Warning("Picture cache " + diskDir_ + " could not be written; pictures are not kept this run");
    }
    if (got.surface) {
        made.texture = SDL_CreateTextureFromSurface(renderer_, got.surface);
        made.w = got.surface->w;
        made.h = got.surface->h;
        made.opaque = Opaque(got.surface);
        if (!made.texture) got.error = SDL_GetError();
        SDL_FreeSurface(got.surface);
        got.surface = nullptr;
        if (made.texture) SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
    }
    if (made.texture) return made;
    if (got.rasterised && !ImageLib::Shared().Load()) {
        // Without the rasteriser no picture is drawn anew: said once, not once a picture.
        if (!imageLibReported_) log_.Error(ImageLib::Shared().Error());
        imageLibReported_ = true;
    } else if (reported_.insert(path).second) {
        log_.Warning("Picture could not be drawn: " + path + " (" + got.error + ")");
    }
    return made;
}

}  // namespace engine::detail
