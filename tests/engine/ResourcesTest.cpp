// Assets are found and read through SDL's file layer: by relative path in the asset folders in order, never
// outside them, and the game's own folder is found beside the binary.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>

#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "support/Headless.h"

namespace {

using engine::Resources;
using roost::test::TempDir;

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

struct TwoFolders : ::testing::Test {
    TempDir first, second;
    engine::Log log;
    TwoFolders() { log.echoToStderr = false; }
};

TEST_F(TwoFolders, TheFirstFolderHoldingAFileWinsAndAFolderIsNoFile) {
    WriteFile(first.path() / "data" / "a.json", "first");
    WriteFile(second.path() / "data" / "a.json", "second");
    WriteFile(second.path() / "data" / "b.json", std::string("b\0b", 3));
    std::filesystem::create_directories(first.path() / "data" / "b.json");  // a folder of that name
    Resources r(log, {first.str(), second.str()});
    EXPECT_EQ(r.ReadText("data/a.json"), "first");
    EXPECT_EQ(r.ReadText("data/b.json"), std::string("b\0b", 3)) << "read whole, binary-safe";
    EXPECT_EQ(r.FindFile("data/b.json"), second.str() + "/data/b.json");
    EXPECT_EQ(r.FindFile("data/none.json"), "");
    EXPECT_FALSE(r.ReadText("data/none.json"));
}

TEST_F(TwoFolders, PathsOutOfTheFoldersAreRefused) {
    WriteFile(first.path() / "secret.json", "no");
    Resources r(log, {(first.path() / "assets").string()});
    for (const char* path : {"../secret.json", "data/../../secret.json", "/etc/passwd", "data\\..\\x", ""}) {
        EXPECT_EQ(r.FindFile(path), "") << path;
        EXPECT_FALSE(r.ReadText(path)) << path;
    }
    EXPECT_TRUE(log.Contains("Refused asset path"));
}

TEST_F(TwoFolders, ASpriteIsSizedFromItsFileAndAMissingOneIsNamed) {
    WriteFile(first.path() / "sprites" / "wide.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 300 100"></svg>)");
    Resources r(log, {first.str()});
    auto wide = r.GetSprite("wide");
    EXPECT_EQ(wide->path, first.str() + "/sprites/wide.svg");
    EXPECT_FLOAT_EQ(wide->aspect.x / wide->aspect.y, 3.0f);
    EXPECT_EQ(r.GetSprite("gone")->path, "");
    EXPECT_TRUE(log.Contains("Missing sprite \"gone\""));
}

TEST_F(TwoFolders, AFolderIsTheAssetsOnlyWithItsTextIndex) {
    EXPECT_FALSE(engine::IsAssetRoot(first.str()));
    WriteFile(first.path() / "text" / "index.txt", "en.json\n");
    EXPECT_TRUE(engine::IsAssetRoot(first.str()));
    EXPECT_FALSE(engine::IsAssetRoot((first.path() / "nowhere").string()));
}

// Runtimes handed one shelf read each file once: what the first found (a text, a picture's size, a file that
// is not there) is what the later ones get, even after the file changed; a runtime without it reads afresh.
TEST_F(TwoFolders, RuntimesSharingAShelfReadEachAssetOnce) {
    WriteFile(first.path() / "data" / "a.json", "old");
    WriteFile(first.path() / "sprites" / "wide.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 300 100"></svg>)");
    auto shelf = std::make_shared<engine::AssetShelf>();
    {
        Resources r(log, {first.str()}, shelf);
        EXPECT_EQ(r.ReadText("data/a.json"), "old");
        EXPECT_FALSE(r.ReadText("data/later.json"));
        EXPECT_FLOAT_EQ(r.GetSprite("wide")->aspect.x / r.GetSprite("wide")->aspect.y, 3.0f);
    }
    WriteFile(first.path() / "data" / "a.json", "new");
    WriteFile(first.path() / "data" / "later.json", "here now");
    WriteFile(first.path() / "sprites" / "wide.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100"></svg>)");
    Resources shared(log, {first.str()}, shelf);
    EXPECT_EQ(shared.ReadText("data/a.json"), "old");
    EXPECT_FALSE(shared.ReadText("data/later.json"));
    EXPECT_FLOAT_EQ(shared.GetSprite("wide")->aspect.x / shared.GetSprite("wide")->aspect.y, 3.0f);
    Resources own(log, {first.str()});
    EXPECT_EQ(own.ReadText("data/a.json"), "new");
    EXPECT_EQ(own.ReadText("data/later.json"), "here now");
    EXPECT_FLOAT_EQ(own.GetSprite("wide")->aspect.x / own.GetSprite("wide")->aspect.y, 1.0f);
}
// The text tables and animator controllers one runtime parsed cleanly are handed to the next as they are; a
// table with a fault is parsed, and its fault reported, by every runtime.
TEST_F(TwoFolders, RuntimesSharingAShelfParseCleanTablesOnceAndReportFaultsEachTime) {
    WriteFile(first.path() / "text" / "index.txt", "en.json\ntl.json\n");
    WriteFile(first.path() / "text" / "en.json", R"({"Hello": "Hello"})");
    WriteFile(first.path() / "text" / "tl.json", R"({"Hello": "Kumusta", "Count": 3})");
    WriteFile(first.path() / "animators" / "pulse.json",
              R"({"defaultState": "Pulse", "states": [{"name": "Pulse", "duration": 1.0, "loop": true}]})");
    auto shelf = std::make_shared<engine::AssetShelf>();
    engine::AnimatorControllerPtr firstPulse;
    for (int run = 0; run < 2; ++run) {
        engine::Log own;
        own.echoToStderr = false;
        Resources r(own, {first.str()}, shelf);
        engine::Localization texts(own);
        texts.Load(r);
        texts.SetLanguage("tl");
        EXPECT_EQ(texts.Get("Hello"), "Kumusta") << "run " << run;
        EXPECT_TRUE(own.Contains("\"Count\" is not a text")) << "run " << run;
        engine::AnimatorControllerPtr pulse = r.LoadController("Animators/pulse");
        ASSERT_TRUE(pulse) << "run " << run;
        if (run == 0) firstPulse = pulse;
        EXPECT_EQ(pulse, firstPulse) << "run " << run;
    }
    EXPECT_EQ(shelf->textTables.size(), 1u);  // en.json's; tl.json's fault keeps it off the shelf
}

// The build tree's asset folder sits beside the test binary as share/roost, laid out as an installed one.
TEST(ShippedAssets, TheFolderBesideTheBinaryHoldsEveryKindOfAsset) {
    std::vector<std::string> looked;
    std::optional<std::string> root = engine::FindAssetRoot(&looked);
    ASSERT_TRUE(root) << "looked in " << (looked.empty() ? "" : looked.front());
    EXPECT_TRUE(root->ends_with("share/roost")) << *root;
    engine::Log log;
    log.echoToStderr = false;
    Resources r(log, {*root});
    EXPECT_NE(r.FindFile("fonts/" ROOST_FONT_REGULAR), "");
    EXPECT_NE(r.FindFile("fonts/" ROOST_FONT_BOLD), "");
    EXPECT_NE(r.GetClip("click")->path, "");
    EXPECT_NE(r.GetSprite("logo")->path, "");
    EXPECT_TRUE(r.ReadText("data/chickens.json"));
    // The index names every table in text/, so a new table is never left unread.
    std::string index = r.ReadText(engine::kAssetMarker).value_or("");
    for (const auto& entry : std::filesystem::directory_iterator(*root + "/text"))
        if (entry.path().extension() == ".json") {
            EXPECT_NE(index.find(entry.path().filename().string() + "\n"), std::string::npos)
                << entry.path().filename();
        }
    EXPECT_TRUE(log.Lines().empty());
}

// The shipped fonts are cut down to the characters the game shows: every character of every text table (both
// languages), the gold change's true minus, the letters of Filipino names and the tutorial pointer's
// triangles must still be in both faces.
TEST(ShippedAssets, TheFontsHaveEveryCharacterTheGameShows) {
    std::optional<std::string> root = engine::FindAssetRoot();
    ASSERT_TRUE(root);
    // minus, n and N with tilde, e acute, the pointer's up, down and sideways triangles
    std::set<std::uint32_t> wanted = {0x2212, 0x00F1, 0x00D1, 0x00E9, 0x25B2, 0x25B6, 0x25BC};
    for (char32_t c = 0x20; c < 0x7f; ++c) wanted.insert(c);
    auto decode = [&](const std::string& text) {
        for (std::size_t i = 0; i < text.size();) {
            auto b = static_cast<unsigned char>(text[i]);
            int n = b < 0x80 ? 1 : b < 0xe0 ? 2 : b < 0xf0 ? 3 : 4;
            std::uint32_t cp = n == 1 ? b : b & (0x7f >> n);
            for (int k = 1; k < n && i + k < text.size(); ++k) cp = (cp << 6) | (text[i + k] & 0x3f);
            if (cp >= 0x20) wanted.insert(cp);
            i += n;
        }
    };
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
        if (j.is_string()) decode(j.get<std::string>());
        if (j.is_structured())
            for (const auto& child : j) walk(child);
    };
    for (const auto& entry : std::filesystem::directory_iterator(*root + "/text"))
        if (entry.path().extension() == ".json") walk(nlohmann::json::parse(std::ifstream(entry.path())));
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    for (const char* face : {ROOST_FONT_REGULAR, ROOST_FONT_BOLD}) {
        TTF_Font* font = TTF_OpenFont((*root + "/fonts/" + face).c_str(), 24);
        ASSERT_TRUE(font) << face << ": " << TTF_GetError();
        for (std::uint32_t cp : wanted)
            EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp)) << face << " U+" << std::hex << cp;
        TTF_CloseFont(font);
    }
    TTF_Quit();
}

}  // namespace
