// The match controller's corners that a played match rarely reaches.
#include <gtest/gtest.h>

#include "betting/MatchFixture.h"
#include "engine/UiBuild.h"
#include "saved/DateBinary.h"

namespace roost::test {
namespace {

// With neither side holding a rooster, the routine finds both a red win and a blue win. The
// assertions pin the order, red first and blue second, because later writes replace earlier ones.
TEST(GameManagerWinner, BothSidesEmptyRunBothBranchesAndStillPayTheNewStreak) {
    MatchScene m;
    m.Click("BlueBlack");  // bet on blue
    m.rt->Destroy(*m.Find("p1").GetChild(0));
    m.rt->Destroy(*m.Find("p2").GetChild(0));
    // Destroyed objects leave their parent at the end of the frame, so without this step the
    // routine would still count both roosters.
    m.rt->Step();
    // Sounds are kept for the whole run. Starting from this index leaves out what the pick itself
    // played.
    std::size_t sounds = m.rt->audio.Played().size();
    m.gm->StartRoutine(m.gm->WinnerDetection());
    m.rt->StepSeconds(2.1);
    EXPECT_EQ(m.gm->winner, "P1");
    auto* image = m.Find("WinnerPanel").GetComponent<engine::Image>();
    EXPECT_EQ(image->color, (engine::Color{0, 0.165003f, 0.4811321f, 1}));
    // The red branch lost the bet (groan, streak cleared), the blue branch won it (cheer, 200 for a streak of
    // 1).
    bool groaned = false, cheered = false;
    for (std::size_t i = sounds; i < m.rt->audio.Played().size(); ++i) {
        groaned = groaned || m.rt->audio.Played()[i].clip == "groan";
        cheered = cheered || m.rt->audio.Played()[i].clip == "cheer";
    }
    EXPECT_TRUE(groaned);
    EXPECT_TRUE(cheered);
    // A streak of 1 is only possible in this order: the red loss clears it to 0, then the blue win
    // adds one. The other way round it would end at 0.
    EXPECT_EQ(m.rt->prefs.GetInt(pref::kWinStreak), 1);
    // StartButton is never pressed, so no stake leaves the purse and the full 2500 is still there
    // for the prize.
    EXPECT_EQ(m.gm->gold, 2500 + 200);
}

TEST(GameManagerWinner, TheResultGoldCountsToTheGoldAfterThePayout) {
    MatchScene m;
    m.Click("BlueBlack");
    m.rt->Destroy(*m.Find("p2").GetChild(0));
    m.rt->Step();
    m.gm->StartRoutine(m.gm->WinnerDetection());
    // The first 2.1 s reach the payout, and the other 1.6 s let the label finish counting.
    m.rt->StepSeconds(2.1 + 1.6);
    auto* count = m.Find("GoldCount").GetComponent<engine::Label>();
    // 2500 + 200 = 2700. A count aimed at the purse as it stood before the prize would stop at
    // 2500.
    EXPECT_EQ(count->text, "2700");
}

TEST(GameManagerWinner, TheCheerFollowsTheMusicVolumeSetting) {
    MatchScene m;
    // A quiet player: the stored volume is read by the scene's settings when the match starts.
    ASSERT_TRUE(
        m.rt->storage.WriteText(file::kSettings, R"({"volumeValue":0.2,"language":"en","quality":"high"})"));
    m.rt->scenes.LoadNow("Game");
    m.rt->Step();
    // Loading the scene again replaces its objects, so the manager the fixture found at first must
    // not be used any more.
    m.gm = m.rt->Find("GameManager")->GetComponent<GameManager>();
    m.Click("BlueBlack");
    m.rt->Destroy(*m.Find("p2").GetChild(0));
    m.rt->Step();
    std::size_t sounds = m.rt->audio.Played().size();
    m.gm->StartRoutine(m.gm->WinnerDetection());
    m.rt->StepSeconds(2.1);
    bool cheered = false;
    for (std::size_t i = sounds; i < m.rt->audio.Played().size(); ++i) {
        if (m.rt->audio.Played()[i].clip != "cheer") continue;
        cheered = true;
        EXPECT_NEAR(m.rt->audio.Played()[i].volume, 0.2f, 1e-4);
    }
    // Without this flag the test would pass when no cheer played at all, since the volume check
    // would never run.
    EXPECT_TRUE(cheered);
}

// The counters at the top follow the stored streak and best whoever changes them, from the next frame on; a
// streak past the best becomes the best.
TEST(GameManagerCounters, TheStreakAndTheBestFollowTheStoredValues) {
    MatchScene m;
    auto& streak = *m.Find("WinStreakText").GetComponent<engine::Label>();
    auto& best = *m.Find("HighestWinStreakText").GetComponent<engine::Label>();
    // The wording is read from the label itself, up to its first digit, so the checks hold for
    // whatever text the scene puts there.
    const std::string streakWords = streak.text.substr(0, streak.text.find_first_of("0123456789"));
    const std::string bestWords = best.text.substr(0, best.text.find_first_of("0123456789"));
    m.rt->prefs.SetInt(pref::kHighScore, 5);
    m.rt->prefs.SetInt(pref::kWinStreak, 3);
    m.rt->Step();
    EXPECT_EQ(streak.text, streakWords + "3");
    EXPECT_EQ(best.text, bestWords + "5");
    // 7 passes the stored best of 5, so a single frame has to raise both labels and write the best
    // back to the preferences.
    m.rt->prefs.SetInt(pref::kWinStreak, 7);
    m.rt->Step();
    EXPECT_EQ(streak.text, streakWords + "7");
    EXPECT_EQ(best.text, bestWords + "7");
    EXPECT_EQ(m.rt->prefs.GetInt(pref::kHighScore), 7);
    m.rt->prefs.DeleteAll();
    m.rt->Step();
    EXPECT_EQ(streak.text, streakWords + "0");
    EXPECT_EQ(best.text, bestWords + "0");
}

TEST(GameManagerCooldown, AtTheVeryInstantItReadsFifteenMinutes) {
    MatchScene m;
    m.rt->clock.Set(engine::kUnixEpochTicks + 1'700'000'000LL * engine::kTicksPerSecond, 8 * 3600);
    // The stored end is 15 * 60 = 900 s ahead, kept as the decimal text of a 64-bit value.
    std::int64_t end = ToBinaryLocal(m.rt->clock.NowUtc() + 15 * 60 * engine::kTicksPerSecond);
    m.rt->prefs.SetString(pref::kCooldown, std::to_string(end));
    m.rt->clock.Advance(-m.rt->Config().fixedRealDelta);  // the next frame lands on the very instant
    m.rt->Step();
    auto* text = m.Find("CooldownText").GetComponent<engine::Label>();
    EXPECT_EQ(text->text, "15 mins 00 seconds");
    EXPECT_FALSE(m.Find("AdsButton").GetComponent<engine::Button>()->interactable);
}

TEST(GameManagerCooldown, ADamagedStoredEndLeavesTheButtonFree) {
    MatchScene m;
    m.rt->prefs.SetString(pref::kCooldown, "soon");
    m.rt->StepFrames(3);
    EXPECT_TRUE(m.Find("AdsButton").GetComponent<engine::Button>()->interactable);
    EXPECT_TRUE(m.rt->log.Contains("Cooldown is not a stored time"));
}

TEST(GameManagerSave, AStakeThatCannotBeSavedSaysSoAndKeepsTheOldFile) {
    MatchScene m;
    auto before = m.rt->storage.ReadText(file::kSaveData);
    // Two failed reads would compare equal at the end, so the file must exist beforehand.
    ASSERT_TRUE(before);
    // Only the rename step fails. The steps before it go through, and the old file must survive
    // them.
    m.rt->storage.faultHook = [](const std::string& step) { return step != "rename"; };  // a full disk
    m.Click("BlueBlack");
    m.Click("StartButton");
    EXPECT_EQ(m.Find("NoticeText").GetComponent<engine::Label>()->text, "Gold not saved");
    EXPECT_EQ(m.rt->storage.ReadText(file::kSaveData), before);
}

TEST(GameManagerAds, ACountAlreadyPastTheLimitForcesNoAdvert) {
    MatchScene m;
    m.rt->prefs.SetInt(pref::kRoundAds, 5);
    m.rt->StepFrames(5);
    EXPECT_FALSE(m.rt->log.Contains("Forced advert"));
    EXPECT_EQ(m.rt->prefs.GetInt(pref::kRoundAds), 5);
}

TEST(GameManagerSides, ChoosingASideTwiceReplacesItsRoosterAtTheEndOfTheFrame) {
    MatchScene m;
    engine::GameObject* first = m.Find("p2").GetChild(0);
    // The handle can be asked after the object is gone, when the raw pointer may no longer be
    // used.
    auto handle = first->GetHandle();
    // Clicking the button directly runs no frame, so the old and the new rooster can be counted
    // side by side.
    m.Find("RedGinaw").GetComponent<engine::Button>()->Click();
    EXPECT_EQ(m.Find("p2").ChildCount(), 2u);  // the old one goes at the end of the frame
    m.rt->Step();
    EXPECT_FALSE(handle);
    ASSERT_EQ(m.Find("p2").ChildCount(), 1u);
    engine::GameObject* copy = m.Find("p2").GetChild(0);
    EXPECT_EQ(copy->tag, "GinawRooster");
    EXPECT_TRUE(copy->GetComponent<engine::SpriteRenderer>()->flipX);
    EXPECT_EQ(copy->layer, m.rt->layers.NameToLayer("Chicken2"));
    // A rooster's own layer is an index, while the layer it attacks is a mask, hence the two
    // different lookups.
    EXPECT_EQ(copy->GetComponent<ChickenScript>()->enemyLayer, m.rt->layers.GetMask("Chicken1"));
    EXPECT_EQ(m.gm->bet, "P2");
}

}  // namespace
}  // namespace roost::test
