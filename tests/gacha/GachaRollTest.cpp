// A roll on the real gacha screen, played as the player would: what it costs, what it pays, what it unlocks,
// what the screen and the disk show afterwards. Seeds are picked so the first roll of a load lands where the
// test needs it (the scene makes no other random draws).
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/JsonRecord.h"
#include "engine/Runtime.h"
#include "gacha/GachaScript.h"
#include "saved/Records.h"
#include "saved/SaveFiles.h"
#include "shell/Game.h"
#include "support/Headless.h"

namespace roost {
namespace {

// First rolls with the weights 65, 30, 5 for these seeds.
constexpr std::uint64_t kSeedGold = 9;       // draw 40
// 75 less the first weight of 65 leaves 10, which is inside the second tier's 30.
constexpr std::uint64_t kSeedPeklat = 2;     // draw 75
// The draw is the same 75 as for kSeedPeklat, so the tier is the same too; the two prizes differ
// by what the seed decides after that draw.
constexpr std::uint64_t kSeedGinaw = 11;     // draw 75
// 99 - 65 - 30 leaves 4, inside the last tier's 5.
constexpr std::uint64_t kSeedYare = 8;       // draw 99
constexpr std::uint64_t kSeedRareEdge = 57;  // draw 66: the second tier with 1 left over

class GachaRoll : public ::testing::Test {
protected:
    std::optional<engine::Runtime> rt;
    std::optional<test::TempDir> dir;

    // A fresh run in a fresh data directory, on the gacha screen.
    void Start(std::optional<std::int32_t> savedGold, std::uint64_t seed = kSeedGold) {
        // The old runtime must go before emplace() replaces the directory, because it was
        // configured with that directory's path.
        rt.reset();
        dir.emplace();
        rt.emplace(GameConfig(dir->str(), seed, 8192));
        rt->log.echoToStderr = false;
        RegisterScenes(rt->scenes);
        PrepareRuntime(*rt);
        // The save has to be on disk before the scene loads and reads it. nullopt leaves the file
        // absent, which is a different case from a save with 0 gold.
        if (savedGold) {
            ASSERT_TRUE(WriteRecord(*rt, file::kSaveData, PlayerStats{*savedGold}));
        }
        rt->scenes.LoadNow("GachaScene");
        rt->Step();
    }
    // Looked up afresh on each call, so it still finds the right script after a test has loaded
    // the scene again.
    GachaScript& gacha() { return *rt->Find("GachaScript")->GetComponent<GachaScript>(); }
    // Passing false lets the search reach inactive objects: RollAgainButton is fetched this way
    // while it is still hidden.
    engine::GameObject& Obj(const char* name) {
        engine::GameObject* o = rt->scenes.ActiveScene()->Find(name, false);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    engine::Label& LabelOf(const char* name) { return *Obj(name).GetComponent<engine::Label>(); }
    engine::Button& ButtonOf(const char* name) { return *Obj(name).GetComponent<engine::Button>(); }
    std::string Sprite(const char* name) {
        auto& img = *Obj(name).GetComponent<engine::Image>();
        return img.sprite ? img.sprite->name : std::string();
    }
    // Presses the roll button as a finger would, then lets the frame's tick run.
    void Roll(std::optional<std::uint64_t> seed = std::nullopt) {
        // Seeding right before the press makes this roll the first draw of that seed, however many
        // rolls came before it.
        if (seed) rt->random.Seed(*seed);
        // The press goes through the input system at the middle of the button, so a button that is
        // not interactable ignores it.
        rt->input.Click(
            ButtonOf("RollButton").gameObject().GetComponent<engine::RectTransform>()->CanvasRect().Center());
        rt->Step();
    }
    std::string File(const std::string& name) { return rt->storage.ReadText(name).value_or("(missing)"); }
    // The whole expected text of a save with this much gold; comparing it with File() checks the
    // complete file, not just the number.
    std::string Gold(std::int32_t g) { return engine::ToJson(PlayerStats{g}); }
    bool Played(const std::string& clip) {
        for (auto& p : rt->audio.Played())
            if (p.clip == clip) return true;
        return false;
    }
};

TEST_F(GachaRoll, GoldPrizeIsPaidAndWonInOneSave) {
    Start(1200);
    // Every version of the save on disk, in order: the cost and the prize go in one write, so no moment
    // holds the cost without the prize.
    std::vector<std::string> seen{File(file::kSaveData)};
    // The hook runs at the steps of a write. When a write opens, the disk still holds what the one
    // before it left, so a separate write of the cost would show up here as 700 at the next open.
    // Returning true lets the step go ahead.
    rt->storage.faultHook = [&](const std::string& step) {
        if (step == "open" && seen.back() != File(file::kSaveData)) seen.push_back(File(file::kSaveData));
        return true;
    };
    Roll(kSeedGold);
    // The hook holds a reference to the local list, and the runtime outlives this test body, so it
    // has to be cleared before the test ends.
    rt->storage.faultHook = nullptr;
    seen.push_back(File(file::kSaveData));
    // Just the starting text and the final one: 1200 - 500 + 500 is 1200 again, and no other
    // amount was seen between them.
    EXPECT_EQ(seen, (std::vector<std::string>{Gold(1200), Gold(1200)}));
    EXPECT_EQ(gacha().Gold(), 1200);
    EXPECT_EQ(gacha().DataToJSON(), Gold(1200));
    EXPECT_EQ(rt->prefs.GetInt(pref::kRolls), 1);
    EXPECT_EQ(Sprite("ObjImage"), "GoldCoin");
    EXPECT_EQ(Sprite("TitleImage"), "title_gold");
    EXPECT_EQ(LabelOf("IdentifierText").text, "Common");
    EXPECT_EQ(LabelOf("GoldText").text, "1200");
}

TEST_F(GachaRoll, EachTierHasItsPrizeWordColourSoundAndBackground) {
    const engine::Color plum{0.16f, 0.05f, 0.12f, 1};
    struct Case {
        std::uint64_t seed;
        const char* sprite;
        const char* title;
        const char* name;
        const char* rarity;
        engine::Color color;
        const char* clip;
        engine::Color background;
    } cases[] = {
        {kSeedGold, "GoldCoin", "title_gold", "500 Gold", "Common", {1, 1, 1, 1}, "gacha_plain", plum},
        {kSeedPeklat,
         "PeklatAttack",
         "title_peklat",
         "Peklat",
         "Rare",
         {1, 0, 1, 1},
         "gacha_bright",
         {0.5011823f, 0.2367391f, 0.5283019f, 1}},
        {kSeedGinaw,
         "GinawAttack",
         "title_ginaw",
         "Ginaw",
         "Rare",
         {1, 0, 1, 1},
         "gacha_bright",
         {0.5011823f, 0.2367391f, 0.5283019f, 1}},
        {kSeedYare,
         "JotaroAttack",
         "title_yare",
         "Yare",
         "Ultra Rare",
         {1, 0.92156863f, 0.015686275f, 1},
         "gacha_fanfare",
         {0.6369861f, 0.6792453f, 0.04165185f, 1}},
    };
    // Start builds a new runtime for each case, so a sound already played or a cage already open
    // in one case cannot satisfy the checks of the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sprite);
        Start(5000);
        Roll(c.seed);
        EXPECT_EQ(Sprite("ObjImage"), c.sprite);
        EXPECT_EQ(Sprite("TitleImage"), c.title);
        EXPECT_EQ(LabelOf("TitleText").text, c.name);
        EXPECT_EQ(LabelOf("IdentifierText").text, c.rarity);
        EXPECT_EQ(LabelOf("IdentifierText").color, c.color);
        EXPECT_TRUE(Played(c.clip));
        EXPECT_EQ(rt->MainCamera()->GetComponent<engine::Camera>()->backgroundColor, c.background);
        EXPECT_EQ(rt->Find("Cage")->GetComponent<engine::Animator>()->GetBool("isOpen"), true);
    }
}

TEST_F(GachaRoll, NewRoosterGetsAWholeStartingRecord) {
    Start(800);
    Roll(kSeedPeklat);
    const std::string initial = engine::ToJson(RoosterData::Initial("PeklatAttack"));
    EXPECT_EQ(File("PeklatAttack.json"), initial);
    // The script's JSON is now the rooster's record, where after a gold prize it is the gold save.
    EXPECT_EQ(gacha().DataToJSON(), initial);
    EXPECT_TRUE(rt->log.Contains(initial));
    // 800 - 500: a rooster prize pays no gold back.
    EXPECT_EQ(File(file::kSaveData), Gold(300));
    EXPECT_FALSE(rt->storage.Exists("GinawAttack.json"));
}

TEST_F(GachaRoll, OwnedRoosterKeepsItsProgress) {
    const std::string grown = engine::ToJson(RoosterData{"GinawAttack", 4, 7, 25, 19.5f, 2.25f});
    // Start comes first because it creates the data directory; the two files are then written by
    // hand, and the scene is loaded a second time so that it reads them.
    Start(std::nullopt);
    ASSERT_TRUE(rt->storage.WriteText(file::kSaveData, Gold(1000)));
    ASSERT_TRUE(rt->storage.WriteText("GinawAttack.json", grown));
    rt->scenes.LoadNow("GachaScene");
    rt->Step();
    Roll(kSeedGinaw);
    EXPECT_EQ(Sprite("ObjImage"), "GinawAttack");
    EXPECT_EQ(File("GinawAttack.json"), grown);
    // 1000 - 500: winning a rooster already owned still costs the full price and gives no refund.
    EXPECT_EQ(File(file::kSaveData), Gold(500));
}

TEST_F(GachaRoll, APictureThatIsNoPrizeStillCountsAndCosts) {
    Start(2000);
    Roll(kSeedGold);
    // This first roll sets the title and the word that the second roll must leave standing, so the
    // test stops here if it did not land on gold.
    ASSERT_EQ(LabelOf("IdentifierText").text, "Common");
    // A tier of pictures that pay nothing: the roll is counted and paid, the last title stays.
    for (auto& tier : gacha().chicken) tier.chickenObj = {rt->resources.GetSprite("feed_bowl")};
    Roll(kSeedRareEdge);
    EXPECT_EQ(gacha().RandomNumber(), 1);  // draw 66: the second tier with 1 left over
    EXPECT_EQ(rt->prefs.GetInt(pref::kRolls), 2);
    EXPECT_EQ(File(file::kSaveData), Gold(1500));  // 2000 - 500 + 500 - 500
    EXPECT_EQ(Sprite("ObjImage"), "feed_bowl");
    EXPECT_EQ(Sprite("TitleImage"), "title_gold");
    EXPECT_EQ(LabelOf("IdentifierText").text, "Common");
    EXPECT_EQ(LabelOf("IdentifierText").color,
              (engine::Color{1, 0, 1, 1}));  // the tier's colour still applies
    for (const char* stemName : stem::kAll)
        EXPECT_FALSE(rt->storage.Exists(stem::FileOf(stemName))) << stemName;
}

TEST_F(GachaRoll, RollCountCarriesOverAndIsShown) {
    Start(1000);
    // The count is changed after Start has already loaded the scene, so the scene is loaded again
    // to pick it up.
    rt->prefs.SetInt(pref::kRolls, 41);
    rt->scenes.LoadNow("GachaScene");
    rt->Step();
    EXPECT_EQ(LabelOf("RollText").text, "Total Rolls: 41");
    EXPECT_EQ(LabelOf("RollCostText").text, "Cost: 500");
    Roll(kSeedPeklat);
    EXPECT_EQ(rt->prefs.GetInt(pref::kRolls), 42);
    EXPECT_EQ(LabelOf("RollText").text, "Total Rolls: 42");
}

TEST_F(GachaRoll, ButtonFollowsTheGoldAndSaysWhyItIsOff) {
    struct Case {
        std::int32_t gold;
        bool on;
    } cases[] = {{499, false}, {-20, false}, {500, true}};
    // The order of the cases matters: 500 comes last, and its run is the one the roll after the
    // loop uses.
    for (const auto& c : cases) {
        Start(c.gold);
        SCOPED_TRACE(c.gold);
        EXPECT_EQ(ButtonOf("RollButton").interactable, c.on);
        EXPECT_EQ(LabelOf("NoticeText").text, c.on ? "" : "Not enough gold");
    }
    // Gold equal to the cost: one roll, then the button turns off on the next tick.
    Roll(kSeedPeklat);
    // 500 - 500 leaves 0, and the tick inside Roll has already turned the button off.
    EXPECT_EQ(gacha().Gold(), 0);
    EXPECT_FALSE(ButtonOf("RollButton").interactable);
    EXPECT_EQ(LabelOf("NoticeText").text, "Not enough gold");
    Roll(kSeedGold);  // a press on the dimmed button does nothing
    EXPECT_EQ(rt->prefs.GetInt(pref::kRolls), 1);
    EXPECT_EQ(File(file::kSaveData), Gold(0));
}

TEST_F(GachaRoll, MissingSaveMeansNoGoldAndNoNewFile) {
    Start(std::nullopt);
    EXPECT_EQ(gacha().Gold(), 0);
    EXPECT_EQ(LabelOf("GoldText").text, "0");
    EXPECT_FALSE(ButtonOf("RollButton").interactable);
    bool errorLine = false;
    for (auto& line : rt->log.Lines())
        errorLine |= line.level == engine::LogLevel::Error && line.text == "Save file not found";
    EXPECT_TRUE(errorLine);
    // Ten more ticks give the screen the chance to write a save of its own, which it must not do.
    rt->StepFrames(10);
    EXPECT_FALSE(rt->storage.Exists(file::kSaveData));
}

TEST_F(GachaRoll, DamagedSaveIsKeptAsideAndReadAsMissing) {
    Start(std::nullopt);
    // The closing brace is left out, so the text does not parse as JSON.
    ASSERT_TRUE(rt->storage.WriteText(file::kSaveData, "{\"myGold\":12"));
    rt->scenes.LoadNow("GachaScene");
    rt->Step();
    EXPECT_EQ(gacha().Gold(), 0);
    EXPECT_TRUE(rt->log.Contains("Save file not found"));
    // The damaged file no longer stands under the save's name, so a later save cannot overwrite
    // it.
    EXPECT_FALSE(rt->storage.Exists(file::kSaveData));
    EXPECT_TRUE(rt->log.Contains("kept as"));
}

TEST_F(GachaRoll, GoldSaturatesInsteadOfWrapping) {
    constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
    Start(kMost);
    // The cost is taken off before the prize is added: 2147483647 - 500 + 500 ends exactly at the
    // limit without needing the clamp.
    Roll(kSeedGold);  // paid 500, won 500: back at the top
    EXPECT_EQ(File(file::kSaveData), Gold(kMost));
    gacha().Author({.rollCost = 0});  // a free roll: the prize alone would pass the top
    Roll(kSeedGold);
    // With no cost, adding 500 to the limit would overflow a 32-bit integer; the sum has to stop
    // at the limit, in memory and on disk.
    EXPECT_EQ(gacha().Gold(), kMost);
    EXPECT_EQ(File(file::kSaveData), Gold(kMost));
}

TEST_F(GachaRoll, UnsavedPaymentStopsTheRollAndSaysSo) {
    Start(1000);
    // Returning false makes the write fail at its rename step, so the file under the save's name
    // keeps its old content.
    rt->storage.faultHook = [](const std::string& step) { return step != "rename"; };
    Roll(kSeedPeklat);
    rt->storage.faultHook = nullptr;
    // A payment that could not be saved is undone in memory too, and the rooster is not handed
    // out.
    EXPECT_EQ(gacha().Gold(), 1000);
    EXPECT_EQ(File(file::kSaveData), Gold(1000));
    EXPECT_FALSE(rt->storage.Exists("PeklatAttack.json"));
    EXPECT_EQ(LabelOf("NoticeText").text, "Prize not saved");
}

TEST_F(GachaRoll, RollAgainShowsTwoGameSecondsAfterTheFirstRoll) {
    Start(5000);
    auto& again = Obj("RollAgainButton");
    EXPECT_FALSE(again.ActiveSelf());
    rt->StepSeconds(3);  // nothing happens before the first roll
    EXPECT_FALSE(again.ActiveSelf());
    Roll(kSeedGold);
    rt->StepSeconds(1.9);
    EXPECT_FALSE(again.ActiveSelf());
    Roll(kSeedGold);  // a later roll does not restart the count
    // 1.9 + 0.15 seconds pass the two-second mark counted from the first roll; counted from the
    // second, hardly any time would have gone by.
    rt->StepSeconds(0.15);
    EXPECT_TRUE(again.ActiveSelf());
}

TEST_F(GachaRoll, RollAgainNeverShowsWhileTimeIsFrozen) {
    Start(5000);
    rt->SetTimeScale(0);
    Roll(kSeedGold);
    // Five seconds is well past the two-second delay, but the delay counts game time, which stands
    // still at scale 0.
    rt->StepSeconds(5);
    EXPECT_FALSE(Obj("RollAgainButton").ActiveSelf());
    rt->SetTimeScale(1);
}

TEST_F(GachaRoll, RollAgainReloadsWithTheCageClosedAndTheSavesKept) {
    Start(5000);
    Roll(kSeedPeklat);
    rt->StepSeconds(2.1);
    auto& again = ButtonOf("RollAgainButton");
    rt->input.Click(again.gameObject().GetComponent<engine::RectTransform>()->CanvasRect().Center());
    rt->Step();
    EXPECT_EQ(rt->scenes.ActiveSceneName(), "GachaScene");
    rt->Step();
    // The button is looked up by name again, because the reference taken above belongs to the
    // scene that was replaced.
    EXPECT_FALSE(Obj("RollAgainButton").ActiveSelf());
    EXPECT_FALSE(rt->Find("Cage")->GetComponent<engine::Animator>()->GetBool("isOpen"));
    // 5000 - 500, read back by the new scene's script; the roll count likewise survives the
    // reload.
    EXPECT_EQ(gacha().Gold(), 4500);
    EXPECT_EQ(gacha().Rolls(), 1);
    EXPECT_TRUE(rt->storage.Exists("PeklatAttack.json"));
}

TEST_F(GachaRoll, BackAndEscapeLeadToTheMainMenu) {
    Start(1000);
    rt->input.PressKey(engine::Key::Escape);
    rt->Step();
    EXPECT_EQ(rt->scenes.ActiveSceneName(), "SampleScene");
    // Escape has left the gacha screen, so it is loaded again before the button's own way out is
    // tried.
    rt->scenes.LoadNow("GachaScene");
    rt->Step();
    ButtonOf("BackButton").Click();
    rt->Step();
    EXPECT_EQ(rt->scenes.ActiveSceneName(), "SampleScene");
}

}  // namespace
}  // namespace roost
