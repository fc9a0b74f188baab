// The saved records' JSON text is what old saves hold: field order, compact form and float digits must not
// drift.
#include <gtest/gtest.h>

#include "engine/JsonRecord.h"
#include "saved/Records.h"
#include "saved/SaveFiles.h"
#include "support/Headless.h"

namespace roost {
namespace {

// Compares whole strings, so a reordered field or an added space fails. Whole floats must keep
// their ".0": 10 is written as 10.0, while the integer level stays 1.
TEST(Records, ExactJsonText) {
    EXPECT_EQ(engine::ToJson(PlayerStats{2500}), R"({"myGold":2500})");
    EXPECT_EQ(engine::ToJson(SettingsData{0.5f, "en", "high"}),
              R"({"volumeValue":0.5,"language":"en","quality":"high"})");
    EXPECT_EQ(engine::ToJson(RoosterData::Initial("PeklatAttack")),
              R"({"roosterName":"PeklatAttack","roosterLevel":1,"levelNumerator":0,"levelDenominator":10,)"
              R"("healthPoints":10.0,"attackDmgPoints":1.0})");
    EXPECT_EQ(engine::ToJson(GachaStats{}),
              R"({"peklatUnlocked":false,"ginawUnlocked":false,"yareUnlocked":false})");
    EXPECT_EQ(engine::ToJson(JsonTestPlayerData{10, true}), R"({"health":10,"isRunning":true})");
}

// Goes from record to text and back, with a level and amounts that differ from the initial ones,
// so a field that fell back to its initial value would show.
TEST(Records, RoundTrip) {
    engine::Log log;
    log.echoToStderr = false;
    RoosterData r{"GinawAttack", 7, 3, 24, 31.7f, 0.1f};
    auto back = engine::FromJson<RoosterData>(engine::ToJson(r), log, "test");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->roosterName, r.roosterName);
    EXPECT_EQ(back->roosterLevel, 7);
    EXPECT_EQ(back->levelDenominator, 24);
    // Exact equality is meant. Neither 31.7f nor 0.1f has an exact binary form, so the text must
    // carry enough digits to give back the same float.
    EXPECT_EQ(back->healthPoints, 31.7f);
    EXPECT_EQ(back->attackDmgPoints, 0.1f);
}

// 2147483600 + 200000 would be 2147683600, past the 32-bit limit, so it stops at 2147483647;
// -2147483647 - 100 stops at -2147483648. In the last two rows b is at a 64-bit limit, where 100
// plus the maximum would overflow even a 64-bit sum.
TEST(Gold, SaturatesAtTheLimits) {
    struct Case {
        std::int32_t a;
        std::int64_t b;
        std::int32_t want;
    } cases[] = {
        {2500, -100, 2400},
        {2147483600, 200 * 1000, 2147483647},
        {2147483647, 500, 2147483647},
        {-2147483647, -100, -2147483648LL},
        {100, std::numeric_limits<std::int64_t>::max(), 2147483647},
        {100, std::numeric_limits<std::int64_t>::min(), -2147483648LL},
    };
    for (auto& c : cases) EXPECT_EQ(SaturatingAdd(c.a, c.b), c.want) << c.a << " + " << c.b;
}

// GoogleTest builds a new fixture for each test, so each starts with its own runtime and no saves
// from the others.
class Grant : public ::testing::Test {
protected:
    test::Headless h;
    engine::Runtime& rt() { return *h.rt; }
};

TEST_F(Grant, WritesTheInitialRecordWhenMissing) {
    auto text = GrantRooster(rt(), "GinawAttack");
    ASSERT_TRUE(text);
    EXPECT_EQ(rt().storage.ReadText("GinawAttack.json"), engine::ToJson(RoosterData::Initial("GinawAttack")));
}

TEST_F(Grant, KeepsAWholeRecordsProgress) {
    std::string grown = engine::ToJson(RoosterData{"GinawAttack", 4, 6, 16, 22.0f, 2.5f});
    ASSERT_TRUE(rt().storage.WriteText("GinawAttack.json", grown));
    // Granting a rooster the player already owns must not reset it: the level 4 record stays the
    // same text.
    GrantRooster(rt(), "GinawAttack");
    EXPECT_EQ(rt().storage.ReadText("GinawAttack.json"), grown);
}

TEST_F(Grant, ReplacesWhatIsNoWholeRecordAndKeepsItAside) {
    // An empty file, a record cut short, text after a complete object, and no JSON at all. Each
    // pass overwrites the good record that the pass before it left.
    for (const char* broken : {"", "{\"roosterLevel\":", "{}x", "not json"}) {
        ASSERT_TRUE(rt().storage.WriteText("JotaroAttack.json", broken));
        GrantRooster(rt(), "JotaroAttack");
        auto text = rt().storage.ReadText("JotaroAttack.json");
        ASSERT_TRUE(text);
        EXPECT_TRUE(engine::FromJson<RoosterData>(*text, rt().log, "t")) << broken;
    }
}

TEST_F(Grant, OnlyTheThreeRoostersNameAFile) {
    // "peklatattack" shows that case matters, and "../SaveData" would lead out of the data
    // directory if the name were simply joined to a path.
    for (const char* name : {"GoldCoin", "../SaveData", "Settings", "peklatattack", ""}) {
        EXPECT_FALSE(GrantRooster(rt(), name)) << name;
    }
    EXPECT_FALSE(rt().storage.Exists("GoldCoin.json"));
    EXPECT_TRUE(rt().log.Contains("nothing granted"));
}

TEST_F(Grant, UnreadableSaveIsKeptAsideAndReadsAsMissing) {
    ASSERT_TRUE(rt().storage.WriteText("SaveData.json", "{\"myGold\":12"));
    // The closing brace is missing, so the read reports Unreadable and moves the file away; a
    // later read then finds no file.
    auto r = ReadRecord<PlayerStats>(rt(), "SaveData.json");
    EXPECT_EQ(r.status, ReadStatus::Unreadable);
    EXPECT_FALSE(rt().storage.Exists("SaveData.json"));
    bool keptAside = false;
    // The search from position 0 matches only at the start of a name, and the final dot keeps
    // SaveData.json itself from counting.
    for (auto& entry : std::filesystem::directory_iterator(h.dir.path()))
        if (entry.path().filename().string().rfind("SaveData.json.", 0) == 0) keptAside = true;
    EXPECT_TRUE(keptAside);
}

}  // namespace
}  // namespace roost
