// Screenshots are written by our own fast PNG writer: what it writes must read back pixel for pixel.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "engine/detail/PngWriter.h"
#include "support/Headless.h"

namespace {

using roost::test::TempDir;

TEST(PngWriter, WhatItWritesReadsBackExactly) {
    // Every kind of row: flat, a ramp in every channel, noise, and see-through pixels; odd sizes.
    for (auto [w, h] : {std::pair{1, 1}, {333, 7}, {64, 65}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_TRUE(s);
        Uint32 noise = 12345;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                noise = noise * 1664525u + 1013904223u;
                Uint8 a = y % 3 == 0 ? 255 : Uint8(x * 7 + y);
                Uint32 px =
                    y % 4 == 1 ? noise : SDL_MapRGBA(s->format, Uint8(x), Uint8(y * 3), Uint8(x ^ y), a);
                static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = px;
            }
        TempDir dir;
        std::string png = (dir.path() / "shot.png").string();
        ASSERT_TRUE(engine::detail::WritePng(s, png)) << SDL_GetError();
        SDL_Surface* back = IMG_Load(png.c_str());
        ASSERT_TRUE(back) << IMG_GetError();
        SDL_Surface* a = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_Surface* b = SDL_ConvertSurfaceFormat(back, SDL_PIXELFORMAT_RGBA32, 0);
        ASSERT_EQ(b->w, w);
        ASSERT_EQ(b->h, h);
        int differing = 0;
        for (int y = 0; y < h; ++y)
            differing += std::memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch,
                                     static_cast<Uint8*>(b->pixels) + y * b->pitch, std::size_t(w) * 4) != 0;
        EXPECT_EQ(differing, 0);
        for (SDL_Surface* f : {s, back, a, b}) SDL_FreeSurface(f);
    }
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
    SDL_FreeSurface(s);
}

}  // namespace
