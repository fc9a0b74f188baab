// The high-contrast look: the contrast sums of the web's accessibility guidelines, the text colour that reads
// on its ground, and the game's own screens with the switch on: every text meets 4.5 : 1 (3 : 1 when large)
// against what it is drawn on, and the sides' marks (bar, badge) 3 : 1 against their panel, measured on the
// drawn pixels. With the switch off the side colours are drawn exactly as they always were.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "betting/GameManager.h"
#include "engine/Contrast.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Ui.h"
#include "engine/UiBuild.h"
#include "shell/ShellFixture.h"

namespace roost::test {
namespace {

using engine::Color;
using engine::ContrastRatio;

constexpr Color kWhite{1, 1, 1, 1}, kBlack{0, 0, 0, 1};

TEST(Contrast, RatiosAreTheGuidelinesOwn) {
    struct Case {
        Color a, b;
        float ratio;
    };
    const Case cases[] = {
        {kWhite, kBlack, 21},
        {kBlack, kBlack, 1},
        {{0x76 / 255.0f, 0x76 / 255.0f, 0x76 / 255.0f, 1}, kWhite, 4.54f},  // the usual grey that just passes
        {{0x77 / 255.0f, 0x77 / 255.0f, 0x77 / 255.0f, 1}, kWhite, 4.48f},  // and the one that just fails
        {{0, 0, 1, 1}, kBlack, 2.44f},
        {{1, 0, 0, 1}, kWhite, 4.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.01f);
        EXPECT_FLOAT_EQ(ContrastRatio(c.a, c.b), ContrastRatio(c.b, c.a));
    }
    EXPECT_EQ(engine::Over({1, 1, 1, 0.5f}, kBlack), (Color{0.5f, 0.5f, 0.5f, 1}));
}

TEST(Contrast, ATextMovesOnlyAsFarAsItMustToRead) {
    const Color ground = engine::palette::high::kPanel;
    // Already readable: kept as it is.
    const Color cream = engine::palette::kText;
    EXPECT_EQ(engine::ReadableOn(cream, ground, engine::kTextContrast), cream);
    // Pure blue on the dark panel: lightened, still blue, just past the bar.
    const Color blue = engine::ReadableOn({0, 0, 1, 1}, ground, engine::kTextContrast);
    EXPECT_GE(ContrastRatio(blue, ground), engine::kTextContrast);
    EXPECT_LT(ContrastRatio(blue, ground), engine::kTextContrast + 0.2f);
    EXPECT_GT(blue.b, blue.r);
    EXPECT_EQ(blue.b, 1);
    // A ground too light for white: the outline's dark brown, not a muddy grey.
    const Color onLight = engine::ReadableOn(cream, engine::palette::high::kBlue, engine::kTextContrast);
    EXPECT_EQ(onLight, engine::palette::kOutline);
    // The alpha of a fading text is kept.
    EXPECT_EQ(engine::ReadableOn({0, 0, 1, 0.4f}, ground, engine::kTextContrast).a, 0.4f);
}

// Every text on the screen as the renderer colours it with high contrast, against its ground (or its dark
// outline, where it sits on the world or a picture). The failures, one a line.
std::vector<std::string> Unreadable(engine::Runtime& rt, const std::string& where) {
    std::vector<std::string> faults;
    const std::vector<engine::UiDrawItem> items = rt.ui.CollectScreen();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto* label = dynamic_cast<const engine::Label*>(items[i].widget);
        if (!label || label->text.empty() || label->color.a < 0.5f) continue;
        const Color ink = engine::HighContrastText(items, i).Clamped();
        const std::optional<Color> ground = engine::GroundOf(items, i);
        const float need = engine::IsLargeText(label->fontSize, label->bold) ? engine::kLargeTextContrast
                                                                             : engine::kTextContrast;
        // A translucent ground is read at its worst, over white and over black.
        float ratio = ContrastRatio(ink, engine::palette::kOutline);
        if (ground)
            ratio = std::min(ContrastRatio(ink, engine::Over(*ground, kWhite)),
                             ContrastRatio(ink, engine::Over(*ground, kBlack)));
        if (ratio + 1e-3f < need)
            faults.push_back(where + " " + label->gameObject().Path() + " \"" + label->text +
                             "\": " + std::to_string(ratio) + " < " + std::to_string(need));
    }
    return faults;
}

TEST(HighContrast, EveryTextOnTheGamesScreensReads) {
    for (const char* language : {"en", "tl"}) {
        ShellGame game;
        game.rt->access.highContrast = true;
        game.rt->prefs.SetInt("FirstCounter", 1);
        game.rt->text.SetLanguage(language);
        std::vector<std::string> faults;
        auto look = [&](const std::string& where) {
            game.rt->StepFrames(2);
            for (std::string& f : Unreadable(*game.rt, std::string(language) + " " + where))
                faults.push_back(std::move(f));
        };
        game.Load("SampleScene");
        look("menu");
        game.Load("Game");
        look("match pick");
        game.Click("Canvas/PickPanel/BluePick/BlueYare");
        game.Click("Canvas/PickPanel/RedPick/RedPeklat");
        game.Click("Canvas/BetPanel/StartButton");
        game.rt->StepFrames(300);
        look("match fight");
        auto& gm = game.Get<GameManager>("GameManager");
        for (int frame = 0; frame < 60 * 60 && !game.Get("Canvas/WinnerPanel").ActiveInHierarchy(); ++frame)
            game.rt->Step();
        look("match result " + gm.winner);
        game.Load("ArcadeScene");
        look("arcade");
        game.Load("GachaScene");
        look("gacha");
        game.rt->prefs.SetInt("FirstCounter", 0);
        game.Load("TutorialScene");
        look("tutorial");
        for (const std::string& f : faults) ADD_FAILURE() << f;
    }
}

// The drawn pixels of the match's blue health bar at 960x720: its fill, the panel it sits on, its badge.
struct BarPixels {
    Color fill, panel, badge;
};

BarPixels DrawBlueBar(bool highContrast) {
    ShellGame game;
    game.rt->access.highContrast = highContrast;
    game.rt->prefs.SetInt("FirstCounter", 1);
    game.rt->ui.SetScreenAspect(960.0f / 720);
    game.Load("Game");
    game.Click("Canvas/PickPanel/BluePick/BlueYare");
    game.Click("Canvas/BetPanel/StartButton");
    game.rt->StepFrames(150);  // past the intro: the bars are up, nobody hit yet
    engine::OffscreenTarget target(960, 720);
    engine::Renderer renderer(*game.rt, target.Sdl());
    renderer.Draw();
    auto at = [&](float x, float y) { return target.PixelAt(static_cast<int>(x), static_cast<int>(y)); };
    const engine::Rect panel = game.Get<engine::RectTransform>("Canvas/BlueHealth/Panel").CanvasRect();
    const engine::Rect bar = game.Get<engine::RectTransform>("Canvas/BlueHealth/Panel/Bar").CanvasRect();
    const engine::Rect badge = game.Get<engine::RectTransform>("Canvas/BlueHealth/Panel/Badge").CanvasRect();
    // Inside the panel's top right corner (the name is drawn from the left), the bar's fill beside its
    // numbers, the shield's body below its arrows.
    return {at(bar.x + bar.w * 0.15f, bar.y + bar.h / 2), at(panel.x + panel.w - 14, panel.y + 14),
            at(badge.x + badge.w / 2, badge.y + badge.h * 0.84f)};
}

TEST(HighContrast, TheSidesMarksStandOutFromTheirPanel) {
    const BarPixels high = DrawBlueBar(true);
    EXPECT_GE(ContrastRatio(high.fill, high.panel), engine::kMarkContrast);
    EXPECT_GE(ContrastRatio(high.badge, high.panel), engine::kMarkContrast);
    // The red side too, by the colours the renderer is handed for it.
    EXPECT_GE(ContrastRatio(engine::HighContrastSliderFill(engine::palette::kRed), high.panel),
              engine::kMarkContrast);

    // Off, the art's own side colour is drawn as it is.
    const BarPixels plain = DrawBlueBar(false);
    EXPECT_NEAR(plain.fill.r, engine::palette::kBlue.r, 0.01f);
    EXPECT_NEAR(plain.fill.g, engine::palette::kBlue.g, 0.01f);
    EXPECT_NEAR(plain.fill.b, engine::palette::kBlue.b, 0.01f);
    EXPECT_LT(ContrastRatio(plain.fill, plain.panel), ContrastRatio(high.fill, high.panel));
}

}  // namespace
}  // namespace roost::test
