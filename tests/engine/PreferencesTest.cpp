// The preference store outlives the run, keeps each key's type and never trips over a damaged file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Storage.h"
#include "support/Headless.h"

namespace {

using engine::Log;
using engine::Preferences;
using engine::Storage;
using roost::test::TempDir;

// Each test runs the store on a real temporary directory, and a second Preferences built over the
// same files plays the next run, so an expectation on it checks what was saved and not what is in
// memory. The directory is declared first because Storage takes its paths from it, and the log is
// shared so that a test can tell a silent path from a reported one. Failures come from
// storage.faultHook, which is handed the name of a step and returns false to make that step fail.
struct PreferencesFixture : ::testing::Test {
    TempDir dir;
    Log log;
    Storage storage{log, dir.str(), (dir.path() / "app").string()};
    PreferencesFixture() { log.echoToStderr = false; }
};

TEST_F(PreferencesFixture, AbsentKeysReadAsZeroAndEmpty) {
    Preferences prefs(storage, log);
    EXPECT_EQ(prefs.GetInt("FirstCounter"), 0);
    EXPECT_EQ(prefs.GetInt("FirstCounter", 7), 7);
    EXPECT_EQ(prefs.GetString("Cooldown"), "");
    // Asking with a fallback of 7 must not have stored the key.
    EXPECT_FALSE(prefs.HasKey("FirstCounter"));
    EXPECT_TRUE(log.Lines().empty()) << "no file yet is the normal first run";
}

TEST_F(PreferencesFixture, ValuesSurviveARestart) {
    {
        // The inner scope destroys this store before the next one opens the file.
        Preferences prefs(storage, log);
        prefs.SetInt("FirstCounter", 1);
        prefs.SetInt("WinStreak", -3);
        prefs.SetInt("HighScore", 2147483647);
        // Too large for an int, so it is held as text and must come back digit for digit.
        prefs.SetString("Cooldown", "-8584976305640813518");
        // Two UTF-8 bytes, quotes and a newline: the characters that a JSON writer has to escape
        // or pass through whole.
        prefs.SetString("Name", "Ma\xc3\xb1o \"quoted\"\n");
        prefs.SetInt("Rolls", 4);
        prefs.DeleteKey("Rolls");
    }
    // Nothing asks for a flush: a store dropped without ceremony (a killed game) has written everything.
    Storage again(log, dir.str(), (dir.path() / "app").string());
    Preferences prefs(again, log);
    EXPECT_EQ(prefs.GetInt("FirstCounter"), 1);
    EXPECT_EQ(prefs.GetInt("WinStreak"), -3);
    EXPECT_EQ(prefs.GetInt("HighScore"), 2147483647);
    EXPECT_EQ(prefs.GetString("Cooldown"), "-8584976305640813518");
    EXPECT_EQ(prefs.GetString("Name"), "Ma\xc3\xb1o \"quoted\"\n");
    EXPECT_FALSE(prefs.HasKey("Rolls"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PreferencesFixture, AKeyHoldsOneTypeAtATime) {
    Preferences prefs(storage, log);
    prefs.SetString("Progress", "3");
    EXPECT_EQ(prefs.GetInt("Progress"), 0) << "a string is not read as a number";
    EXPECT_EQ(prefs.GetInt("Progress", -1), -1);
    // The new type must displace the old one, or the key would answer to both getters.
    prefs.SetInt("Progress", 3);
    EXPECT_EQ(prefs.GetString("Progress", "none"), "none");
    // Reading the file again shows that the string was dropped there too, not only in memory.
    prefs.Reload();
    EXPECT_EQ(prefs.GetInt("Progress"), 3);
    EXPECT_EQ(prefs.GetString("Progress", "none"), "none");
}

TEST_F(PreferencesFixture, DeleteAllEmptiesTheFileToo) {
    Preferences prefs(storage, log);
    prefs.SetInt("FirstCounter", 1);
    prefs.DeleteAll();
    Preferences restarted(storage, log);
    EXPECT_FALSE(restarted.HasKey("FirstCounter"));
}

TEST_F(PreferencesFixture, ADamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    const char* damaged[] = {
        "{\"ints\":{\"FirstCounter\":1",  // cut short by a crash of an older version
        "",                               // empty
        "[1,2,3]",                        // not an object
        "{\"ints\":[1],\"strings\":{}}",  // wrong shape
        "\xff\xfe garbage",               // not text
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(storage.WriteText(Preferences::kFileName, text));
        // The log keeps growing over the cases, so only lines from here on count; otherwise the
        // first case's message would satisfy all the later ones.
        std::size_t before = log.Lines().size();
        Preferences prefs(storage, log);
        EXPECT_FALSE(prefs.HasKey("FirstCounter"));
        EXPECT_TRUE(log.Contains("Preferences unreadable", before));
        EXPECT_FALSE(storage.Exists(Preferences::kFileName));

        // The damaged text is still there to look at, and a new value does not touch it.
        bool keptSomewhere = false;
        for (auto& e : std::filesystem::directory_iterator(dir.path())) {
            const std::string name = e.path().filename().string();
            // The name is matched by its prefix, since the rest is not fixed here. The content
            // must match too, because files kept from earlier cases still lie in the same
            // directory.
            if (name.rfind("preferences.json.corrupt-", 0) == 0 && storage.ReadText(name) == text)
                keptSomewhere = true;
        }
        EXPECT_TRUE(keptSomewhere);
        prefs.SetInt("FirstCounter", 1);
        EXPECT_EQ(Preferences(storage, log).GetInt("FirstCounter"), 1);
        storage.Delete(Preferences::kFileName);
    }
}

// A value its type cannot hold is damage: read as some other value it would show as nonsense (the largest
// unsigned number as a streak of -1), so the file is kept aside like any damaged one and the store starts
// empty. The integers' own limits read back as they are.
TEST_F(PreferencesFixture, AValueItsTypeCannotHoldIsDamage) {
    struct Case {
        const char* ints;
        const char* strings;
        const char* named;  // the key the log names; null when the file is fine
    };
    const Case cases[] = {
        {R"({"WinStreak":18446744073709551615})", "{}", "\"WinStreak\""},
        {R"({"WinStreak":2147483648})", "{}", "\"WinStreak\""},
        {R"({"HighScore":-2147483649})", "{}", "\"HighScore\""},
        {R"({"Rolls":1099511627776})", "{}", "\"Rolls\""},
        {R"({"Progress":0.5})", "{}", "\"Progress\""},
        {R"({"FirstCounter":"1"})", "{}", "\"FirstCounter\""},
        {"{}", R"({"Cooldown":7})", "\"Cooldown\""},
        {R"({"WinStreak":2147483647,"HighScore":-2147483648})", R"({"Cooldown":"-1"})", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ints);
        const std::string text = std::string(R"({"ints":)") + c.ints + R"(,"strings":)" + c.strings + "}";
        ASSERT_TRUE(storage.WriteText(Preferences::kFileName, text));
        const std::size_t before = log.Lines().size();
        const std::size_t keptBefore = storage.KeptAside().size();
        Preferences prefs(storage, log);
        if (!c.named) {
            EXPECT_EQ(prefs.GetInt("WinStreak"), 2147483647);
            EXPECT_EQ(prefs.GetInt("HighScore"), -2147483648);
            EXPECT_EQ(prefs.GetString("Cooldown"), "-1");
            EXPECT_EQ(storage.KeptAside().size(), keptBefore);
            continue;
        }
        EXPECT_FALSE(prefs.HasKey("WinStreak"));
        EXPECT_EQ(prefs.GetInt("WinStreak"), 0) << "never a wrapped-round value";
        EXPECT_TRUE(log.Contains("Preferences unreadable", before));
        EXPECT_TRUE(log.Contains(c.named, before));
        ASSERT_EQ(storage.KeptAside().size(), keptBefore + 1) << "kept aside, so the player is told";
        EXPECT_EQ(storage.ReadText(storage.KeptAside().back().aside), text);
        EXPECT_FALSE(storage.Exists(Preferences::kFileName));
    }
}

TEST_F(PreferencesFixture, AFailedWriteLeavesTheStoreAsTheFileIs) {
    Preferences prefs(storage, log);
    ASSERT_TRUE(prefs.SetInt("WinStreak", 1));
    for (const char* step : {"write", "rename"}) {
        SCOPED_TRACE(step);
        // Only the named step fails, so the save is stopped once while writing and once while
        // renaming.
        storage.faultHook = [step](const std::string& s) { return s != step; };
        EXPECT_FALSE(prefs.SetInt("WinStreak", 2));
        EXPECT_FALSE(prefs.SetString("Cooldown", "-1"));
        EXPECT_FALSE(prefs.DeleteAll());
        // The refused values must not linger in memory, where the game would see a state that the
        // next run does not.
        EXPECT_EQ(prefs.GetInt("WinStreak"), 1);
        EXPECT_FALSE(prefs.HasKey("Cooldown"));
        EXPECT_TRUE(log.Contains("Preferences not saved"));
        storage.faultHook = nullptr;
        EXPECT_EQ(Preferences(storage, log).GetInt("WinStreak"), 1)
            << "the file still holds the last good save";
    }
    // Two steps with three refused calls each: 2 x 3 = 6.
    EXPECT_EQ(prefs.FailedSaves(), 6);
    // A failed directory flush after the rename is a save.
    storage.faultHook = [](const std::string& s) { return s != "syncdir"; };
    EXPECT_TRUE(prefs.SetInt("WinStreak", 3));
    EXPECT_EQ(prefs.GetInt("WinStreak"), 3);
    EXPECT_EQ(prefs.FailedSaves(), 6);
    // Setting what the file already holds writes nothing, so a full disk cannot fail it.
    storage.faultHook = [](const std::string&) { return false; };
    // The hook now refuses every step, so success here means that none was tried.
    EXPECT_TRUE(prefs.SetInt("WinStreak", 3));
    EXPECT_EQ(prefs.FailedSaves(), 6);
    storage.faultHook = nullptr;
}

// Readers keep what they read until the revision moves: every change of what the store holds must move it,
// or a counter on screen would go on showing an old value.
TEST_F(PreferencesFixture, EveryChangeOfWhatItHoldsMovesTheRevision) {
    Preferences prefs(storage, log);
    ASSERT_TRUE(prefs.SetInt("WinStreak", 1));
    ASSERT_TRUE(prefs.SetString("Cooldown", "-1"));
    struct Case {
        const char* what;
        std::function<void(Preferences&)> act;
        bool moves;
    };
    const Case cases[] = {
        {"an integer changed", [](Preferences& p) { p.SetInt("WinStreak", 2); }, true},
        {"an integer set to what it holds", [](Preferences& p) { p.SetInt("WinStreak", 2); }, false},
        {"a new key", [](Preferences& p) { p.SetInt("HighScore", 2); }, true},
        {"a text changed", [](Preferences& p) { p.SetString("Cooldown", "-2"); }, true},
        {"a change that cannot be saved",
         [this](Preferences& p) {
             storage.faultHook = [](const std::string& step) { return step != "write"; };
             p.SetInt("WinStreak", 3);
             storage.faultHook = nullptr;
         },
         false},
        {"a key deleted", [](Preferences& p) { p.DeleteKey("Cooldown"); }, true},
        {"the file read again", [](Preferences& p) { p.Reload(); }, true},
        {"everything deleted", [](Preferences& p) { p.DeleteAll(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::uint64_t before = prefs.Revision();
        const int streak = prefs.GetInt("WinStreak");
        c.act(prefs);
        EXPECT_EQ(prefs.Revision() != before, c.moves);
        if (!c.moves) {
            EXPECT_EQ(prefs.GetInt("WinStreak"), streak);
        }
    }
    EXPECT_EQ(prefs.GetInt("WinStreak"), 0);
}

TEST_F(PreferencesFixture, AFifoInPlaceOfTheFileIsKeptAsideNotWaitedOn) {
    // Opening a pipe for reading normally blocks until a writer appears, and none ever does here:
    // a plain open would hang the test.
    ASSERT_EQ(::mkfifo((dir.path() / Preferences::kFileName).c_str(), 0644), 0);
    Preferences prefs(storage, log);
    EXPECT_FALSE(prefs.HasKey("FirstCounter"));
    EXPECT_TRUE(log.Contains("not a regular file"));
    ASSERT_EQ(storage.KeptAside().size(), 1u);
    // With the pipe moved away its name is free, so saving works again at once.
    EXPECT_TRUE(prefs.SetInt("FirstCounter", 1));
    EXPECT_EQ(Preferences(storage, log).GetInt("FirstCounter"), 1);
}

}  // namespace
