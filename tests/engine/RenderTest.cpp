// Drawing: what lands on the pixels for known widgets and sprites, on a 640x360 software surface (half the
// design size, so one canvas unit is half a pixel).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/UiBuild.h"
#include "picture/Pictures.h"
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

TEST_F(RenderTest, AMissingPictureShowsThePlaceholderAndIsReportedOnce) {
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
    // The checker's top-left square, magenta, and the one beside it, black.
    EXPECT_TRUE(Near(At(500, 220), {1, 0, 1, 1}));
    EXPECT_TRUE(Near(At(580, 220), {0, 0, 0, 1}));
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

// The picture room (picture/Pictures.h): rasters at the drawn size, handed out only for the picture, size and
// mirroring they were made for, within their byte bound, and a placeholder for what cannot be drawn.
class PictureCacheTest : public RenderTest {
protected:
    std::string Sprite(const char* name) const { return (dir.path() / "sprites" / name).string() + ".svg"; }
    std::string Green() const { return Sprite("green"); }
    picture::Pictures Make(std::size_t bound = picture::Pictures::kDefaultBytes) {
        Log& log = rt->log;
        return picture::Pictures(target.Sdl(),
                                 {.read = [](const std::string& path, std::size_t limit,
                                             std::string& why) { return ReadAssetFile(path, limit, &why); },
                                  .warn = [&log](const std::string& line) { log.Warning(line); }},
                                 bound);
    }
    // The texture copied unscaled to the top-left corner over black.
    void Show(const picture::CachedTexture& t) {
        SDL_SetRenderDrawColor(target.Sdl(), 0, 0, 0, 255);
        SDL_RenderClear(target.Sdl());
        SDL_Rect where{0, 0, t.w, t.h};
        SDL_RenderCopy(target.Sdl(), t.texture, nullptr, &where);
    }
    std::size_t Said(const std::string& text) const {
        std::size_t n = 0;
        for (const auto& line : rt->log.Lines()) n += line.text.find(text) != std::string::npos;
        return n;
    }
};

TEST_F(PictureCacheTest, ASettledSizeIsRasterisedExactlyAndAChangingOneReusesARaster) {
    picture::Pictures cache = Make();
    cache.BeginFrame();
    const picture::CachedTexture* first = cache.Get(Green(), 40.4f, 40.4f);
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
    const picture::CachedTexture* held = nullptr;
    for (int frame = 0; frame < 5; ++frame) {
        cache.BeginFrame();
        held = cache.Get(Green(), 75, 75);
    }
    ASSERT_TRUE(held);
    EXPECT_EQ(held->w, 75);
    EXPECT_EQ(held->h, 75);
    EXPECT_EQ(cache.Rasterised(), 2u);
}

// The red-left, blue-right flag asked for in turn at each mirroring and at sizes old and new: every texture
// shows the mirroring asked for, and a settled size is the size asked for.
TEST_F(PictureCacheTest, ARasterIsHandedOutOnlyForTheMirroringAndSizeItWasMadeFor) {
    picture::Pictures cache = Make();
    struct Ask {
        int w, h;
        bool mirrored;
    };
    const Ask asks[] = {{40, 20, false}, {40, 20, true}, {40, 20, false}, {60, 30, true},
                        {60, 30, false}, {40, 20, true}, {41, 20, true}};
    for (const Ask& ask : asks) {
        SCOPED_TRACE(std::to_string(ask.w) + "x" + std::to_string(ask.h) + (ask.mirrored ? " mirrored" : ""));
        for (int frame = 0; frame < picture::Pictures::kSettleFrames; ++frame) {
            cache.BeginFrame();
            const picture::CachedTexture* t = cache.Get(Sprite("flag"), ask.w, ask.h, ask.mirrored);
            ASSERT_TRUE(t && t->texture);
            ASSERT_FALSE(t->placeholder);
            Show(*t);
            const Color left = target.PixelAt(2, t->h / 2), right = target.PixelAt(t->w - 3, t->h / 2);
            EXPECT_TRUE(Near(left, ask.mirrored ? Color{0, 0, 1, 1} : Color{1, 0, 0, 1}));
            EXPECT_TRUE(Near(right, ask.mirrored ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1}));
            if (frame + 1 == picture::Pictures::kSettleFrames) {
                EXPECT_EQ(t->w, ask.w);
                EXPECT_EQ(t->h, ask.h);
            }
        }
    }
}

// Two pictures alike in their first few hundred bytes (a long shared heading) and different only after it:
// each is drawn as itself.
TEST_F(PictureCacheTest, TheWholePictureDecidesWhatIsDrawnNotItsBeginning) {
    const std::string heading = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><!-- )" +
                                std::string(300, 'x') + " -->";
    std::ofstream(Sprite("red")) << heading << R"(<rect width="10" height="10" fill="#ff0000"/></svg>)";
    std::ofstream(Sprite("blue")) << heading << R"(<rect width="10" height="10" fill="#0000ff"/></svg>)";
    picture::Pictures cache = Make();
    cache.BeginFrame();
    for (auto [name, colour] : {std::pair{"red", Color{1, 0, 0, 1}}, std::pair{"blue", Color{0, 0, 1, 1}}}) {
        const picture::CachedTexture* t = cache.Get(Sprite(name), 20, 20);
        ASSERT_TRUE(t && !t->placeholder) << name;
        Show(*t);
        EXPECT_TRUE(Near(target.PixelAt(10, 10), colour)) << name;
    }
}

// A window's quick first: a large picture new to the cache comes first at a third of its size each way, for
// kSettleFrames - 1 frames, then exactly, whether its size holds or keeps moving; a small one is exact at
// once. Headless (quick first off) every first raster is exact.
TEST_F(PictureCacheTest, AQuickStandInGivesWayToTheExactRasterAfterItsFrames) {
    struct Case {
        const char* what;
        bool quick;
        int size;   // of the first frame's box, in pixels
        int grows;  // pixels more each frame
        bool standIn;
    };
    const Case cases[] = {
        {"a backdrop held still", true, 600, 0, true},
        {"a backdrop growing every frame", true, 600, 7, true},
        {"a button", true, 300, 0, false},
        {"a backdrop, headless", false, 600, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        picture::Pictures cache = Make();
        cache.SetQuickFirst(c.quick);
        for (int frame = 0; frame < picture::Pictures::kSettleFrames; ++frame) {
            const int size = c.size + frame * c.grows;
            cache.BeginFrame();
            const picture::CachedTexture* t = cache.Get(Green(), size, size);
            ASSERT_TRUE(t && !t->placeholder);
            const bool early = c.standIn && frame + 1 < picture::Pictures::kSettleFrames;
            EXPECT_EQ(t->w, early ? c.size / picture::Pictures::kQuickDivisor : size) << "frame " << frame;
            EXPECT_EQ(cache.Settling(), early) << "frame " << frame;
        }
    }
}

// A raster with no see-through pixel is marked opaque (a GPU draws it without blending); one see-through
// pixel and it is blended.
TEST_F(PictureCacheTest, OnlyARasterWithoutASeeThroughPixelIsOpaque) {
    struct Case {
        const char* what;
        const char* svg;
        bool opaque;
    };
    const Case cases[] = {
        {"a square filling its box", kGreen, true},
        {"two halves filling it", kFlag, true},
        {"sized by its width and height alone",
         R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="10"/></svg>)",
         true},
        {"a disc",
         R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><circle cx="5" cy="5" r="5"/></svg>)",
         false},
        {"one corner left out",
         R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><rect width="10" height="9"/>)"
         R"(<rect y="9" width="9" height="1"/></svg>)",
         false},
    };
    for (const Case& c : cases) {
        std::ofstream(Sprite("case")) << c.svg;
        picture::Pictures cache = Make();
        cache.BeginFrame();
        const picture::CachedTexture* t = cache.Get(Sprite("case"), 40, 40);
        ASSERT_TRUE(t && t->texture && !t->placeholder) << c.what;
        EXPECT_EQ(t->opaque, c.opaque) << c.what;
    }
}

TEST_F(PictureCacheTest, OneSpriteAtManySizesStaysWithinTheByteBound) {
    const std::size_t bound = 200 * 200 * 4 * 3;  // room for three of the largest
    picture::Pictures cache = Make(bound);
    for (int size = 20; size <= 200; size += 3)
        for (int frame = 0; frame < picture::Pictures::kSettleFrames; ++frame) {
            cache.BeginFrame();
            const picture::CachedTexture* t = cache.Get(Green(), size, size);
            ASSERT_TRUE(t);
            EXPECT_LE(cache.Bytes(), bound) << "at " << size;
            if (frame + 1 == picture::Pictures::kSettleFrames) {
                EXPECT_EQ(t->w, size);
            }
        }
    EXPECT_GT(cache.Rasterised(), 50u);
    EXPECT_LT(cache.Size(), 20u);
}

// Whatever stands where a picture should be, the frame shows the magenta and black checker in its place and
// the log says so once, however often it is drawn.
TEST_F(PictureCacheTest, APictureThatCannotBeDrawnIsAPlaceholderSaidOnce) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> plant;
    };
    auto write = [](std::string bytes) {
        return
            [bytes = std::move(bytes)](const std::string& p) { std::ofstream(p, std::ios::binary) << bytes; };
    };
    const Case cases[] = {
        {"missing", [](const std::string&) {}},
        {"empty", write("")},
        {"garbage", write("\x89PNG\r\n this is no picture \x01\x02\x03")},
        {"text that is not SVG", write("hello, rooster")},
        {"an SVG without a size", write(R"(<svg xmlns="http://www.w3.org/2000/svg"></svg>)")},
        {"an SVG sized nought",
         write(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 0 10"></svg>)")},
        {"a directory", [](const std::string& p) { std::filesystem::create_directory(p); }},
        {"larger than any picture of ours",
         write(std::string(picture::Pictures::kMaxFileBytes + 1, ' ') + kGreen)},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = Sprite(("bad" + std::to_string(n++)).c_str());
        c.plant(path);
        picture::Pictures cache = Make();
        for (int frame = 0; frame < 3; ++frame) {
            cache.BeginFrame();
            const picture::CachedTexture* t = cache.Get(path, 64, 64, frame == 1);
            ASSERT_TRUE(t && t->texture);
            EXPECT_TRUE(t->placeholder);
            SDL_SetRenderDrawColor(target.Sdl(), 0, 0, 0, 255);
            SDL_RenderClear(target.Sdl());
            SDL_Rect where{0, 0, 64, 64};
            SDL_RenderCopy(target.Sdl(), t->texture, nullptr, &where);
            EXPECT_TRUE(Near(target.PixelAt(4, 4), {1, 0, 1, 1}));
            EXPECT_TRUE(Near(target.PixelAt(20, 4), {0, 0, 0, 1}));
        }
        EXPECT_EQ(Said(path), 1u);
        EXPECT_EQ(cache.Size(), 0u);
    }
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

// Every picture new to a frame shows in that very frame; a missing one among them is said once and shows
// the placeholder in its box.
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
    const Color gone = target.PixelAt(352, 202);  // the checker's corner square
    EXPECT_TRUE(Near(gone, {1, 0, 1, 1})) << gone.r << ' ' << gone.g << ' ' << gone.b;
    Draw();
    EXPECT_EQ(Said("gone"), 1u);
}

}  // namespace
