// Texts by key in the chosen language, with English and then the key itself behind it.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "support/Headless.h"

namespace {

using engine::Localization;
using engine::Log;

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

// An asset folder with an English and a Filipino table; text/index.txt names the tables to read.
struct LocalizationFixture : ::testing::Test {
    roost::test::TempDir root;
    std::filesystem::path dir = root.path() / "text";
    Log log;
    engine::Resources assets{log, {root.str()}};
    Localization text{log};
    LocalizationFixture() {
        log.echoToStderr = false;
        std::filesystem::create_directories(dir);
        WriteFile(dir / "en.json", R"({"play":"Play","settings":"Settings","only_en":"Only English"})");
        WriteFile(dir / "tl.json", R"({"play":"Maglaro","settings":"Mga Setting"})");
    }
    void LoadListed(const std::string& index) {
        WriteFile(dir / "index.txt", index);
        text.Load(assets);
    }
};

TEST_F(LocalizationFixture, FallsBackToEnglishThenToTheKey) {
    LoadListed("en.json\ntl.json\n");
    EXPECT_EQ(text.Get("play"), "Play");
    text.SetLanguage("tl");
    EXPECT_EQ(text.Language(), "tl");
    EXPECT_EQ(text.Get("play"), "Maglaro");
    EXPECT_EQ(text.Get("only_en"), "Only English");
    EXPECT_TRUE(text.Has("only_en"));
    EXPECT_FALSE(text.Has("nowhere"));
    const std::string& missing = text.Get(std::string("nowhere"));
    EXPECT_EQ(missing, "nowhere") << "the reference stays good after the argument is gone";
    EXPECT_TRUE(log.Contains("nowhere"));
}

TEST_F(LocalizationFixture, EachPartsTableAddsToItsLanguage) {
    WriteFile(dir / "en.match.json", R"({"start":"START"})");
    WriteFile(dir / "tl.match.json", R"({"start":"SIMULAN"})");
    // Lines as a hand-edited index may have them: Windows line ends, a comment, no final line end.
    LoadListed("en.json\r\n# the match\ntl.json\n\nen.match.json\ntl.match.json");
    text.SetLanguage("tl");
    EXPECT_EQ(text.Get("start"), "SIMULAN");
    EXPECT_EQ(text.Get("play"), "Maglaro");
}

TEST_F(LocalizationFixture, BadTablesAreLoggedAndTheGoodOnesKept) {
    WriteFile(dir / "xx.json", R"({"play":"Pl)");
    WriteFile(dir / "yy.json", R"({"play":"Spiel","count":3})");
    WriteFile(root.path() / "secret.json", R"({"play":"Outside"})");
    LoadListed("en.json\nxx.json\nyy.json\ngone.json\n../secret.json\nnotes.txt\n");
    EXPECT_TRUE(log.Contains("xx.json"));
    EXPECT_TRUE(log.Contains("\"count\""));
    EXPECT_TRUE(log.Contains("gone.json is listed but missing"));
    EXPECT_TRUE(log.Contains("\"../secret.json\" is not a table name"));
    EXPECT_TRUE(log.Contains("\"notes.txt\" is not a table name"));
    text.SetLanguage("yy");
    EXPECT_EQ(text.Get("play"), "Spiel");
    EXPECT_EQ(text.Get("count"), "count");
    text.SetLanguage("xx");
    EXPECT_EQ(text.Get("play"), "Play");
}

// A text shown every frame is looked up once, then again whenever the language or the tables change.
TEST_F(LocalizationFixture, ACachedTextFollowsTheLanguageAndTheTables) {
    LoadListed("en.json\ntl.json\n");
    engine::CachedText play("play");
    EXPECT_EQ(play.Get(text), "Play");
    text.SetLanguage("tl");
    EXPECT_EQ(play.Get(text), "Maglaro");
    text.AddTable("tl.more.json", R"({"play":"Laro"})");  // a second part gives the key again
    EXPECT_EQ(play.Get(text), "Laro");
    text.SetTable("tl", {{"settings", "Ayos"}});
    EXPECT_EQ(play.Get(text), "Play") << "the key left the Filipino table: English again";
    Localization other{log};  // another set of tables never passes for this one
    other.SetTable("en", {{"play", "Go"}});
    EXPECT_EQ(play.Get(other), "Go");
}

TEST_F(LocalizationFixture, AMissingIndexIsLogged) {
    text.Load(assets);
    EXPECT_TRUE(log.Contains("text/index.txt is missing"));
    EXPECT_EQ(text.Get("play"), "play");
}

}  // namespace
