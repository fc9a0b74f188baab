// The match's tune starts once whichever way the player comes in: a newcomer, whom the match sends on to the
// tutorial, hears the tutorial start it, not the match and then the tutorial again. Every tune starts at the
// player's volume.
#include <gtest/gtest.h>

#include <string>

#include "engine/Audio.h"
#include "engine/Preferences.h"
#include "saved/SaveNames.h"
#include "shell/ShellFixture.h"

namespace roost::test {
namespace {

TEST(MatchMusic, StartsOnceForANewcomerAndForAReturningPlayer) {
    for (int firstCounter : {0, 1}) {
        ShellGame game;
        game.rt->prefs.SetInt(pref::kFirstCounter, firstCounter);
        game.Load("Game");
        for (int i = 0; i < 5; ++i) game.rt->Step();
        int tunes = 0;
        for (const auto& played : game.rt->audio.Played()) tunes += played.clip == "match_tune" ? 1 : 0;
        EXPECT_EQ(tunes, 1) << "FirstCounter " << firstCounter;
        EXPECT_EQ(game.rt->scenes.ActiveSceneName(), firstCounter == 0 ? "TutorialScene" : "Game");
    }
}

// A tune begins at the player's volume, not louder for its first moment: the match's, the arcade's, the pen's
// and the menu's.
TEST(MatchMusic, EveryTuneBeginsAtThePlayersVolume) {
    for (const char* scene : {"Game", "ArcadeScene", "PenScene", "SampleScene"}) {
        ShellGame game;
        game.rt->prefs.SetInt(pref::kFirstCounter, 1);
        ASSERT_TRUE(game.rt->storage.WriteText("Settings.json",
                                               R"({"volumeValue":0.2,"language":"en","quality":"high"})"));
        game.Load(scene);
        for (int i = 0; i < 5; ++i) game.rt->Step();
        int tunes = 0;
        for (const auto& played : game.rt->audio.Played())
            if (played.clip == "match_tune" || played.clip == "menu_tune") {
                ++tunes;
                EXPECT_NEAR(played.volume, 0.2f, 1e-4) << scene << ": " << played.clip;
            }
        EXPECT_EQ(tunes, 1) << scene;
    }
}

}  // namespace
}  // namespace roost::test
