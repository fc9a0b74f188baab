// The kinds' stats file: every kind reads its own entry; a broken entry falls back to the defaults, loudly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "fight/Chicken.h"
#include "support/Headless.h"

namespace roost::test {
namespace {

// Loads the stats of each kind from the headless run's data and checks that they make sense, then
// writes broken chickens.json files into temporary asset directories and expects the loader to
// return the defaults and log why.
TEST(ChickenStats, EveryKindHasItsOwnEntryAndTagsRoundTrip) {
    Headless h;
    for (RoosterKind kind : kAllKinds) {
        EXPECT_EQ(KindOfTag(TagOf(kind)), kind);
        Chicken stats = LoadChickenStats(*h.rt, kind);
        EXPECT_GT(stats.health, 0) << TagOf(kind);
        EXPECT_GT(stats.normalDamage, 0) << TagOf(kind);
        EXPECT_GT(stats.criticalDamage, stats.normalDamage) << TagOf(kind);
    }
    // The defaults of 5, 1 and 2 would pass every comparison in the loop, so only the log can show
    // that an entry was not really read.
    EXPECT_FALSE(h.rt->log.Contains("default stats"));
    EXPECT_EQ(KindOfTag("Untagged"), std::nullopt);
}

TEST(ChickenStats, BrokenEntriesFallBackToTheDefaults) {
    struct Case {
        const char* file;
        const char* log;
    };
    // A value that is no object, such as 3, counts as no entry; an object with a field of the
    // wrong type counts as a broken one.
    const Case cases[] = {
        {"{", "chickens.json is unreadable"},
        {"{\"WhiteRooster\": {\"health\": 9}}", "no entry for BlackRooster"},
        {"{\"BlackRooster\": {\"health\": \"lots\"}}", "broken entry for BlackRooster"},
        {"{\"BlackRooster\": 3}", "no entry for BlackRooster"},
    };
    for (const Case& c : cases) {
        TempDir assets;
        std::filesystem::create_directories(assets.path() / "data");
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the runtime reads it.
        std::ofstream(assets.path() / "data" / "chickens.json") << c.file;
        TempDir data;
        auto config = TestConfig(data);
        config.assetDirs = {assets.str()};
        engine::Runtime rt(config);
        Chicken stats = LoadChickenStats(rt, RoosterKind::Black);
        EXPECT_EQ(stats.health, 5) << c.file;
        EXPECT_EQ(stats.normalDamage, 1) << c.file;
        EXPECT_EQ(stats.criticalDamage, 2) << c.file;
        EXPECT_TRUE(rt.log.Contains(c.log)) << c.file;
    }
}

}  // namespace
}  // namespace roost::test
