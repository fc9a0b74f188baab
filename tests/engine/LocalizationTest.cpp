// Texts by key in the chosen language, with English and then the key itself behind it.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Localization.h"
#include "engine/Log.h"
#include "support/Headless.h"

namespace {

using engine::Localization;
using engine::Log;

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

struct LocalizationFixture : ::testing::Test {
    roost::test::TempDir dir;
    Log log;
    Localization text{log};
    LocalizationFixture() {
        log.echoToStderr = false;
        WriteFile(dir.path() / "en.json",
                  R"({"play":"Play","settings":"Settings","only_en":"Only English"})");
        WriteFile(dir.path() / "tl.json", R"({"play":"Maglaro","settings":"Mga Setting"})");
    }
};

TEST_F(LocalizationFixture, FallsBackToEnglishThenToTheKey) {
    text.LoadDirectory(dir.str());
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
    WriteFile(dir.path() / "en.match.json", R"({"start":"START"})");
    WriteFile(dir.path() / "tl.match.json", R"({"start":"SIMULAN"})");
    text.LoadDirectory(dir.str());
    text.SetLanguage("tl");
    EXPECT_EQ(text.Get("start"), "SIMULAN");
    EXPECT_EQ(text.Get("play"), "Maglaro");
}

TEST_F(LocalizationFixture, BadTablesAreLoggedAndTheGoodOnesKept) {
    WriteFile(dir.path() / "xx.json", R"({"play":"Pl)");
    WriteFile(dir.path() / "yy.json", R"({"play":"Spiel","count":3})");
    WriteFile(dir.path() / "notes.txt", "not a table");
    text.LoadDirectory(dir.str());
    EXPECT_TRUE(log.Contains("xx.json"));
    EXPECT_TRUE(log.Contains("\"count\""));
    EXPECT_FALSE(log.Contains("notes.txt"));
    text.SetLanguage("yy");
    EXPECT_EQ(text.Get("play"), "Spiel");
    EXPECT_EQ(text.Get("count"), "count");
    text.SetLanguage("xx");
    EXPECT_EQ(text.Get("play"), "Play");
}

TEST_F(LocalizationFixture, AMissingDirectoryIsLogged) {
    text.LoadDirectory((dir.path() / "nope").string());
    EXPECT_TRUE(log.Contains("nope"));
    EXPECT_EQ(text.Get("play"), "play");
}

}  // namespace
