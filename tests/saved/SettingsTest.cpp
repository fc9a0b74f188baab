// The settings in memory: read once, written in one place, observers told of each change.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Audio.h"
#include "engine/Runtime.h"
#include "saved/Settings.h"
#include "support/Headless.h"

namespace roost::test {
namespace {

// Runs the settings object against a Settings.json in a temporary directory. SettingsRun puts the
// file there before the runtime exists, and the tests then compare the typed values in memory with
// the exact text on disk. Changes come in through Save or through the storage, and the observer
// tests also load a scene, since an observer is attached to a component.
constexpr const char* kStored = R"({"volumeValue":0.8,"language":"tl","quality":"low"})";

// The directory is declared before the runtime, so it is constructed first and destroyed last: the
// runtime never outlives the folder it works in.
struct SettingsRun {
    TempDir dir;
    std::unique_ptr<engine::Runtime> rt;
    explicit SettingsRun(const char* stored = kStored) {
        auto config = TestConfig(dir);
        config.ramMB = 8192;
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the runtime is built. A null `stored` leaves the directory without a settings
        // file.
        if (stored) std::ofstream(dir.path() / "Settings.json") << stored;
        rt = std::make_unique<engine::Runtime>(std::move(config));
    }
    Settings& settings() { return Settings::Of(*rt); }
    // A scene with these objects, for observers to live on.
    engine::Scene& Scene(const std::vector<std::string>& names) {
        // The names are captured by copy because the registered builder runs later, from LoadNow,
        // and must not depend on the caller's vector.
        rt->scenes.Register("Test", [names](engine::Scene& s) {
            for (const std::string& name : names) s.CreateObject(name).AddComponent<engine::AudioSource>();
        });
        rt->scenes.LoadNow("Test");
        return *rt->scenes.ActiveScene();
    }
};

TEST(SettingsObject, IsReadOnceAndTyped) {
    SettingsRun run;
    Settings& settings = run.settings();
    EXPECT_EQ(&settings, &Settings::Of(*run.rt)) << "one object per run";
    EXPECT_TRUE(settings.Stored());
    EXPECT_FLOAT_EQ(settings.Volume(), 0.8f);
    EXPECT_EQ(settings.Speaks(), Language::Filipino);
    EXPECT_EQ(settings.Names(), Language::Filipino);
    EXPECT_EQ(settings.StoredQuality(), Quality::Low);

    // Written behind the game's back (not through its storage): the run keeps what it read.
    std::ofstream(run.dir.path() / "Settings.json")
        << R"({"volumeValue":0.1,"language":"en","quality":"high"})";
    // Still 0.8 and not 0.1: a plain stream bypasses the storage, so nothing prompts a second
    // read.
    EXPECT_FLOAT_EQ(settings.Volume(), 0.8f);
    EXPECT_EQ(settings.Speaks(), Language::Filipino);

    // Another file written through the storage: the settings stand as read.
    ASSERT_TRUE(run.rt->storage.WriteText("SaveData.json", R"({"myGold":5})"));
    EXPECT_FLOAT_EQ(settings.Volume(), 0.8f);

    // Written through the storage (a script's `file write`): read again.
    ASSERT_TRUE(
        run.rt->storage.WriteText("Settings.json", R"({"volumeValue":0.3,"language":"en","quality":"x"})"));
    // The reference taken at the start shows the new values, so a new read refills the same object
    // and holders of it need not fetch it again.
    EXPECT_FLOAT_EQ(settings.Volume(), 0.3f);
    EXPECT_EQ(settings.Speaks(), Language::English);
    EXPECT_EQ(settings.StoredQuality(), Quality::Other);
}

// An unknown language such as "fr" is spoken as Filipino, while Names gives nullopt, so a caller
// can tell a fallback from a stored choice.
TEST(SettingsObject, OddWordsReadAsTheGameAlwaysHasAndAreKeptOnSave) {
    SettingsRun run(R"({"volumeValue":0.5,"language":"fr","quality":"medium"})");
    Settings& settings = run.settings();
    EXPECT_EQ(settings.Speaks(), Language::Filipino);
    EXPECT_EQ(settings.Names(), std::nullopt);
    // Save takes volume and language, so "fr" is replaced by "en", while the unrecognised "medium"
    // goes back to the file word for word.
    ASSERT_EQ(settings.Save(0.25f, Language::English), Settings::Saved::Yes);
    EXPECT_EQ(run.rt->storage.ReadText("Settings.json").value_or(""),
              R"({"volumeValue":0.25,"language":"en","quality":"medium"})");
}

TEST(SettingsObject, SavingTellsTheObserversThatStillExist) {
    SettingsRun run;
    Settings& settings = run.settings();
    engine::Scene& scene = run.Scene({"Stays", "Goes"});
    engine::GameObject& goes = *scene.Find("Goes", false);
    std::vector<float> heard;
    int goneHeard = 0;
    settings.Observe(*scene.Find("Stays", false)->GetComponent<engine::AudioSource>(),
                     [&](const Settings& s) { heard.push_back(s.Volume()); });
    settings.Observe(*goes.GetComponent<engine::AudioSource>(), [&](const Settings&) { ++goneHeard; });
    // A frame passes after Destroy, so the save below meets an observer whose object is already
    // gone.
    run.rt->Destroy(goes);
    run.rt->Step();

    std::string written;
    ASSERT_EQ(settings.Save(0.4f, Language::English, &written), Settings::Saved::Yes);
    // The volume is written in short float form: 0.4f widened to double would print as
    // 0.4000000059604645.
    EXPECT_EQ(written, R"({"volumeValue":0.4,"language":"en","quality":"low"})");
    EXPECT_EQ(run.rt->storage.ReadText("Settings.json").value_or(""), written);
    // One call, and it reads 0.4 rather than 0.8: the new values are in place before the observers
    // run.
    EXPECT_EQ(heard, std::vector<float>{0.4f});
    EXPECT_EQ(goneHeard, 0);
}

TEST(SettingsObject, AFailedSaveKeepsTheFileAndTheValuesAndTellsNobody) {
    SettingsRun run;
    Settings& settings = run.settings();
    engine::Scene& scene = run.Scene({"Who"});
    int told = 0;
    settings.Observe(*scene.Find("Who", false)->GetComponent<engine::AudioSource>(),
                     [&](const Settings&) { ++told; });
    // Returning false makes that step of the storage fail; here it is the step named "write".
    run.rt->storage.faultHook = [](const std::string& step) { return step != "write"; };
    EXPECT_EQ(settings.Save(0.1f, Language::English), Settings::Saved::WriteFailed);
    run.rt->storage.faultHook = nullptr;
    EXPECT_EQ(run.rt->storage.ReadText("Settings.json").value_or(""), kStored);
    // The values in memory must not run ahead of the file, so after the failed save the volume is
    // still 0.8 and not the requested 0.1.
    EXPECT_FLOAT_EQ(settings.Volume(), 0.8f);
    EXPECT_EQ(settings.Speaks(), Language::Filipino);
    EXPECT_EQ(told, 0);
}

TEST(SettingsObject, WithoutAFileNothingIsSavedUntilTheFirstStartMakesOne) {
    SettingsRun run(nullptr);
    Settings& settings = run.settings();
    EXPECT_EQ(settings.Status(), ReadStatus::Missing);
    EXPECT_FLOAT_EQ(settings.Volume(), 0.5f) << "the first start's values";
    // Save updates an existing file and does not create one; the defaults in memory do not count
    // as stored settings.
    EXPECT_EQ(settings.Save(0.9f, Language::Filipino), Settings::Saved::NoFile);
    EXPECT_FALSE(run.rt->storage.Exists("Settings.json"));

    ASSERT_TRUE(settings.CreateFirstStart(6144));
    EXPECT_EQ(run.rt->storage.ReadText("Settings.json").value_or(""),
              R"({"volumeValue":0.5,"language":"en","quality":"high"})");
    // The same call that gave NoFile above now succeeds, because CreateFirstStart has made the
    // file.
    EXPECT_EQ(settings.Save(0.9f, Language::Filipino), Settings::Saved::Yes);
}

}  // namespace
}  // namespace roost::test
