// The script runner against the real game where the game itself changes what a line can do: after a
// confirmed Quit no frame runs any more, and a load asked for while the loading screen is still at work.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "devtools/ScriptRunner.h"
#include "shell/ShellFixture.h"

namespace roost::test {
namespace {

struct ScriptedGame : ShellGame {
    std::ostringstream out;
    int Run(const std::string& text) {
        out.str("");
        devtools::ScriptRunner runner(*rt);
        runner.out = &out;
        return runner.RunText(text, "t.roost");
    }
};

// A line that acts or waits after the Quit would pass without doing anything; the script stops there with
// an error instead. Checks of the final state still run.
TEST(ScriptOnTheGame, ALineThatNeedsFramesAfterTheQuitIsAnError) {
    const char* quit =
        "ram 8192\npref set FirstCounter int 1\nload SampleScene\nkey escape\n"
        "click MainMenu/QuitConfirm/ConfirmBox/YesButton\nexpect scene SampleScene\n";
    for (const char* after : {"frames 1", "wait 1", "click PlayButton", "load Game"}) {
        SCOPED_TRACE(after);
        ScriptedGame game;
        EXPECT_EQ(game.Run(std::string(quit) + after + "\npref set after int 1\n"), 2) << game.out.str();
        EXPECT_NE(game.out.str().find("t.roost:7: error: the game has quit"), std::string::npos)
            << game.out.str();
        EXPECT_FALSE(game.rt->prefs.HasKey("after"));
    }
}

// The loading screen puts its target in place a few frames after it opens; a load asked for meanwhile
// waits for it, so one scene is loaded afterwards and it is the one asked for.
TEST(ScriptOnTheGame, ALoadWaitsForTheLoadingScreenInProgress) {
    // Asked for as the loading screen comes up, while its target is being built, and while it waits.
    for (const char* before : {"", "frames 1\n", "frames 2\n"}) {
        SCOPED_TRACE(before);
        ScriptedGame game;
        EXPECT_EQ(game.Run(std::string("ram 8192\npref set FirstCounter int 1\nload SampleScene\n"
                                       "click PlayButton\nclick BettingButton\nexpect scene LoadingScene\n") +
                           before +
                           "load GachaScene\nexpect scene GachaScene\nframes 30\nexpect scene GachaScene\n"),
                  0)
            << game.out.str();
        ASSERT_EQ(game.rt->scenes.LoadedScenes().size(), 1u);
        EXPECT_EQ(game.rt->scenes.LoadedScenes().front()->Name(), "GachaScene");
    }
}

}  // namespace
}  // namespace roost::test
