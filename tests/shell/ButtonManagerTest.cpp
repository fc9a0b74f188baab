// Menu handlers: navigation through the loading screen, the banner, pages, the mode marker, the rooster lock.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Ui.h"
#include "shell/ButtonManager.h"
#include "shell/ShellFixture.h"
#include "shell/TitleScreenButtonScript.h"

namespace roost::test {
namespace {

// Tests the menu's button handlers, some in the full menu scene and some in a bare scene holding
// just the objects a handler needs. Handlers are mostly called directly, and the runtime is then
// stepped wherever a load, a timer or a notice needs frames to show its effect. Results are read
// where the handlers leave them: the loading target's name, the prefs, the storage, the log and
// the state of objects in the scene. In this first test no frame runs between the two navigation
// calls, so the later target, GachaScene, replaces Game.
TEST(Navigation, ToGachaHidesTheBannerAndGameLoadSceneLeavesIt) {
    ShellGame game;
    game.Load("SampleScene");
    game.rt->StepSeconds(1.6);  // the simulated banner is ready after a second
    ASSERT_TRUE(game.rt->ads.BannerVisible());
    auto& buttons = game.Get<ButtonManager>("Managers/ButtonManager");

    buttons.GameLoadScene("Game");
    EXPECT_TRUE(game.rt->ads.BannerVisible());
    EXPECT_EQ(LoadingTarget::sceneName, "Game");

    buttons.ToGacha();
    EXPECT_FALSE(game.rt->ads.BannerVisible());
    EXPECT_EQ(LoadingTarget::sceneName, "GachaScene");
    game.rt->StepFrames(5);
    EXPECT_EQ(game.rt->scenes.ActiveSceneName(), "GachaScene");
    EXPECT_EQ(game.rt->scenes.LoadedScenes().size(), 1u);
}

TEST(ModeMarker, ThePressedButtonEndsRedAndTheOthersOrange) {
    ShellGame game;
    game.Load("SampleScene");
    auto& betting = game.Get("MainMenu/ModeSelect/ModeBox/BettingButton");
    auto& gacha = game.Get("MainMenu/ModeSelect/ModeBox/GachaButton");
    // The order matters: gacha is pressed first and turns red, so the later press on betting has
    // to set it back to orange as well as colour its own label.
    gacha.GetComponent<TitleScreenButtonScript>()->ButtonColorSelector();
    betting.GetComponent<TitleScreenButtonScript>()->ButtonColorSelector();
    EXPECT_EQ(betting.GetChild(0)->GetComponent<engine::Label>()->color, (engine::Color{1, 0, 0, 1}));
    // The green channel is 157 / 255, about 0.616.
    EXPECT_EQ(gacha.GetChild(0)->GetComponent<engine::Label>()->color,
              (engine::Color{1, 157.0f / 255, 0, 1}));
}

TEST(InfoPages, ShowsEveryPageOfTheNameAndHidesAllForAnUnknownName) {
    test::Headless h;
    engine::GameObject& pages = h.scene().CreateObject("Pages");
    // The name A is used twice on purpose: a page may be split over several children, and a
    // handler that stopped at the first match would leave the third one hidden.
    for (const char* name : {"A", "B", "A"}) pages.CreateChild(name);
    auto& buttons = h.scene().CreateObject("Buttons").AddComponent<ButtonManager>();
    buttons.Wire({.DeleteButton = &h.scene().CreateObject("Delete").AddComponent<engine::Button>(),
                  .infoPanel = &pages,
                  .whatsNewPanel = &h.scene().CreateObject("WhatsNew")});
    // The probe is not one of the pages. It serves as the pressed button, whose name selects what
    // to show.
    engine::GameObject& probe = h.scene().CreateObject("A");

    buttons.InfoPanelButton(probe);
    EXPECT_TRUE(pages.GetChild(0)->ActiveSelf());
    EXPECT_FALSE(pages.GetChild(1)->ActiveSelf());
    EXPECT_TRUE(pages.GetChild(2)->ActiveSelf());

    probe.name = "a";  // names compare exactly
    buttons.InfoPanelButton(probe);
    // Both A pages were showing before this call, so an unknown name has to hide what was open,
    // not just show nothing new.
    for (std::size_t i = 0; i < pages.ChildCount(); ++i) EXPECT_FALSE(pages.GetChild(i)->ActiveSelf());
}

// The lock is timed in scaled game time: 0.5 s before the freeze and 0.6 s after it make 1.1 s,
// just past the one second needed, while the 3 s stepped at scale 0 add nothing.
TEST(RoosterButtonLock, ASecondPressWithinASecondDoesNothingAndFrozenTimeKeepsItLocked) {
    int presses = 0;
    engine::Button* button = nullptr;
    ButtonManager* buttons = nullptr;
    // The pointers are declared before the runtime because the scene builder fills them in while
    // the runtime is being set up.
    test::Headless h([&](engine::Scene& s) {
        buttons = &s.CreateObject("Buttons").AddComponent<ButtonManager>();
        button = &s.CreateObject("Rooster").AddComponent<engine::Button>();
        button->AddListener([&] {
            ++presses;
            // The handler locks the button passed to it, and this listener is its sole caller
            // here, so the first click starts the lock.
            buttons->ArcadeRoosterButton(*button);
        });
    });
    button->Click();
    h.rt->StepSeconds(0.5);
    button->Click();
    // The count is raised in the listener before the handler runs, so a count of 1 shows that the
    // second click did not reach the listener at all.
    EXPECT_EQ(presses, 1);
    h.rt->SetTimeScale(0);
    h.rt->StepSeconds(3);
    EXPECT_FALSE(button->interactable);
    h.rt->SetTimeScale(1);
    h.rt->StepSeconds(0.6);
    EXPECT_TRUE(button->interactable);
    button->Click();
    EXPECT_EQ(presses, 2);
}

TEST(WhatsNew, ShownWhileTheTutorialIsNotDone) {
    ShellGame game;
    game.Load("SampleScene");
    auto& buttons = game.Get<ButtonManager>("Managers/ButtonManager");
    auto& whatsNew = game.Get("MainMenu/WhatsNewPanel");
    buttons.TitlePlayButton();
    EXPECT_TRUE(whatsNew.ActiveSelf());
    // Hidden by hand, so the last check can tell that TitlePlayButton leaves the panel closed once
    // FirstCounterSetToOne has marked the tutorial as done.
    whatsNew.SetActive(false);
    buttons.FirstCounterSetToOne();
    buttons.TitlePlayButton();
    EXPECT_FALSE(whatsNew.ActiveSelf());
}

TEST(DeleteSave, AfterDeletingTheNextBettingMatchStartsWithTheTutorial) {
    ShellGame game;
    // A value of 1 marks the tutorial as done. Deleting the save must clear it, or the match below
    // would open without the tutorial.
    game.rt->prefs.SetInt("FirstCounter", 1);
    game.rt->storage.WriteText("SaveData.json", R"({"myGold":900})");
    game.Load("SampleScene");
    game.Get<ButtonManager>("Managers/ButtonManager").DeleteSaveFileButton();
    // With the save gone there is nothing left to delete, so the button is switched off.
    EXPECT_FALSE(
        game.Get<engine::Button>("MainMenu/SettingsScreen/SettingsPanel/DeleteSaveButton").interactable);
    // Game is the scene asked for, yet the run ends up in TutorialScene: the choice follows the
    // cleared counter, not the name passed in.
    game.Get<ButtonManager>("Managers/ButtonManager").GameLoadScene("Game");
    game.rt->StepFrames(10);
    EXPECT_EQ(game.rt->scenes.ActiveSceneName(), "TutorialScene");
}

// A file the system refuses to remove (here a folder stands in its place) is named to the player in their
// language; everything else is deleted as asked, and the log does not claim it all went.
TEST(DeleteSave, WhatCouldNotBeDeletedIsNamedAndTheRestIsDeleted) {
    struct Case {
        const char* stuck;
        const char* language;
        const char* told;
        bool goldStays;
    };
    // The first two cases differ only in language. The third leaves an attack file stuck instead
    // of the gold, so the notice names Ginaw and the delete button ends up disabled.
    const Case cases[] = {
        {"SaveData.json", "en", "Could not delete your gold: still there. Everything else is deleted.", true},
        {"SaveData.json", "tl", "Hindi nabura ang iyong ginto: naroon pa rin. Nabura na ang lahat ng iba pa.",
         true},
        {"GinawAttack.json", "en", "Could not delete Ginaw: still there. Everything else is deleted.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stuck) + " " + c.language);
        ShellGame game;
        game.rt->prefs.SetInt("FirstCounter", 1);
        game.rt->prefs.SetInt("Rolls", 4);
        for (const char* name :
             {"SaveData.json", "PeklatAttack.json", "GinawAttack.json", "JotaroAttack.json"})
            ASSERT_TRUE(game.rt->storage.WriteText(name, "{}"));
        // The file has to go first, as a folder cannot be created under a name that a file still
        // holds.
        game.rt->storage.Delete(c.stuck);
        // The inner folder matters: an empty directory can be removed like a file, but one with
        // something in it cannot.
        std::filesystem::create_directories(game.dir.path() / c.stuck / "inside");
        game.Load("SampleScene");
        // Set after the menu has loaded, so the notice has to use the language in force when the
        // button is pressed.
        game.rt->text.SetLanguage(c.language);
        game.Get<ButtonManager>("Managers/ButtonManager").DeleteSaveFileButton();
        game.rt->Step();

        // Exists is also true for a folder, so the stuck name still counts as present while the
        // other three must be gone.
        for (const char* name :
             {"SaveData.json", "PeklatAttack.json", "GinawAttack.json", "JotaroAttack.json"})
            EXPECT_EQ(game.rt->storage.Exists(name), std::string(name) == c.stuck) << name;
        EXPECT_EQ(game.rt->prefs.GetInt("FirstCounter"), 0);
        // Deleting is selective in the prefs: FirstCounter goes back to 0, but the roll count of 4
        // is kept.
        EXPECT_EQ(game.rt->prefs.GetInt("Rolls"), 4);
        EXPECT_FALSE(game.rt->log.Contains("Deleted, Yes"));
        EXPECT_TRUE(game.rt->log.Contains(std::string("Not deleted: ") + c.stuck));
        EXPECT_TRUE(game.Get("SaveNotices/SaveNoticePanel").ActiveSelf());
        EXPECT_EQ(game.Get<engine::Label>("SaveNotices/SaveNoticePanel/SaveNoticeBox/SaveNoticeText").text,
                  c.told);
        // The button says what is true: gold still saved, it can be tried again.
        EXPECT_EQ(
            game.Get<engine::Button>("MainMenu/SettingsScreen/SettingsPanel/DeleteSaveButton").interactable,
            c.goldStays);
    }
}

}  // namespace
}  // namespace roost::test
