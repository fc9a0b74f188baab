// The pictures of the first screens made ahead while SDL starts: the picture cache takes them instead of
// making them again, pixel for pixel the same, and the list they come from is outside input.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/detail/PictureWarmup.h"
#include "engine/detail/SvgCache.h"
#include "support/Headless.h"

namespace {

using namespace engine;
using detail::FirstScreenPicture;
using detail::PictureAsked;
using detail::PictureWarmup;
using detail::SvgCache;
using roost::test::TempDir;

std::string Shipped(const std::string& relative) {
    auto root = FindAssetRoot();
    return root ? *root + "/" + relative : relative;
}

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A gate the warm-up's worker stops at before it starts a picture, until the test lets it on.
struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    int started = 0;
    bool open = false;
    void Arrive() {
        std::unique_lock lock(mutex);
        ++started;
        changed.notify_all();
        changed.wait(lock, [&] { return open; });
    }
    void WaitStarted(int n) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return started >= n; });
    }
    void Open() {
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }
};

class PictureWarmupTest : public ::testing::Test {
protected:
    PictureWarmupTest() : target(640, 360) {}
    // The texture's pixels, copied unblended onto the target.
    std::vector<Uint8> Pixels(const detail::CachedTexture* t) {
        SDL_SetRenderDrawColor(target.Sdl(), 0, 0, 0, 0);
        SDL_RenderClear(target.Sdl());
        if (!t) return {};
        SDL_SetTextureBlendMode(t->texture, SDL_BLENDMODE_NONE);
        SDL_Rect where{0, 0, t->w, t->h};
        SDL_RenderCopy(target.Sdl(), t->texture, nullptr, &where);
        SDL_Surface* s = target.Surface();
        const auto* p = static_cast<const Uint8*>(s->pixels);
        return {p, p + static_cast<std::size_t>(s->pitch) * s->h};
    }

    TempDir dir;
    Log log;
    OffscreenTarget target;
};

TEST_F(PictureWarmupTest, TheCacheTakesTheWarmupsRasterAndItIsTheOneItWouldMakeItself) {
    // A picture large enough to be cut into bands, mirrored, and a small one.
    const PictureAsked large{Shipped("sprites/loading_1.svg"), 640, 360, true};
    const PictureAsked small{Shipped("sprites/icon_exit.svg"), 60, 60, false};
    ASSERT_GT(SvgCache::Bands(large.w, large.h), 1);

    SvgCache own(target.Sdl(), log);
    own.BeginFrame();
    const std::vector<Uint8> wantLarge = Pixels(own.Get(large.path, 640, 360, true));
    const std::vector<Uint8> wantSmall = Pixels(own.Get(small.path, 60, 60));
    ASSERT_EQ(own.Rasterised(), 2u);

    const std::string disk = (dir.path() / "pictures").string();
    std::filesystem::create_directories(disk);
    auto warmup = std::make_shared<PictureWarmup>(std::vector<FirstScreenPicture>{{small}, {large}}, disk, 4);
    SvgCache cache(target.Sdl(), log);
    cache.SetDiskCache(disk);
    // Both made before they are asked for, as while SDL starts (one not yet started is the cache's own).
    while (warmup->Made() < 2) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    cache.AdoptWarmup(warmup);
    cache.RecordMade(true);
    cache.BeginFrame();
    EXPECT_EQ(Pixels(cache.Get(large.path, 640, 360, true)), wantLarge);
    EXPECT_EQ(warmup->Taken(), 1u);
    // Asked for in a frame's batch, on the batch's threads.
    cache.CollectMisses(true);
    cache.BeginFrame();
    EXPECT_FALSE(cache.Get(small.path, 60, 60));
    EXPECT_TRUE(cache.ResolveMisses());
    cache.CollectMisses(false);
    EXPECT_EQ(Pixels(cache.Get(small.path, 60, 60)), wantSmall);

    EXPECT_EQ(warmup->Taken(), 2u);
    EXPECT_EQ(cache.Rasterised(), 2u);  // the warm-up's count for them, once each
    EXPECT_EQ(cache.Made(), (std::vector<PictureAsked>{large, small}));
    cache.DropWarmup();
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

TEST_F(PictureWarmupTest, APictureAskedForWhileBeingMadeIsWaitedForAndOneNotStartedIsMadeByTheCache) {
    const PictureAsked first{Shipped("sprites/loading_2.svg"), 640, 360, false};
    const PictureAsked second{Shipped("sprites/icon_info.svg"), 60, 60, false};
    const PictureAsked neverAsked{Shipped("sprites/logo.svg"), 200, 75, false};
    Gate gate;
    // One worker: it stops at the gate on the largest, so the others wait their turn.
    auto warmup =
        std::make_shared<PictureWarmup>(std::vector<FirstScreenPicture>{{second}, {first}, {neverAsked}}, "",
                                        1, [&](const PictureAsked&) { gate.Arrive(); });
    gate.WaitStarted(1);
    SvgCache cache(target.Sdl(), log);
    cache.AdoptWarmup(warmup);
    cache.BeginFrame();
    // Not started yet: the cache makes it, and the warm-up leaves it.
    ASSERT_TRUE(cache.Get(second.path, 60, 60));
    EXPECT_EQ(cache.Rasterised(), 1u);
    // In progress: waited for, until the worker goes on.
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        gate.Open();
    });
    ASSERT_TRUE(cache.Get(first.path, 640, 360));
    opener.join();
    EXPECT_EQ(cache.Rasterised(), 2u);
    EXPECT_EQ(warmup->Taken(), 1u);
    // What was never asked for goes with the warm-up (the sanitiser sees anything kept).
    cache.DropWarmup();
    EXPECT_LE(warmup->Made(), 2u);  // the largest, and perhaps the one never asked for; never the second
}

TEST_F(PictureWarmupTest, APictureTheLastRunDidNotDrawIsReadBackOrGuessedAtButNeverWaitedFor) {
    const PictureAsked aged{Shipped("sprites/loading_3.svg"), 320, 180, false};
    const std::string disk = (dir.path() / "pictures").string();
    std::filesystem::create_directories(disk);
    {
        // Not on disk: rasterised once the rest is made; a frame asking meanwhile makes it itself at once.
        std::mutex mutex;
        std::condition_variable changed;
        int starts = 0;
        bool open = false;
        auto warmup = std::make_shared<PictureWarmup>(std::vector<FirstScreenPicture>{{aged, 1}}, disk, 2,
                                                      [&](const PictureAsked&) {
                                                          std::unique_lock lock(mutex);
                                                          ++starts;
                                                          changed.notify_all();
                                                          // The second start is the guess: held until the
                                                          // frame has made the picture.
                                                          if (starts == 2)
                                                              changed.wait(lock, [&] { return open; });
                                                      });
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return starts == 2; });
        }
        SvgCache cache(target.Sdl(), log);
        cache.SetDiskCache(disk);
        cache.AdoptWarmup(warmup);
        cache.BeginFrame();
        ASSERT_TRUE(cache.Get(aged.path, 320, 180));
        EXPECT_EQ(cache.Rasterised(), 1u);
        EXPECT_EQ(warmup->Taken(), 0u);
        {
            std::lock_guard lock(mutex);
            open = true;
            changed.notify_all();
        }
        cache.DropWarmup();
    }
    {
        // On disk now: read back ahead.
        auto warmup = std::make_shared<PictureWarmup>(std::vector<FirstScreenPicture>{{aged, 1}}, disk, 2);
        while (warmup->Made() < 1) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        SvgCache cache(target.Sdl(), log);
        cache.SetDiskCache(disk);
        cache.AdoptWarmup(warmup);
        cache.BeginFrame();
        ASSERT_TRUE(cache.Get(aged.path, 320, 180));
        EXPECT_EQ(warmup->Taken(), 1u);
        EXPECT_EQ(cache.ReadFromDisk(), 1u);
        EXPECT_EQ(cache.Rasterised(), 0u);
    }
    // A guess finished in time is taken like any other.
    const PictureAsked other{aged.path, 300, 169, false};
    auto warmup = std::make_shared<PictureWarmup>(std::vector<FirstScreenPicture>{{other, 3}}, disk, 2);
    while (warmup->Made() < 1) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    SvgCache cache(target.Sdl(), log);
    cache.AdoptWarmup(warmup);
    cache.BeginFrame();
    ASSERT_TRUE(cache.Get(other.path, 300, 169));
    EXPECT_EQ(warmup->Taken(), 1u);
    EXPECT_EQ(cache.Rasterised(), 1u);
}

// --- the list ---------------------------------------------------------------------------------------------

TEST_F(PictureWarmupTest, TheListRoundTripsAgesWhatWasNotDrawnAndIsNotRewrittenWhenTheSame) {
    const std::string root = (dir.path() / "assets").string();
    const PictureAsked bg{root + "/sprites/menu_bg.svg", 1680, 720, false};
    const PictureAsked flag{root + "/sprites/flag.svg", 40, 20, true};
    const PictureAsked art{root + "/sprites/art_2.svg", 1280, 720, false};
    const std::string file = (dir.path() / detail::FirstScreensName("LoadingScene", 1280, 720)).string();
    EXPECT_EQ(detail::FirstScreensName("Load ing/../x", 960, 720), "first-screens-Load_ing____x-960x720.txt");

    std::vector<FirstScreenPicture> last{{art, 0}, {flag, detail::kMaxFirstScreenAge}};
    // Drawn this run: the background and the flag; the art was not, and ages.
    std::vector<FirstScreenPicture> next = detail::NextFirstScreens({bg, flag, bg}, last);
    EXPECT_EQ(next, (std::vector<FirstScreenPicture>{{bg, 0}, {flag, 0}, {art, 1}}));
    ASSERT_TRUE(detail::WriteFirstScreens(file, detail::FirstScreensText(next, root)));
    auto read = detail::ReadFirstScreens(file, root, log);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, next);
    EXPECT_TRUE(log.Lines().empty());

    // Past the oldest age a picture leaves the list.
    EXPECT_EQ(detail::NextFirstScreens({}, {{art, detail::kMaxFirstScreenAge}}).size(), 0u);
    // Never longer than the bound.
    std::vector<PictureAsked> many;
    for (int i = 1; i <= 100; ++i) many.push_back({root + "/sprites/a.svg", i, i, false});
    EXPECT_EQ(detail::NextFirstScreens(many, {}).size(), detail::kMaxFirstScreenPictures);

    // The same list again: the file is left as it is (the same file, not one renamed over it).
    struct stat before {
    }, after{};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    ASSERT_TRUE(detail::WriteFirstScreens(file, detail::FirstScreensText(next, root)));
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(before.st_ino, after.st_ino);
    // A picture outside the assets is never written down.
    EXPECT_EQ(detail::FirstScreensText({{{"/etc/x.svg", 10, 10, false}, 0}}, root),
              "roost first screens 1\n");
    // Nothing to read is no list, and nothing said.
    EXPECT_FALSE(detail::ReadFirstScreens((dir.path() / "none.txt").string(), root, log));
    EXPECT_TRUE(log.Lines().empty());
    // A list that cannot be written says so (a folder in its place).
    std::filesystem::create_directories(dir.path() / "taken");
    EXPECT_FALSE(detail::WriteFirstScreens((dir.path() / "taken").string(), "roost first screens 1\n"));
}

TEST_F(PictureWarmupTest, BadLinesOfAListAreSkippedWithOneLogLine) {
    const std::string root = "/game";
    struct Case {
        const char* what;
        std::string line;
    };
    const Case bad[] = {
        {"a size of zero", "0 10 - 0 sprites/a.svg"},
        {"a giant size", "100000 10 - 0 sprites/a.svg"},
        {"a negative size", "-5 10 - 0 sprites/a.svg"},
        {"a number past any integer", "99999999999999999999 10 - 0 sprites/a.svg"},
        {"not a number", "ten 10 - 0 sprites/a.svg"},
        {"trailing junk on a number", "10x 10 - 0 sprites/a.svg"},
        {"no mirroring mark", "10 10 x 0 sprites/a.svg"},
        {"an age past the oldest", "10 10 - 99 sprites/a.svg"},
        {"a negative age", "10 10 - -1 sprites/a.svg"},
        {"a path climbing out", "10 10 - 0 sprites/../../etc/a.svg"},
        {"a path climbing out at once", "10 10 - 0 ../a.svg"},
        {"an absolute path", "10 10 - 0 /etc/a.svg"},
        {"not a picture", "10 10 - 0 text/index.txt"},
        {"a space in the path", "10 10 - 0 sprites/a b.svg"},
        {"an empty part", "10 10 - 0 sprites//a.svg"},
        {"binary junk", std::string("10 10 - 0 sprites/\x01\xff\x00z.svg", 24)},
        {"too few fields", "10 10 sprites/a.svg"},
        {"a very long path", "10 10 - 0 " + std::string(300, 'a') + ".svg"},
    };
    std::string text = "roost first screens 1\n10 10 - 0 sprites/good.svg\n";
    for (const Case& c : bad) text += c.line + "\n";
    text += "20 20 m 3 sprites/also_good.svg\r\n";
    const auto file = dir.path() / "list.txt";
    std::ofstream(file, std::ios::binary) << text;
    auto read = detail::ReadFirstScreens(file.string(), root, log);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, (std::vector<FirstScreenPicture>{{{"/game/sprites/good.svg", 10, 10, false}, 0},
                                                      {{"/game/sprites/also_good.svg", 20, 20, true}, 3}}));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find(std::to_string(std::size(bad)) + " lines skipped"), std::string::npos)
        << log.Lines()[0].text;

    // Whole files that are not lists of ours: used for nothing, said once each.
    struct File {
        const char* what;
        std::string bytes;
    };
    const File files[] = {
        {"another header", "hello\n10 10 - 0 sprites/good.svg\n"},
        {"binary junk", std::string("\x89PNG\r\n\x1a\n\0\0\0", 11)},
        {"a huge file", "roost first screens 1\n" + std::string(1 << 20, '\n')},
    };
    for (const File& f : files) {
        SCOPED_TRACE(f.what);
        Log fresh;
        std::ofstream(file, std::ios::binary | std::ios::trunc) << f.bytes;
        auto got = detail::ReadFirstScreens(file.string(), root, fresh);
        ASSERT_TRUE(got);
        EXPECT_TRUE(got->empty());
        EXPECT_EQ(fresh.Lines().size(), 1u);
    }
}

// The lists the game ships are made by the built game: they name what a start draws today.
TEST(ShippedFirstScreens, TheListsNameWhatTheFirstScreensDrawEveryLoadingArtIncluded) {
    auto root = FindAssetRoot();
    ASSERT_TRUE(root);
    Log log;
    for (const char* scene : {"LoadingScene", "Game"}) {
        SCOPED_TRACE(scene);
        auto list = detail::ReadFirstScreens(
            *root + "/" + detail::kFirstScreensFolder + "/" + detail::FirstScreensName(scene, 1280, 720),
            *root, log);
        ASSERT_TRUE(list);
        EXPECT_GE(list->size(), 5u);
        for (const auto& line : *list) EXPECT_TRUE(std::filesystem::is_regular_file(line.picture.path));
    }
    EXPECT_TRUE(log.Lines().empty());
    // Every picture the loading screen may pick at random.
    const std::string loading =
        ReadAll(std::filesystem::path(*root) / "first-screens" / "first-screens-LoadingScene-1280x720.txt");
    auto shell = nlohmann::json::parse(ReadAll(std::filesystem::path(*root) / "data" / "shell.json"));
    ASSERT_FALSE(shell["loadingArt"].empty());
    for (const auto& name : shell["loadingArt"])
        EXPECT_NE(loading.find(" sprites/" + name.get<std::string>() + ".svg\n"), std::string::npos) << name;
}

// What a start draws today is on the shipped list: a list left from an older game would miss it.
TEST(ShippedFirstScreens, AFreshListingOfThePickScreenIsWhatIsShipped) {
    auto root = FindAssetRoot();
    ASSERT_TRUE(root);
    TempDir dir;
    const std::string out = (dir.path() / "out").string();
    const std::string command =
        std::string(ROOST_BINARY) + " --size 1280x720 --scene Game --seed 1 --data-dir " +
        (dir.path() / "data").string() + " --write-first-screens " + out + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string name = detail::FirstScreensName("Game", 1280, 720);
    EXPECT_EQ(ReadAll(std::filesystem::path(out) / name),
              ReadAll(std::filesystem::path(*root) / detail::kFirstScreensFolder / name));
}

// Only a window makes pictures ahead and keeps their list: a headless run or a script writes nothing of it.
TEST(FirstScreensCli, HeadlessAndScriptRunsKeepNoList) {
    TempDir dir;
    const auto script = dir.path() / "menu.roost";
    std::ofstream(script) << "load SampleScene\nframes 2\nexpect scene SampleScene\n";
    for (const std::string& args : {std::string("--headless --frames 3"), "--script " + script.string()}) {
        SCOPED_TRACE(args);
        const auto home = dir.path() / "home";
        std::filesystem::create_directories(home);
        const std::string command = "env -u XDG_CACHE_HOME HOME=" + home.string() + " " + ROOST_BINARY + " " +
                                    args + " --data-dir " + (dir.path() / "data").string() +
                                    " >/dev/null 2>&1";
        std::system(command.c_str());
        EXPECT_FALSE(std::filesystem::exists(home / ".cache")) << command;
    }
}

}  // namespace
