// The accessibility file: what it gives back for each thing that may stand in its place.
#include <gtest/gtest.h>

#include <filesystem>

#include "saved/AccessFile.h"
#include "support/Headless.h"

namespace roost::test {
namespace {

// Plants text under Accessibility.json through a runtime's storage, or plants nothing when the
// pointer is null, and hands back what ReadAccessibility makes of it. Each call has its own
// temporary folder and runtime, so no case sees a file left by another. The tests build on this
// with a round trip that pins the exact stored text, and with a check on where unreadable text
// ends up.
engine::Accessibility Read(const char* text) {
    TempDir dir;
    engine::Runtime rt(TestConfig(dir));
    if (text) {
        EXPECT_TRUE(rt.storage.WriteText("Accessibility.json", text));
    }
    return ReadAccessibility(rt);
}

TEST(AccessFile, ReadsWhatItWroteAndFallsBackToTheDefaults) {
    {
        TempDir dir;
        engine::Runtime rt(TestConfig(dir));
        const engine::Accessibility chosen{engine::TextSize::Larger, true, false, true};
        ASSERT_TRUE(WriteAccessibility(rt, chosen));
        // Comparing the raw text as well pins the key names and their order, which a round trip
        // alone would let change.
        EXPECT_EQ(rt.storage.ReadText("Accessibility.json"),
                  R"({"textSize":"larger","reducedMotion":true,"highContrast":false,"captions":true})");
        EXPECT_EQ(ReadAccessibility(rt), chosen);
    }
    struct Case {
        const char* text;
        engine::Accessibility expected;
    };
    // Fallback is per field when the JSON parses: "huge" gives the normal size while captions
    // stays true. Text without its closing brace gives nothing, not even its readable "large".
    const Case cases[] = {
        {nullptr, {}},                                                   // no file yet
        {"{\"textSize\":\"large\"", {}},                                 // cut short
        {R"({"textSize":"huge","captions":true})", {.captions = true}},  // unknown size: normal
        {R"({"textSize":"large"})", {.textSize = engine::TextSize::Large}},
    };
    for (const Case& c : cases) EXPECT_EQ(Read(c.text), c.expected) << (c.text ? c.text : "(none)");
}

TEST(AccessFile, ADamagedFileIsKeptAside) {
    TempDir dir;
    engine::Runtime rt(TestConfig(dir));
    ASSERT_TRUE(rt.storage.WriteText("Accessibility.json", "not json"));
    EXPECT_EQ(ReadAccessibility(rt), engine::Accessibility{});
    EXPECT_FALSE(std::filesystem::exists(rt.storage.PathOf("Accessibility.json")));
    int kept = 0;
    // The original name is already gone, so a count of 1 means exactly one renamed copy.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        kept += entry.path().filename().string().starts_with("Accessibility.json") ? 1 : 0;
    EXPECT_EQ(kept, 1);
}

}  // namespace
}  // namespace roost::test
