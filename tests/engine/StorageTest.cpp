// Whole-file writes must never leave a half file, a missing file or litter, whatever step fails or however
// the process dies.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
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

// Each test gets a temporary directory with sibling folders data and app under it, and a Storage
// that logs into the fixture's own Log. Members are built in the order they are declared, so dir
// and log must stay above storage, whose initialiser uses both; on the way out storage goes first,
// while they still exist. The constructor body silences the log only after storage has been built.
struct StorageFixture : ::testing::Test {
    TempDir dir;
    Log log;
    Storage storage{log, (dir.path() / "data").string(), (dir.path() / "app").string()};
    StorageFixture() { log.echoToStderr = false; }

    // Sorted because a directory iterator gives no fixed order. Tests compare the whole listing
    // with the names they expect, so a stray temporary file shows up without its name being known.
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

    using namespace std::string_literals;
    // The s suffix keeps the full length of 23 bytes, null included. As a plain C string the text
    // would end after its first 16 bytes, and the part behind the null would not be tested.
    const std::string text = "{\"myGold\":2500}\n\0binary"s;
    ASSERT_TRUE(storage.WriteText("SaveData.json", text));
    EXPECT_TRUE(storage.Exists("SaveData.json"));
    EXPECT_EQ(storage.ReadText("SaveData.json"), text);
    EXPECT_FALSE(storage.Exists("SaveData.json", DataDir::Application)) << "the two directories are apart";

    // An empty file must read back as an empty string and not as nullopt, which stands for no text
    // at all. Writing nothing over the longer text also shows that none of the old bytes remain.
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
    // A known file whose text is compared again after the loop, to show that no refused write or
    // delete reached it.
    ASSERT_TRUE(storage.WriteText("victim", "safe"));
    // The name with a null in it is built with an explicit length of 3; without that the string
    // would stop at the null and become the acceptable name "a".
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
        // The count taken here makes the search below start at the lines this write adds.
        // Otherwise a refusal logged for an earlier name would satisfy it.
        std::size_t before = log.Lines().size();
        EXPECT_FALSE(storage.WriteText(name, "evil"));
        EXPECT_TRUE(log.Contains("Refused", before));
        EXPECT_FALSE(storage.Exists(name));
        EXPECT_EQ(storage.ReadText(name), std::nullopt);
        EXPECT_FALSE(storage.Delete(name));
        EXPECT_EQ(storage.KeepAside(name), "");
    }
    EXPECT_EQ(storage.ReadText("victim"), "safe");
    // Dots are refused only when they are the whole name: a leading dot, two dots inside a longer
    // name and a space are all fine.
    for (const char* fine : {"SaveData.json", "..hidden", "a..b", ".settings", "Ginaw Attack.json"})
        EXPECT_TRUE(Storage::IsPlainName(fine)) << fine;
}

TEST_F(StorageFixture, AFailedStepKeepsTheOldFileAndLeavesNoTemporaryFile) {
    // The rename is the moment the new text becomes the file: a step before it fails the write, the
    // directory flush after it only warns, and what WriteText answers always matches what the file holds.
    struct Case {
        const char* step;
        int error;  // what the system would say
        bool saved;
        const char* textAfter;
        engine::LogLevel level;
        const char* logged;
    };
    // The logged texts are the system's own wording for the errno beside them, so ENOSPC set by
    // the hook has to come out as "No space left on device".
    const Case cases[] = {
        {"open", EACCES, false, "old", engine::LogLevel::Error, "open: Permission denied"},
        {"write", ENOSPC, false, "old", engine::LogLevel::Error, "write: No space left on device"},
        {"flush", EIO, false, "old", engine::LogLevel::Error, "flush: Input/output error"},
        {"rename", EISDIR, false, "old", engine::LogLevel::Error, "rename: Is a directory"},
        {"syncdir", EIO, true, "new", engine::LogLevel::Warning, "may not survive a power cut"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        // The starting text "old" has to be written without a hook, or the fault meant for the
        // second write would hit this one.
        storage.faultHook = nullptr;
        ASSERT_TRUE(storage.WriteText("SaveData.json", "old"));
        std::vector<std::string> steps;
        // The hook is asked about each step by name, and false makes that step fail. It sets errno
        // last, just before returning, so that the reason is still there for the log line. It
        // holds references to steps and c, which live for one round only, so it is cleared again
        // within the round.
        storage.faultHook = [&](const std::string& step) {
            steps.push_back(step);
            if (step != c.step) return true;
            errno = c.error;
            return false;
        };
        std::size_t before = log.Lines().size();
        EXPECT_EQ(storage.WriteText("SaveData.json", "new"), c.saved);
        EXPECT_EQ(steps.back(), c.step) << "nothing is tried after the failed step";
        storage.faultHook = nullptr;
        EXPECT_EQ(storage.ReadText("SaveData.json"), c.textAfter);
        EXPECT_EQ(FilesInData(), std::vector<std::string>{"SaveData.json"});
        // The next checks look at the last line, which would be an older one, or none, if this
        // write had logged nothing.
        ASSERT_GT(log.Lines().size(), before);
        EXPECT_EQ(log.Lines().back().level, c.level);
        EXPECT_TRUE(log.Contains("SaveData.json", before));
        EXPECT_TRUE(log.Contains(c.logged, before)) << log.Lines().back().text;
    }
}

// The new text is flushed to disk before the rename makes it the file: were the flush dropped, a power cut
// just after the rename could leave an empty save where a whole one stood.
TEST_F(StorageFixture, TheNewTextIsFlushedBeforeItIsRenamedOverTheOld) {
    ASSERT_TRUE(storage.WriteText("SaveData.json", "old"));
    std::vector<std::string> steps;
    std::string fileAtFlush, temporaryAtFlush;
    // Here the hook only watches: it returns true each time, so the write runs to its end. At the
    // flush two files should stand in the folder, and the one not called SaveData.json is the
    // temporary one. An unreadable file gives "?", which matches neither expected text.
    storage.faultHook = [&](const std::string& step) {
        steps.push_back(step);
        if (step == "flush") {
            fileAtFlush = storage.ReadText("SaveData.json").value_or("?");
            for (const std::string& name : FilesInData())
                if (name != "SaveData.json") temporaryAtFlush = storage.ReadText(name).value_or("?");
        }
        return true;
    };
    ASSERT_TRUE(storage.WriteText("SaveData.json", "new"));
    storage.faultHook = nullptr;
    EXPECT_EQ(steps, (std::vector<std::string>{"open", "write", "flush", "rename", "syncdir"}));
    EXPECT_EQ(fileAtFlush, "old") << "flushed before the rename";
    EXPECT_EQ(temporaryAtFlush, "new") << "the whole new text is what is flushed";
    EXPECT_EQ(storage.ReadText("SaveData.json"), "new");
}

// Whatever stands in a save's place, a read never blocks, never leaves the directory and never takes more
// than a save can hold; the refusal is logged.
TEST_F(StorageFixture, ReadsOnlyRegularFilesOfTheDirectory) {
    namespace fs = std::filesystem;
    const fs::path data = dir.path() / "data";
    {
        // The inner block closes the stream, so the text is in the file before anything reads it.
        std::ofstream outside(dir.path() / "outside.json");
        outside << "{\"myGold\":999999}";
    }
    ASSERT_TRUE(storage.WriteText("Inside.json", "in"));
    // Opening a pipe for reading normally waits for a writer, and there is none here, so a plain
    // open would hang the test.
    ASSERT_EQ(::mkfifo((data / "Fifo.json").c_str(), 0644), 0);
    fs::create_directory(data / "Dir.json");
    fs::create_symlink(dir.path() / "outside.json", data / "Out.json");
    // A relative link is resolved from the folder it lies in, so this one leads to the same
    // outside file as the absolute link above.
    fs::create_symlink("../outside.json", data / "Relative.json");
    // The target would be inside the folder but does not exist. The link itself does, so the table
    // expects NotAFile and not Missing.
    fs::create_symlink(data / "Gone.json", data / "Dangling.json");
    // A link that stays within the folder is followed: its outcome is Ok, and it reads as the text
    // of Inside.json.
    fs::create_symlink("Inside.json", data / "Linked.json");
    {
        std::ofstream big(data / "Big.json");
        // The cast comes before the shift because 3 << 30 is 3221225472, too large for a 32-bit
        // int. One byte written past the gap gives the file its size without filling the disk.
        big.seekp(static_cast<std::streamoff>(3) << 30);  // 3 GB, sparse
        big << 'x';
    }
    {
        std::ofstream edge(data / "Edge.json");
        // Exactly at the limit, which must still be read: the limit is the largest size allowed,
        // not the first one refused.
        edge << std::string(Storage::kMaxFileBytes, ' ');
    }
    struct Case {
        const char* name;
        engine::ReadOutcome outcome;
    };
    const Case cases[] = {
        {"Fifo.json", engine::ReadOutcome::NotAFile},     {"Dir.json", engine::ReadOutcome::NotAFile},
        {"Out.json", engine::ReadOutcome::NotAFile},      {"Relative.json", engine::ReadOutcome::NotAFile},
        {"Dangling.json", engine::ReadOutcome::NotAFile}, {"Big.json", engine::ReadOutcome::TooLarge},
        {"Linked.json", engine::ReadOutcome::Ok},         {"Edge.json", engine::ReadOutcome::Ok},
        {"Nothing.json", engine::ReadOutcome::Missing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(storage.Read(c.name).outcome, c.outcome);
        EXPECT_EQ(storage.Exists(c.name), c.outcome != engine::ReadOutcome::Missing)
            << "anything in the file's place counts as there";
        std::size_t before = log.Lines().size();
        std::optional<std::string> text = storage.ReadText(c.name);
        EXPECT_EQ(text.has_value(), c.outcome == engine::ReadOutcome::Ok);
        // A line is logged exactly when something is there but is refused. A good read and a
        // missing file both stay quiet.
        EXPECT_EQ(log.Lines().size() > before,
                  text == std::nullopt && c.outcome != engine::ReadOutcome::Missing);
    }
    EXPECT_EQ(storage.ReadText("Linked.json"), "in");

    // Each can be kept aside, and the write that follows replaces nothing outside the directory.
    for (const char* name : {"Fifo.json", "Dir.json", "Out.json", "Big.json"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(storage.KeepAside(name), "");
        EXPECT_TRUE(storage.WriteText(name, "fresh"));
        EXPECT_EQ(storage.ReadText(name), "fresh");
    }
    EXPECT_EQ(storage.KeptAside().size(), 4u);
    std::ifstream outside(dir.path() / "outside.json");
    // Out.json was a link to this file. The unchanged text shows that writing to that name made a
    // new file in the folder and did not write through the link.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(outside), {}), "{\"myGold\":999999}");
}

TEST_F(StorageFixture, AFailedFirstWriteLeavesNoFile) {
    // Only the write step fails, so the open step has already passed. With no earlier save to fall
    // back on, the folder must end up empty, with no temporary file either.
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
        // Searching backwards from position 0 can only match at the very start, so this checks the
        // prefix and leaves the rest of the name open.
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

// One game at a time on a data directory: while another process holds it, a Storage reads but changes
// nothing; a Storage of the same process shares the hold; the hold goes with the process, even a killed one.
TEST(StorageLock, ASecondGameOnTheFolderChangesNothing) {
    TempDir dir;
    const std::string data = (dir.path() / "data").string(), app = (dir.path() / "app").string();
    {
        // The block ends both Storages before the fork, so this process no longer holds the folder
        // when the child asks for it.
        Log log;
        log.echoToStderr = false;
        Storage first(log, data, app);
        ASSERT_EQ(first.Folder(), engine::FolderState::Ours);
        ASSERT_TRUE(first.WriteText("SaveData.json", "{\"myGold\":3000}"));
        Storage again(log, data, app);
        EXPECT_EQ(again.Folder(), engine::FolderState::Ours) << "one process shares its own hold";
        EXPECT_TRUE(again.WriteText("Settings.json", "{}"));
    }
    // The child reports through this pipe once it has its Storage, so the parent does not open a
    // second one too early.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    // The child keeps its Storage alive by pausing until it is killed. It leaves only through
    // _exit, which skips destructors and exit handlers, so it cannot remove the temporary
    // directory the parent still uses.
    if (holder == 0) {
        Log log;
        log.echoToStderr = false;
        Storage storage(log, data, app);
        const char state = storage.Folder() == engine::FolderState::Ours ? 'y' : 'n';
        if (::write(ready[1], &state, 1) != 1) ::_exit(1);
        ::pause();
        ::_exit(0);
    }
    ::close(ready[1]);
    char state = 0;
    // The parent has closed its own writing end, so if the child dies without reporting, this read
    // returns 0 and the test fails instead of waiting forever.
    ASSERT_EQ(::read(ready[0], &state, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(state, 'y') << "the first game holds the folder";
    {
        Log log;
        log.echoToStderr = false;
        Storage second(log, data, app);
        EXPECT_EQ(second.Folder(), engine::FolderState::OpenElsewhere);
        EXPECT_TRUE(second.ReadOnly());
        EXPECT_TRUE(log.Contains("Another Roost is already playing"));
        EXPECT_EQ(second.ReadText("SaveData.json"), "{\"myGold\":3000}") << "it still reads";
        EXPECT_FALSE(second.WriteText("SaveData.json", "{\"myGold\":0}"));
        EXPECT_FALSE(second.WriteText("Save.json", "{}", DataDir::Application));
        EXPECT_FALSE(second.Delete("SaveData.json"));
        EXPECT_TRUE(second.Delete("Nothing.json")) << "a missing file is still no error";
        EXPECT_EQ(second.KeepAside("Settings.json"), "");
        EXPECT_TRUE(second.KeptAside().empty()) << "nothing was moved, so nothing to report";
        EXPECT_TRUE(log.Contains("in use by another game"));
    }
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    // The child has been waited for by now, so its hold must be gone. The texts read below are
    // those from before the fork, which shows that the refused calls changed nothing.
    Log log;
    log.echoToStderr = false;
    Storage after(log, data, app);
    EXPECT_EQ(after.Folder(), engine::FolderState::Ours) << "a killed game leaves no stale lock";
    EXPECT_EQ(after.ReadText("SaveData.json"), "{\"myGold\":3000}");
    EXPECT_EQ(after.ReadText("Settings.json"), "{}");
    EXPECT_TRUE(after.WriteText("SaveData.json", "{\"myGold\":3500}"));
}

// A data folder that cannot be used (a file stands in its place, or there is none at all) holds no saves:
// nothing in it reads as damaged, nothing is moved aside, every write is refused with a line that says why.
TEST(StorageFolder, AFolderThatCannotBeUsedIsNotTakenForDamage) {
    TempDir dir;
    // An ordinary file takes the path where the data folder should be, so no directory can be made
    // there.
    const std::string file = (dir.path() / "data").string();
    { std::ofstream(file) << "{\"myGold\":99}"; }
    for (const std::string& data : {file, std::string()}) {
        SCOPED_TRACE(data);
        Log log;
        log.echoToStderr = false;
        Storage storage(log, data, (dir.path() / "app").string());
        EXPECT_EQ(storage.Folder(), engine::FolderState::Unusable);
        EXPECT_TRUE(storage.ReadOnly());
        EXPECT_FALSE(storage.FolderProblem().empty());
        EXPECT_EQ(storage.Read("SaveData.json").outcome, engine::ReadOutcome::Missing);
        EXPECT_FALSE(storage.Exists("SaveData.json"));
        EXPECT_EQ(storage.KeepAside("SaveData.json"), "");
        EXPECT_TRUE(storage.KeptAside().empty());
        // Deleting succeeds because there is no such file to remove, while the write below must
        // fail because its text cannot be kept.
        EXPECT_TRUE(storage.Delete("SaveData.json"));
        EXPECT_FALSE(storage.WriteText("SaveData.json", "{}"));
        EXPECT_TRUE(log.Contains("cannot be used"));
    }
    std::ifstream kept(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "{\"myGold\":99}") << "left as it was";
}

// A child process saves two texts in turn as fast as it can and is killed at a random moment: whenever it
// dies, the file holds one whole text.
TEST(StorageCrash, KilledWriterLeavesOneWholeText) {
    TempDir dir;
    // Both texts are 4096 bytes long (4000 + 96), so a mixture of the two could have the right
    // size. Only comparing the whole content finds it.
    const std::string a(4096, 'A'), b = std::string(4000, 'B') + std::string(96, '\n');
    std::mt19937 rng(12345);
    // Pauses run from 0.2 to 20 milliseconds, so the 20 rounds sleep for at most 0.4 seconds in
    // all.
    std::uniform_int_distribution<int> pauseMicros(200, 20000);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        int wrote[2];
        ASSERT_EQ(::pipe(wrote), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Log log;
            log.echoToStderr = false;
            Storage storage(log, dir.str(), (dir.path() / "app").string());
            for (unsigned long i = 0;; ++i) {
                // Even rounds write a and odd ones b, so each write replaces the other text. The
                // loop has no end of its own; the kill stops it.
                storage.WriteText("SaveData.json", i % 2 ? b : a);
                if (i == 0 && ::write(wrote[1], "w", 1) != 1) ::_exit(1);
            }
        }
        // The kill falls somewhere in the writes after the child's first whole one, however busy the machine.
        ::close(wrote[1]);
        char byte = 0;
        ASSERT_EQ(::read(wrote[0], &byte, 1), 1) << "the writer died before its first write";
        ::close(wrote[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(pauseMicros(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Confirms that the child was ended by the signal and did not leave through its own _exit.
        ASSERT_TRUE(WIFSIGNALED(status));

        Log log;
        log.echoToStderr = false;
        // Opening a Storage here is the next start after the crash. It must come before the folder
        // is listed below, since that start is what clears the temporary file. It ends with the
        // round, before the next child is forked.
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
