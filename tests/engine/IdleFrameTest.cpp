// A still window: a frame that would look like the last one is told apart (so the window can skip it), the
// layer texture draws the same pixels as drawing everything, and the runtime says how long nothing is due.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/Animator.h"
#include "engine/Renderer.h"
#include "engine/Runtime.h"
#include "engine/UiBuild.h"
#include "support/Headless.h"

namespace {

using namespace engine;
using roost::test::Headless;
using roost::test::TempDir;

// The circle touches the edges of its box but leaves the corners clear, so whatever lies under a
// sprite shows through there and counts in the pixel comparisons.
constexpr const char* kGreen =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><circle cx="5" cy="5" r="5" fill="#00ff00"/></svg>)";

// Builds one small scene that stands still unless a test changes it: three backgrounds, a sprite
// sorted over them and a panel on a canvas. Tests move things through `rt` and draw into `target`
// with renderers of their own.
class IdleFrameTest : public ::testing::Test {
protected:
    IdleFrameTest() : target(320, 180) {
        std::filesystem::create_directories(dir.path() / "sprites");
        // The temporary stream closes at the end of this statement, so the picture is whole on
        // disk before the runtime below looks for it.
        std::ofstream(dir.path() / "sprites" / "green.svg") << kGreen;
        auto config = roost::test::TestConfig(dir);
        config.assetDirs = {dir.str()};
        rt = std::make_unique<Runtime>(config);
        // The builder reads `rt` through `this`, so it may run only once `rt` has been assigned;
        // LoadNow below is what runs it.
        rt->scenes.Register("Still", [this](Scene& s) {
            GameObject& cam = s.CreateObject("Main Camera");
            cam.tag = "MainCamera";
            cam.AddComponent<Camera>();
            for (int i = 0; i < 3; ++i) {
                GameObject& o = s.CreateObject("Back" + std::to_string(i));
                // The centres are x = -3, 0 and 3 and each sprite is 2 wide, so the backgrounds
                // stand apart with a gap of 1 between neighbours.
                o.localPosition = {-3.0f + 3 * i, -1, 0};
                auto& sr = o.AddComponent<SpriteRenderer>();
                sr.sprite = rt->resources.GetSprite("green");
                sr.size = {2, 2};
            }
            GameObject& top = s.CreateObject("Top");
            auto& sr = top.AddComponent<SpriteRenderer>();
            sr.sprite = rt->resources.GetSprite("green");
            sr.sortingOrder = 1;
            auto& canvas = MakeCanvas(s, "Canvas");
            // The scene owns the image; the pointer is borrowed so a test can recolour the panel
            // without looking it up.
            panel = &MakeImage(canvas, "Panel", {.rect = {.size = {200, 100}}, .style = ImageStyle::Panel});
        });
        rt->scenes.LoadNow("Still");
        rt->Step();
    }
    // Every pixel of the target, for comparing two ways of drawing.
    std::vector<Color> Pixels(const OffscreenTarget& t) const {
        std::vector<Color> out;
        // Takes every second column of every second row: a 320 x 180 target gives 160 x 90 = 14400
        // colours. Both sides of a comparison must be the same size for the samples to line up.
        for (int y = 0; y < t.Height(); y += 2)
            for (int x = 0; x < t.Width(); x += 2) out.push_back(t.PixelAt(x, y));
        return out;
    }

    TempDir dir;
    std::unique_ptr<Runtime> rt;
    OffscreenTarget target;
    Image* panel = nullptr;
};

TEST_F(IdleFrameTest, AFrameIsNewOnlyWhenSomethingOnItChanged) {
    Renderer renderer(*rt, target.Sdl());
    // Prepare answers whether the coming frame differs from the last one drawn. Each Prepare in
    // this test is followed by its Render, also when the answer is no.
    EXPECT_TRUE(renderer.Prepare()) << "nothing drawn yet";
    renderer.Render();
    // A picture's size settles over a few frames (see picture/Pictures.h); after that the frame stays the
    // same.
    for (int i = 0; i < 4; ++i) renderer.Draw();
    // Time moves on here with nothing changed, so the answer below shows that a step by itself
    // does not make a frame new.
    rt->Step();
    EXPECT_FALSE(renderer.Prepare());
    renderer.Render();

    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The changes pile up on one scene and one renderer: each case starts from the frame the case
    // before it left, and touches an object no other case does.
    const Case cases[] = {
        {"a sprite moved", [&] { rt->Find("Top")->localPosition.x += 0.5f; }},
        {"a panel changed colour",
         [&] {
             panel->color = {0.2f, 0.4f, 0.9f, 1};
         }},
        {"a colour changed",
         [&] {
             rt->Find("Back1")->GetComponent<SpriteRenderer>()->color = {1, 0, 0, 1};
         }},
        {"an object hidden", [&] { rt->Find("Back0")->SetActive(false); }},
    };
    for (const Case& c : cases) {
        c.change();
        rt->Step();
        EXPECT_TRUE(renderer.Prepare()) << c.what;
        renderer.Render();
        // The same four settling frames as at the start, so that a picture still finding its size
        // is not taken for a second change.
        for (int i = 0; i < 4; ++i) renderer.Draw();
        EXPECT_FALSE(renderer.Prepare()) << c.what << ", then nothing more";
        renderer.Render();
    }
}

// Two renderers draw the same scene after each single step, one with the layer texture and one
// without. The one without is the reference, so both must draw before the scene steps again.
TEST_F(IdleFrameTest, TheLayerTextureDrawsWhatDrawingEverythingDraws) {
    OffscreenTarget plain(320, 180);
    Renderer cached(*rt, target.Sdl());
    Renderer direct(*rt, plain.Sdl());
    cached.SetLayerCaching(true);
    GameObject* top = rt->Find("Top");
    for (int frame = 0; frame < 12; ++frame) {
        top->localPosition.x = 0.25f * frame;  // only the top moves: the backgrounds become the layer
        rt->Step();
        cached.Draw();
        direct.Draw();
        ASSERT_EQ(Pixels(target), Pixels(plain)) << "frame " << frame;
    }
    EXPECT_GE(cached.CachedLayerCommands(), 4u) << "the clear and the three backgrounds";
    // The layer made so far shows Back2 at its old height. Only one frame is drawn before
    // comparing, so a layer kept even one frame too long would show as a difference.
    rt->Find("Back2")->localPosition.y += 0.5f;  // a change under the layer
    rt->Step();
    cached.Draw();
    direct.Draw();
    EXPECT_EQ(Pixels(target), Pixels(plain));
}

// A backdrop over the whole screen (or over the game's part of it, under the advert banner's strip): the
// clear under it is not drawn, and no layer is made that would hold no more than the backdrop (it would cost
// one more pass over the screen, every time it is made, for nothing). The pixels are what drawing
// everything gives.
TEST_F(IdleFrameTest, ABackdropOverTheWholeScreenIsTheFramesFirstPass) {
    constexpr const char* kWall =
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><rect width="10" height="10" fill="#3050a0"/></svg>)";
    std::ofstream(dir.path() / "sprites" / "wall.svg") << kWall;
    rt->scenes.Register("Walled", [this](Scene& s) {
        GameObject& cam = s.CreateObject("Main Camera");
        cam.tag = "MainCamera";
        cam.AddComponent<Camera>().backgroundColor = {1, 0, 0, 1};  // would show wherever the wall did not
        GameObject& wall = s.CreateObject("Wall");
        // With its foot at y = -20 and a height of 40, the wall reaches up to y = 20.
        wall.localPosition = {0, -20, 0};  // from its foot
        auto& back = wall.AddComponent<SpriteRenderer>();
        back.sprite = rt->resources.GetSprite("wall");
        back.size = {60, 40};
        // Sorted below the mover, so the wall is the first sprite drawn after the clear.
        back.sortingOrder = -1;
        GameObject& mover = s.CreateObject("Mover");
        auto& sr = mover.AddComponent<SpriteRenderer>();
        sr.sprite = rt->resources.GetSprite("green");
        sr.size = {2, 2};
    });
    for (bool banner : {false, true}) {
        SCOPED_TRACE(banner ? "under the banner" : "the whole screen");
        rt->scenes.LoadNow("Walled");
        rt->ads.SetBannerPosition(BannerPosition::TopCenter);
        if (banner)
            rt->ads.ShowBanner("BannerAds");
        else
            rt->ads.HideBanner();
        rt->Step();
        // Fresh targets and renderers for each pass, so that no layer made without the banner is
        // carried into the pass with it.
        OffscreenTarget drawn(320, 180), plain(320, 180);
        Renderer cached(*rt, drawn.Sdl());
        Renderer direct(*rt, plain.Sdl());
        cached.SetLayerCaching(true);
        GameObject* mover = rt->Find("Mover");
        for (int frame = 0; frame < 8; ++frame) {
            mover->localPosition.x = 0.25f * frame;  // everything over the wall moves: only the wall stays
            rt->Step();
            cached.Draw();
            direct.Draw();
            ASSERT_EQ(Pixels(drawn), Pixels(plain)) << "frame " << frame;
        }
        EXPECT_EQ(cached.CachedLayerCommands(), 0u) << "a layer of the wall alone";
        // The first point is the top left corner, inside the strip when the banner is up; the
        // second is near the bottom right, away from both the strip and the mover. The wall's blue
        // is a0, which is 160 of 255, while the red clear has none, so blue alone tells them
        // apart.
        const Color corner = drawn.PixelAt(0, 0), wall = drawn.PixelAt(300, 170);
        EXPECT_NEAR(wall.b, 160 / 255.0f, 0.02f);
        // Under the banner the wall starts below the banner's strip.
        EXPECT_EQ(std::fabs(corner.b - 160 / 255.0f) < 0.02f, !banner);
        // Once what lies over the wall holds still, the layer holds it too.
        for (int frame = 0; frame < 4; ++frame) {
            rt->Step();
            cached.Draw();
            direct.Draw();
        }
        // The mover has rested at x = 1.75 since the last moving frame, so a layer now holds more
        // than the wall and is worth making.
        EXPECT_GT(cached.CachedLayerCommands(), 0u);
        EXPECT_EQ(Pixels(drawn), Pixels(plain));
    }
}

// Gives the table below one routine for each kind of wait. Calling one only makes the routine;
// StartRoutine sets it going.
struct Waiter : Behaviour {
    Routine Wait(double seconds) { co_await Seconds(seconds); }
    Routine WaitReal(double seconds) { co_await RealSeconds(seconds); }
    Routine Poll() {
        // The condition never comes true, so the routine is still waiting whenever the runtime is
        // asked.
        co_await Until([] { return false; });
    }
};

TEST(NextChange, SaysHowLongNothingIsDue) {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        std::function<void(Runtime&, Waiter&)> set;
        double expected;
    };
    // Expected values are in real seconds: 2 s of game time at scale 0.5 takes 2 / 0.5 = 4 s, and
    // at scale 0 it never passes.
    const Case cases[] = {
        {"nothing waits", [](Runtime&, Waiter&) {}, kNever},
        {"a routine waits 2 s of game time", [](Runtime&, Waiter& w) { w.StartRoutine(w.Wait(2)); }, 2},
        {"at half speed that is 4 s",
         [](Runtime& rt, Waiter& w) {
             rt.SetTimeScale(0.5f);
             w.StartRoutine(w.Wait(2));
         },
         4},
        {"frozen time: never",
         [](Runtime& rt, Waiter& w) {
             rt.SetTimeScale(0);
             w.StartRoutine(w.Wait(2));
         },
         kNever},
        {"real seconds run on through frozen time",
         [](Runtime& rt, Waiter& w) {
             rt.SetTimeScale(0);
             w.StartRoutine(w.WaitReal(1.5));
         },
         1.5},
        {"a condition is looked at every frame", [](Runtime&, Waiter& w) { w.StartRoutine(w.Poll()); }, 0},
        {"a countdown asks for a frame", [](Runtime& rt, Waiter&) { rt.RequestFrameIn(0.75); }, 0.75},
        {"a delayed destruction", [](Runtime& rt, Waiter& w) { rt.Destroy(w.gameObject(), 3); }, 3},
    };
    for (const Case& c : cases) {
        // A new runtime for each case, so a time scale or a wait set by one cannot reach the next.
        Headless h([](Scene& s) { s.CreateObject("Host").AddComponent<Waiter>(); });
        // Steps before the case is set and not after it, so the whole wait is still ahead: 2 s is
        // expected as 2, not as 2 less a frame.
        h.rt->Step();
        auto* w = h.rt->Find("Host")->GetComponent<Waiter>();
        c.set(*h.rt, *w);
        // Infinity minus infinity is not a number, so a tolerance means nothing there and the two
        // are compared for equality.
        if (std::isinf(c.expected))
            EXPECT_EQ(h.rt->NextChangeIn(), c.expected) << c.what;
        else
            EXPECT_NEAR(h.rt->NextChangeIn(), c.expected, 1e-6) << c.what;
    }
}

TEST(NextChange, AMovingClipIsDueNowAStillOneWhenItEnds) {
    Headless h([](Scene& s) { s.CreateObject("Posed").AddComponent<Animator>(); });
    Log log;
    // Breathe changes scaleY all the time and loops. Hold has a track too, but both its keys are
    // 0.5, so the pose stays still for its 2 s and only its end is an event.
    auto controller = AnimatorController::FromJson(
        R"({"defaultState": "Breathe", "states": [
              {"name": "Breathe", "duration": 1, "loop": true, "tracks": {"scaleY": [[0, 1], [0.5, 1.05], [1, 1]]}},
              {"name": "Hold", "duration": 2, "tracks": {"alpha": [[0, 0.5], [2, 0.5]]}},
              {"name": "Rest", "duration": 1, "loop": true}],
            "transitions": [{"from": "Any", "trigger": "hold", "to": "Hold"}]})",
        "Test", log);
    ASSERT_TRUE(controller);
    auto* animator = h.rt->Find("Posed")->GetComponent<Animator>();
    animator->SetController(controller);
    h.rt->Step();
    EXPECT_EQ(h.rt->NextChangeIn(), 0) << "breathing";
    // The trigger is taken up by the next step, not by this call, so a frame has to be due at once
    // for the change of state to happen.
    animator->SetTrigger("hold");
    EXPECT_EQ(h.rt->NextChangeIn(), 0) << "a trigger waits";
    h.rt->Step();
    EXPECT_EQ(animator->CurrentState(), "Hold");
    // The step that entered Hold also used up one frame of it: 2 - 1/60 leaves about 1.9833 s.
    EXPECT_NEAR(h.rt->NextChangeIn(), 2 - 1.0 / 60, 1e-4) << "a still pose until its clip ends";
}

}  // namespace
