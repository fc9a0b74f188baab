// Whole-file writes must never leave a half file, a missing file or litter, whatever step fails or however
// the process dies.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/Log.h"
#include "engine/Storage.h"
#include "support/Headless.h"

namespace {

using engine::DataDir;
using engine::Log;
using engine::Storage;
using roost::test::TempDir;

struct StorageFixture : ::testing::Test {
    TempDir dir;
    Log log;
    Storage storage{log, (dir.path() / "data").string(), (dir.path() / "app").string()};
    StorageFixture() { log.echoToStderr = false; }

    std::vector<std::string> FilesInData() const {
        std::vector<std::string> names;
        for (auto& e : std::filesystem::directory_iterator(dir.path() / "data"))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(StorageFixture, CreatesMissingDirectoriesAndRoundTripsText) {
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "data"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "app"));
    EXPECT_FALSE(storage.Exists("SaveData.json"));
    EXPECT_EQ(storage.ReadText("SaveData.json"), std::nullopt);
    EXPECT_FALSE(log.Contains("SaveData.json")) << "a missing file is not an error";

    const std::string text = std::string("{\"myGold\":2500}\n\0binary", 24);
    ASSERT_TRUE(storage.WriteText("SaveData.json", text));
    EXPECT_TRUE(storage.Exists("SaveData.json"));
    EXPECT_EQ(storage.ReadText("SaveData.json"), text);
    EXPECT_FALSE(storage.Exists("SaveData.json", DataDir::Application)) << "the two directories are apart";

    ASSERT_TRUE(storage.WriteText("SaveData.json", ""));
    EXPECT_EQ(storage.ReadText("SaveData.json"), "");
    EXPECT_EQ(FilesInData(), std::vector<std::string>{"SaveData.json"});
}

TEST_F(StorageFixture, DeletingAMissingFileIsFine) {
    EXPECT_TRUE(storage.Delete("Nothing.json"));
    ASSERT_TRUE(storage.WriteText("SaveData.json", "x"));
    EXPECT_TRUE(storage.Delete("SaveData.json"));
    EXPECT_FALSE(storage.Exists("SaveData.json"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(StorageFixture, RefusesNamesThatLeaveTheDirectory) {
    ASSERT_TRUE(storage.WriteText("victim", "safe"));
    const std::string refused[] = {"",
                                   ".",
                                   "..",
                                   "../victim",
                                   "sub/x.json",
                                   "..\\x",
                                   "a\\b",
                                   std::string("a\0b", 3),
                                   "/etc/passwd",
                                   "data/../victim"};
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Storage::IsPlainName(name));
        EXPECT_EQ(storage.PathOf(name), "");
        std::size_t before = log.Lines().size();
        EXPECT_FALSE(storage.WriteText(name, "evil"));
        EXPECT_TRUE(log.Contains("Refused", before));
        EXPECT_FALSE(storage.Exists(name));
        EXPECT_EQ(storage.ReadText(name), std::nullopt);
        EXPECT_FALSE(storage.Delete(name));
        EXPECT_EQ(storage.KeepAside(name), "");
    }
    EXPECT_EQ(storage.ReadText("victim"), "safe");
    for (const char* fine : {"SaveData.json", "..hidden", "a..b", ".settings", "Ginaw Attack.json"})
        EXPECT_TRUE(Storage::IsPlainName(fine)) << fine;
}

TEST_F(StorageFixture, AFailedStepKeepsTheOldFileAndLeavesNoTemporaryFile) {
    struct Case {
        const char* step;
        const char* textAfter;  // the rename is the moment the new text becomes the file
    };
    const Case cases[] = {
        {"open", "old"}, {"write", "old"}, {"flush", "old"}, {"rename", "old"}, {"syncdir", "new"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        storage.faultHook = nullptr;
        ASSERT_TRUE(storage.WriteText("SaveData.json", "old"));
        std::vector<std::string> steps;
        storage.faultHook = [&](const std::string& step) {
            steps.push_back(step);
            return step != c.step;
        };
        std::size_t before = log.Lines().size();
        EXPECT_FALSE(storage.WriteText("SaveData.json", "new")) << "a failed step is never reported as saved";
        EXPECT_EQ(steps.back(), c.step) << "nothing is tried after the failed step";
        EXPECT_EQ(storage.ReadText("SaveData.json"), c.textAfter);
        EXPECT_EQ(FilesInData(), std::vector<std::string>{"SaveData.json"});
        ASSERT_GT(log.Lines().size(), before);
        EXPECT_EQ(log.Lines().back().level, engine::LogLevel::Error);
        EXPECT_TRUE(log.Contains("SaveData.json", before));
    }
}

TEST_F(StorageFixture, AFailedFirstWriteLeavesNoFile) {
    storage.faultHook = [](const std::string& step) { return step != "write"; };
    EXPECT_FALSE(storage.WriteText("SaveData.json", "new"));
    EXPECT_FALSE(storage.Exists("SaveData.json"));
    EXPECT_TRUE(FilesInData().empty());
}

TEST_F(StorageFixture, KeepAsideNeverOverwritesAnEarlierCopy) {
    std::vector<std::string> kept;
    for (const char* text : {"first", "second", "third"}) {
        ASSERT_TRUE(storage.WriteText("SaveData.json", text));
        std::string aside = storage.KeepAside("SaveData.json");
        ASSERT_NE(aside, "");
        EXPECT_EQ(aside.rfind("SaveData.json.corrupt-", 0), 0u) << aside;
        EXPECT_FALSE(storage.Exists("SaveData.json"));
        EXPECT_EQ(storage.ReadText(aside), text);
        kept.push_back(aside);
    }
    // Three copies within the same second still get three names.
    EXPECT_NE(kept[0], kept[1]);
    EXPECT_NE(kept[1], kept[2]);
    EXPECT_NE(kept[0], kept[2]);
    EXPECT_EQ(storage.KeepAside("SaveData.json"), "") << "nothing to move";
}

// A child process saves two texts in turn as fast as it can and is killed at a random moment: whenever it
// dies, the file holds one whole text.
TEST(StorageCrash, KilledWriterLeavesOneWholeText) {
    TempDir dir;
    const std::string a(4096, 'A'), b = std::string(4000, 'B') + std::string(96, '\n');
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> pauseMicros(200, 20000);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Log log;
            log.echoToStderr = false;
            Storage storage(log, dir.str(), (dir.path() / "app").string());
            for (unsigned long i = 0;; ++i) storage.WriteText("SaveData.json", i % 2 ? b : a);
        }
        // Give the first round time to have written at least once; later rounds already have a file.
        std::this_thread::sleep_for(std::chrono::microseconds(pauseMicros(rng) + (round == 0 ? 50000 : 0)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        Log log;
        log.echoToStderr = false;
        Storage storage(log, dir.str(), (dir.path() / "app").string());
        auto text = storage.ReadText("SaveData.json");
        ASSERT_TRUE(text.has_value());
        EXPECT_TRUE(*text == a || *text == b) << "file of " << text->size() << " bytes is neither text";
        // The dead writer's half-written temporary file is cleared away by the next start.
        for (auto& e : std::filesystem::directory_iterator(dir.path()))
            EXPECT_TRUE(e.path().filename() == "SaveData.json" || e.path().filename() == "app") << e.path();
    }
}

}  // namespace
