// Screenshots are written by our own fast PNG writer: what it writes must read back pixel for pixel.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/detail/PngWriter.h"
#include "support/Headless.h"

namespace {

using roost::test::TempDir;

enum class See { Opaque, LastPixelOnly, Mixed };

// What the rows hold, each a case that breaks encoders in its own way.
enum class Fill {
    Mixed,      // flat, ramped and noisy rows by turns
    Flat,       // one colour: copies far longer than the longest one deflate has
    Noise,      // nothing repeats: every byte a literal, or stored as it is
    Gradient,   // every pixel a little off its neighbours
    SameRows,   // noise, but every row is the one above it again
    Returning,  // noise whose rows come back 12 rows later, a little further than a copy may reach at 997
                // wide
    Skewed,     // a few byte values very common, many rare: codes that want to be longer than 15 bits
};

// The byte at `i` of a stream whose values 0..24 are as common as the Fibonacci numbers say (1, 1, 2, 3, 5,
// ...), in an order that seldom repeats: 196416 bytes, so 66 rows 997 pixels wide hold all of it once.
constexpr int kSkewedRows = 66;
Uint8 SkewedByte(Uint32 i) {
    static const std::vector<Uint8> bytes = [] {
        std::vector<Uint8> b;
        Uint32 f0 = 1, f1 = 1;
        for (Uint8 v = 0; v < 25; ++v) {
            b.insert(b.end(), f0, v);
            const Uint32 next = f0 + f1;
            f0 = f1;
            f1 = next;
        }
        Uint32 r = 99;
        for (std::size_t k = b.size() - 1; k > 0; --k) {
            r = r * 1664525u + 1013904223u;
            std::swap(b[k], b[(r >> 8) % (k + 1)]);
        }
        return b;
    }();
    return i < bytes.size() ? bytes[i] : 24;
}

SDL_Surface* Pattern(int w, int h, Uint32 format, See see, Fill fill = Fill::Mixed) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, SDL_BITSPERPIXEL(format), format);
    if (!s) return nullptr;
    Uint32 noise = 12345;
    for (int y = 0; y < h; ++y) {
        if (fill == Fill::SameRows) noise = 12345;
        if (fill == Fill::Returning) noise = 12345 + Uint32(y % 12);
        for (int x = 0; x < w; ++x) {
            noise = noise * 1664525u + 1013904223u;
            Uint8 a = 255;
            if (see == See::Mixed && y % 3 != 0) a = Uint8(x * 7 + y);
            if (see == See::LastPixelOnly && x == w - 1 && y == h - 1) a = 128;
            const Uint8 n[4] = {Uint8(noise >> 8), Uint8(noise >> 16), Uint8(noise >> 24),
                                see == See::Mixed ? Uint8(noise) : a};
            Uint32 px = 0;
            const Uint32 at = Uint32((y % kSkewedRows) * w + x) * 3;  // in a piece of kSkewedRows RGB rows
            switch (fill) {
                case Fill::Mixed:
                    px = y % 4 == 1 ? SDL_MapRGBA(s->format, n[0], n[1], n[2], n[3])
                                    : SDL_MapRGBA(s->format, Uint8(x), Uint8(y * 3), Uint8(x ^ y), a);
                    break;
                case Fill::Flat:
                    px = SDL_MapRGBA(s->format, 200, 120, 40, a);
                    break;
                case Fill::Noise:
                case Fill::SameRows:
                case Fill::Returning:
                    px = SDL_MapRGBA(s->format, n[0], n[1], n[2], n[3]);
                    break;
                case Fill::Gradient:
                    px =
                        SDL_MapRGBA(s->format, Uint8(x * 255 / w), Uint8(y * 255 / h), Uint8((x + y) / 3), a);
                    break;
                case Fill::Skewed:
                    px = SDL_MapRGBA(s->format, SkewedByte(at), SkewedByte(at + 1), SkewedByte(at + 2), a);
                    break;
            }
            std::memcpy(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel, &px,
                        s->format->BytesPerPixel);
        }
    }
    return s;
}

int DifferingRows(SDL_Surface* want, SDL_Surface* got) {
    SDL_Surface* a = SDL_ConvertSurfaceFormat(want, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_Surface* b = SDL_ConvertSurfaceFormat(got, SDL_PIXELFORMAT_RGBA32, 0);
    int differing = 0;
    for (int y = 0; y < a->h; ++y)
        differing += std::memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch,
                                 static_cast<Uint8*>(b->pixels) + y * b->pitch, std::size_t(a->w) * 4) != 0;
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    return differing;
}

// Walks the chunks, checking each one's sum, and inflates the joined image data, which checks the stream's
// own sum (some readers skip both). Returns the inflated size, or -1 when anything is wrong.
long CheckedImageBytes(const std::vector<unsigned char>& file) {
    auto be32 = [&file](std::size_t at) {
        return Uint32(file[at]) << 24 | Uint32(file[at + 1]) << 16 | Uint32(file[at + 2]) << 8 | file[at + 3];
    };
    std::vector<unsigned char> data;
    std::size_t at = 8;
    bool ended = false;
    while (!ended && at + 12 <= file.size()) {
        std::size_t size = be32(at);
        if (at + 12 + size > file.size()) return -1;
        if (crc32(0L, file.data() + at + 4, static_cast<uInt>(size + 4)) != be32(at + 8 + size)) return -1;
        if (std::memcmp(file.data() + at + 4, "IDAT", 4) == 0)
            data.insert(data.end(), file.begin() + long(at + 8), file.begin() + long(at + 8 + size));
        ended = std::memcmp(file.data() + at + 4, "IEND", 4) == 0;
        at += 12 + size;
    }
    if (!ended || at != file.size()) return -1;
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return -1;
    std::vector<unsigned char> out(1 << 16);
    z.next_in = data.data();
    z.avail_in = static_cast<uInt>(data.size());
    long total = 0;
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = out.data();
        z.avail_out = static_cast<uInt>(out.size());
        rc = inflate(&z, Z_NO_FLUSH);
        total += long(out.size() - z.avail_out);
    }
    inflateEnd(&z);
    return rc == Z_STREAM_END && z.avail_in == 0 ? total : -1;
}

TEST(PngWriter, WhatItWritesReadsBackExactly) {
    // Pieces of rows are compressed apart, on several threads, and joined: odd sizes, a single row, pieces
    // that do not divide the height, more threads than pieces; opaque pictures are written without their
    // alpha, and so is a frame of the screen, whose alpha is nothing anyone sees. Every kind of row goes
    // through our own deflate, and some through zlib too.
    constexpr Uint32 kArgb = SDL_PIXELFORMAT_ARGB8888;
    struct Case {
        int w, h, threads, pieceRows;
        Uint32 format;
        See see;
        Fill fill = Fill::Mixed;
        bool frame = false, zlib = false;
    } cases[] = {
        {1, 1, 0, 0, kArgb, See::Mixed},
        {1, 1, 0, 0, kArgb, See::Opaque},
        {1, 40, 3, 7, kArgb, See::Opaque, Fill::Noise},
        {1, 40, 3, 7, kArgb, See::Mixed, Fill::Gradient},
        {2, 33, 2, 4, kArgb, See::Opaque, Fill::Flat},
        {2, 33, 2, 4, kArgb, See::Mixed, Fill::Noise},
        {3, 17, 2, 5, kArgb, See::Opaque, Fill::SameRows},
        {3, 17, 2, 5, kArgb, See::Mixed, Fill::Flat},
        {333, 7, 3, 3, kArgb, See::Mixed},
        {64, 65, 0, 0, kArgb, See::Mixed},
        {1281, 37, 5, 8, kArgb, See::Opaque},
        {1281, 37, 5, 8, kArgb, See::Opaque, Fill::Mixed, false, true},
        {257, 1, 4, 4, kArgb, See::Opaque},
        {641, 1, 1, 0, kArgb, See::Opaque, Fill::Flat},
        {31, 9, 2, 2, kArgb, See::LastPixelOnly},
        {1280, 720, 0, 0, kArgb, See::Opaque},
        {1280, 720, 0, 0, kArgb, See::Opaque, Fill::Mixed, false, true},
        {997, 61, 3, 9, kArgb, See::Opaque, Fill::Flat},
        {997, 61, 3, 9, kArgb, See::Mixed, Fill::Flat},
        {997, 61, 3, 9, kArgb, See::Opaque, Fill::Noise},
        {997, 61, 3, 9, kArgb, See::Mixed, Fill::Noise},
        {997, 61, 2, 0, kArgb, See::Opaque, Fill::Noise},  // stored pieces over 64 KiB: two blocks each
        {997, 61, 3, 9, kArgb, See::Opaque, Fill::Gradient},
        {997, 61, 3, 9, kArgb, See::Opaque, Fill::SameRows},
        {997, 61, 3, 9, kArgb, See::Mixed, Fill::SameRows},
        {997, 61, 1, 61, kArgb, See::Opaque, Fill::Returning},
        {997, 70, 2, kSkewedRows, kArgb, See::Opaque, Fill::Skewed},
        {45, 13, 2, 5, SDL_PIXELFORMAT_RGBA32, See::Mixed},
        {45, 13, 2, 5, SDL_PIXELFORMAT_RGB888, See::Opaque},
        {45, 13, 2, 5, SDL_PIXELFORMAT_RGB565, See::Opaque},
        {45, 13, 2, 5, kArgb, See::Mixed, Fill::Mixed, true},
        // Rows too long for our deflate's reach back to the row above: zlib takes them.
        {11000, 3, 2, 1, kArgb, See::Opaque, Fill::Gradient},
        {8200, 3, 2, 1, kArgb, See::Mixed, Fill::SameRows},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " on " + std::to_string(c.threads) +
                     " threads in pieces of " + std::to_string(c.pieceRows) + " rows, " +
                     SDL_GetPixelFormatName(c.format) + ", see-through " +
                     std::to_string(static_cast<int>(c.see)) + ", rows of kind " +
                     std::to_string(static_cast<int>(c.fill)) + (c.frame ? ", a frame" : "") +
                     (c.zlib ? ", by zlib" : ""));
        SDL_Surface* s = Pattern(c.w, c.h, c.format, c.see, c.fill);
        ASSERT_TRUE(s);
        std::vector<unsigned char> file;
        ASSERT_TRUE(engine::detail::EncodePng(
            s,
            [&file](const unsigned char* data, std::size_t size) {
                file.insert(file.end(), data, data + size);
                return true;
            },
            {.opaque = c.frame, .threads = c.threads, .pieceRows = c.pieceRows, .zlib = c.zlib}))
            << SDL_GetError();
        ASSERT_GT(file.size(), 33u);
        const long rowBytes = 1 + long(c.w) * (file[25] == 6 ? 4 : 3);  // RGBA or RGB, as the header says
        EXPECT_EQ(CheckedImageBytes(file), rowBytes * c.h);
        SDL_Surface* back = IMG_Load_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1);
        ASSERT_TRUE(back) << IMG_GetError();
        EXPECT_EQ(back->w, c.w);
        EXPECT_EQ(back->h, c.h);
        if (back->w == c.w && back->h == c.h) {
            // What a frame shows: its colours, opaque.
            SDL_Surface* seen = c.frame ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB888, 0) : s;
            EXPECT_EQ(DifferingRows(seen, back), 0);
            if (seen != s) SDL_FreeSurface(seen);
        }
        SDL_FreeSurface(back);
        SDL_FreeSurface(s);
    }
}

TEST(PngWriter, ScreenRowsShrinkAndNoiseGrowsByNoMoreThanItsBlockHeaders) {
    // Flat areas and rows that repeat the one above are what a screen is made of; noise cannot shrink, and
    // must not swell into Huffman codes longer than its bytes.
    struct Case {
        Fill fill;
        double most;  // of the rows' own bytes
    } cases[] = {{Fill::Flat, 0.01}, {Fill::SameRows, 0.05}, {Fill::Noise, 1.002}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.fill));
        SDL_Surface* s = Pattern(640, 200, SDL_PIXELFORMAT_ARGB8888, See::Opaque, c.fill);
        ASSERT_TRUE(s);
        std::size_t size = 0;
        ASSERT_TRUE(engine::detail::EncodePng(s, [&size](const unsigned char*, std::size_t n) {
            size += n;
            return true;
        }));
        EXPECT_LE(double(size), c.most * (640 * 3 + 1) * 200 + 200);
        SDL_FreeSurface(s);
    }
}

TEST(PngWriter, TheFileIsTheSameHoweverManyThreadsShareTheWork) {
    // Each piece starts its compressor afresh: a thread that carried one piece's history into the next one it
    // took would write matches into rows the reader has not got at that point.
    SDL_Surface* s = Pattern(640, 360, SDL_PIXELFORMAT_ARGB8888, See::Opaque);
    ASSERT_TRUE(s);
    auto encode = [s](int threads) {
        std::vector<unsigned char> file;
        EXPECT_TRUE(engine::detail::EncodePng(s,
                                              [&file](const unsigned char* data, std::size_t size) {
                                                  file.insert(file.end(), data, data + size);
                                                  return true;
                                              },
                                              {.threads = threads, .pieceRows = 16}));
        return file;
    };
    const std::vector<unsigned char> alone = encode(1);
    for (int threads : {2, 3, 8}) EXPECT_TRUE(encode(threads) == alone) << threads << " threads";
    SDL_FreeSurface(s);
}

TEST(PngWriter, AFailedWriteSaysSoAndLeavesNoFile) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(s);
    TempDir dir;
    auto missing = dir.path() / "no-such-folder" / "shot.png";
    SDL_ClearError();
    EXPECT_FALSE(engine::detail::WritePng(s, missing.string()));
    EXPECT_STRNE(SDL_GetError(), "");
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));

    // A write that stops half way (a full disk) is a failure too, not a short file called a success.
    int pieces = 0;
    EXPECT_FALSE(engine::detail::EncodePng(
        s, [&pieces](const unsigned char*, std::size_t) { return ++pieces < 2; }, {.pieceRows = 2}));

    // What is written lands under the asked name, and nothing is left beside it.
    auto shot = dir.path() / "shot.png";
    ASSERT_TRUE(engine::detail::WritePng(s, shot.string())) << SDL_GetError();
    SDL_Surface* back = IMG_Load(shot.string().c_str());
    EXPECT_TRUE(back) << IMG_GetError();
    SDL_FreeSurface(back);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    SDL_FreeSurface(s);
}

}  // namespace
