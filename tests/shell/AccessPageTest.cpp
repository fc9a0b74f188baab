// The settings' second page: each choice is applied and saved at once, survives a restart, never asks the
// settings' discard question, and a write that fails puts the choice back and says so.
#include <gtest/gtest.h>

#include "engine/Ui.h"
#include "saved/AccessFile.h"
#include "shell/ButtonManager.h"
#include "shell/Game.h"
#include "shell/ShellFixture.h"

namespace roost::test {
namespace {

// Clicks through the menu to the accessibility page and checks that a choice agrees wherever it is
// held: in the runtime's access value, in Accessibility.json and on the button's label. OpenPage
// has to come first in each test, as it loads the menu and opens the page. Restarted then shows
// what a new run would read from the same directory. The path prefix ends in a slash, so a
// button's name can be appended directly.
constexpr const char* kPage = "MainMenu/SettingsScreen/AccessScreen/AccessPanel/";

// The menu with the settings' second page open, as a player reaches it.
void OpenPage(ShellGame& game) {
    game.Load("SampleScene");
    game.Click("MainMenu/TitleScreen/CornerRow/SettingsButton");
    game.Click("MainMenu/SettingsScreen/SettingsPanel/AccessButton");
    // On failure this returns from OpenPage alone, and the calling test carries on with its own
    // clicks.
    ASSERT_TRUE(game.Get("MainMenu/SettingsScreen/AccessScreen").ActiveInHierarchy());
}

// Builds a second runtime on the same data directory while the first still exists, so the result
// can come from the disk but not from the first run's memory. No scene is loaded: the choices are
// in place once PrepareRuntime returns.
engine::Accessibility Restarted(const ShellGame& game) {
    auto config = GameConfig(game.dir.str(), 1, 8192);
    config.logToStderr = false;
    engine::Runtime rt(std::move(config));
    RegisterScenes(rt.scenes);
    PrepareRuntime(rt);
    return rt.access;
}

TEST(AccessPage, EachChoiceIsAppliedAndSavedAtOnceAndSurvivesARestart) {
    ShellGame game;
    OpenPage(game);
    game.Click(std::string(kPage) + "LargerTextButton");
    game.Click(std::string(kPage) + "CaptionsButton");
    game.Click(std::string(kPage) + "ReducedMotionButton");
    // High contrast is left out and keeps its default, which the saved text below shows as false.
    const engine::Accessibility chosen{
        .textSize = engine::TextSize::Larger, .reducedMotion = true, .captions = true};
    EXPECT_EQ(game.rt->access, chosen) << "applied at once";
    EXPECT_EQ(game.rt->storage.ReadText("Accessibility.json").value_or(""),
              R"({"textSize":"larger","reducedMotion":true,"highContrast":false,"captions":true})");
    EXPECT_EQ(game.Get<engine::Label>(std::string(kPage) + "CaptionsButton/Text").text, "On");
    EXPECT_EQ(game.Get<engine::Label>(std::string(kPage) + "HighContrastButton/Text").text, "Off");
    EXPECT_EQ(Restarted(game), chosen);

    // A second press turns a switch off again.
    game.Click(std::string(kPage) + "CaptionsButton");
    // Switching off has to be written too; otherwise the new run would still read the true saved
    // by the first press.
    EXPECT_FALSE(Restarted(game).captions);
}

TEST(AccessPage, LeavingTheSettingsAfterAChoiceAsksNothing) {
    ShellGame game;
    OpenPage(game);
    game.Click(std::string(kPage) + "LargeTextButton");
    game.Click(std::string(kPage) + "BackButton");
    EXPECT_FALSE(game.Get("MainMenu/SettingsScreen/AccessScreen").ActiveSelf());
    EXPECT_TRUE(game.Get("MainMenu/SettingsScreen").ActiveSelf()) << "Back goes back one page";
    // This second Back leaves the settings themselves, the point where unsaved changes would bring
    // up the discard question.
    game.Click("MainMenu/SettingsScreen/SettingsPanel/BackButton");
    EXPECT_FALSE(game.Get("MainMenu/SettingsUnsaved").ActiveSelf()) << "nothing was left unsaved";
    EXPECT_FALSE(game.Get("MainMenu/SettingsScreen").ActiveSelf());
    EXPECT_EQ(Restarted(game).textSize, engine::TextSize::Large);
}

TEST(AccessPage, AFailedWritePutsTheChoiceBackAndSaysSo) {
    ShellGame game;
    OpenPage(game);
    // A successful choice first, so that the value to return to is Large: a rollback that merely
    // reset to the defaults would fail the checks below.
    game.Click(std::string(kPage) + "LargeTextButton");
    const std::string before = game.rt->storage.ReadText("Accessibility.json").value_or("");
    // Failing at "rename" rather than "write" stops the save at a different step; the file must
    // still hold its earlier text.
    game.rt->storage.faultHook = [](const std::string& step) { return step != "rename"; };
    // One switch and one text size are tried, so both kinds of choice have to be put back.
    game.Click(std::string(kPage) + "HighContrastButton");
    game.Click(std::string(kPage) + "LargerTextButton");
    game.rt->storage.faultHook = nullptr;
    EXPECT_EQ(game.rt->access, engine::Accessibility{.textSize = engine::TextSize::Large})
        << "the run holds what the file holds";
    EXPECT_EQ(game.rt->storage.ReadText("Accessibility.json").value_or(""), before);
    EXPECT_TRUE(game.Get("MainMenu/SettingsSavedNotice").ActiveSelf());
    EXPECT_EQ(game.Get<engine::Label>("MainMenu/SettingsSavedNotice/NoticeBox/NoticeText").text,
              "Settings not saved");
    EXPECT_EQ(game.Get<engine::Label>(std::string(kPage) + "HighContrastButton/Text").text, "Off");
}

// The choices are how the player can read the game at all: deleting progress keeps them, as it keeps the
// settings.
TEST(AccessPage, DeletingTheSavesKeepsTheChoices) {
    ShellGame game;
    OpenPage(game);
    game.Click(std::string(kPage) + "LargerTextButton");
    game.rt->storage.WriteText("SaveData.json", R"({"myGold":10})");
    // The handler is called directly, so the menu's confirmation dialog plays no part here.
    game.Get<ButtonManager>("Managers/ButtonManager").DeleteSaveFileButton();
    EXPECT_FALSE(game.rt->storage.Exists("SaveData.json"));
    EXPECT_TRUE(game.rt->storage.Exists("Accessibility.json"));
    EXPECT_EQ(game.rt->access.textSize, engine::TextSize::Larger);
}

}  // namespace
}  // namespace roost::test
