// One drawn frame of a busy 1280x720 screen with the software renderer: a world of 10 rooster sprites on the
// arena and about 60 widgets (panels, buttons with labels, labels, a slider, a dropdown).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "engine/Renderer.h"
#include "engine/Runtime.h"
#include "engine/UiBuild.h"

namespace {

using namespace engine;

// Busy registers this as a scene's builder, so it runs when the scene is loaded. What it places
// sets the amount of work the three benchmarks measure, so a change here makes their figures
// incomparable with earlier ones.
void BuildBusyScreen(Scene& s) {
    Runtime& rt = s.runtime();
    GameObject& cam = s.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<Camera>();

    const char* kinds[] = {"rooster_black", "rooster_white", "rooster_peklat", "rooster_ginaw",
                           "rooster_yare"};
    auto& arena = s.CreateObject("Arena").AddComponent<SpriteRenderer>();
    arena.sprite = rt.resources.GetSprite("arena_high");
    arena.size = {18, 10};
    arena.gameObject().localPosition = {0, -5, 0};
    // Below the roosters' orders of 0 to 8, so the arena is drawn behind them all.
    arena.sortingOrder = -10;
    // The birds spread evenly from x = -7 to x = 7 in three staggered rows. For i = 4 that gives x
    // = -7 + 4 * 1.75 = 0, y = -3 + 1 * 0.5 = -2.5, the fifth picture, no flip and order 4. From i
    // = 5 on the pictures repeat.
    for (int i = 0; i < 9; ++i) {
        GameObject& o = s.CreateObject("Rooster" + std::to_string(i));
        o.localPosition = {-7.0f + i * 1.75f, -3.0f + (i % 3) * 0.5f, 0};
        auto& sr = o.AddComponent<SpriteRenderer>();
        sr.sprite = rt.resources.GetSprite(kinds[i % 5]);
        sr.size = {2.2f, 2.2f};
        sr.flipX = i % 2 == 1;
        sr.sortingOrder = i;
    }

    auto& canvas = MakeCanvas(s, "Canvas");
    auto& top = MakePanel(canvas, "Top", {.rect = {.anchor = Anchor::StretchTop, .size = {0, 90}}});
    MakeLabel(top, "Gold",
              {.rect = {.anchor = Anchor::Left, .pos = {24, 0}, .size = {300, 60}},
               .text = "Gold: 2500",
               .fontSize = 36,
               .bold = true,
               .align = TextAlign::Left});
    MakeLabel(top, "Streak",
              {.rect = {.anchor = Anchor::Right, .pos = {-24, 0}, .size = {300, 60}},
               .text = "Win streak: 3",
               .fontSize = 28,
               .align = TextAlign::Right});
    // Two mirrored columns: side 0 hangs on the left edge with blue badges, side 1 on the right
    // edge with red ones.
    for (int side = 0; side < 2; ++side) {
        auto& panel = MakePanel(canvas, side ? "RightPanel" : "LeftPanel",
                                {.rect = {.anchor = side ? Anchor::Right : Anchor::Left,
                                          .pos = {side ? -20.0f : 20.0f, 30},
                                          .size = {300, 520}}});
        // A step of 96 under a height of 80 leaves gaps of 16. The last button starts at 20 + 4 *
        // 96 = 404 and ends at 484, inside the panel's 520.
        for (int i = 0; i < 5; ++i) {
            // The label skips the eight characters of "rooster_", so "rooster_black" reads
            // "black"; a name added to kinds needs a prefix of that length. The fifth button is
            // not interactable, so the frame holds both button states.
            auto& b =
                MakeButton(panel, "Pick" + std::to_string(i),
                           {.rect = {.anchor = Anchor::Top, .pos = {0, 20.0f + i * 96}, .size = {260, 80}},
                            .text = std::string(kinds[i] + 8),
                            .interactable = i != 4});
            MakeImage(b.gameObject(), "Badge",
                      {.rect = {.anchor = Anchor::Right, .pos = {-8, 0}, .size = {48, 48}},
                       .sprite = side ? "badge_red" : "badge_blue"});
            MakeLabel(b.gameObject(), "Price",
                      {.rect = {.anchor = Anchor::BottomLeft, .pos = {10, -4}, .size = {80, 24}},
                       .text = "100",
                       .fontSize = 20});
        }
    }
    auto& bottom = MakePanel(canvas, "Bottom",
                             {.rect = {.anchor = Anchor::Bottom, .pos = {0, -16}, .size = {600, 120}}});
    MakeButton(bottom, "Start",
               {.rect = {.anchor = Anchor::Left, .pos = {16, 0}, .size = {260, 88}}, .text = "START"});
    MakeButton(bottom, "Restart",
               {.rect = {.anchor = Anchor::Right, .pos = {-16, 0}, .size = {260, 88}}, .text = "RESTART"});
    MakeSlider(canvas, "Volume",
               {.rect = {.anchor = Anchor::Top, .pos = {0, 110}, .size = {400, 48}}, .value = 0.6f});
    MakeDropdown(canvas, "Language",
                 {.rect = {.anchor = Anchor::Top, .pos = {0, 170}}, .options = {"English", "Filipino"}});
    // Six coins centred on the screen: x runs from -150 to 150 in steps of 60, leaving 12 between
    // pictures 48 wide.
    for (int i = 0; i < 6; ++i)
        MakeImage(canvas, "Coin" + std::to_string(i),
                  {.rect = {.anchor = Anchor::Top, .pos = {-150.0f + i * 60, 250}, .size = {48, 48}},
                   .sprite = "GoldCoin"});
    MakeLabel(canvas, "Notice",
              {.rect = {.anchor = Anchor::Center, .pos = {0, 60}, .size = {600, 100}},
               .text = "Please Choose your side",
               .fontSize = 40,
               .bold = true});
}

// Owns the runtime, its data folder and the drawing target for one benchmark. The process id in
// the folder's name keeps two runs going at once apart. A Renderer refers to the runtime and the
// target, so declare it after the Busy it draws.
struct Busy {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("roost-bench-" + std::to_string(::getpid()));
    std::unique_ptr<Runtime> rt;
    OffscreenTarget target{1280, 720};
    Busy() {
        RuntimeConfig config;
        config.dataDir = dir.string();
        config.logToStderr = false;
        rt = std::make_unique<Runtime>(config);
        rt->scenes.Register("Busy", BuildBusyScreen);
        rt->scenes.LoadNow("Busy");
        // The only step taken: the timed loops draw without stepping, so each iteration shows the
        // same scene state.
        rt->Step();
    }
    ~Busy() {
        // The runtime goes first, while its data folder still exists; left to the member's own
        // destruction, it would outlive the folder.
        rt.reset();
        std::filesystem::remove_all(dir);
    }
};

// Every picture and text already rasterised: the cost of a frame in play.
void BM_DrawBusyScreen(benchmark::State& state) {
    Busy busy;
    Renderer renderer(*busy.rt, busy.target.Sdl());
    // This untimed draw fills the renderer's caches, so the loop does not pay for the first frame.
    renderer.Draw();
    for (auto _ : state) renderer.Draw();
    // Read after the loop, these describe the last frame alone and are not sums over the
    // iterations.
    auto stats = renderer.LastStats();
    state.counters["sprites"] = stats.sprites;
    state.counters["widgets"] = stats.widgets;
    state.counters["pictureKB"] = static_cast<double>(stats.pictureBytes) / 1024;
}
BENCHMARK(BM_DrawBusyScreen)->Unit(benchmark::kMillisecond);

// The same frame drawn with the high-contrast look: every text looks up the ground it sits on.
void BM_DrawBusyScreenHighContrast(benchmark::State& state) {
    Busy busy;
    // Set before the first draw, so the untimed frame already prepares what this look needs.
    busy.rt->access.highContrast = true;
    Renderer renderer(*busy.rt, busy.target.Sdl());
    renderer.Draw();
    for (auto _ : state) renderer.Draw();
}
BENCHMARK(BM_DrawBusyScreenHighContrast)->Unit(benchmark::kMillisecond);

// A fresh renderer each time: the first frame of a screen, rasterising every picture and text.
void BM_DrawBusyScreenCold(benchmark::State& state) {
    Busy busy;
    for (auto _ : state) {
        // Built inside the loop, so its construction and destruction are timed along with the
        // draw; the runtime and the target carry over between iterations.
        Renderer renderer(*busy.rt, busy.target.Sdl());
        renderer.Draw();
    }
}
BENCHMARK(BM_DrawBusyScreenCold)->Unit(benchmark::kMillisecond);

}  // namespace
