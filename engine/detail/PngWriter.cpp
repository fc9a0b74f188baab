#include "engine/detail/PngWriter.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/detail/FastDeflate.h"
#include "engine/detail/Processors.h"

namespace engine::detail {

namespace {

constexpr int kMaxThreads = 8;
// Rows are compressed in pieces of about this many bytes: small enough to share out evenly among threads,
// large enough that the seams (fresh codes each, and copies from no further back than the row above) cost
// little in size.
constexpr std::size_t kPieceBytes = 128 * 1024;

bool Fail(const char* why) {
    SDL_SetError("%s", why);
    return false;
}

void PutBE32(unsigned char* at, std::uint32_t v) {
    at[0] = static_cast<unsigned char>(v >> 24);
    at[1] = static_cast<unsigned char>(v >> 16);
    at[2] = static_cast<unsigned char>(v >> 8);
    at[3] = static_cast<unsigned char>(v);
}

// A chunk whose data is already in place after room for its length and type; appends the check sum.
void SealChunk(std::vector<unsigned char>& chunk, const char type[4]) {
    PutBE32(chunk.data(), static_cast<std::uint32_t>(chunk.size() - 8));
    std::memcpy(chunk.data() + 4, type, 4);
    uLong crc = crc32(0L, chunk.data() + 4, static_cast<uInt>(chunk.size() - 4));
    chunk.resize(chunk.size() + 4);
    PutBE32(chunk.data() + chunk.size() - 4, static_cast<std::uint32_t>(crc));
}

uInt Capped(std::size_t n) {
    return static_cast<uInt>(std::min<std::size_t>(n, UINT_MAX));
}

// The picture as the encoder reads it: 32-bit pixels with 8 bits in each channel, at these shifts.
struct Picture {
    const unsigned char* pixels = nullptr;
    int pitch = 0, w = 0, h = 0;
    int rShift = 0, gShift = 0, bShift = 0, aShift = 0;
    bool hasAlpha = false;  // the layout has an alpha channel and some pixel is not opaque
    int channels = 3;
    std::size_t RowBytes() const { return std::size_t(w) * channels + 1; }  // with the filter byte
};

bool ReadableAsIs(const SDL_PixelFormat& f) {
    return f.BytesPerPixel == 4 && f.Rloss == 0 && f.Gloss == 0 && f.Bloss == 0 &&
           (f.Amask == 0 || f.Aloss == 0);
}

bool AnyTranslucent(const Picture& p) {
    for (int y = 0; y < p.h; ++y) {
        const unsigned char* row = p.pixels + std::size_t(y) * p.pitch;
        std::uint32_t all = 0xFF;
        for (int x = 0; x < p.w; ++x) {
            std::uint32_t px;
            std::memcpy(&px, row + std::size_t(x) * 4, 4);
            all &= px >> p.aShift;
        }
        if ((all & 0xFF) != 0xFF) return true;
    }
    return false;
}

// One row as PNG wants it: the filter type "None", then the pixels with their channels in R, G, B(, A) order.
// Our deflate copies from the pixel to the left and the row above itself, so on the game's screens the
// filters that subtract those neighbours gain little and cost time (docs/PERFORMANCE.md). `out` has room for
// one byte past the row: every pixel is stored as four.
void PackRow(const Picture& p, int y, unsigned char* out) {
    const unsigned char* src = p.pixels + std::size_t(y) * p.pitch;
    const std::uint32_t alpha = p.hasAlpha ? 0 : 0xFF000000u;
    const std::size_t step = std::size_t(p.channels);
    out[0] = 0;
    unsigned char* dst = out + 1;
    if (!p.hasAlpha && p.rShift == 16 && p.gShift == 8 && p.bShift == 0) {
        // A frame of the screen as SDL reads it back (ARGB8888): a pixel is 0xAARRGGBB, so its bytes
        // reversed and shifted down by one are R, G, B in that order in memory.
        for (int x = 0; x < p.w; ++x) {
            std::uint32_t px;
            std::memcpy(&px, src + std::size_t(x) * 4, 4);
            const std::uint32_t rgb = SDL_SwapLE32(SDL_Swap32(px) >> 8);
            std::memcpy(dst + std::size_t(x) * 3, &rgb, 4);
        }
        return;
    }
    for (int x = 0; x < p.w; ++x) {
        std::uint32_t px;
        std::memcpy(&px, src + std::size_t(x) * 4, 4);
        std::uint32_t rgba = ((px >> p.rShift) & 0xFF) | ((px >> p.gShift) & 0xFF) << 8 |
                             ((px >> p.bShift) & 0xFF) << 16 | alpha;
        if (p.hasAlpha) rgba |= ((px >> p.aShift) & 0xFF) << 24;
        rgba = SDL_SwapLE32(rgba);
        std::memcpy(dst + std::size_t(x) * step, &rgba, 4);
    }
}

// Feeds what is in `z` through, growing `out` when it fills. False when the compressor fails.
bool Pump(z_stream& z, std::vector<unsigned char>& out, int flush) {
    for (;;) {
        if (z.avail_out == 0) {
            std::size_t used = out.size();
            out.resize(used * 2);
            z.next_out = out.data() + used;
            z.avail_out = Capped(out.size() - used);
        }
        int rc = deflate(&z, flush);
        if (rc == Z_STREAM_END) return true;
        if (rc != Z_OK) return false;
        if (flush != Z_FINISH && z.avail_out != 0) return true;
    }
}

// Rows [y0, y1) compressed on their own into a whole IDAT chunk. Every piece but the last ends on a byte
// boundary with an empty stored block (a sync flush) and leaves the stream open, so the pieces' chunks in
// order are one stream; the first carries the stream's header. The trailer's sum is the caller's.
struct Piece {
    int y0 = 0, y1 = 0;
    bool first = false, last = false;
    std::vector<unsigned char> chunk;
    uLong adler = 1;  // of this piece's rows as compressed
    bool ok = false;
};

// One thread's compressor and buffers, kept from piece to piece.
class Compressor {
public:
    Compressor(const Picture& p, bool fast)
        : p_(p), fast_(fast), line_(p.RowBytes() + 1), rows_(p.RowBytes(), std::size_t(p.channels)) {
        // zlib at its fastest level where our own deflate does not reach: a screen's flat areas and repeated
        // edges still shrink well.
        ready_ = fast_ || deflateInit2(&z_, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) == Z_OK;
    }
    ~Compressor() {
        if (ready_ && !fast_) deflateEnd(&z_);
    }
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;
    bool Ready() const { return ready_; }

    void Encode(Piece& piece) {
        if (fast_)
            EncodeFast(piece);
        else
            EncodeZlib(piece);
    }

private:
    // The chunk's length and type go first, then the stream's header in the first piece.
    static void StartChunk(const Piece& piece, std::vector<unsigned char>& chunk) {
        chunk.assign(8, 0);
        if (piece.first) {
            chunk.push_back(0x78);  // deflate with a 32 KiB window, fastest level, no dictionary
            chunk.push_back(0x01);
        }
    }

    void EncodeFast(Piece& piece) {
        // The piece's rows after the one above them, which the reader has already got: the first row copies
        // from it like every other row.
        const std::size_t row = p_.RowBytes();
        const int from = std::max(0, piece.y0 - 1);
        const std::size_t history = std::size_t(piece.y0 - from) * row;
        const std::size_t size = std::size_t(piece.y1 - piece.y0) * row;
        if (rowsIn_.size() < history + size + 1) rowsIn_.resize(history + size + 1);
        // Each row is packed with a byte to spare past its end, which the next row's filter byte overwrites.
        for (int y = from; y < piece.y1; ++y) PackRow(p_, y, rowsIn_.data() + std::size_t(y - from) * row);
        piece.adler = Adler32(static_cast<std::uint32_t>(piece.adler), rowsIn_.data() + history, size);
        StartChunk(piece, piece.chunk);
        rows_.Compress(rowsIn_.data(), history, size, piece.last, piece.chunk);
        SealChunk(piece.chunk, "IDAT");
        piece.ok = true;
    }

    void EncodeZlib(Piece& piece) {
        if (deflateReset(&z_) != Z_OK) return;
        const std::size_t row = p_.RowBytes();
        const std::size_t bound = 10 + deflateBound(&z_, uLong(row * (piece.y1 - piece.y0))) + 64;
        if (out_.size() < bound) out_.resize(bound);
        std::size_t start = 8;  // the chunk's length and type go first
        if (piece.first) {
            out_[start++] = 0x78;
            out_[start++] = 0x01;
        }
        z_.next_out = out_.data() + start;
        z_.avail_out = Capped(out_.size() - start);
        bool fine = true;
        for (int y = piece.y0; y < piece.y1 && fine; ++y) {
            PackRow(p_, y, line_.data());
            piece.adler = adler32(piece.adler, line_.data(), static_cast<uInt>(row));
            z_.next_in = line_.data();
            z_.avail_in = static_cast<uInt>(row);
            fine = Pump(z_, out_, y + 1 < piece.y1 ? Z_NO_FLUSH : piece.last ? Z_FINISH : Z_SYNC_FLUSH);
        }
        if (!fine) return;
        piece.chunk.reserve(out_.size() - z_.avail_out + 4);
        piece.chunk.assign(out_.begin(), out_.end() - z_.avail_out);
        SealChunk(piece.chunk, "IDAT");
        piece.ok = true;
    }

    const Picture& p_;
    bool fast_;
    z_stream z_{};
    bool ready_ = false;
    std::vector<unsigned char> line_, out_, rowsIn_;
    RowDeflater rows_;
};
// The surface as read, converted first when its layout is not 8 bits a channel in 32-bit pixels.
class Source {
public:
    explicit Source(SDL_Surface* surface) : surface_(surface) {
        if (!ReadableAsIs(*surface->format)) {
            converted_ = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
            surface_ = converted_;
        }
        if (surface_ && SDL_MUSTLOCK(surface_)) locked_ = SDL_LockSurface(surface_) == 0;
    }
    ~Source() {
        if (locked_) SDL_UnlockSurface(surface_);
        if (converted_) SDL_FreeSurface(converted_);
    }
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;
    SDL_Surface* get() const { return surface_ && (locked_ || !SDL_MUSTLOCK(surface_)) ? surface_ : nullptr; }

private:
    SDL_Surface* surface_;
    SDL_Surface* converted_ = nullptr;
    bool locked_ = false;
};

}  // namespace

bool EncodePng(SDL_Surface* surface, const PngSink& sink, const PngOptions& options) {
    if (!surface || surface->w <= 0 || surface->h <= 0) return Fail("no picture to write");
    Source source(surface);
    SDL_Surface* s = source.get();
    if (!s) return false;  // SDL said why
    const SDL_PixelFormat& f = *s->format;
    Picture p{.pixels = static_cast<const unsigned char*>(s->pixels),
              .pitch = s->pitch,
              .w = s->w,
              .h = s->h,
              .rShift = f.Rshift,
              .gShift = f.Gshift,
              .bShift = f.Bshift,
              .aShift = f.Ashift};
    p.hasAlpha = !options.opaque && f.Amask != 0 && AnyTranslucent(p);
    p.channels = p.hasAlpha ? 4 : 3;

    // Pieces of rows, taken in turn by the threads as each finishes its last, so a busy part of the screen
    // does not hold the others up.
    const int rows = std::clamp(
        options.pieceRows > 0 ? options.pieceRows : static_cast<int>(kPieceBytes / p.RowBytes()), 1, p.h);
    std::vector<Piece> pieces(static_cast<std::size_t>((p.h + rows - 1) / rows));
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        pieces[i].y0 = static_cast<int>(i) * rows;
        pieces[i].y1 = std::min(p.h, pieces[i].y0 + rows);
        pieces[i].first = i == 0;
        pieces[i].last = i + 1 == pieces.size();
    }
    int threads = options.threads > 0
                      ? options.threads
                      : static_cast<int>(std::min(UsableProcessors(), static_cast<unsigned>(kMaxThreads)));
    threads = std::min(threads, static_cast<int>(pieces.size()));

    std::atomic<std::size_t> next{0};
    const bool fast = !options.zlib && RowDeflater::Covers(p.RowBytes(), std::size_t(p.channels));
    auto work = [&p, &pieces, &next, fast] {
        try {
            Compressor c(p, fast);
            if (!c.Ready()) return;  // the others take its share
            for (std::size_t i; (i = next.fetch_add(1)) < pieces.size();) c.Encode(pieces[i]);
        } catch (const std::bad_alloc&) {
            // The pieces it held are left undone, and the whole is reported as not compressed.
        }
    };
    std::vector<std::thread> helpers;
    for (int i = 1; i < threads; ++i) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // fewer hands, same work
        }
    }
    work();
    for (std::thread& t : helpers) t.join();

    uLong adler = 1;
    for (const Piece& piece : pieces) {
        if (!piece.ok) return Fail("the picture could not be compressed");
        adler = adler32_combine(adler, piece.adler, z_off_t(p.RowBytes() * (piece.y1 - piece.y0)));
    }

    std::vector<unsigned char> head = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<unsigned char> header(8 + 13);
    PutBE32(header.data() + 8, std::uint32_t(p.w));
    PutBE32(header.data() + 12, std::uint32_t(p.h));
    // 8 bits a channel, RGBA or RGB, deflate, adaptive filters, not interlaced.
    const unsigned char kinds[] = {8, static_cast<unsigned char>(p.hasAlpha ? 6 : 2), 0, 0, 0};
    std::memcpy(header.data() + 16, kinds, sizeof kinds);
    SealChunk(header, "IHDR");
    head.insert(head.end(), header.begin(), header.end());

    // The stream's trailer in a chunk of its own, then the end.
    std::vector<unsigned char> tail(8 + 4);
    PutBE32(tail.data() + 8, static_cast<std::uint32_t>(adler));
    SealChunk(tail, "IDAT");
    std::vector<unsigned char> end(8);
    SealChunk(end, "IEND");
    tail.insert(tail.end(), end.begin(), end.end());

    if (!sink(head.data(), head.size())) return false;
    for (const Piece& piece : pieces)
        if (!sink(piece.chunk.data(), piece.chunk.size())) return false;
    return sink(tail.data(), tail.size());
}

bool WritePng(SDL_Surface* surface, const std::string& path, const PngOptions& options) {
    // Written aside and renamed, so a failed write leaves neither a half picture nor a damaged older one.
    const std::string aside = path + ".part";
    SDL_RWops* rw = SDL_RWFromFile(aside.c_str(), "wb");
    if (!rw) return false;
    bool writeFailed = false;
    bool encoded = EncodePng(
        surface,
        [&](const unsigned char* data, std::size_t size) {
            writeFailed = SDL_RWwrite(rw, data, 1, size) != size;
            return !writeFailed;
        },
        options);
    writeFailed = SDL_RWclose(rw) != 0 || writeFailed;
    if (encoded && !writeFailed && std::rename(aside.c_str(), path.c_str()) == 0) return true;
    std::remove(aside.c_str());
    if (writeFailed) return Fail("the picture could not be written (is the disk full?)");
    if (encoded) return Fail("the picture could not be put in place");
    return false;  // the encoder said why
}

}  // namespace engine::detail
