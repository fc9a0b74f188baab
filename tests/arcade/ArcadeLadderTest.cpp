// The enemy ladder's file.
#include <gtest/gtest.h>

#include "arcade/ArcadeRooster.h"
#include "engine/Runtime.h"
#include "shell/Game.h"
#include "support/Headless.h"

namespace roost::test {
namespace {

// Checks the enemy ladder both as shipped and as parsed from damaged text. The first test loads
// the real file through a runtime and compares each rung with the one before; the second hands
// short texts straight to the parser, with no runtime, and checks what survives and whether
// anything was logged.
TEST(ArcadeLadderFile, TheShippedLadderRisesOverTheFiveKinds) {
    TempDir dir;
    engine::RuntimeConfig config = GameConfig(dir.str(), 1, 8192);
    config.logToStderr = false;
    engine::Runtime rt(config);
    std::vector<ArcadeEnemy> ladder = LoadArcadeLadder(rt);
    ASSERT_GE(ladder.size(), 5u);
    bool kinds[5] = {};
    for (std::size_t i = 0; i < ladder.size(); ++i) {
        // The kind's value serves as the index, so the five kinds have to be numbered 0 to 4.
        kinds[static_cast<int>(ladder[i].kind)] = true;
        EXPECT_FALSE(ladder[i].stats.roosterName.empty());
        if (i == 0) continue;
        EXPECT_GE(ladder[i].stats.roosterLevel, ladder[i - 1].stats.roosterLevel);
        EXPECT_GT(ladder[i].stats.health, ladder[i - 1].stats.health);
        EXPECT_GT(ladder[i].stats.progressionNum, ladder[i - 1].stats.progressionNum);
    }
    for (bool k : kinds) EXPECT_TRUE(k);
    EXPECT_FALSE(rt.log.Contains("arcade_enemies"));
}

TEST(ArcadeLadderFile, BadEntriesAreSkippedOrMended) {
    struct Case {
        const char* text;
        std::size_t entries;
        float health;
        float damage;
        bool logged;
    } cases[] = {
        {R"({"enemies":[{"kind":"GinawRooster","health":12,"damage":2,"progressionNum":3}]})", 1, 12, 2,
         false},
        {R"({"enemies":[{"kind":"BlueRooster","health":12}]})", 0, 0, 0, true},
        {R"({"enemies":[{"kind":"GinawRooster","health":0,"damage":-1}]})", 1, 10, 1, true},
        {R"({"enemies":[{"kind":"GinawRooster","health":"lots"}]})", 1, 10, 1, true},
        {R"({"enemies":[{"kind":"GinawRooster","roosterLevel":99999999999}]})", 1, 10, 1, true},
        {R"({"enemies":[3]})", 0, 0, 0, true},
        {R"(not json)", 0, 0, 0, true},
        {R"({"list":[]})", 0, 0, 0, true},
    };
    for (const auto& c : cases) {
        // A new log for each case, so a line left by one cannot count for the next.
        engine::Log log;
        log.echoToStderr = false;
        std::vector<ArcadeEnemy> ladder = ParseArcadeLadder(c.text, log);
        ASSERT_EQ(ladder.size(), c.entries) << c.text;
        // An unknown kind or a bare number drops the entry, leaving nothing to read. Bad numbers
        // keep it with defaults: health 0 becomes 10 and damage -1 becomes 1.
        if (c.entries) {
            EXPECT_EQ(ladder[0].stats.health, c.health) << c.text;
            EXPECT_EQ(ladder[0].stats.damage, c.damage) << c.text;
            EXPECT_GE(ladder[0].stats.roosterLevel, 1);
        }
        EXPECT_EQ(!log.Lines().empty(), c.logged) << c.text;
    }
}

}  // namespace
}  // namespace roost::test
