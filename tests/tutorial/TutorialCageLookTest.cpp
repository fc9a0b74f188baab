// The cage Mang Tonyo hands over stands on a solid panel: the ring's roosters behind it do not show through.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "support/Headless.h"
#include "support/RoostBinary.h"

namespace roost::test {
namespace {

#ifdef ROOST_BINARY
// Walks the tutorial to the step that shows the cage and takes a 1280x720 picture of it.
std::string CagePicture(const TempDir& dir) {
    std::string script = "seed 42\npref set FirstCounter int 0\nload Game\nframes 2\n";
    auto next = [&script](int times) {
        for (int i = 0; i < times; ++i) script += "click NextButton\nwait 0.6\n";
    };
    next(6);
    script += "click BlueButton\nwait 0.6\n";
    next(3);
    script += "click StartButton\nwait 65\n";
    next(3);
    script += "expect active HawlaPanel yes\nscreenshot cage.png\n";
    const std::string path = (dir.path() / "cage.roost").string();
    std::ofstream(path) << script;
    std::string picture = (dir.path() / "cage.png").string();
    std::string command = std::string("cd ") + dir.str() + " && " + ROOST_BINARY +
                          " --headless --size 1280x720" + " --data-dir " + dir.str() + "/data --script " +
                          path + " > run.txt 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << "see " << dir.str() << "/run.txt";
    return picture;
}

TEST(TutorialCageLook, TheRoosterBehindThePanelDoesNotShowThrough) {
    TempDir dir;
    SDL_Surface* loaded = IMG_Load(CagePicture(dir).c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // The panel's band right of the cage, over the standing rooster: one flat colour.
    std::array<int, 3> low{255, 255, 255}, high{0, 0, 0};
    for (int y = 356; y < 620; y += 2)
        for (int x = 816; x < 850; x += 2) {
            const auto* px = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
            for (int c = 0; c < 3; ++c) {
                low[c] = std::min(low[c], static_cast<int>(px[c]));
                high[c] = std::max(high[c], static_cast<int>(px[c]));
            }
        }
    for (int c = 0; c < 3; ++c) EXPECT_LE(high[c] - low[c], 2) << "channel " << c;
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
}
#endif

}  // namespace
}  // namespace roost::test
