// Settings: the first-start file, the three memory tests, the volume and the language.
#include <gtest/gtest.h>

#include <ostream>
#include <utility>

#include "engine/Audio.h"
#include "engine/Ui.h"
#include "shell/ButtonManager.h"
#include "shell/SettingsScript.h"
#include "shell/ShellFixture.h"

namespace roost::test {
namespace {

// Starts scenes in a simulated game and reads back what the settings did to the stored file, the
// captions, the music and the language. Some tests store a Settings.json before loading, because
// the scene takes its volume and language from that file; others let the first load of the menu
// write it and go on from there. A test that needs a game makes its own ShellGame, and the
// first-start tests rely on its storage being empty. The memory tests run from a table in which a
// row pairs a device size with the texts expected for it.
struct MemoryCase {
    int ram;
    const char* firstQuality;  // stored by the first start
    const char* laterQuality;  // shown by later starts
    const char* ending;
    const char* background;
    const char* gigabytes;  // in the caption that gives the unit
};
// GoogleTest finds this by argument-dependent lookup and uses it to name the parameter in its
// messages; without it a row would be printed as raw bytes.
void PrintTo(const MemoryCase& c, std::ostream* os) {
    *os << c.ram << " MB";
}

class SettingsMemory : public ::testing::TestWithParam<MemoryCase> {};

TEST_P(SettingsMemory, FirstAndLaterStartsUseTheirOwnMemoryTest) {
    const MemoryCase& c = GetParam();
    ShellGame game(c.ram);
    game.Load("SampleScene");
    // The whole text is compared, so the order of the keys and the way 0.5 is written are fixed
    // here too.
    const std::string expectedFile =
        std::string("{\"volumeValue\":0.5,\"language\":\"en\",\"quality\":\"") + c.firstQuality + "\"}";
    EXPECT_EQ(game.rt->storage.ReadText("Settings.json").value_or(""), expectedFile);
    const std::string prefix = "Quality of the game is set to ";
    // For 6145 the pieces join to "Quality of the game is set to high because you have 6145 RAM".
    const std::string ram = " because you have " + std::to_string(c.ram) + c.ending;
    EXPECT_EQ(game.Get<engine::Label>("MainMenu/SettingsScreen/SettingsPanel/RamInfoText").text,
              prefix + c.firstQuality + ram);
    // The picture follows the memory and not the stored quality: at 6144 MB the file says "high"
    // while the background is still menu_bg_low.
    EXPECT_EQ(game.Get<engine::Image>("MainMenu/Background").sprite->name, c.background);
    EXPECT_EQ(game.Get<engine::Label>("MainMenu/SettingsScreen/SettingsPanel/RamUnitText").text,
              "Memory: " + std::to_string(c.ram) + " MB (about " + c.gigabytes + " GB)");

    // The file now exists, so this load counts as a later start and the caption uses the lower
    // limit. At 4096 MB it says "high" although the file keeps "low".
    game.Load("SampleScene");
    EXPECT_EQ(game.Get<engine::Label>("MainMenu/SettingsScreen/SettingsPanel/RamInfoText").text,
              prefix + c.laterQuality + ram);
    EXPECT_EQ(game.rt->storage.ReadText("Settings.json").value_or(""), expectedFile)
        << "quality is never rewritten";
}

// The rows stand on both sides of three limits. A later start shows "high" from 4096 MB, a first
// start stores "high" from 6144 MB, and the plain " RAM" ending with the high background needs
// more than 6144 MB, so 6144 itself gets a mixed result.
INSTANTIATE_TEST_SUITE_P(Boundaries, SettingsMemory,
                         ::testing::Values(MemoryCase{3000, "low", "low", " RAM only", "menu_bg_low", "2.9"},
                                           MemoryCase{4095, "low", "low", " RAM only", "menu_bg_low", "4"},
                                           MemoryCase{4096, "low", "high", " RAM only", "menu_bg_low", "4"},
                                           MemoryCase{6143, "low", "high", " RAM only", "menu_bg_low", "6"},
                                           MemoryCase{6144, "high", "high", " RAM only", "menu_bg_low", "6"},
                                           MemoryCase{6145, "high", "high", " RAM", "menu_bg_high", "6"}));

// Tenths rounded half up, no ".0" on a whole number, no overflow on the largest size.
TEST(SettingsMemory, GigabytesRoundToATenth) {
    // 1075 / 1024 is 1.0498 and gives "1", while 1076 / 1024 is 1.0508 and gives "1.1". The last
    // size is the largest 32-bit int, where multiplying by ten in int before dividing would
    // overflow.
    const std::pair<int, const char*> cases[] = {{512, "0.5"},           {1023, "1"},     {1075, "1"},
                                                 {1076, "1.1"},          {24099, "23.5"}, {16384, "16"},
                                                 {2147483647, "2097152"}};
    for (const auto& [mb, text] : cases) EXPECT_EQ(SettingsScript::Gigabytes(mb), text) << mb << " MB";
}

TEST(SettingsVolume, NarrowSliderLimitsTheMenuMusicButNotTheOtherSources) {
    ShellGame game;
    game.rt->storage.WriteText("Settings.json", R"({"volumeValue":0.9,"language":"en","quality":"high"})");
    game.Load("SampleScene");
    auto& settings = game.Get<SettingsScript>("Managers/Settings");
    auto& slider = game.Get<engine::Slider>("MainMenu/SettingsScreen/SettingsPanel/VolumeSlider");
    auto& other = game.Get("Managers").CreateChild("Other").AddComponent<engine::AudioSource>();
    settings.bgMusic.push_back(&other);
    // The range is narrowed after the load, so the settings have to be applied again by hand. The
    // stored 0.9 is then cut to the slider's top of 0.6 for bgSong, while the source added to
    // bgMusic gets the full 0.9.
    slider.SetRange(0, 0.6f);
    settings.VolumeChecker(settings.filePath);
    EXPECT_FLOAT_EQ(settings.bgSong->Volume(), 0.6f);
    EXPECT_FLOAT_EQ(other.Volume(), 0.9f);
}

TEST(SettingsVolume, EverySceneSourceFollowsTheStoredVolumeEvenOnesAddedLater) {
    ShellGame game;
    game.rt->storage.WriteText("Settings.json", R"({"volumeValue":0.25,"language":"en","quality":"high"})");
    game.rt->prefs.SetInt("FirstCounter", 1);
    game.Load("Game");
    std::vector<engine::AudioSource*> sources;
    for (auto& root : game.rt->scenes.ActiveScene()->Roots()) root->GetComponentsInChildren(sources, true);
    // With no sources the loop below would pass without checking anything.
    ASSERT_FALSE(sources.empty());
    for (auto* s : sources) EXPECT_FLOAT_EQ(s->Volume(), 0.25f) << s->gameObject().Path();

    // The build function sets no volume, so the 0.25 expected after one frame can only come from
    // the settings.
    auto& late = game.rt->Instantiate({.name = "LateSound", .build = [](engine::GameObject& root) {
                                           root.AddComponent<engine::AudioSource>();
                                       }});
    game.rt->Step();
    EXPECT_FLOAT_EQ(late.GetComponent<engine::AudioSource>()->Volume(), 0.25f);
}

TEST(SettingsSave, WritesTheChoicesKeepsTheQualityAndAppliesThemAtOnce) {
    // 5000 MB lies between the two quality limits: a first start stores "low", a later one would
    // work out "high". Finding "low" after the save shows that the file's value was carried over
    // and not worked out again.
    ShellGame game(5000);
    game.Load("SampleScene");  // stores "low"
    auto& buttons = game.Get<ButtonManager>("Managers/ButtonManager");
    game.Get<engine::Slider>("MainMenu/SettingsScreen/SettingsPanel/VolumeSlider").SetValue(0.3f);
    game.Get<engine::Dropdown>("MainMenu/SettingsScreen/SettingsPanel/LanguageDropdown").SetValue(1);
    buttons.SettingSaveButton();
    // The slider holds a float, whose nearest value to 0.3 is about 0.30000001; the file must
    // still say 0.3.
    const std::string saved = R"({"volumeValue":0.3,"language":"tl","quality":"low"})";
    EXPECT_EQ(game.rt->storage.ReadText("Settings.json").value_or(""), saved);
    EXPECT_EQ(buttons.dataToJson, saved);
    EXPECT_FLOAT_EQ(game.Get<engine::AudioSource>("Managers/MenuMusic").Volume(), 0.3f);
    EXPECT_EQ(game.rt->text.Language(), "tl");
    // The title screen is not loaded again, so its label has to change in place.
    EXPECT_EQ(game.Get<engine::Label>("MainMenu/TitleScreen/PlayButton/Text").text, "MAGLARO");
}

TEST(SettingsSave, AFailedWriteIsReportedAndTheOldFileKept) {
    ShellGame game;
    game.Load("SampleScene");
    const std::string before = game.rt->storage.ReadText("Settings.json").value_or("");
    // The hook answers false for the step named "rename" and true for the others, so the save gets
    // as far as that step and fails there.
    game.rt->storage.faultHook = [](const std::string& step) { return step != "rename"; };
    game.Get<engine::Dropdown>("MainMenu/SettingsScreen/SettingsPanel/LanguageDropdown").SetValue(1);
    game.Get<ButtonManager>("Managers/ButtonManager").SettingSaveButton();
    // Taken out before the file is read back, so the checks use the storage without the fault.
    game.rt->storage.faultHook = nullptr;
    EXPECT_EQ(game.Get<engine::Label>("MainMenu/SettingsSavedNotice/NoticeBox/NoticeText").text,
              "Settings not saved");
    EXPECT_EQ(game.rt->storage.ReadText("Settings.json").value_or(""), before);
}

TEST(SettingsLanguage, AnOddStoredLanguageLeavesTheDropdownAndSpeaksFilipino) {
    ShellGame game;
    game.rt->storage.WriteText("Settings.json", R"({"volumeValue":0.5,"language":"fr","quality":"high"})");
    game.Load("SampleScene");
    // The two fallbacks differ: the dropdown stays at entry 0, although Filipino is entry 1 in the
    // save test above.
    EXPECT_EQ(game.Get<engine::Dropdown>("MainMenu/SettingsScreen/SettingsPanel/LanguageDropdown").Value(),
              0);
    EXPECT_EQ(game.rt->text.Language(), "tl");
}

TEST(SettingsFile, ADamagedFileIsKeptAsideAndANewOneMade) {
    ShellGame game;
    // Cut off after the colon, so it cannot be parsed and the menu has to write a first-start
    // file. The "high" expected in it comes from the fixture's default memory.
    game.rt->storage.WriteText("Settings.json", "{\"volumeValue\":");
    game.Load("SampleScene");
    EXPECT_EQ(game.rt->storage.ReadText("Settings.json").value_or(""),
              R"({"volumeValue":0.5,"language":"en","quality":"high"})");
    EXPECT_TRUE(game.rt->log.Contains("Settings.json is damaged"));
}

// Before the menu first makes the file, its absence is an ordinary line, said once; a damaged file warns.
TEST(SettingsFile, AFirstStartsMissingFileIsSaidOnceAndIsNoWarning) {
    struct Case {
        const char* stored;  // null: no file
        engine::LogLevel level;
    };
    for (const Case& c :
         {Case{nullptr, engine::LogLevel::Info}, Case{"{\"volumeValue\":", engine::LogLevel::Warning}}) {
        ShellGame game;
        if (c.stored) game.rt->storage.WriteText("Settings.json", c.stored);
        // The menu is not loaded here, as it would make the file.
        game.Load("LoadingScene");
        std::vector<engine::LogLevel> said;
        for (const auto& line : game.rt->log.Lines())
            if (line.text.starts_with("Settings.json not found")) said.push_back(line.level);
        // Stops the test before front() is called on an empty vector, which is undefined.
        ASSERT_FALSE(said.empty()) << (c.stored ? "damaged" : "missing");
        // A damaged file is announced with the same "not found" words as a missing one; only the
        // level tells them apart.
        EXPECT_EQ(said.front(), c.level) << (c.stored ? "damaged" : "missing");
        if (!c.stored) {
            EXPECT_EQ(said.size(), 1u);
        }
    }
}

TEST(SettingsVolume, SoundsThatJoinLaterFollowTheStoredVolume) {
    // Each rooster the player places brings its own cries; every new one must be as quiet as the setting.
    ShellGame game;
    game.rt->storage.WriteText("Settings.json", R"({"volumeValue":0.2,"language":"en","quality":"high"})");
    game.rt->prefs.SetInt("FirstCounter", 1);
    game.Load("Game");
    game.rt->StepFrames(3);
    for (const char* pick : {"BlueYare", "RedPeklat", "BlueGinaw"}) {
        // The first letter picks the column: "RedPeklat" becomes
        // Canvas/PickPanel/RedPick/RedPeklat.
        game.Get<engine::Button>(std::string("Canvas/PickPanel/") +
                                 (pick[0] == 'B' ? "BluePick/" : "RedPick/") + pick)
            .Click();
        game.rt->StepFrames(2);
        // Both sides are checked after each pick, so p2 must hold a rooster at the right volume
        // even after BlueYare, before any red button is clicked.
        for (const char* side : {"p1", "p2"}) {
            engine::GameObject* rooster = game.Get(side).GetChild(0);
            ASSERT_NE(rooster, nullptr);
            EXPECT_FLOAT_EQ(rooster->GetComponent<engine::AudioSource>()->Volume(), 0.2f)
                << pick << " " << side;
        }
    }
}

}  // namespace
}  // namespace roost::test
