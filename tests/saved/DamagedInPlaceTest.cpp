// Something that is not a save standing where a save should be: a FIFO (which would block a plain open), a
// symbolic link out of the data directory (which would show another file's numbers), a file far too large
// (which would be read into memory whole). For each saved file the game starts without stalling, keeps the
// thing aside, starts that save afresh, tells the player once on screen, and never touches the outside file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "devtools/ScriptRunner.h"
#include "engine/Runtime.h"
#include "flow/LoadingTarget.h"
#include "shell/Game.h"
#include "support/Headless.h"

namespace roost::test {
namespace fs = std::filesystem;
namespace {

enum class Thing { Fifo, LinkOut, Oversized };

struct SavedFile {
    const char* name;
    const char* play;    // the script that reads it
    const char* fresh;   // checks that it started afresh
    const char* notice;  // what the player is told
};

const SavedFile kFiles[] = {
    {"SaveData.json", "pref set FirstCounter int 1\nload Game",
     R"s(expect text GoldText "2500"
expect file SaveData.json "{\"myGold\":2500}")s",
     "Your gold save was damaged. It is kept aside and your gold starts afresh."},
    {"Settings.json", "ram 8192\nload SampleScene",
     R"s(expect file Settings.json "{\"volumeValue\":0.5,\"language\":\"en\",\"quality\":\"high\"}"
expect text MainMenu/TitleScreen/PlayButton "PLAY")s",
     "Your settings were damaged. They are kept aside and start afresh."},
    {"preferences.json", "load SampleScene", "expect pref FirstCounter missing",
     "Your progress was damaged. It is kept aside: the tutorial, streaks, rolls and ladder start afresh."},
    {"PeklatAttack.json", "load ArcadeScene\nclick PeklatButton",
     R"s(expect text Canvas/SelectPanel/PlayerPanel/LevelText "LVL 1"
expect file PeklatAttack.json "{\"roosterName\":\"PeklatAttack\",\"roosterLevel\":1,\"levelNumerator\":0,\"levelDenominator\":10,\"healthPoints\":10.0,\"attackDmgPoints\":1.0}")s",
     "Peklat's save was damaged. It is kept aside and Peklat starts again at level 1."},
};

void PutInPlace(Thing thing, const fs::path& path, const fs::path& outside) {
    switch (thing) {
        case Thing::Fifo:
            ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
            break;
        case Thing::LinkOut:
            fs::create_symlink(outside, path);
            break;
        case Thing::Oversized: {
            std::ofstream big(path);
            big << "{\"myGold\":1";
            big.seekp(static_cast<std::streamoff>(3) << 30);  // 3 GB, sparse
            big << '}';
            break;
        }
    }
}

TEST(DamagedInPlace, EverySaveStartsAfreshAndThePlayerIsToldOnce) {
    for (const SavedFile& file : kFiles) {
        for (Thing thing : {Thing::Fifo, Thing::LinkOut, Thing::Oversized}) {
            const char* kind = thing == Thing::Fifo      ? "FIFO"
                               : thing == Thing::LinkOut ? "link out"
                                                         : "oversized";
            SCOPED_TRACE(std::string(file.name) + ", " + kind);
            TempDir dir;
            const fs::path outside = dir.path() / "outside.json";
            const std::string outsideText = R"({"myGold":999999,"ints":{"FirstCounter":1}})";
            std::ofstream(outside) << outsideText;
            const fs::path data = dir.path() / "data";
            fs::create_directories(data);
            PutInPlace(thing, data / file.name, outside);

            LoadingTarget::sceneName.reset();
            auto config = GameConfig(data.string(), 1, 8192);
            config.logToStderr = false;
            engine::Runtime rt(std::move(config));
            RegisterScenes(rt.scenes);
            PrepareRuntime(rt);
            std::ostringstream out;
            devtools::ScriptRunner runner(rt);
            runner.out = &out;
            const std::string script = std::string(file.play) + "\n" + file.fresh +
                                       "\nexpect active SaveNoticePanel yes\nexpect text SaveNoticeText \"" +
                                       file.notice + "\"";
            EXPECT_EQ(runner.RunText(script, file.name), 0) << out.str();
            EXPECT_TRUE(rt.log.Contains(std::string("kept as ") + file.name + ".corrupt-"));

            ASSERT_FALSE(rt.storage.KeptAside().empty());
            EXPECT_EQ(rt.storage.KeptAside().front().name, file.name);
            EXPECT_NE(rt.storage.KeptAside().front().aside, "");
            std::ifstream back(outside);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(back), {}), outsideText);

            // Told once: the next screen does not say it again.
            out.str("");
            EXPECT_EQ(runner.RunText("load DevScene\nexpect active SaveNoticePanel no", "later"), 0)
                << out.str();
            LoadingTarget::sceneName.reset();
        }
    }
}

// A data folder that cannot be used at all (a file stands where it should be) is its own news: the player is
// told once that nothing can be saved, never that something was damaged, and the file is left as it was.
TEST(UnusableFolder, ThePlayerIsToldOnceAndNothingIsCalledDamaged) {
    TempDir dir;
    const fs::path data = dir.path() / "data";
    std::ofstream(data) << "not a folder";
    LoadingTarget::sceneName.reset();
    auto config = GameConfig(data.string(), 1, 8192);
    config.logToStderr = false;
    engine::Runtime rt(std::move(config));
    RegisterScenes(rt.scenes);
    PrepareRuntime(rt);
    std::ostringstream out;
    devtools::ScriptRunner runner(rt);
    runner.out = &out;
    EXPECT_EQ(runner.RunText(
                  "load SampleScene\n"
                  "expect active SaveNoticePanel yes\n"
                  "expect text SaveNoticeText \"Your saves cannot be kept: the game's data folder cannot be "
                  "used. You can play, but nothing will be saved.\"\n"
                  "click SaveNoticeOk\n"
                  "expect active SaveNoticePanel no\n"
                  "load GachaScene\n"
                  "expect active SaveNoticePanel no\n",
                  "unusable"),
              0)
        << out.str();
    EXPECT_TRUE(rt.storage.KeptAside().empty());
    EXPECT_FALSE(rt.log.Contains("damaged"));
    std::ifstream back(data);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(back), {}), "not a folder");
    LoadingTarget::sceneName.reset();
}

}  // namespace
}  // namespace roost::test
