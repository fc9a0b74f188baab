// A notice that comes while the match's result is up (a skipped or failed advert) is seen in full, on a
// narrow screen too, where the result panel lies over the notice's place.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Notice.h"
#include "engine/Preferences.h"
#include "engine/ScreenChecker.h"
#include "shell/ShellFixture.h"

namespace roost::test {
namespace {

TEST(MatchNotices, ShowOverTheResultPanel) {
    ShellGame game;
    game.rt->prefs.SetInt("FirstCounter", 1);
    game.Load("Game");
    game.Get("Canvas/PickPanel").SetActive(false);
    game.Get("Canvas/WinnerPanel").SetActive(true);
    engine::ShowNotice(*game.rt, "ad", "Ad failed to be shown");
    game.rt->Step();

    engine::ScreenChecker checker({.sizes = {{960, 720}, {2400, 1080}}, .settleFrames = 2});
    checker.CheckNow(*game.rt, "result with a notice");
    for (const auto& p : checker.Problems())
        EXPECT_EQ(p.path.find("NoticeText"), std::string::npos) << p.Line();
}

}  // namespace
}  // namespace roost::test
