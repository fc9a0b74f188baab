// The picture library, loaded when first asked for: a picture rasterises through it from any thread, and a
// library that is not there (or lacks the rasteriser) is a reason to log, never a crash.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "engine/detail/ImageLib.h"

namespace {

using engine::detail::ImageLib;

// Red left half, blue right half.
constexpr const char* kFlag =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 20 10"><rect width="10" height="10" fill="#ff0000"/>)"
    R"(<rect x="10" width="10" height="10" fill="#0000ff"/></svg>)";

// The picture at w x h through `lib`, or why not.
struct Drawn {
    int w = 0, h = 0;
    Uint8 left[3] = {}, right[3] = {};
    std::string error;
};
Drawn Draw(ImageLib& lib, int w, int h) {
    Drawn d;
    SDL_RWops* rw = SDL_RWFromConstMem(kFlag, static_cast<int>(std::strlen(kFlag)));
    SDL_Surface* raw = rw ? lib.LoadSizedSVG(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
    SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(raw);
    if (!s) {
        d.error = SDL_GetError();
        return d;
    }
    d.w = s->w, d.h = s->h;
    const auto* row = static_cast<const Uint8*>(s->pixels) + (s->h / 2) * s->pitch;
    std::memcpy(d.left, row + 4 * (s->w / 4), 3);
    std::memcpy(d.right, row + 4 * (3 * s->w / 4), 3);
    SDL_FreeSurface(s);
    return d;
}

TEST(ImageLibTest, TheGamesBindingRasterisesAPictureAtTheAskedSize) {
    ASSERT_TRUE(ImageLib::Preload()) << ImageLib::Shared().Error();
    EXPECT_EQ(ImageLib::Shared().Error(), "");
    Drawn d = Draw(ImageLib::Shared(), 40, 20);
    ASSERT_EQ(d.error, "");
    EXPECT_EQ(d.w, 40);
    EXPECT_EQ(d.h, 20);
    EXPECT_EQ((std::vector<int>{d.left[0], d.left[1], d.left[2]}), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ((std::vector<int>{d.right[0], d.right[1], d.right[2]}), (std::vector<int>{0, 0, 255}));
}

// Threads that all ask for the first picture at once share one load, and each gets its picture.
TEST(ImageLibTest, ThreadsAskingAtOnceEachGetTheirPicture) {
    ImageLib lib({"libSDL2_image-2.0.so.0"});
    std::vector<Drawn> drawn(6);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < drawn.size(); ++i)
        threads.emplace_back([&, i] {
            drawn[i] = Draw(lib, 20 + 2 * static_cast<int>(i), 10 + static_cast<int>(i));
            SDL_TLSCleanup();
        });
    for (auto& t : threads) t.join();
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ(drawn[i].error, "") << i;
        EXPECT_EQ(drawn[i].w, 20 + 2 * static_cast<int>(i)) << i;
        EXPECT_EQ(drawn[i].left[0], 255) << i;
    }
}

// No library under any of the names, or one without the rasteriser: no picture, the reason said, and
// asking again gives the same answer without trying anew.
TEST(ImageLibTest, AMissingLibraryOrFunctionIsReportedNotACrash) {
    struct Case {
        std::vector<std::string> names;
        const char* said;
    };
    const Case cases[] = {
        {{"libroost-no-such-picture-library.so.0", "no-such-either.so"}, "SDL_image could not be loaded ("},
        {{}, "SDL_image could not be loaded (no name to try)"},
        // A library that is there but is another one.
        {{"libroost-no-such-picture-library.so.0", "libSDL2_ttf-2.0.so.0"},
         "SDL_image lacks IMG_LoadSizedSVG_RW"},
    };
    for (const Case& c : cases) {
        ImageLib lib(c.names);
        EXPECT_FALSE(lib.Load()) << c.said;
        EXPECT_NE(lib.Error().find(c.said), std::string::npos) << lib.Error();
        EXPECT_NE(lib.Error().find("pictures are not drawn"), std::string::npos) << lib.Error();
        for (int attempt = 0; attempt < 2; ++attempt) {
            Drawn d = Draw(lib, 40, 20);
            EXPECT_EQ(d.w, 0);
            EXPECT_EQ(d.error, lib.Error());
        }
    }
}

}  // namespace
