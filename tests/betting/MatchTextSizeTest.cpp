// The match at the large and larger text sizes, in the states the screen checker's own walk does not reach:
// the fight under way (health bars and the bet tag under the backed one), the result panel once the gold has
// counted up, the advert's cooldown after its gold came in; on a 4:3 screen, a 21:9 one and a 2400x1080
// phone, in both languages. Every text fits its box and nothing covers it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devtools/ScreenChecker.h"
#include "engine/Ads.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Notice.h"
#include "engine/Preferences.h"
#include "engine/Ui.h"
#include "shell/ShellFixture.h"

namespace roost::test {
namespace {

std::string Lines(const std::vector<devtools::ScreenProblem>& problems) {
    std::string all;
    for (const auto& p : problems) all += p.Line() + "\n";
    return all;
}

// A returning player with a two-digit streak, in the language given, at the text size given.
void OpenMatch(ShellGame& game, const std::string& language, engine::TextSize size, int gold) {
    game.rt->prefs.SetInt("FirstCounter", 1);
    game.rt->prefs.SetInt("WinStreak", 11);
    game.rt->prefs.SetInt("HighScore", 12);
    game.rt->prefs.SetInt("RoundAds", 0);
    ASSERT_TRUE(game.rt->storage.WriteText(
        "Settings.json", R"({"volumeValue":0.5,"language":")" + language + R"(","quality":"high"})"));
    ASSERT_TRUE(game.rt->storage.WriteText("SaveData.json", R"({"myGold":)" + std::to_string(gold) + "}"));
    game.rt->access.textSize = size;
    game.Load("Game");
}

void Press(ShellGame& game, const std::string& path) {
    game.Get<engine::Button>(path).Click();
    game.rt->Step();
}

TEST(MatchTextSize, TheFightTheResultAndTheAdvertsGoldFitAtLargerText) {
    for (const char* language : {"en", "tl"})
        for (engine::TextSize size : {engine::TextSize::Large, engine::TextSize::Larger}) {
            SCOPED_TRACE(std::string(language) + " " + engine::TextSizeName(size));
            devtools::ScreenChecker checker(
                {.sizes = {{960, 720}, {1680, 720}, {2400, 1080}}, .settleFrames = 0, .textSizes = {size}});
            {
                ShellGame game;
                OpenMatch(game, language, size, 2500);
                Press(game, "Canvas/PickPanel/RedPick/RedPeklat");
                Press(game, "Canvas/PickPanel/BluePick/BlueYare");
                game.rt->random.Seed(1);
                Press(game, "Canvas/BetPanel/StartButton");
                engine::GameObject& intro = game.Get("Canvas/IntroPanel");
                engine::GameObject& critical = game.Get("Canvas/CritPanelObj");
                engine::GameObject& result = game.Get("Canvas/WinnerPanel");
                bool fightSeen = false;
                for (int frame = 0; frame < 60 * 60 && !result.ActiveSelf(); ++frame) {
                    if (!fightSeen && !intro.ActiveSelf() && !critical.ActiveSelf() &&
                        game.Get("Canvas/BlueHealth/Panel").ActiveInHierarchy()) {
                        checker.CheckNow(*game.rt, "in the fight");
                        fightSeen = true;
                    }
                    game.rt->Step();
                }
                EXPECT_TRUE(fightSeen);
                ASSERT_TRUE(result.ActiveSelf());
                game.rt->StepSeconds(3);  // the gold has counted up
                checker.CheckNow(*game.rt, "on the result");
            }
            {
                // After the advert: its 500 in the purse, and the time until the next one.
                ShellGame game;
                OpenMatch(game, language, size, 2500);
                game.rt->StepSeconds(1.5);  // the advert is ready
                game.rt->ads.SetNextResult(engine::ShowResult::Finished);
                Press(game, "Canvas/AdsButton");
                game.rt->StepSeconds(1);
                ASSERT_TRUE(game.Get("Canvas/CooldownText").ActiveInHierarchy());
                checker.CheckNow(*game.rt, "after the advert");
            }
            EXPECT_TRUE(checker.Problems().empty()) << Lines(checker.Problems());
        }
}

// With no gold the hint toward the advert stands in the notice's place at a larger size: a notice shown there
// hides it until the notice is gone, and at the normal size it keeps its place under the notice and shows
// beside it.
TEST(MatchTextSize, TheGoldHintGivesWayToANoticeOnlyWhereItTakesTheNoticesPlace) {
    struct Case {
        engine::TextSize size;
        bool hiddenByNotice;
    };
    for (const Case& c : {Case{engine::TextSize::Normal, false}, Case{engine::TextSize::Larger, true}}) {
        SCOPED_TRACE(engine::TextSizeName(c.size));
        devtools::ScreenChecker checker({.sizes = {{960, 720}}, .settleFrames = 0, .textSizes = {c.size}});
        ShellGame game;
        OpenMatch(game, "tl", c.size, 0);
        game.rt->Step();
        engine::GameObject& hint = game.Get("Canvas/PickPanel/ClickToGetGoldText");
        auto& words = game.Get<engine::Label>("Canvas/PickPanel/ClickToGetGoldText/Text");
        ASSERT_TRUE(hint.ActiveInHierarchy());
        EXPECT_TRUE(words.enabled);
        checker.CheckNow(*game.rt, "with no gold");

        // Start before any bet: the match asks for a side in the notice's place.
        Press(game, "Canvas/BetPanel/StartButton");
        ASSERT_TRUE(game.Get("Canvas/NoticePlace/NoticeBox").ActiveSelf());
        EXPECT_EQ(words.enabled, !c.hiddenByNotice);
        EXPECT_EQ(hint.GetComponent<engine::Image>()->enabled, !c.hiddenByNotice);
        checker.CheckNow(*game.rt, "with a notice");

        game.Get<engine::Notice>("Canvas/NoticePlace").ClearAll();
        game.rt->Step();
        EXPECT_TRUE(words.enabled);
        EXPECT_TRUE(checker.Problems().empty()) << Lines(checker.Problems());
    }
}

}  // namespace
}  // namespace roost::test
