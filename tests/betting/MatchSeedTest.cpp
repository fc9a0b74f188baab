// A seed gives the same fight whatever only decorates it: the cries' variants and the camera's shake draw
// from a generator of their own.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "betting/CameraScript.h"
#include "betting/MatchFixture.h"

namespace roost::test {
namespace {

// A seeded match, played to its result: every attack's outcome in order, and the winner. `quietAndStirred`
// takes the cries away from both roosters, makes the camera's shake after a critical last twice as many
// frames, and draws from the decorating generator a few more times every frame.
std::vector<std::string> PlaySeededMatch(std::uint64_t seed, bool quietAndStirred) {
    MatchScene m;
    m.Click("RedPeklat");
    m.Click("BlueYare");
    if (quietAndStirred) {
        for (const char* side : {"p1", "p2"}) m.Rooster(side)->roosterSounds.clear();
        m.rt->MainCamera()->GetComponent<CameraScript>()->dampingSpeed = 0.5f;
    }
    m.rt->random.Seed(seed);
    m.Click("StartButton");
    engine::GameObject& result = m.Find("WinnerPanel");
    for (int frame = 0; frame < 36000 && !result.ActiveSelf(); ++frame) {
        if (quietAndStirred)
            for (int i = 0; i <= frame % 3; ++i) m.rt->looks.NextBits();
        m.rt->Step();
    }
    std::vector<std::string> played;
    for (const engine::LogLine& line : m.rt->log.Lines())
        if (line.text.starts_with("Attack by ")) played.push_back(line.text);
    played.push_back("winner " + m.gm->winner);
    return played;
}

TEST(MatchSeed, TheCriesAndTheShakeNeverMoveTheFight) {
    for (std::uint64_t seed : {1u, 4056479u}) {
        const std::vector<std::string> plain = PlaySeededMatch(seed, false);
        ASSERT_GT(plain.size(), 3u) << seed;
        EXPECT_NE(plain.back(), "winner ") << seed;  // the match reached its result
        EXPECT_EQ(PlaySeededMatch(seed, true), plain) << seed;
    }
}

}  // namespace
}  // namespace roost::test
