// How an owned rooster grows: the files the arcade creates, one food at a time, the level gauge, and what an
// odd or damaged file turns into.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "arcade/ArcadeStage.h"
#include "arcade/RoosterProgress.h"
#include "engine/JsonRecord.h"
#include "saved/SaveFiles.h"

namespace roost::test {
namespace {

// A rooster's record is followed from its file through feeding and back. The rules for feeding and
// mending are tested on tables of plain records; the other tests run the arcade scene over a
// temporary directory and compare the file, the gauge, the log and the controller's dataToJson
// after the same call. Order matters there: names and files meant for the controller's start step
// must be set before Load, because Load runs that step and it creates the missing files.
constexpr const char* kInitialPeklat =
    R"({"roosterName":"PeklatAttack","roosterLevel":1,"levelNumerator":0,"levelDenominator":10,)"
    R"("healthPoints":10.0,"attackDmgPoints":1.0})";

// Uses EXPECT because ASSERT cannot return from a function that gives back a value. After a failed
// read the test is marked as failed but goes on with whatever record came back.
RoosterData ReadBack(engine::Runtime& rt, const std::string& stemName) {
    auto read = ReadRecord<RoosterData>(rt, stem::FileOf(stemName));
    EXPECT_EQ(read.status, ReadStatus::Ok);
    return read.record;
}

TEST(RoosterFood, OneFoodTable) {
    // Used for the limits: with numerator and denominator both at kMax - 5 the gauge is full, so
    // the food levels up. Adding 10 to the denominator would overflow, so it stops at kMax, as
    // does the level, while health and damage still grow by 5 and 1.
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    struct Case {
        RoosterData before;
        RoosterData after;
    } cases[] = {
        {{"GinawAttack", 1, 3, 10, 10, 1}, {"GinawAttack", 1, 4, 10, 10, 1}},
        {{"GinawAttack", 1, 9, 10, 10, 1}, {"GinawAttack", 1, 10, 10, 10, 1}},
        // A full gauge does not level up by itself: the next food does, and does not count.
        {{"GinawAttack", 1, 10, 10, 10, 1}, {"GinawAttack", 2, 0, 20, 15, 2}},
        // An edited file past its gauge levels up exactly like a full one.
        {{"GinawAttack", 3, 45, 30, 20, 3}, {"GinawAttack", 4, 0, 40, 25, 4}},
        // At the largest numbers the counts stop instead of wrapping round.
        {{"GinawAttack", kMax, kMax - 5, kMax - 5, 10, 1}, {"GinawAttack", kMax, 0, kMax, 15, 2}},
        {{"GinawAttack", 1, kMax - 1, kMax, 10, 1}, {"GinawAttack", 1, kMax, kMax, 10, 1}},
    };
    for (const auto& c : cases) {
        RoosterData got = FeedOneFood(c.before);
        // Comparing the JSON text checks the serialised fields in one go and prints both records
        // when they differ.
        EXPECT_EQ(engine::ToJson(got), engine::ToJson(c.after)) << engine::ToJson(c.before);
    }
}

TEST(RoosterFood, ElevenFoodsFromAFreshRecordReachLevelTwo) {
    ArcadeStage stage;
    // Must be set before Load, whose start step creates the fresh record that the foods below are
    // fed to.
    stage.fileNames = {stem::kPeklat};
    stage.Load();
    engine::Runtime& rt = *stage.rt;
    ASSERT_EQ(*rt.storage.ReadText("PeklatAttack.json"), kInitialPeklat);

    // The gauge must mirror the file, numerator as value and denominator as maximum: ten foods
    // take 0 / 10 to 10 / 10 with level, health and damage still at their first values.
    for (int i = 0; i < 10; ++i) stage.gm->SaveRoosterDataFile(stem::kPeklat);
    EXPECT_EQ(stage.gm->refs().levelSlider->maxValue, 10);
    EXPECT_EQ(stage.gm->refs().levelSlider->Value(), 10);
    EXPECT_EQ(stage.GaugeLabel().text, "Rooster Level (10 / 10)");
    RoosterData full = ReadBack(rt, stem::kPeklat);
    EXPECT_EQ(full.roosterLevel, 1);
    EXPECT_EQ(full.healthPoints, 10.0f);
    EXPECT_EQ(full.attackDmgPoints, 1.0f);

    stage.gm->SaveRoosterDataFile(stem::kPeklat);
    EXPECT_EQ(stage.gm->refs().levelSlider->maxValue, 20);
    EXPECT_EQ(stage.gm->refs().levelSlider->Value(), 0);
    EXPECT_EQ(stage.GaugeLabel().text, "Rooster Level (0 / 20)");
    RoosterData next = ReadBack(rt, stem::kPeklat);
    EXPECT_EQ(next.roosterLevel, 2);
    EXPECT_EQ(next.healthPoints, 15.0f);
    EXPECT_EQ(next.attackDmgPoints, 2.0f);
    EXPECT_EQ(stage.gm->dataToJson, *rt.storage.ReadText("PeklatAttack.json"));
}

// No names are given, so no rooster file exists when the food arrives. Feeding must then only log:
// it may not create a record, move the gauge or fill dataToJson.
TEST(RoosterFood, NoFileChangesNothing) {
    ArcadeStage stage;
    stage.Load();
    const std::string shown = stage.GaugeLabel().text;
    stage.gm->SaveRoosterDataFile(stem::kYare);
    EXPECT_TRUE(stage.rt->log.Contains("Error: No file found"));
    EXPECT_FALSE(stage.rt->storage.Exists("JotaroAttack.json"));
    EXPECT_EQ(stage.GaugeLabel().text, shown);
    EXPECT_EQ(stage.gm->refs().levelSlider->maxValue, 10);
    EXPECT_TRUE(stage.gm->dataToJson.empty());
}

TEST(RoosterFood, DamagedFileIsKeptAsideAndTheRoosterStaysOwned) {
    ArcadeStage stage;
    stage.Load();
    engine::Runtime& rt = *stage.rt;
    // Cut off in the middle of a string, so it cannot be parsed. Feeding must start again from a
    // fresh record and still count the food, which gives level 1 with 1 / 10.
    ASSERT_TRUE(rt.storage.WriteText("GinawAttack.json", "{\"roosterName\":\"Gin"));
    stage.gm->SaveRoosterDataFile(stem::kGinaw);

    RoosterData now = ReadBack(rt, stem::kGinaw);
    EXPECT_EQ(now.roosterLevel, 1);
    EXPECT_EQ(now.levelNumerator, 1);
    EXPECT_EQ(stage.GaugeLabel().text, "Rooster Level (1 / 10)");
    int keptAside = 0;
    // Looks for any other file that begins with the stem, so the test does not depend on how the
    // copy is named.
    for (const auto& entry : std::filesystem::directory_iterator(stage.dir.path()))
        if (entry.path().filename().string().starts_with("GinawAttack") &&
            entry.path().filename() != "GinawAttack.json")
            ++keptAside;
    EXPECT_EQ(keptAside, 1);
}

// Missing values are rebuilt from the level: at level 3 the denominator is 3 * 10 = 30, health is
// 10 + 2 * 5 = 20 and damage is 3. An empty name takes the stem, and level and numerator are
// raised to 1 and 0.
TEST(RoosterRecord, OddValuesAreMendedWithALogLine) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        RoosterData odd;
        RoosterData mended;
    } cases[] = {
        {{"GinawAttack", 3, 2, 0, 20, 3}, {"GinawAttack", 3, 2, 30, 20, 3}},
        {{"GinawAttack", 2, 2, -10, 15, 2}, {"GinawAttack", 2, 2, 20, 15, 2}},
        {{"GinawAttack", 3, 2, 30, nan, 3}, {"GinawAttack", 3, 2, 30, 20, 3}},
        {{"GinawAttack", 3, 2, 30, -4, nan}, {"GinawAttack", 3, 2, 30, 20, 3}},
        {{"", 0, -1, 10, 10, 1}, {"GinawAttack", 1, 0, 10, 10, 1}},
    };
    for (const auto& c : cases) {
        engine::Log log;
        log.echoToStderr = false;
        RoosterData got = c.odd;
        EXPECT_TRUE(SanitizeRoosterData(got, stem::kGinaw, log));
        EXPECT_EQ(engine::ToJson(got), engine::ToJson(c.mended));
        // One line for each record, not for each field: the last case mends three fields and still
        // logs once.
        EXPECT_EQ(log.Lines().size(), 1u);
    }
    engine::Log quiet;
    RoosterData whole = RoosterData::Initial(stem::kGinaw);
    EXPECT_FALSE(SanitizeRoosterData(whole, stem::kGinaw, quiet));
    EXPECT_TRUE(quiet.Lines().empty());
}

TEST(RoosterRecord, ZeroDenominatorOnDiskFeedsSanely) {
    ArcadeStage stage;
    stage.Load();
    engine::Runtime& rt = *stage.rt;
    ASSERT_TRUE(rt.storage.WriteText(
        "PeklatAttack.json",
        R"({"roosterName":"PeklatAttack","roosterLevel":2,"levelNumerator":0,"levelDenominator":0,)"
        R"("healthPoints":15.0,"attackDmgPoints":2.0})"));
    // Mending has to come before feeding. Taken as it stands, 0 / 0 would count as a full gauge
    // and the food would raise the level to 3; mended to 0 / 20 first, it gives 1 / 20 at level 2.
    stage.gm->SaveRoosterDataFile(stem::kPeklat);
    RoosterData now = ReadBack(rt, stem::kPeklat);
    EXPECT_EQ(now.roosterLevel, 2);
    EXPECT_EQ(now.levelNumerator, 1);
    EXPECT_EQ(now.levelDenominator, 20);
    EXPECT_TRUE(rt.log.Contains("odd values"));
}

TEST(ArcadeStart, CreatesMissingFilesAndLeavesExistingOnesByteForByte) {
    ArcadeStage stage;
    stage.fileNames = {stem::kPeklat, stem::kGinaw, stem::kYare};
    const std::string ginaw = R"({"roosterName":"GinawAttack","roosterLevel":4,"levelNumerator":7,)"
                              R"("levelDenominator":40,"healthPoints":25.0,"attackDmgPoints":4.0})";
    // Written before Load so that the start step finds it. Its level and stats differ from a fresh
    // record, so an overwrite would show.
    ASSERT_TRUE(stage.rt->storage.WriteText("GinawAttack.json", ginaw));
    stage.Load();
    engine::Runtime& rt = *stage.rt;
    EXPECT_EQ(*rt.storage.ReadText("GinawAttack.json"), ginaw);
    EXPECT_EQ(stage.LogCount("Didn't save, file exist"), 1u);
    EXPECT_EQ(*rt.storage.ReadText("PeklatAttack.json"), kInitialPeklat);
    EXPECT_EQ(ReadBack(rt, stem::kYare).roosterName, stem::kYare);
    // The names are handled in order and dataToJson keeps the last text written, here that of
    // kYare, whose file is JotaroAttack.json.
    EXPECT_EQ(stage.gm->dataToJson, *rt.storage.ReadText("JotaroAttack.json"));
}

// With fileNames empty, ArcadeStage leaves the scene's own list in place, so this also holds the
// scene data to naming no stems.
TEST(ArcadeStart, NoStemsCreatesAndLogsNothing) {
    ArcadeStage stage;
    stage.Load();
    for (const char* s : stem::kAll) EXPECT_FALSE(stage.rt->storage.Exists(stem::FileOf(s)));
    EXPECT_EQ(stage.LogCount("Didn't save, file exist"), 0u);
}

TEST(ArcadeStart, ProgressIsFiveAfterEveryStart) {
    for (int stored : {0, 1, 5, 9}) {
        ArcadeStage stage;
        // The stored progress, stopped time and raised isPlaying stand for state left by an
        // earlier game. They are set after the stage is built, since its constructor clears
        // isPlaying, and before Load, which must reset them all.
        stage.rt->prefs.SetInt(pref::kProgress, stored);
        stage.rt->SetTimeScale(0);
        ArcadeGameManager::isPlaying = true;
        stage.Load();
        EXPECT_EQ(stage.rt->prefs.GetInt(pref::kProgress), 5);
        EXPECT_EQ(stage.gm->progressionNumber, 5);
        EXPECT_FALSE(ArcadeGameManager::isPlaying);
        EXPECT_EQ(stage.rt->time.timeScale, 1);
    }
}

}  // namespace
}  // namespace roost::test
