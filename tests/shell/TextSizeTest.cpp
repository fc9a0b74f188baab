// The player's text size on the real menu: the layout answers it at once, without the screen being built
// again, and the longest Filipino labels stay inside their boxes at the largest size on a 4:3 phone.
#include <gtest/gtest.h>

#include "devtools/ScreenChecker.h"
#include "engine/Ui.h"
#include "shell/ShellFixture.h"

namespace roost::test {
namespace {

constexpr const char* kDelete = "MainMenu/SettingsScreen/SettingsPanel/DeleteSaveButton";

std::string Lines(const std::vector<devtools::ScreenProblem>& problems) {
    std::string all;
    for (const auto& p : problems) all += p.Line() + "\n";
    return all;
}

// The menu in Filipino with the settings open, as a player who chose Filipino finds it.
void OpenFilipinoSettings(ShellGame& game) {
    ASSERT_TRUE(game.rt->storage.WriteText("Settings.json",
                                           R"({"volumeValue":0.5,"language":"tl","quality":"high"})"));
    game.rt->storage.WriteText("SaveData.json", R"({"myGold":10})");  // "Burahin ang Save", the longer
    game.Load("SampleScene");
    game.Click("MainMenu/TitleScreen/CornerRow/SettingsButton");
}

TEST(TextSize, TheLayoutAnswersAChoiceAtOnce) {
    ShellGame game;
    OpenFilipinoSettings(game);
    auto& button = game.Get<engine::RectTransform>(kDelete);
    const engine::Rect normal = button.CanvasRect();
    game.Click("MainMenu/SettingsScreen/SettingsPanel/AccessButton");
    game.Click("MainMenu/SettingsScreen/AccessScreen/AccessPanel/LargerTextButton");
    const engine::Rect larger = button.CanvasRect();
    EXPECT_GT(larger.h, normal.h) << "room for two lines of larger words";
    EXPECT_FLOAT_EQ(larger.y, normal.y) << "it grows downward, from where it stands";
    game.Click("MainMenu/SettingsScreen/AccessScreen/AccessPanel/NormalTextButton");
    EXPECT_FLOAT_EQ(button.CanvasRect().h, normal.h);
}

TEST(TextSize, LongFilipinoLabelsAtTheLargestSizeStayInsideTheirBoxesOnA4x3Phone) {
    ShellGame game;
    OpenFilipinoSettings(game);
    ASSERT_EQ(game.Get<engine::Label>(std::string(kDelete) + "/Text").text, "Burahin ang Save");
    devtools::ScreenChecker checker({.sizes = {{960, 720}}, .textSizes = {engine::TextSize::Larger}});
    checker.CheckNow(*game.rt, "settings");
    game.Click("MainMenu/SettingsScreen/SettingsPanel/AccessButton");
    ASSERT_EQ(game.Get<engine::Label>("MainMenu/SettingsScreen/AccessScreen/AccessPanel/CaptionsLabel").text,
              "Caption ng mga tunog");
    checker.CheckNow(*game.rt, "accessibility");
    EXPECT_TRUE(checker.Problems().empty()) << Lines(checker.Problems());

    // Without its growth the button keeps the normal size's box, and its two lines of larger words spill
    // out: the check above holds because the layout reflows.
    game.Get<engine::RectTransform>(kDelete).textGrow = {};
    game.Get("MainMenu/SettingsScreen/AccessScreen").SetActive(false);
    devtools::ScreenChecker rigid({.sizes = {{960, 720}}, .textSizes = {engine::TextSize::Larger}});
    rigid.CheckNow(*game.rt, "settings, fixed box");
    ASSERT_FALSE(rigid.Problems().empty());
    EXPECT_EQ(rigid.Problems()[0].kind, "overflow");
    EXPECT_EQ(rigid.Problems()[0].path, std::string(kDelete) + "/Text");
}

}  // namespace
}  // namespace roost::test
