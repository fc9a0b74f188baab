// The selection and upgrade screen's handlers on the real arcade scene, as the player's presses reach them.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "arcade/ArcadeModeButtonScript.h"
#include "arcade/ArcadeRooster.h"
#include "arcade/ArcadeTemplates.h"
#include "engine/Runtime.h"
#include "flow/LoadingTarget.h"
#include "saved/SaveFiles.h"
#include "shell/Game.h"
#include "support/Headless.h"

namespace roost {
namespace {

// After a check of the number format, the screen's handlers are called directly on a freshly
// loaded arcade scene, and the results are read from its labels, buttons, log and active scene.
// Start builds the whole runtime and runs one frame, so a test calls it first and then writes the
// files it needs. LoadingTarget::sceneName is static and outlives a runtime, so it is cleared both
// before and after each test.
TEST(ScreenNumbers, PlainDecimalWithoutTrailingZeros) {
    // The last value has seven digits, where the usual six-digit float output would switch to an
    // exponent.
    const std::pair<float, const char*> cases[] = {{15.0f, "15"}, {2.5f, "2.5"}, {0.1f, "0.1"},
                                                   {0.0f, "0"},   {-3.0f, "-3"}, {1234567.0f, "1234567"}};
    for (auto [value, text] : cases) EXPECT_EQ(ArcadeModeButtonScript::FormatNumber(value), text);
}

class ScreenHandlers : public ::testing::Test {
protected:
    // Declared before the runtime so that it is destroyed after it, and the directory outlasts its
    // user.
    test::TempDir dir;
    std::optional<engine::Runtime> rt;
    void Start(std::uint64_t seed = 1) {
        LoadingTarget::sceneName.reset();
        // Calling Start again in one test is allowed: emplace destroys the old runtime before it
        // builds the next one over the same directory.
        rt.emplace(GameConfig(dir.str(), seed, 8192));
        rt->log.echoToStderr = false;
        RegisterScenes(rt->scenes);
        PrepareRuntime(*rt);
        rt->scenes.LoadNow("ArcadeScene");
        rt->Step();
    }
    void TearDown() override { LoadingTarget::sceneName.reset(); }
    // Looked up afresh on each call, because a restart or scene load replaces the object and a
    // kept reference would dangle.
    ArcadeModeButtonScript& Screen() {
        return *rt->Find("ArcadeModeButtonScript")->GetComponent<ArcadeModeButtonScript>();
    }
};

TEST_F(ScreenHandlers, OneSideKeepsTheButtonsDisabledBothEnableThemInTheSameFrame) {
    Start();
    ASSERT_TRUE(WriteRecord(*rt, stem::FileOf(stem::kPeklat), RoosterData::Initial(stem::kPeklat)));
    ArcadeModeButtonScript& s = Screen();
    s.PlayerRoosterSpawnerButton(PlayerRoosterTemplate(stem::kPeklat));
    rt->Step();
    EXPECT_FALSE(s.refs().startButton->interactable);
    EXPECT_FALSE(s.refs().upgradeButton->interactable);
    EXPECT_EQ(s.refs().infoText->text, "Please select your player and enemy");
    s.EnemyRoosterSpawnerButton(EnemyRoosterTemplate(std::size_t{0}));
    rt->Step();
    EXPECT_TRUE(s.refs().startButton->interactable);
    EXPECT_TRUE(s.refs().upgradeButton->interactable);
    EXPECT_EQ(s.refs().infoText->text, "");
}

TEST_F(ScreenHandlers, FoodOfferActivatesOneToAllNeverNone) {
    std::set<int> seen;
    // Fixed seeds give the same offers on every run, so the check on their variety below cannot
    // fail by chance.
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        Start(seed);
        ArcadeModeButtonScript& s = Screen();
        ASSERT_EQ(s.refs().foodButtons.size(), 4u);
        s.UpgradeButton();
        int active = 0;
        for (engine::GameObject* food : s.refs().foodButtons) active += food->ActiveSelf();
        EXPECT_GE(active, 1);
        seen.insert(active);
    }
    // The draws are independent: fewer than all four is common, all four happens too.
    EXPECT_TRUE(seen.count(4) && seen.size() > 1);
}

TEST_F(ScreenHandlers, MissingOrUnknownFileLeavesThePanel) {
    Start();
    ArcadeModeButtonScript& s = Screen();
    // A marker text that no record would produce, so any write to the panel shows.
    s.refs().playerHpText->text = "keep";
    s.PlayerLoadingStats(stem::kGinaw);
    EXPECT_EQ(s.refs().playerHpText->text, "keep");
    EXPECT_TRUE(rt->log.Contains("No file found"));
    s.PlayerLoadingStats("../SaveData");
    EXPECT_EQ(s.refs().playerHpText->text, "keep");
}

TEST_F(ScreenHandlers, EnemyWithoutNameShowsEmptyName) {
    Start();
    ArcadeModeButtonScript& s = Screen();
    s.EnemyLoadingStats(ArcadeRooster{.roosterName = "", .roosterLevel = 7, .health = 12.5f, .damage = 3});
    EXPECT_EQ(s.refs().enemyNameText->text, "");
    EXPECT_EQ(s.refs().enemyLevelText->text, "LVL 7");
    EXPECT_EQ(s.refs().enemyHpText->text, "12.5");
    // The critical figure is twice the damage: 3 gives 6.
    EXPECT_EQ(s.refs().enemyCritDmgText->text, "6");
}

TEST_F(ScreenHandlers, RestartIsDirectMainMenuGoesThroughLoading) {
    Start();
    Screen().RestartButton();
    rt->Step();
    EXPECT_EQ(rt->scenes.ActiveSceneName(), "ArcadeScene");
    EXPECT_FALSE(LoadingTarget::sceneName.has_value());

    // Stopped time must not carry over into the next scene, so leaving has to set the scale back
    // to 1.
    rt->SetTimeScale(0);  // left during a critical panel
    Screen().MainMenuButton("SampleScene");
    rt->Step();
    EXPECT_EQ(rt->scenes.ActiveSceneName(), "LoadingScene");
    EXPECT_EQ(LoadingTarget::sceneName, "SampleScene");
    EXPECT_EQ(rt->time.timeScale, 1);
    // The loading scene needs some frames of its own before it hands over to the scene named in
    // LoadingTarget.
    rt->StepFrames(5);
    EXPECT_EQ(rt->scenes.ActiveSceneName(), "SampleScene");
}

}  // namespace
}  // namespace roost
