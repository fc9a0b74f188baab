// Drawing: what lands on the pixels for known widgets and sprites, on a 640x360 software surface (half the
// design size, so one canvas unit is half a pixel).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Renderer.h"
#include "engine/Runtime.h"
#include "engine/UiBuild.h"
#include "engine/detail/SvgCache.h"
#include "support/Headless.h"

namespace {

using namespace engine;
using roost::test::TempDir;

bool Near(Color a, Color b, float tolerance = 0.03f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance;
}
float Brightness(Color c) {
    return (c.r + c.g + c.b) / 3;
}

// A red left half and a blue right half: its mirror image tells a flip apart.
constexpr const char* kFlag =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 20 10"><rect width="10" height="10" fill="#ff0000"/>)"
    R"(<rect x="10" width="10" height="10" fill="#0000ff"/></svg>)";
constexpr const char* kGreen =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><rect width="10" height="10" fill="#00ff00"/></svg>)";

class RenderTest : public ::testing::Test {
protected:
    RenderTest() : target(640, 360) {
        std::filesystem::create_directories(dir.path() / "sprites");
        std::ofstream(dir.path() / "sprites" / "flag.svg") << kFlag;
        std::ofstream(dir.path() / "sprites" / "green.svg") << kGreen;
        auto config = roost::test::TestConfig(dir);
        // The test's own pictures first; the fonts come from the game's assets.
        config.assetDirs = {dir.str()};
        if (auto shipped = FindAssetRoot()) config.assetDirs.push_back(*shipped);
        rt = std::make_unique<Runtime>(config);
    }
    void Load(std::function<void(Scene&)> build) {
        rt->scenes.Register("Render", std::move(build));
        rt->scenes.LoadNow("Render");
    }
    void Draw() {
        if (!renderer) renderer = std::make_unique<Renderer>(*rt, target.Sdl());
        renderer->Draw();
    }
    // The pixel under a canvas point.
    Color At(float x, float y) const {
        return target.PixelAt(static_cast<int>(x / 2), static_cast<int>(y / 2));
    }
    // The pixel under a world point, with the camera of MakeCamera.
    Color AtWorld(float x, float y) const { return At(640 + x * 72, 360 - y * 72); }

    static void MakeCamera(Scene& s, Color background) {
        GameObject& cam = s.CreateObject("Main Camera");
        cam.tag = "MainCamera";
        auto& c = cam.AddComponent<Camera>();
        c.backgroundColor = background;
        c.orthographicSize = 5;  // 720 canvas units show 10 world units: 72 units each
    }

    TempDir dir;
    std::unique_ptr<Runtime> rt;
    OffscreenTarget target;
    std::unique_ptr<Renderer> renderer;
};

TEST_F(RenderTest, BackgroundIsTheCameraColourAndASolidImageFillsItsRect) {
    const Color sky{0.2f, 0.6f, 0.3f, 1};
    Load([&](Scene& s) {
        MakeCamera(s, sky);
        auto& canvas = MakeCanvas(s, "Canvas");
        MakeImage(canvas, "Box",
                  {.rect = {.size = {200, 100}}, .style = ImageStyle::Solid, .color = {1, 0, 0, 1}});
    });
    Draw();
    EXPECT_TRUE(Near(At(640, 360), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(At(640 + 90, 360 + 40), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(At(640, 360 + 70), sky));
    EXPECT_TRUE(Near(At(4, 4), sky));
}

// A backdrop smaller than the view grows about its pivot until the screen shows nothing past it.
TEST_F(RenderTest, ABackdropCoversTheWholeScreen) {
    const Color sky{0.2f, 0.2f, 0.6f, 1};
    for (bool cover : {false, true}) {
        Load([&](Scene& s) {
            MakeCamera(s, sky);
            auto& bg = s.CreateObject("Backdrop");
            bg.localPosition = {1, -1, 0};  // off centre: it grows enough for its far side too
            auto& sr = bg.AddComponent<SpriteRenderer>();
            sr.sprite = rt->resources.GetSprite("green");
            sr.size = {4, 4};
            sr.pivot = {0.5f, 0.5f};
            sr.coverView = cover;
        });
        Draw();
        EXPECT_TRUE(Near(AtWorld(1, -1), {0, 1, 0, 1})) << cover;
        for (auto [x, y] : {std::pair{2.f, 2.f}, {1276.f, 2.f}, {2.f, 716.f}, {1276.f, 716.f}})
            EXPECT_TRUE(Near(At(x, y), cover ? Color{0, 1, 0, 1} : sky)) << cover << " at " << x << "," << y;
    }
}

// A camera holding a stretch of the world too wide for the screen looks from further away, and the height it
// holds in place stays on its row of pixels.
TEST_F(RenderTest, ACameraHoldingAWideStretchShowsItFromFurtherAway) {
    const Color sky{0.2f, 0.2f, 0.6f, 1};
    for (bool hold : {false, true}) {
        Load([&](Scene& s) {
            MakeCamera(s, sky);
            if (hold) {
                auto* cam = s.Find("Main Camera")->GetComponent<Camera>();
                cam->holdWidth = 20;  // 1280 canvas units show 17.8 at the camera's own size
                cam->holdY = -3;
            }
            auto& mark = s.CreateObject("Mark");
            mark.localPosition = {9.3f, -3, 0};
            auto& sr = mark.AddComponent<SpriteRenderer>();
            sr.sprite = rt->resources.GetSprite("green");
            sr.size = {0.5f, 0.5f};
            sr.pivot = {0.5f, 0.5f};
        });
        Draw();
        // Grown to 5.625 units from centre to top: 64 canvas units a world unit; y = -3 stays at 576.
        EXPECT_TRUE(Near(At(640 + 9.3f * 64, 576), hold ? Color{0, 1, 0, 1} : sky)) << hold;
    }
}

TEST(CameraView, TheViewGrowsOnlyWhenTheHeldStretchDoesNotFitBetweenTheInsets) {
    struct Case {
        float holdWidth;
        float inset;
        Vec2 canvas;
        float wantHalfHeight;
        float wantCentreY;
    } cases[] = {
        {0, 0, {960, 720}, 5, 1},               // nothing held
        {7.4f, 0, {1280, 720}, 5, 1},           // fits easily
        {7.4f, 300, {1280, 720}, 5, 1},         // 680 units of room hold 9.4 world units
        {7.4f, 240, {960, 720}, 5.55f, 1.55f},  // 480 of room: grown, the sand at -4 stays in place
    };
    for (const Case& c : cases) {
        Camera cam;
        cam.holdWidth = c.holdWidth;
        cam.holdY = -4;
        cam.holdInset = [inset = c.inset](Vec2) { return inset; };
        Camera::View v = cam.ViewAt({2, 1}, c.canvas);
        EXPECT_NEAR(v.halfHeight, c.wantHalfHeight, 0.01f * c.wantHalfHeight) << c.inset;
        EXPECT_NEAR(v.centre.y, c.wantCentreY, 0.01f * c.wantCentreY) << c.inset;
        EXPECT_FLOAT_EQ(v.centre.x, 2);
        // Where the held height lands on the screen, in half-heights from the centre, is unchanged.
        EXPECT_NEAR((-4 - v.centre.y) / v.halfHeight, (-4 - 1) / 5.0f, 1e-4f);
    }
}

TEST_F(RenderTest, AButtonLooksNormalPressedAndDisabled) {
    Button* button = nullptr;
    Load([&](Scene& s) {
        auto& canvas = MakeCanvas(s, "Canvas");
        button = &MakeButton(canvas, "Go", {.style = ImageStyle::Solid});
    });
    Draw();
    Color normal = At(640, 360);
    EXPECT_TRUE(Near(normal, palette::kButton)) << normal.r << " " << normal.g << " " << normal.b;

    button->pressedLook = true;
    Draw();
    Color pressed = At(640, 360);
    EXPECT_LT(pressed.r, normal.r - 0.1f);
    EXPECT_LE(pressed.g, normal.g);

    button->pressedLook = false;
    button->interactable = false;
    Draw();
    Color disabled = At(640, 360);
    EXPECT_NEAR(disabled.r, disabled.g, 0.02f);  // grey, not orange
    EXPECT_NEAR(disabled.g, disabled.b, 0.02f);
    EXPECT_LT(Brightness(disabled), Brightness(normal));
}

TEST_F(RenderTest, ADisabledButtonDimsItsLabelToo) {
    Button* button = nullptr;
    Load([&](Scene& s) {
        auto& canvas = MakeCanvas(s, "Canvas");
        button = &MakeButton(canvas, "Go",
                             {.text = "GO",
                              .fontSize = 60,
                              .color = {0, 0, 0, 1},
                              .textColor = {1, 1, 1, 1},
                              .style = ImageStyle::Solid});
    });
    auto brightest = [&] {
        float best = 0;
        for (float x = 520; x < 760; x += 2)
            for (float y = 320; y < 400; y += 2) best = std::max(best, Brightness(At(x, y)));
        return best;
    };
    Draw();
    float enabled = brightest();
    button->interactable = false;
    Draw();
    EXPECT_GT(enabled, 0.9f);
    EXPECT_LT(brightest(), 0.7f);
}

TEST_F(RenderTest, ALabelWrapsItsTextInsideItsRect) {
    const Rect rect{100, 100, 300, 260};
    Load([&](Scene& s) {
        auto& canvas = MakeCanvas(s, "Canvas");
        auto& label =
            MakeLabel(canvas, "Story",
                      {.rect = {.anchor = Anchor::TopLeft, .pos = {rect.x, rect.y}, .size = {rect.w, rect.h}},
                       .text = "the quick brown fox jumps over the lazy dog again",
                       .fontSize = 32,
                       .color = {1, 1, 1, 1},
                       .align = TextAlign::Left});
        label.outline = false;
    });
    Draw();
    int inside = 0, outside = 0;
    float top = 1e9f, bottom = -1e9f;
    for (int py = 0; py < 360; ++py)
        for (int px = 0; px < 640; ++px) {
            if (Brightness(target.PixelAt(px, py)) < 0.5f) continue;
            Vec2 p{px * 2.0f + 1, py * 2.0f + 1};
            if (rect.Contains(p)) {
                ++inside;
                top = std::min(top, p.y);
                bottom = std::max(bottom, p.y);
            } else {
                ++outside;
            }
        }
    EXPECT_GT(inside, 300);
    EXPECT_EQ(outside, 0);
    EXPECT_GT(bottom - top, 2 * 32);  // more than one line: it wrapped
}

TEST_F(RenderTest, ATextTooLongForItsBoxShrinksThenWrapsInsideItOutlineAndAll) {
    // At 40 units the sentence needs two boxes' width; it shrinks and breaks into lines within the box.
    const Rect rect{100, 100, 400, 90};
    Load([&](Scene& s) {
        auto& canvas = MakeCanvas(s, "Canvas");
        MakeImage(canvas, "Ground",
                  {.rect = {.anchor = Anchor::Stretch, .size = {0, 0}},
                   .style = ImageStyle::Solid,
                   .color = {0.5f, 0.5f, 0.5f, 1}});
        MakeLabel(canvas, "Caption",
                  {.rect = {.anchor = Anchor::TopLeft, .pos = {rect.x, rect.y}, .size = {rect.w, rect.h}},
                   .text = "Choose the rooster you think will win the fight",
                   .fontSize = 40,
                   .color = {1, 1, 1, 1}});
    });
    Draw();
    Rect rim{rect.x - 2, rect.y - 2, rect.w + 4, rect.h + 4};
    int bright = 0, brightOutside = 0, darkOutside = 0;
    float top = 1e9f, bottom = -1e9f;
    for (int py = 0; py < 360; ++py)
        for (int px = 0; px < 640; ++px) {
            Color c = target.PixelAt(px, py);
            Vec2 p{px * 2.0f + 1, py * 2.0f + 1};
            if (Brightness(c) > 0.8f) {
                ++bright;
                if (!rect.Contains(p)) ++brightOutside;
                top = std::min(top, p.y);
                bottom = std::max(bottom, p.y);
            } else if (Brightness(c) < 0.3f && !rim.Contains(p)) {
                ++darkOutside;  // an outline drawn away from its letters
            }
        }
    EXPECT_GT(bright, 200);
    EXPECT_EQ(brightOutside, 0);
    EXPECT_EQ(darkOutside, 0);
    EXPECT_GT(bottom - top, 40);  // two lines
}

struct FlipCase {
    bool flipX;
    float scaleX;
    Color left;  // what shows left of the centre
};
// Names the case in the test list, e.g. "flipX scale -1".
void PrintTo(const FlipCase& c, std::ostream* os) {
    *os << (c.flipX ? "flipX" : "noFlip") << " scale " << c.scaleX;
}

class SpriteFlipTest : public RenderTest, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(SpriteFlipTest, TheFlagShowsItsLeftHalfOnTheExpectedSide) {
    FlipCase c = GetParam();
    Load([&](Scene& s) {
        MakeCamera(s, {0, 0, 0, 1});
        GameObject& o = s.CreateObject("Flag");
        o.localPosition = {0, -1, 0};
        o.localScale = {c.scaleX, 1, 1};
        auto& sr = o.AddComponent<SpriteRenderer>();
        sr.sprite = s.runtime().resources.GetSprite("flag");
        sr.size = {4, 2};
        sr.flipX = c.flipX;
    });
    Draw();
    Color right = c.left.r > 0.5f ? Color{0, 0, 1, 1} : Color{1, 0, 0, 1};
    EXPECT_TRUE(Near(AtWorld(-1, 0), c.left, 0.05f));
    EXPECT_TRUE(Near(AtWorld(1, 0), right, 0.05f));
    EXPECT_TRUE(Near(AtWorld(0, -1.5f), {0, 0, 0, 1}));  // below the pivot: nothing
}

INSTANTIATE_TEST_SUITE_P(Flips, SpriteFlipTest,
                         ::testing::Values(FlipCase{false, 1, {1, 0, 0, 1}}, FlipCase{true, 1, {0, 0, 1, 1}},
                                           FlipCase{false, -1, {0, 0, 1, 1}},
                                           FlipCase{true, -1, {1, 0, 0, 1}}));

TEST_F(RenderTest, SortingOrderPutsASpriteOnTopWhateverTheTreeOrder) {
    Load([&](Scene& s) {
        MakeCamera(s, {0, 0, 0, 1});
        auto add = [&](const char* name, const char* sprite, int order) {
            auto& sr = s.CreateObject(name).AddComponent<SpriteRenderer>();
            sr.sprite = s.runtime().resources.GetSprite(sprite);
            sr.size = {2, 2};
            sr.sortingOrder = order;
        };
        add("Front", "green", 5);
        add("Back", "flag", 0);
    });
    Draw();
    EXPECT_TRUE(Near(AtWorld(-0.5f, 1), {0, 1, 0, 1}, 0.05f));
}

TEST_F(RenderTest, AMissingPictureDrawsNothingAndIsReportedOnce) {
    auto missing =
        std::make_shared<Sprite>(Sprite{.name = "gone", .path = (dir.path() / "gone.svg").string()});
    Load([&](Scene& s) {
        MakeCamera(s, {0, 0, 0, 1});
        auto& sr = s.CreateObject("Ghost").AddComponent<SpriteRenderer>();
        sr.sprite = missing;
        sr.size = {4, 4};
        auto& canvas = MakeCanvas(s, "Canvas");
        MakeImage(canvas, "Icon", {.rect = {.size = {300, 300}}}).sprite = missing;
    });
    std::size_t before = rt->log.Lines().size();
    Draw();
    Draw();
    EXPECT_TRUE(Near(At(640, 360), {0, 0, 0, 1}));
    int reports = 0;
    for (std::size_t i = before; i < rt->log.Lines().size(); ++i)
        reports += rt->log.Lines()[i].text.find("gone.svg") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

TEST_F(RenderTest, TheBannerKeepsAStripOfItsOwnThatDialogsDimAndTheAdvertCoversEverything) {
    GameObject* veil = nullptr;
    Load([&](Scene& s) {
        auto& canvas = MakeCanvas(s, "Canvas");
        MakePanel(canvas, "Red", {.color = {1, 0, 0, 1}, .style = ImageStyle::Solid});
        veil = &MakePanel(canvas, "Veil",
                          {.color = {0, 0, 0, 0.6f}, .style = ImageStyle::Solid, .active = false});
    });
    rt->ads.Initialize("1234", true);
    rt->ads.SetBannerPosition(BannerPosition::TopCenter);
    rt->ads.ShowBanner("BannerAds");
    Draw();
    // The strip (80 of 720) is the banner's: the game, a full-screen red, begins below it.
    EXPECT_FALSE(Near(At(40, 40), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(At(40, 100), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(At(640, 700), {1, 0, 0, 1}));
    const Color mark = At(560, 40);  // the banner's test-advert mark
    EXPECT_GT(Brightness(mark), 0.6f);

    // A dialog's veil dims the banner with the game.
    veil->SetActive(true);
    Draw();
    EXPECT_LT(Brightness(At(560, 40)), Brightness(mark) * 0.6f);
    veil->SetActive(false);

    rt->ads.SetReady("rewardedVideo", true);
    rt->ads.Show("rewardedVideo");
    ASSERT_TRUE(rt->ads.Current());
    Draw();
    EXPECT_LT(At(40, 680).r, 0.2f);             // the game is dimmed out
    EXPECT_LT(Brightness(At(40, 40)), 0.1f);    // and the strip with it
    EXPECT_GT(Brightness(At(640, 560)), 0.8f);  // the advert's card
}

// Pictures are rasterised at the size they are drawn; a size that keeps changing must neither rasterise
// every frame nor let the rasters outgrow their byte bound.
class PictureCacheTest : public RenderTest {
protected:
    std::string Green() const { return (dir.path() / "sprites" / "green.svg").string(); }
};

TEST_F(PictureCacheTest, ASettledSizeIsRasterisedExactlyAndAChangingOneReusesARaster) {
    detail::SvgCache cache(target.Sdl(), rt->log);
    cache.BeginFrame();
    const detail::CachedTexture* first = cache.Get(Green(), 40.4f, 40.4f);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->w, 40);
    EXPECT_EQ(first->h, 40);

    // Growing a pixel every frame (an animated scale): the first raster is drawn scaled.
    for (int size = 41; size < 60; ++size) {
        cache.BeginFrame();
        ASSERT_TRUE(cache.Get(Green(), size, size));
    }
    EXPECT_EQ(cache.Rasterised(), 1u);

    // Held still, the size gets its own raster and keeps it.
    const detail::CachedTexture* held = nullptr;
    for (int frame = 0; frame < 5; ++frame) {
        cache.BeginFrame();
        held = cache.Get(Green(), 75, 75);
    }
    ASSERT_TRUE(held);
    EXPECT_EQ(held->w, 75);
    EXPECT_EQ(held->h, 75);
    EXPECT_EQ(cache.Rasterised(), 2u);
}

// A raster with no see-through pixel is marked opaque (a GPU draws it without blending); one see-through
// pixel, read back from disk or not, and it is blended.
TEST_F(PictureCacheTest, OnlyARasterWithoutASeeThroughPixelIsOpaque) {
    struct Case {
        const char* what;
        const char* svg;
        bool opaque;
    };
    const Case cases[] = {
        {"a square filling its box", kGreen, true},
        {"two halves filling it", kFlag, true},
        {"a disc",
         R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><circle cx="5" cy="5" r="5"/></svg>)",
         false},
        {"one corner left out",
         R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><rect width="10" height="9"/>)"
         R"(<rect y="9" width="9" height="1"/></svg>)",
         false},
    };
    for (const Case& c : cases) {
        const auto file = dir.path() / "sprites" / "case.svg";
        std::ofstream(file) << c.svg;
        for (bool second : {false, true}) {
            detail::SvgCache cache(target.Sdl(), rt->log);
            cache.SetDiskCache((dir.path() / "cache").string());
            cache.BeginFrame();
            const detail::CachedTexture* t = cache.Get(file.string(), 40, 40);
            ASSERT_TRUE(t && t->texture) << c.what;
            EXPECT_EQ(cache.ReadFromDisk(), second ? 1u : 0u) << c.what;
            EXPECT_EQ(t->opaque, c.opaque) << c.what << (second ? ", read back" : ", rasterised");
        }
        std::filesystem::remove_all(dir.path() / "cache");
    }
}

TEST_F(PictureCacheTest, OneSpriteAtManySizesStaysWithinTheByteBound) {
    const std::size_t bound = 200 * 200 * 4 * 3;  // room for three of the largest
    detail::SvgCache cache(target.Sdl(), rt->log, bound);
    for (int size = 20; size <= 200; size += 3)
        for (int frame = 0; frame < detail::SvgCache::kSettleFrames; ++frame) {
            cache.BeginFrame();
            const detail::CachedTexture* t = cache.Get(Green(), size, size);
            ASSERT_TRUE(t);
            EXPECT_LE(cache.Bytes(), bound) << "at " << size;
            if (frame + 1 == detail::SvgCache::kSettleFrames) {
                EXPECT_EQ(t->w, size);
            }
        }
    EXPECT_GT(cache.Rasterised(), 50u);
    EXPECT_LT(cache.Size(), 20u);
}

// Rasters kept on disk between runs: a second run reads them back instead of rasterising, and whatever
// damaged or foreign file sits in a raster's place is passed over for a fresh raster.
class DiskPictureCacheTest : public PictureCacheTest {
protected:
    std::string Flag() const { return (dir.path() / "sprites" / "flag.svg").string(); }
    std::filesystem::path CacheDir() const { return dir.path() / "cache" / "pictures"; }
    // Draws the mirrored flag at 40 x 20 with a fresh cache (a new run) and returns its left and right
    // pixels.
    std::pair<Color, Color> Run(detail::SvgCache& cache) {
        cache.SetDiskCache(CacheDir().string());
        cache.BeginFrame();
        const detail::CachedTexture* t = cache.Get(Flag(), 40, 20, true);
        if (!t) return {};
        EXPECT_EQ(t->w, 40);
        EXPECT_EQ(t->h, 20);
        SDL_SetRenderDrawColor(target.Sdl(), 0, 0, 0, 255);
        SDL_RenderClear(target.Sdl());
        SDL_Rect where{0, 0, t->w, t->h};
        SDL_RenderCopy(target.Sdl(), t->texture, nullptr, &where);
        return {target.PixelAt(5, 10), target.PixelAt(35, 10)};
    }
    std::vector<std::filesystem::path> Rasters() const {
        std::vector<std::filesystem::path> files;
        for (auto& e : std::filesystem::directory_iterator(CacheDir())) files.push_back(e.path());
        return files;
    }
};

TEST_F(DiskPictureCacheTest, ASecondRunRasterisesNothingAndDrawsTheSame) {
    detail::SvgCache first(target.Sdl(), rt->log);
    auto [left, right] = Run(first);
    EXPECT_TRUE(Near(left, {0, 0, 1, 1}));  // mirrored: blue on the left
    EXPECT_TRUE(Near(right, {1, 0, 0, 1}));
    EXPECT_EQ(first.Rasterised(), 1u);
    ASSERT_EQ(Rasters().size(), 1u);

    detail::SvgCache second(target.Sdl(), rt->log);
    auto [left2, right2] = Run(second);
    EXPECT_EQ(second.Rasterised(), 0u);
    EXPECT_EQ(second.ReadFromDisk(), 1u);
    EXPECT_TRUE(Near(left2, left));
    EXPECT_TRUE(Near(right2, right));

    // The picture changed: its old raster is not drawn for it.
    std::ofstream(dir.path() / "sprites" / "flag.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 20 10"><rect width="20" height="10" fill="#00ff00"/></svg>)";
    detail::SvgCache third(target.Sdl(), rt->log);
    EXPECT_TRUE(Near(Run(third).first, {0, 1, 0, 1}));
    EXPECT_EQ(third.Rasterised(), 1u);
}

TEST_F(DiskPictureCacheTest, ADamagedOrForeignCacheFileIsRasterisedAnewAndReplaced) {
    auto header = [](Uint32 w, Uint32 h) {
        std::string s = "RSTR";
        for (Uint32 v : {w, h})
            for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
        return s;
    };
    const std::string goodHeader = header(40, 20);
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> plant;
    };
    auto write = [](std::string bytes) {
        return [bytes = std::move(bytes)](const std::filesystem::path& p) {
            std::ofstream(p, std::ios::binary) << bytes;
        };
    };
    const Case cases[] = {
        {"empty", write("")},
        {"another format", write(std::string(12 + 40 * 20 * 4, 'x'))},
        {"one byte short", write(goodHeader + std::string(40 * 20 * 4 - 1, '\0'))},
        {"one byte long", write(goodHeader + std::string(40 * 20 * 4 + 1, '\0'))},
        {"a huge size claimed", write(header(0x7fffffff, 0x7fffffff) + std::string(64, '\0'))},
        {"a zero size claimed", write(header(0, 20))},
        {"a directory", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
        {"a link to an endless file",
         [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); }},
        {"a pipe", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
    };
    detail::SvgCache seed(target.Sdl(), rt->log);
    Run(seed);
    ASSERT_EQ(Rasters().size(), 1u);
    const std::filesystem::path file = Rasters()[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(file);
        c.plant(file);
        detail::SvgCache cache(target.Sdl(), rt->log);
        auto [left, right] = Run(cache);
        EXPECT_TRUE(Near(left, {0, 0, 1, 1}));
        EXPECT_TRUE(Near(right, {1, 0, 0, 1}));
        EXPECT_EQ(cache.ReadFromDisk(), 0u);
        EXPECT_EQ(cache.Rasterised(), 1u);
        // A directory in the way stays (it is not ours to delete); anything else is now a good raster.
        if (std::filesystem::is_directory(std::filesystem::symlink_status(file))) continue;
        detail::SvgCache next(target.Sdl(), rt->log);
        Run(next);
        EXPECT_EQ(next.ReadFromDisk(), 1u);
    }
}

TEST_F(DiskPictureCacheTest, ACacheThatCannotBeWrittenIsSaidOnceAndPicturesStillDraw) {
    std::filesystem::create_directories(CacheDir().parent_path());
    std::ofstream(CacheDir()) << "a file where the directory should be";
    detail::SvgCache cache(target.Sdl(), rt->log);
    auto [left, right] = Run(cache);
    EXPECT_TRUE(Near(left, {0, 0, 1, 1}));
    EXPECT_TRUE(rt->log.Contains("Picture cache"));

    // A cache that went away under the game (the folder replaced by a file): each write fails, said once.
    std::filesystem::remove(CacheDir());
    std::filesystem::create_directories(CacheDir());
    std::size_t before = rt->log.Lines().size();
    detail::SvgCache unwritable(target.Sdl(), rt->log);
    unwritable.SetDiskCache(CacheDir().string());
    std::filesystem::remove(CacheDir());
    std::ofstream(CacheDir()) << "in the way";
    unwritable.BeginFrame();
    EXPECT_TRUE(unwritable.Get(Green(), 10, 10));
    EXPECT_TRUE(unwritable.Get(Flag(), 20, 10));
    EXPECT_TRUE(unwritable.Get(Flag(), 20, 10, true));
    std::size_t said = 0;
    for (std::size_t i = before; i < rt->log.Lines().size(); ++i)
        said += rt->log.Lines()[i].text.find("could not be written") != std::string::npos;
    EXPECT_EQ(said, 1u);
}

TEST_F(RenderTest, APictureFillsExactlyThePixelsOfItsRect) {
    // Canvas (100, 100) to (200, 200) at half a pixel a unit: pixels 50 to 99 either way, no blurred edge.
    Load([&](Scene& s) {
        auto& canvas = MakeCanvas(s, "Canvas");
        MakeImage(
            canvas, "Green",
            {.rect = {.anchor = Anchor::TopLeft, .pos = {100, 100}, .size = {100, 100}}, .sprite = "green"});
    });
    Draw();
    for (int edge : {50, 99}) {
        EXPECT_TRUE(Near(target.PixelAt(edge, 75), {0, 1, 0, 1})) << edge;
        EXPECT_TRUE(Near(target.PixelAt(75, edge), {0, 1, 0, 1})) << edge;
    }
    for (int outside : {49, 100}) {
        EXPECT_LT(target.PixelAt(outside, 75).g, 0.1f) << outside;
        EXPECT_LT(target.PixelAt(75, outside).g, 0.1f) << outside;
    }
}

// The pictures new to a frame are made together, off the frame's thread, and all of them show in that
// very frame; a missing one among them is said once and draws nothing.
TEST_F(PictureCacheTest, EveryPictureNewToAFrameShowsInThatFrame) {
    Load([&](Scene& s) {
        auto& canvas = MakeCanvas(s, "Canvas");
        for (int i = 0; i < 3; ++i)
            MakeImage(
                canvas, "Green" + std::to_string(i),
                {.rect = {.anchor = Anchor::TopLeft, .pos = {100.0f + 300 * i, 100}, .size = {100, 100}},
                 .sprite = "green"});
        MakeImage(
            canvas, "Flag",
            {.rect = {.anchor = Anchor::TopLeft, .pos = {100, 400}, .size = {200, 100}}, .sprite = "flag"});
        MakeImage(
            canvas, "Gone",
            {.rect = {.anchor = Anchor::TopLeft, .pos = {700, 400}, .size = {100, 100}}, .sprite = "gone"});
    });
    Draw();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Near(target.PixelAt(75 + 150 * i, 75), {0, 1, 0, 1})) << i;
    EXPECT_TRUE(Near(target.PixelAt(75, 225), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(target.PixelAt(125, 225), {0, 0, 1, 1}));
    EXPECT_LT(target.PixelAt(375, 225).g, 0.1f);
    Draw();
    std::size_t said = 0;
    for (const auto& line : rt->log.Lines()) said += line.text.find("gone") != std::string::npos;
    EXPECT_EQ(said, 1u);
}

// A large picture is rasterised in bands on several threads. The rasteriser steps each edge across the rows
// in fixed point from where the edge begins, so a band, which begins it afresh, may shade a long shallow edge
// a little otherwise than the one-piece raster (under a pixel's width); nothing may move. Every shipped
// picture is compared as it blends (a see-through pixel's colour never shows) at its own size, at a phone's
// larger sizes and at an odd one that splits unevenly: a band placed one row off fails nearly every picture.
TEST(BandedRasterTest, EveryShippedPictureComesOutAsTheOnePieceRaster) {
    auto root = FindAssetRoot();
    ASSERT_TRUE(root);
    std::vector<std::filesystem::path> pictures;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(*root) / "sprites"))
        if (entry.path().extension() == ".svg") pictures.push_back(entry.path());
    ASSERT_FALSE(pictures.empty());
    std::size_t banded = 0;
    for (const auto& path : pictures) {
        std::ifstream in(path, std::ios::binary);
        std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (float scale : {1.0f, 1.5f, 0.73f}) {
            SDL_Surface* probe = detail::RasteriseSvg(svg, 0, 0, 1);
            ASSERT_TRUE(probe) << path;
            int w = std::max(1, static_cast<int>(probe->w * scale));
            int h = std::max(1, static_cast<int>(probe->h * scale));
            SDL_FreeSurface(probe);
            SDL_Surface* whole = detail::RasteriseSvg(svg, w, h, 1);
            SDL_Surface* bands = detail::RasteriseSvg(svg, w, h, 5);
            ASSERT_TRUE(whole && bands) << path;
            ASSERT_EQ(whole->w, bands->w) << path << ' ' << w << 'x' << h;
            ASSERT_EQ(whole->h, bands->h) << path << ' ' << w << 'x' << h;
            ASSERT_EQ(whole->format->format, bands->format->format) << path;
            int worst = 0;
            double total = 0;
            for (int y = 0; y < whole->h; ++y) {
                const auto* a = static_cast<const Uint8*>(whole->pixels) + y * whole->pitch;
                const auto* b = static_cast<const Uint8*>(bands->pixels) + y * bands->pitch;
                for (int x = 0; x < whole->w * 4; x += 4)
                    for (int c = 0; c < 4; ++c) {
                        int ka = c == 3 ? 255 : a[x + 3], kb = c == 3 ? 255 : b[x + 3];
                        int d = std::abs(a[x + c] * ka - b[x + c] * kb) / 255;
                        worst = std::max(worst, d);
                        total += d;
                    }
            }
            double mean = total / (4.0 * whole->w * whole->h);
            EXPECT_LE(worst, 100) << path << ' ' << w << 'x' << h;
            EXPECT_LE(mean, 0.25) << path << ' ' << w << 'x' << h;
            banded += whole->h >= 96;
            SDL_FreeSurface(whole);
            SDL_FreeSurface(bands);
        }
    }
    EXPECT_GT(banded, 0u) << "no picture was large enough to be cut into bands";
}

}  // namespace
