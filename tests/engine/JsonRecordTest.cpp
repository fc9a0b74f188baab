// Records to JSON and back: exact text, exact floats, and no record at all from anything that is not one.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "engine/JsonRecord.h"
#include "engine/Log.h"

namespace {

using engine::FromJson;
using engine::Log;
using engine::ToJson;

// Turns small records into JSON text and back, and checks both the values and the lines left in
// the log. Each record lists its keys and members in Fields, a template that takes any callable,
// so the same list serves writing and reading. ToJson gives compact text; FromJson gives a record
// that may be absent, and takes the log and a source name to put in its messages. Missing keys
// keep the member's default and cost one warning, while text that is not a whole valid record
// gives nothing and one error.
struct Gold {
    std::int32_t myGold = 0;
    template <class F>
    void Fields(F&& field) {
        field("myGold", myGold);
    }
};

// Has one member of each kind used here: text, whole number, float and flag. The defaults matter,
// because a key missing from the text leaves them in place.
struct Rooster {
    std::string roosterName;
    std::int32_t roosterLevel = 1;
    float healthPoints = 10;
    bool unlocked = false;
    template <class F>
    void Fields(F&& field) {
        // The order of these calls is the order of the keys in the text and of the names in the
        // missing-key warning.
        field("roosterName", roosterName);
        field("roosterLevel", roosterLevel);
        field("healthPoints", healthPoints);
        field("unlocked", unlocked);
    }
};

// A single float, so the expected text shows the number's form and little else.
struct Volume {
    float volumeValue = 0;
    template <class F>
    void Fields(F&& field) {
        field("volumeValue", volumeValue);
    }
};

struct JsonRecordTest : ::testing::Test {
    Log log;
    // Many cases provoke errors on purpose, so the lines are kept for checking and not echoed. The
    // fixture is made anew for each test, so line counts start at zero.
    JsonRecordTest() { log.echoToStderr = false; }
};

TEST_F(JsonRecordTest, WritesCompactObjectsInDeclarationOrder) {
    EXPECT_EQ(ToJson(Gold{2500}), R"({"myGold":2500})");
    // The smallest 32-bit value is written as a difference because 2147483648 by itself does not
    // fit an int.
    EXPECT_EQ(ToJson(Gold{-2147483647 - 1}), R"({"myGold":-2147483648})");
    EXPECT_EQ(ToJson(Rooster{"PeklatAttack", 1, 10.0f, true}),
              R"({"roosterName":"PeklatAttack","roosterLevel":1,"healthPoints":10.0,"unlocked":true})");
    EXPECT_EQ(ToJson(Rooster{"Say \"hi\"\n", 2, 0.5f, false}),
              R"({"roosterName":"Say \"hi\"\n","roosterLevel":2,"healthPoints":0.5,"unlocked":false})");
}

TEST_F(JsonRecordTest, WritesFloatsInShortestForm) {
    struct Case {
        float value;
        const char* text;
    };
    // The text is the shortest that reads back as the same float: 0.1f is really about
    // 0.10000000149, yet "0.1" is enough. Whole values keep ".0", so 10 is written as 10.0.
    const Case cases[] = {{10.0f, R"({"volumeValue":10.0})"}, {0.1f, R"({"volumeValue":0.1})"},
                          {1.0f, R"({"volumeValue":1.0})"},   {0.5f, R"({"volumeValue":0.5})"},
                          {0.0f, R"({"volumeValue":0.0})"},   {-2.25f, R"({"volumeValue":-2.25})"},
                          {0.3f, R"({"volumeValue":0.3})"}};
    for (const Case& c : cases) EXPECT_EQ(ToJson(Volume{c.value}), c.text) << c.value;
}

TEST_F(JsonRecordTest, EveryFiniteFloatReadsBackBitForBit) {
    // The edges come first: both zeros, the smallest normal and subnormal values, the largest, and
    // 2^24, beyond which a float can no longer hold every whole number (16777217 rounds to
    // 16777216).
    std::vector<float> values = {0.0f,
                                 -0.0f,
                                 std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::denorm_min(),
                                 std::numeric_limits<float>::max(),
                                 -std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::epsilon(),
                                 16777216.0f,
                                 16777217.0f,
                                 1e20f,
                                 0.1f,
                                 1.0f / 3};
    // The fixed seed gives the same values on every run. Random bit patterns reach all magnitudes
    // evenly, which random decimals would not; infinities and NaN are skipped since JSON has no
    // number for them.
    std::mt19937 rng(7);
    while (values.size() < 20000) {
        float f = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
        if (std::isfinite(f)) values.push_back(f);
    }
    for (float f : values) {
        auto back = FromJson<Volume>(ToJson(Volume{f}), log, "test");
        ASSERT_TRUE(back) << ToJson(Volume{f});
        // Compares bits because -0.0 == 0.0 is true, and a lost sign would pass unnoticed.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(back->volumeValue), std::bit_cast<std::uint32_t>(f))
            << ToJson(Volume{f});
    }
}

TEST_F(JsonRecordTest, ReadsKeysInAnyOrderAndKeepsDefaultsOfMissingOnes) {
    auto r = FromJson<Rooster>(R"( {"healthPoints": 12, "roosterName":"GinawAttack"} )", log, "test");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->roosterName, "GinawAttack");
    EXPECT_EQ(r->healthPoints, 12.0f) << "a whole number is a fine float";
    EXPECT_EQ(r->roosterLevel, 1);
    EXPECT_FALSE(r->unlocked);
    // Two keys are missing but they share one warning.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(log.Lines()[0].text, "test has no \"roosterLevel\", \"unlocked\"; the default value is used");
    auto g = FromJson<Gold>(R"({"myGold":2147483647,"unknown":[1,{"x":null}]})", log, "test");
    ASSERT_TRUE(g);
    EXPECT_EQ(g->myGold, 2147483647);
    EXPECT_EQ(log.Lines().size(), 1u) << "unknown keys are no reason for a line";
    // An empty object is a record with every field missing, and is logged as one.
    ASSERT_TRUE(FromJson<Gold>("{}", log, "SaveData.json"));
    EXPECT_TRUE(log.Contains("SaveData.json has no \"myGold\""));
}

TEST_F(JsonRecordTest, AnythingButAWholeRecordGivesNoRecordAndAnErrorLine) {
    // The full text from which the cut-short cases are made. Cuts at 15, 16 and 30 fall after the
    // first colon, just inside the name's opening quote, and after the comma behind the name; the
    // longest cut lacks only the closing brace.
    const std::string whole = ToJson(Rooster{"PeklatAttack", 3, 10.5f, true});
    struct Case {
        std::string text;
        std::string why;  // part of the logged reason
    };
    // The range cases sit just past a limit: 1e309 is too large for a double, 1e39 fits a double
    // but not a float (largest about 3.4e38), and 2147483648 is one more than a 32-bit integer
    // holds.
    std::vector<Case> cases = {
        {"", "empty text"},
        {"   \n", "empty text"},
        {"{", "truncated"},
        {R"({"myGold":)", "truncated"},
        {R"({"roosterLevel":"5"})", "roosterLevel"},
        {R"({"roosterName":true})", "roosterName"},
        {R"({"unlocked":1})", "unlocked"},
        {R"({"healthPoints":"10"})", "healthPoints"},
        {R"({"roosterLevel":2.5})", "roosterLevel"},
        {R"({"healthPoints":NaN})", "syntax error"},
        {R"({"healthPoints":1e309})", "out of range"},
        {R"({"healthPoints":1e39})", "out of range"},
        {R"({"roosterLevel":1099511627776})", "out of range"},
        {R"({"roosterLevel":2147483648})", "out of range"},
        {R"({"roosterLevel":-2147483649})", "out of range"},
        {R"({"roosterLevel":18446744073709551616})", "roosterLevel"},
        {"{\"roosterName\":\"Pek\xff"
         "lat\"}",
         "UTF-8"},
        {"{\"roosterName\":\"\xc0\xaf\"}", "UTF-8"},      // overlong '/'
        {"{\"roosterName\":\"\xed\xa0\x80\"}", "UTF-8"},  // a lone surrogate
        {"{\"roosterName\":\"\xe2\x82\"}", "UTF-8"},      // cut inside a character
        {std::string(10000, '[') + std::string(10000, ']'), "deeper than 32"},
        {R"({"x":)" + std::string(40, '[') + std::string(40, ']') + "}", "deeper than 32"},
        {R"([{"myGold":1}])", "expected an object"},
        {"2500", "expected an object"},
        {R"({"myGold":1} trailing)", "syntax error"},
        {R"({"myGold":1,})", "syntax error"},
    };
    // A record cut short anywhere, as a crash of a careless writer would leave it.
    for (std::size_t cut : {1ul, 5ul, 15ul, 16ul, 30ul, whole.size() / 2, whole.size() - 2, whole.size() - 1})
        cases.push_back({whole.substr(0, cut), ""});

    for (const Case& c : cases) {
        // Only the first 60 characters are shown, since one text is 20000 brackets long.
        SCOPED_TRACE(c.text.substr(0, 60));
        // The log grows over all cases. Searching from this mark keeps an earlier case's line from
        // satisfying this one, and the count proves that each failure logs exactly one line.
        std::size_t before = log.Lines().size();
        EXPECT_FALSE(FromJson<Rooster>(c.text, log, "SaveData.json"));
        ASSERT_EQ(log.Lines().size(), before + 1);
        EXPECT_EQ(log.Lines().back().level, engine::LogLevel::Error);
        EXPECT_TRUE(log.Contains("SaveData.json", before));
        EXPECT_TRUE(log.Contains(c.why, before)) << log.Lines().back().text;
    }
}

TEST_F(JsonRecordTest, NestingUpToTheLimitIsStillRead) {
    // The outer object counts as a level: 1 + 31 arrays = 32, the deepest allowed. The nesting
    // counts even under an unknown key, whose value is otherwise ignored.
    std::string deep = R"({"myGold":5,"x":)" + std::string(31, '[') + std::string(31, ']') + "}";
    auto g = FromJson<Gold>(deep, log, "test");
    ASSERT_TRUE(g);
    EXPECT_EQ(g->myGold, 5);
}

TEST_F(JsonRecordTest, UnicodeTextSurvives) {
    // Characters of two, three and four UTF-8 bytes, so each longer encoding makes the round trip.
    const std::string name = "Tinola \xc3\xb1 \xe2\x9c\x93 \xf0\x9f\x90\x93";
    auto back = FromJson<Rooster>(ToJson(Rooster{name}), log, "test");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->roosterName, name);
    auto escaped = FromJson<Rooster>(R"({"roosterName":"\u00f1\ud83d\udc13"})", log, "test");
    ASSERT_TRUE(escaped);
    EXPECT_EQ(escaped->roosterName, "\xc3\xb1\xf0\x9f\x90\x93");
}

}  // namespace
