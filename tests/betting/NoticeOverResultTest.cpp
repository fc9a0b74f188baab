// The match's passing lines read in full on a narrow screen: a notice that comes while the result is up (a
// skipped or failed advert), and the advert's cooldown beside the streak box.
#include <gtest/gtest.h>

#include <string>

#include "devtools/ScreenChecker.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Notice.h"
#include "engine/Preferences.h"
#include "engine/Ui.h"
#include "shell/ShellFixture.h"

namespace roost::test {
namespace {

// Passes as long as no problem the checker finds names the notice's text, so faults on other
// objects of the scene do not fail it.
TEST(MatchNotices, ShowOverTheResultPanel) {
    ShellGame game;
    game.rt->prefs.SetInt("FirstCounter", 1);
    game.Load("Game");
    game.Get("Canvas/PickPanel").SetActive(false);
    game.Get("Canvas/WinnerPanel").SetActive(true);
    game.Get<engine::Notice>("Canvas/NoticePlace").Show("ad", "Ad failed to be shown");
    game.rt->Step();

    devtools::ScreenChecker checker({.sizes = {{960, 720}, {2400, 1080}}, .settleFrames = 2});
    checker.CheckNow(*game.rt, "result with a notice");
    for (const auto& p : checker.Problems())
        EXPECT_EQ(p.path.find("NoticeText"), std::string::npos) << p.Line();
}

// Strict comparisons mean that boxes which only share an edge do not meet: with a at x 0, width 10
// and b at x 10, b.x < a.x + a.w is 10 < 10, which is false.
bool Meet(engine::Rect a, engine::Rect b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(MatchNotices, CooldownStaysClearOfTheStreakBox) {
    // The unit words come from the text table, so the label's width differs by language; a new
    // game for each keeps one pass from affecting the next.
    for (const char* language : {"en", "tl"}) {
        ShellGame game;
        game.rt->prefs.SetInt("FirstCounter", 1);
        game.rt->text.SetLanguage(language);
        game.Load("Game");
        auto& cooldown = game.Get<engine::Label>("Canvas/CooldownText");
        cooldown.gameObject().SetActive(true);
        cooldown.text =
            "14" + game.rt->text.Get("betting.mins") + "59" + game.rt->text.Get("betting.seconds");
        // The shape is set before the step, so the rectangles read below belong to the 4:3 canvas,
        // the same shape as the checker's 960x720.
        game.rt->ui.SetScreenAspect(4.0f / 3.0f);
        game.rt->Step();
        engine::Rect box = game.Get<engine::RectTransform>("Canvas/StreakBox").CanvasRect();
        engine::Rect time = game.Get<engine::RectTransform>("Canvas/CooldownText").CanvasRect();
        EXPECT_FALSE(Meet(box, time)) << language;

        devtools::ScreenChecker checker({.sizes = {{960, 720}}, .settleFrames = 0});
        checker.CheckNow(*game.rt, language);
        // This second check catches the cooldown's clashes with objects other than the streak box.
        for (const auto& p : checker.Problems())
            EXPECT_EQ(p.path.find("CooldownText"), std::string::npos) << p.Line();
    }
}

}  // namespace
}  // namespace roost::test
